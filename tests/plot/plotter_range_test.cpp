/*
 * Checks how a plot chooses the range it shows, converts between values and pixels, and changes
 * that range under the mouse, the wheel and equal axes. The stored limits MinX, MaxX, MinY and
 * MaxY are what a test sets and what mouse actions rewrite; RangeMinX and its siblings give the
 * range in effect, taken from the data where both limits of an axis are 0. Tests compare one or
 * the other on purpose, since a difference between them shows whether an axis is still automatic.
 * Most tests attach a series, render, send input through the fixture and then compare limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot/plot_fixture.h"

namespace {

struct Limits {
  double min_x, max_x, min_y, max_y;
};

// Reads the range in effect. Tests that care whether limits were stored build a Limits from
// plot.MinX and the other fields instead.
Limits Effective(const THIPlotter& plot) {
  return {plot.RangeMinX(), plot.RangeMaxX(), plot.RangeMinY(), plot.RangeMaxY()};
}

void ExpectLimits(const Limits& got, const Limits& want) {
  // EXPECT_DOUBLE_EQ allows four units in the last place, enough for expected values worked out by
  // a slightly different order of arithmetic.
  EXPECT_DOUBLE_EQ(got.min_x, want.min_x);
  EXPECT_DOUBLE_EQ(got.max_x, want.max_x);
  EXPECT_DOUBLE_EQ(got.min_y, want.min_y);
  EXPECT_DOUBLE_EQ(got.max_y, want.max_y);
}

// ---- effective range ------------------------------------------------------------------------

TEST_F(PlotTest, NoSeriesGivesZeroEvenWithFixedLimits) {
  ExpectLimits(Effective(plot), {0, 0, 0, 0});
  EXPECT_EQ(plot.ValueAtX(100), 0.0);
  EXPECT_EQ(plot.ValueAtY(50), 0.0);
}

TEST_F(PlotTest, AutomaticLimitsFollowTheData) {
  THIPlotLines line;
  line.Attach(&plot);
  THIPlotAxis axis;  // holds no points, so never contributes
  axis.OriginX = 100;
  axis.Attach(&plot);
  // An attached series without points leaves the automatic X range at 0, 0, while the fixed Y
  // limits now take effect.
  ExpectLimits(Effective(plot), {0, 0, -10, 10});
  TData a = MakeReal(0), b = MakeReal(-3);
  // The first value of the chain is Y and the next is X, so this adds the point X = -3, Y = 0. The
  // second chain adds X = 5, Y = 2.
  a.Next = &b;
  line.AddPoint(a);
  TData c = MakeReal(2), d = MakeReal(5);
  c.Next = &d;
  line.AddPoint(c);
  ExpectLimits(Effective(plot), {-3, 5, -10, 10});
}

TEST_F(PlotTest, SinglePointGivesAZeroSpanDrawnAsOne) {
  // Equal limits of 0 make the Y axis automatic, as X already is in this fixture.
  plot.MinY = plot.MaxY = 0.0;
  THIPlotPoints points;
  points.Attach(&plot);
  points.Series().Append(2, 4);
  ExpectLimits(Effective(plot), {4, 4, 2, 2});
  const TPlotMap map = plot.Map();
  // A span of 0 would mean dividing by zero when mapping to pixels, so the map takes 1 instead.
  EXPECT_EQ(map.SX, 1.0);
  EXPECT_EQ(map.SY, 1.0);
  EXPECT_EQ(plot.ValueAtX(200), 4.0) << "no span replacement when reading values back";
}

// ---- value <-> pixel --------------------------------------------------------------------------

TEST_F(PlotTest, MappingRoundsHalvesToEven) {
  UseSquareRange();
  plot.RenderImage();
  const TPlotMap map = plot.Map();
  EXPECT_EQ(map.Width, 272);
  EXPECT_EQ(map.Height, 262);
  // Each value is mapped on both axes. X = 10 lands on 302, one past the area's last column,
  // because the full 272 pixels are added to the left edge at 30; likewise Y = -10 lands on 277.
  struct Case { double value; int px; int py; } cases[] = {
      {-10, 30, 277}, {10, 302, 15}, {0, 166, 146},
      {2, 193, 120},  // 12*262/20 = 157.2 -> py 105 + 15
      {0.25, 169, 143},   // 139.4 -> 139; 127.725 -> 128
      {-9.5, 37, 270},    // 6.8 -> 7; 262 - 6.55 = 255.45 -> 255
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map.PixelX(c.value), c.px) << c.value;
    EXPECT_EQ(map.PixelY(c.value), c.py) << c.value;
  }
  // Four pixels for eight units make half a pixel per unit, so odd values fall exactly on a tie.
  // Rounding halves upward would give 1, 2 and 3 here.
  TPlotMap tie{0, 0, 4, 4, 0.0, 0.0, 8.0, 8.0};
  EXPECT_EQ(tie.PixelX(1.0), 0);  // 0.5 -> 0
  EXPECT_EQ(tie.PixelX(3.0), 2);  // 1.5 -> 2
  EXPECT_EQ(tie.PixelX(5.0), 2);  // 2.5 -> 2
}

TEST_F(PlotTest, PixelsReadBackAsValues) {
  UseSquareRange();
  plot.MinX = -3;
  plot.MaxX = 5;
  plot.RenderImage();
  // The last case lies outside the plot area and must be extrapolated, not clamped: X is -3 + (-20
  // - 30) * 8 / 272 = -4.4706.
  struct Case { double px, py, x, y; } cases[] = {
      {30, 15, -3, 10}, {302, 277, 5, -10}, {166, 146, 1, 0}, {-20, 400, -4.47058823529411, -19.3893129770992}};
  for (const auto& c : cases) {
    EXPECT_NEAR(plot.ValueAtX(c.px), c.x, 1e-12) << c.px;
    EXPECT_NEAR(plot.ValueAtY(c.py), c.y, 1e-12) << c.py;
  }
}

// ---- mouse ------------------------------------------------------------------------------------

TEST_F(PlotTest, AnyPressFreezesTheAutomaticAxes) {
  THIPlotLines line;
  line.Attach(&plot);
  line.Series().Append(0, -3);
  line.Series().Append(2, 5);
  plot.MinY = plot.MaxY = 0.0;
  plot.RenderImage();
  Press(Qt::RightButton, {50, 50});
  Release(Qt::RightButton, {50, 50});
  EXPECT_EQ(plot.DragMode, drag_none);
  // Reads the stored fields: the press has written the data's extent into them, although a right
  // press starts no drag.
  ExpectLimits({plot.MinX, plot.MaxX, plot.MinY, plot.MaxY}, {-3, 5, 0, 2});
  line.Series().Append(9, 9);  // outside the frozen range now
  ExpectLimits(Effective(plot), {-3, 5, 0, 2});
}

TEST_F(PlotTest, MouseModeThreeNeitherFreezesNorZooms) {
  THIPlotLines line;
  line.Attach(&plot);
  line.Series().Append(1, 1);
  line.Series().Append(2, 2);
  plot.MouseMode = 3;
  plot.RenderImage();
  Press(Qt::MiddleButton, {50, 50});
  EXPECT_EQ(plot.DragMode, drag_none);
  // Still 0, so the press has not stored the data's range and the axis remains automatic.
  EXPECT_EQ(plot.MinX, 0.0);
  Move({80, 80});
  Release(Qt::MiddleButton, {80, 80});
  Wheel(120);
  ExpectLimits({plot.MinX, plot.MaxX, plot.MinY, plot.MaxY}, {0, 0, -10, 10});
}

TEST_F(PlotTest, CtrlBoxZoomsInAndReverseBoxRestoresTheExtent) {
  THIPlotLines line;
  line.Attach(&plot);
  line.Series().Append(-4, -6);
  line.Series().Append(3, 8);
  plot.MinX = -10;
  plot.MaxX = 10;
  plot.RenderImage();
  platform.ctrl = true;
  Press(Qt::LeftButton, {100, 50});
  EXPECT_EQ(plot.DragMode, drag_zoom);
  Move({200, 150});
  Release(Qt::LeftButton, {200, 150});
  EXPECT_EQ(plot.DragMode, drag_none);
  // The box corners are taken relative to the area's origin (30, 15): X from 100 - 30 = 70 to 170
  // pixels, Y from 50 - 15 = 35 to 135. Y grows upward, so the lower pixel row 135 gives the
  // minimum.
  ExpectLimits({plot.MinX, plot.MaxX, plot.MinY, plot.MaxY},
               {70 * 20.0 / 272 - 10, 170 * 20.0 / 272 - 10, 10 - 135 * 20.0 / 262,
                10 - 35 * 20.0 / 262});

  // Dragging up and to the left is the reverse box. It stores the extent of the data, X -6 to 8
  // and Y -4 to 3, not the range from before the zoom.
  Press(Qt::LeftButton, {200, 150});
  Move({100, 50});
  Release(Qt::LeftButton, {100, 50});
  ExpectLimits({plot.MinX, plot.MaxX, plot.MinY, plot.MaxY}, {-6, 8, -4, 3});
}

TEST_F(PlotTest, LeftDragWithoutCtrlDoesNotZoom) {
  UseSquareRange();
  plot.RenderImage();
  Press(Qt::LeftButton, {100, 50});
  EXPECT_EQ(plot.DragMode, drag_none);
  Move({200, 150});
  Release(Qt::LeftButton, {200, 150});
  ExpectLimits(Effective(plot), {-10, 10, -10, 10});
}

TEST_F(PlotTest, MiddleDragPansWithThePointer) {
  UseSquareRange();
  plot.RenderImage();
  Press(Qt::MiddleButton, {100, 100});
  EXPECT_EQ(plot.DragMode, drag_pan);
  Move({110, 100});
  // Ten pixels to the right are about 0.735 units. The range moves down by that much, so the value
  // grabbed stays under the pointer.
  const double shift = 10 * 20.0 / 272;
  ExpectLimits(Effective(plot), {-10 - shift, 10 - shift, -10, 10});
  Move({110, 90});
  const double rise = -10 * 20.0 / 262;
  // The X shift of the first move must remain while the second adds its own in Y; moving up ten
  // pixels lowers the Y range by about 0.763.
  ExpectLimits(Effective(plot), {-10 - shift, 10 - shift, -10 + rise, 10 + rise});
  Release(Qt::MiddleButton, {110, 90});
}

// In the cases below, mode 0 zooms both axes, mode 1 only X and mode 2 only Y.
struct WheelCase {
  uint8_t mouse_mode;
  int delta;
  Limits expected;
};

class WheelTest : public PlotTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, ZoomsAboutTheLastPointer) {
  UseSquareRange();
  plot.MouseMode = GetParam().mouse_mode;
  plot.RenderImage();
  // The wheel zooms about the last pointer position, so a move has to come first. This pixel is
  // value (0, 0), which keeps the expected ranges symmetric: one notch inward gives 10 x (1 -
  // 0.192) = 8.08.
  Move({166, 146});  // the centre of the plot area
  Wheel(GetParam().delta);
  ExpectLimits(Effective(plot), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Notches, WheelTest,
                         ::testing::Values(WheelCase{0, 120, {-8.08, 8.08, -8.08, 8.08}},
                                           WheelCase{0, -120, {-11.92, 11.92, -11.92, 11.92}},
                                           WheelCase{1, 120, {-8.08, 8.08, -10, 10}},
                                           WheelCase{2, 120, {-10, 10, -8.08, 8.08}}));

// A delta whose factor would reach 1 counts as messages of at most four notches, the rest
// last; below that one message is one zoom, as always.
TEST_F(PlotTest, LargeWheelDeltaCountsAsMessagesOfFourNotches) {
  UseSquareRange();
  plot.RenderImage();
  Move({166, 146});
  // Starts each run from the same range, so one large delta can be compared with its pieces sent
  // separately.
  const auto limits_after = [&](const std::vector<int>& deltas) {
    plot.MinX = plot.MinY = -10;
    plot.MaxX = plot.MaxY = 10;
    for (int delta : deltas) Wheel(delta);
    return Limits{plot.MinX, plot.MaxX, plot.MinY, plot.MaxY};
  };
  const struct {
    int delta;
    int fours;  // messages of 480
    int rest;   // then one of this, unless 0
  } cases[] = {{624, 0, 624}, {625, 1, 145}, {960, 2, 0}, {1000, 2, 40}, {32767, 68, 127}};
  for (const auto& c : cases) {
    std::vector<int> pieces(c.fours, 480);
    if (c.rest != 0) pieces.push_back(c.rest);
    const Limits whole = limits_after({c.delta});
    const Limits apart = limits_after(pieces);
    // Exact equality is meant: the split must go through the same zooms in the same order, not
    // just come close.
    EXPECT_EQ(whole.min_x, apart.min_x) << c.delta;
    EXPECT_EQ(whole.max_y, apart.max_y) << c.delta;
    EXPECT_LT(whole.min_x, whole.max_x) << c.delta;
    EXPECT_LT(whole.min_y, whole.max_y) << c.delta;
  }
  // 625 at the centre: 10 x (1 - 0.768) x (1 - 0.232).
  ExpectLimits(limits_after({625}), {-1.78176, 1.78176, -1.78176, 1.78176});
  ExpectLimits(limits_after({624}), {-0.016, 0.016, -0.016, 0.016});
}

TEST_F(PlotTest, WheelLeavesBothAutomaticLimitsAutomatic) {
  THIPlotLines line;
  line.Attach(&plot);
  line.Series().Append(1, 1);
  line.Series().Append(3, 3);
  plot.RenderImage();
  Wheel(120);
  // A zoomed range written here would turn the automatic axis into a fixed one, and later points
  // would no longer widen it.
  EXPECT_EQ(plot.MinX, 0.0);
  EXPECT_EQ(plot.MaxX, 0.0);
}

TEST_F(PlotTest, EndlessWheelKeepsRangesFinite) {
  UseSquareRange();
  plot.RenderImage();
  Move({100, 100});
  // Each notch outward widens the span by 1.192; 6000 of them would make it about 10^457 times as
  // wide, far beyond what a double holds, so the growth has to stop.
  for (int i = 0; i < 6000; ++i) Wheel(-120);
  // Tests the span, not just the limits, because two finite limits of opposite sign can still
  // overflow when subtracted.
  EXPECT_TRUE(std::isfinite(plot.MaxX - plot.MinX));
  EXPECT_LT(plot.MinY, plot.MaxY);
  for (int i = 0; i < 12000; ++i) Wheel(120);
  EXPECT_LT(plot.MinX, plot.MaxX);
  EXPECT_LT(plot.MinY, plot.MaxY);
  plot.RenderImage();
}

TEST_F(PlotTest, WindowSmallerThanItsMarginsStaysCalm) {
  UseSquareRange();
  // The margins take 45 pixels across and 30 down, so this window leaves a plot area of negative
  // size. Values then read back as the range's minimum, and the box, pan and wheel below must
  // change nothing.
  plot.SetBounds(0, 0, 20, 10);
  plot.RenderImage();
  EXPECT_EQ(plot.ValueAtX(5), -10.0);
  EXPECT_EQ(plot.ValueAtY(5), -10.0);
  platform.ctrl = true;
  Press(Qt::LeftButton, {1, 1});
  Move({5, 5});
  Release(Qt::LeftButton, {5, 5});
  Press(Qt::MiddleButton, {1, 1});
  Move({5, 5});
  Release(Qt::MiddleButton, {5, 5});
  Wheel(120);
  ExpectLimits(Effective(plot), {-10, 10, -10, 10});
}

}  // namespace

namespace {

// ---- equal axes -------------------------------------------------------------------------------

// The plot area is 272 x 262 pixels. With equal axes the X span, the shorter one per pixel, is
// widened about its middle to 20 * 272 / 262; a unit is then as many pixels across as up, and
// the picture's values under the pointer follow the same mapping.
TEST_F(PlotTest, EqualAxesWidenTheShorterSpanAboutItsMiddle) {
  UseSquareRange();
  plot.RenderImage();
  ExpectLimits(Effective(plot), {-10, 10, -10, 10});
  plot.SetEqualAxes(true);
  const double half = 10.0 * 272 / 262;
  ExpectLimits(Effective(plot), {-half, half, -10, 10});
  const TPlotMap map = plot.Map();
  // Seven units must cover the same distance on both axes. The Y terms are swapped because pixel
  // rows grow downward.
  EXPECT_NEAR(map.ExactX(7) - map.ExactX(0), map.ExactY(0) - map.ExactY(7), 1e-9);
  // The tolerance is half a pixel, the most that rounding can move the value: the span 2 * half
  // over 272 pixels, halved.
  EXPECT_NEAR(plot.ValueAtX(map.PixelX(3.25)), 3.25, half / 272);
  // Switching off brings the old range back, so the widening must not be written into the stored
  // limits.
  plot.SetEqualAxes(false);
  ExpectLimits(Effective(plot), {-10, 10, -10, 10});
}

TEST_F(PlotTest, EqualAxesWidenYInATallWindowAndSurviveAFreeze) {
  UseSquareRange();
  plot.SetBounds(0, 0, 317, 600);  // plot area 272 x 570
  plot.RenderImage();
  plot.SetEqualAxes(true);
  const double half_x = 10.0;
  const double half_y = 10.0 * 570 / 272;
  ExpectLimits(Effective(plot), {-half_x, half_x, -half_y, half_y});
  // A middle-button press stores the shown limits; the picture must not move.
  Press(Qt::MiddleButton, QPoint(100, 100));
  Release(Qt::MiddleButton, QPoint(100, 100));
  // The stored limits already have equal scales, 27.2 pixels per unit each way, so applying equal
  // axes to them again widens nothing.
  ExpectLimits(Effective(plot), {-half_x, half_x, -half_y, half_y});
}

}  // namespace
