#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <numbers>
#include <set>

#include "plot/plot_fixture.h"
#include "plot/plot_labels.h"
#include "plot/thiplotmousevalues.h"

namespace {

constexpr uint32_t kAxisGreen = 32768;
constexpr uint32_t kPatternBlue = 16711680;
constexpr uint32_t kCursorRed = 255;

QRgb Rgb(uint32_t color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

class RenderTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    UseSquareRange();
  }
  void Render() { image = plot.RenderImage(); }
  bool Is(int x, int y, uint32_t color) const { return (image.pixel(x, y) | 0xFF000000) == Rgb(color); }
  int CountIn(QRect area, uint32_t color) const {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) count += Is(x, y, color);
    return count;
  }
  int Column(int x, uint32_t color) const { return CountIn(QRect(x, 0, 1, image.height()), color); }
  int Row(int y, uint32_t color) const { return CountIn(QRect(0, y, image.width(), 1), color); }

  QImage image;
};

TEST_F(RenderTest, FrameAroundThePlotArea) {
  Render();
  ASSERT_EQ(image.size(), QSize(317, 292));
  for (int y = 15; y <= 276; ++y) {
    ASSERT_TRUE(Is(30, y, 0)) << y;
    ASSERT_TRUE(Is(301, y, 0)) << y;
  }
  for (int x = 30; x <= 301; ++x) {
    ASSERT_TRUE(Is(x, 15, 0)) << x;
    ASSERT_TRUE(Is(x, 276, 0)) << x;
  }
  EXPECT_TRUE(Is(5, 5, kBackground));
  EXPECT_TRUE(Is(160, 277, kBackground));
  EXPECT_TRUE(Is(29, 100, kBackground));
}

TEST_F(RenderTest, DottedGridAtTheComputedPixels) {
  Render();
  const std::set<int> columns = {44,  57,  71,  84,  98,  112, 125, 139, 152, 166,
                                 180, 193, 207, 220, 234, 248, 261, 275, 288, 302};
  // 211.5 rounds to 212: halves go to the even pixel.
  const std::set<int> rows = {15,  28,  41,  54,  67,  81,  94,  107, 120, 133,
                              146, 159, 172, 185, 198, 212, 225, 238, 251, 264};
  std::set<int> found_columns, found_rows;
  for (int x = 0; x < image.width(); ++x)
    if (Column(x, kGrid) > 40) found_columns.insert(x);
  for (int y = 0; y < image.height(); ++y)
    if (Row(y, kGrid) > 40) found_rows.insert(y);
  found_rows.insert(15);  // the top grid line lies under the frame
  EXPECT_EQ(found_columns, columns);
  EXPECT_EQ(found_rows, rows);
  EXPECT_FALSE(Is(44, 100, kGrid) && Is(44, 101, kGrid) && Is(44, 102, kGrid)) << "dotted";
  EXPECT_EQ(Row(277, kGrid), 0) << "the bottom line is the frame's";
}

struct LabelCase {
  int width;
  int height;
  bool under_plot;
  bool left_of_plot;
};

class LabelThresholdTest : public RenderTest, public ::testing::WithParamInterface<LabelCase> {};

// Steps: (width - 45) / 20 must exceed 10, (height - 30) / 20 must exceed 12.
TEST_P(LabelThresholdTest, LabelsNeedRoomEnough) {
  const LabelCase& c = GetParam();
  plot.SetBounds(0, 0, c.width, c.height);
  Render();
  // The lowest left label reaches below the plot; its column ends at 26.
  const int under = CountIn(QRect(27, c.height - 14, c.width - 27, 14), kLabels);
  const int left = CountIn(QRect(0, 0, 27, c.height), kLabels);
  EXPECT_EQ(under > 0, c.under_plot) << under;
  EXPECT_EQ(left > 0, c.left_of_plot) << left;
}

INSTANTIATE_TEST_SUITE_P(Steps, LabelThresholdTest,
                         ::testing::Values(LabelCase{317, 292, true, true},
                                           LabelCase{245, 292, false, true},
                                           LabelCase{246, 292, true, true},
                                           LabelCase{317, 270, true, false},
                                           LabelCase{317, 271, true, true}));

struct LabelTextCase {
  double min_x;
  const char* text;
};

class LabelTextTest : public RenderTest, public ::testing::WithParamInterface<LabelTextCase> {};

// The first label under the plot, compared with the expected text drawn the same way.
TEST_P(LabelTextTest, ValuesAreRoundedToHundredths) {
  plot.DivisionsX = 4;
  plot.MinX = GetParam().min_x;
  plot.MaxX = GetParam().min_x + 100;
  Render();
  TBitmap expected;
  expected.SetSize(317, 292);
  TCanvas& canvas = expected.Canvas();
  canvas.SetBrush(kBackground, TBrushStyle::Solid);
  canvas.FillRect({0, 0, 317, 292});
  canvas.SetFont(kLabelFace, kLabelCellHeight);
  canvas.SetFontColor(kLabels);
  canvas.TextOut(28, 278, GetParam().text);
  const QRect area(27, 278, 40, 14);
  EXPECT_EQ(image.copy(area), expected.Image().copy(area)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, LabelTextTest,
                         ::testing::Values(LabelTextCase{-10, "-10"}, LabelTextCase{2.5, "2.5"},
                                           LabelTextCase{0.125, "0.12"},
                                           LabelTextCase{0.375, "0.38"},
                                           LabelTextCase{-0.001, "0"}));

// Where a label's glyphs are found whole in the picture: the pixels of its text, drawn alone
// in the label font, matched around the column it belongs to. Answers the inked columns.
struct FoundLabel {
  bool found = false;
  int left = 0;
  int right = 0;
};

FoundLabel FindLabel(const QImage& image, const TString& text, int near_x, int top) {
  TBitmap alone;
  alone.SetSize(40, kLabelCellHeight);
  TCanvas& canvas = alone.Canvas();
  canvas.SetBrush(kBackground, TBrushStyle::Solid);
  canvas.FillRect({0, 0, 40, kLabelCellHeight});
  canvas.SetFont(kLabelFace, kLabelCellHeight);
  canvas.SetFontColor(kLabels);
  canvas.TextOut(0, 0, text);
  const QImage& glyphs = alone.Image();
  int ink_left = glyphs.width(), ink_right = -1;
  for (int y = 0; y < glyphs.height(); ++y)
    for (int x = 0; x < glyphs.width(); ++x)
      if ((glyphs.pixel(x, y) | 0xFF000000) == Rgb(kLabels)) {
        ink_left = std::min(ink_left, x);
        ink_right = std::max(ink_right, x);
      }
  for (int at = near_x - 16; at <= near_x + 16; ++at) {
    bool same = true;
    for (int y = 0; y < glyphs.height() && same; ++y)
      for (int x = ink_left; x <= ink_right && same; ++x)
        same = (image.pixel(at + x, top + y) | 0xFF000000) == (glyphs.pixel(x, y) | 0xFF000000);
    if (same) return {true, at + ink_left, at + ink_right};
  }
  return {};
}

// At the default size the labels under the plot, -10 to 10 at the grid columns (the first one
// at the plot's left edge), are each drawn whole, with a blank column between neighbours.
TEST_F(RenderTest, LabelsUnderThePlotStandApart) {
  Render();
  ASSERT_EQ(image.size(), QSize(317, 292));
  const int columns[] = {30,  44,  57,  71,  84,  98,  112, 125, 139, 152, 166,
                         180, 193, 207, 220, 234, 248, 261, 275, 288, 302};
  const int top = 292 - 15 + 1;
  FoundLabel previous;
  for (int i = 0; i <= 20; ++i) {
    const FoundLabel label = FindLabel(image, AsString(MakeInteger(i - 10)), columns[i], top);
    ASSERT_TRUE(label.found) << "label " << i - 10 << " is not whole near column " << columns[i];
    if (i > 0) {
      EXPECT_LT(previous.right + 1, label.left) << "no blank column before label " << i - 10;
    }
    previous = label;
  }
}

// Zoomed in, "1000.06" is wider than a division: a label that would touch the last one drawn is
// left out, so every label seen is whole, apart from its neighbours, and nothing else is inked.
TEST_F(RenderTest, LabelsThatWouldTouchAreLeftOut) {
  plot.MinX = 1000.01;
  plot.MaxX = 1000.97;
  Render();
  const int top = 292 - 15 + 1;
  std::vector<FoundLabel> found;
  for (int i = 0; i <= 20; ++i) {
    const double value = std::nearbyint((1000.01 + i * 0.048) * 100.0) / 100.0;
    const int column = 30 + static_cast<int>(std::lround(i * 271.0 / 20));
    const FoundLabel label = FindLabel(image, AsString(MakeReal(value)), column, top);
    if (!label.found) continue;
    if (!found.empty()) {
      EXPECT_LT(found.back().right + 1, label.left) << "label " << i;
    }
    found.push_back(label);
  }
  EXPECT_GE(found.size(), 5u);
  EXPECT_LT(found.size(), 21u);
  // The lowest label left of the plot reaches down to here; its column ends at 26.
  for (int x = 27; x < image.width(); ++x) {
    if (CountIn(QRect(x, top, 1, kLabelCellHeight), kLabels) == 0) continue;
    bool inside = false;
    for (const FoundLabel& label : found) inside |= x >= label.left && x <= label.right;
    EXPECT_TRUE(inside) << "ink of a broken label at column " << x;
  }
}

TEST_F(RenderTest, AxesAtTheirRowAndColumn) {
  THIPlotAxis horizontal, vertical;
  horizontal.SeriesColor = vertical.SeriesColor = kAxisGreen;
  horizontal.OriginY = 2;  // round(262 - 12 * 262 / 20) + 15
  vertical.Angle = 90;
  horizontal.Attach(&plot);
  vertical.Attach(&plot);
  Render();
  EXPECT_EQ(CountIn(QRect(31, 120, 270, 1), kAxisGreen), 270);
  EXPECT_EQ(Row(120, kAxisGreen), 270);
  EXPECT_EQ(CountIn(QRect(166, 16, 1, 260), kAxisGreen) - 1, 259) << "all but the crossing";
}

TEST_F(RenderTest, NearHorizontalAxisStaysInRange) {
  for (double angle : {1e-9, 179.9999999, -1e-12, 45.0}) {
    THIPlotAxis axis;
    axis.SeriesColor = kAxisGreen;
    axis.Angle = angle;
    axis.Attach(&plot);
    Render();
    EXPECT_GT(CountIn(QRect(31, 16, 270, 260), kAxisGreen), 200) << angle;
    EXPECT_EQ(CountIn(QRect(0, 0, 30, 292), kAxisGreen), 0) << angle;
  }
}

TEST_F(RenderTest, LineSeriesIsClippedToThePlotArea) {
  THIPlotLines line;
  line.SeriesColor = kCursorRed;  // the labels are blue
  line.Attach(&plot);
  line.Series().Append(0, -40);
  line.Series().Append(0, 40);
  line.Series().Append(30, 40);
  Render();
  EXPECT_EQ(CountIn(QRect(31, 146, 270, 1), kCursorRed), 270);
  EXPECT_EQ(CountIn(QRect(31, 16, 270, 260), kCursorRed), 270) << "the rise is beyond the top";
  EXPECT_EQ(CountIn(QRect(0, 0, 30, 292), kCursorRed), 0);
  EXPECT_EQ(CountIn(QRect(302, 0, 15, 292), kCursorRed), 0);
}

// ---- lines under a deep wheel zoom ----------------------------------------------------------

constexpr int kNoLine = -1;

struct DeepZoomCase {
  const char* name;
  TPointRec from, to;  // the line's two points
  TPointRec pointer;   // the value under the pointer while the wheel turns
  int notches;
  int bottom_x;        // where the line crosses the area's lowest inner row, or kNoLine
};

void PrintTo(const DeepZoomCase& c, std::ostream* out) { *out << c.name; }

class DeepZoomTest : public RenderTest, public ::testing::WithParamInterface<DeepZoomCase> {};

// A 200 x 200 plot area. After the zoom, every red pixel inside it lies within a pixel of the
// true line, every row the true line crosses shows it, and it meets the bottom where it should.
TEST_P(DeepZoomTest, LineRunsWhereTheTrueLineRuns) {
  const DeepZoomCase& c = GetParam();
  plot.SetBounds(0, 0, 245, 230);
  THIPlotLines line;
  line.SeriesColor = kCursorRed;
  line.Attach(&plot);
  line.Series().Append(c.from.Y, c.from.X);
  line.Series().Append(c.to.Y, c.to.X);
  Render();
  const TPlotMap start = plot.Map();
  Move({start.PixelX(c.pointer.X), start.PixelY(c.pointer.Y)});
  for (int i = 0; i < c.notches; ++i) Wheel(120);
  Render();

  // The true line in exact window pixels under the final mapping; both lines are steep, so
  // x is reckoned row by row from the nearer end, whose digits are the ones that matter.
  const TPlotMap map = plot.Map();
  const QPointF a(map.Left + map.ExactX(c.from.X), map.Top + map.ExactY(c.from.Y));
  const QPointF b(map.Left + map.ExactX(c.to.X), map.Top + map.ExactY(c.to.Y));
  const auto true_x = [&](double y) {
    const QPointF near = std::abs(y - a.y()) < std::abs(y - b.y()) ? a : b;
    return near.x() + (y - near.y()) * ((b.x() - a.x()) / (b.y() - a.y()));
  };
  const QRect inside(map.Left + 1, map.Top + 1, map.Width - 2, map.Height - 2);
  int rows_crossed = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const bool along = y > std::min(a.y(), b.y()) && y < std::max(a.y(), b.y());
    const double x = true_x(y);
    for (int px = inside.left(); px <= inside.right(); ++px) {
      if (!Is(px, y, kCursorRed)) continue;
      EXPECT_TRUE(along && std::abs(px - x) <= 1.0) << "stray pixel at " << px << "," << y;
    }
    if (!along || x < inside.left() + 1 || x > inside.right() - 1) continue;
    ++rows_crossed;
    EXPECT_GT(CountIn(QRect(std::lround(x) - 1, y, 3, 1), kCursorRed), 0)
        << "no line near " << x << " in row " << y;
  }
  const int bottom_row = inside.bottom();
  if (c.bottom_x == kNoLine) {
    EXPECT_EQ(CountIn(inside, kCursorRed), 0);
    return;
  }
  EXPECT_GT(rows_crossed, 90);
  EXPECT_EQ(CountIn(QRect(inside.left(), bottom_row, inside.width(), 1), kCursorRed), 1);
  EXPECT_GT(CountIn(QRect(c.bottom_x - 1, bottom_row, 3, 1), kCursorRed), 0);
}

// The steep line leaves the area's bottom row 213 at x = 81 (slope -2 from the pointer's
// pixel); the diagonal through the zoom centre runs corner to corner. Under 200 notches at
// (2.5, 5) the ranges stall three units in the last place wide, just beside the line, so
// nothing of it is in view; zoomed about (0, 0) instead, they keep shrinking.
INSTANTIATE_TEST_SUITE_P(
    Notches, DeepZoomTest,
    ::testing::Values(DeepZoomCase{"SteepLine80", {0, 0}, {2.5, 5}, {2.5, 5}, 80, 81},
                      DeepZoomCase{"SteepLine90", {0, 0}, {2.5, 5}, {2.5, 5}, 90, 81},
                      DeepZoomCase{"SteepLine200", {0, 0}, {2.5, 5}, {2.5, 5}, 200, kNoLine},
                      DeepZoomCase{"FromTheCentre200", {0, 0}, {-2.5, -5}, {0, 0}, 200, 81},
                      DeepZoomCase{"Diagonal85", {-10, -10}, {10, 10}, {0, 0}, 85, 32},
                      DeepZoomCase{"Diagonal90", {-10, -10}, {10, 10}, {0, 0}, 90, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- wheels that must not turn the picture --------------------------------------------------

class WheelPictureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    line.SeriesColor = kCursorRed;
    line.Attach(&plot);
    line.Series().Append(0, 0);
    line.Series().Append(1, 1);  // from the centre up to the right
    Render();
    Move({166, 146});
  }
  THIPlotLines line;
};

TEST_F(WheelPictureTest, SidewaysWheelLeavesThePictureAlone) {
  const QImage before = image;
  for (int sideways : {120, -120, 600}) Wheel(0, sideways);
  Render();
  EXPECT_EQ(image, before);
  Wheel(120);
  Render();
  EXPECT_NE(image, before) << "the vertical wheel still zooms";
}

// Without the split, 625 gives the factor 1 and the ranges turn over: the line would point
// down to the left and the labels would run backwards.
TEST_F(WheelPictureTest, LargeDeltaZoomsInWithoutMirroring) {
  for (int delta : {625, 2000}) {
    Wheel(delta);
    Render();
    const QRect upper_right(167, 16, 134, 130), lower_left(31, 147, 135, 129);
    EXPECT_GT(CountIn(upper_right, kCursorRed), 70) << delta;
    EXPECT_EQ(CountIn(lower_left, kCursorRed), 0) << delta;
    EXPECT_LT(plot.RangeMinX(), plot.RangeMaxX());
    EXPECT_LT(plot.RangeMinY(), plot.RangeMaxY());
  }
}

struct MarkerCase {
  uint8_t shape;
  QRect box;  // the marker's extent around the point (166, 146) with half-size 3
  int pixels;
};

class MarkerTest : public RenderTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, OneMarkerPerPoint) {
  THIPlotPoints points;
  points.SeriesColor = kCursorRed;
  points.SeriesSize = 3;
  points.Shape = GetParam().shape;
  points.Attach(&plot);
  points.Series().Append(0, 0);
  Render();
  const QRect box = GetParam().box;
  EXPECT_EQ(CountIn(box, kCursorRed), GetParam().pixels);
  EXPECT_EQ(CountIn(box.adjusted(-3, -3, 3, 3), kCursorRed), GetParam().pixels) << "nothing outside";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MarkerTest,
                         ::testing::Values(MarkerCase{shape_cross, QRect(163, 143, 7, 7), 13},
                                           MarkerCase{shape_square, QRect(163, 143, 6, 6), 36},
                                           MarkerCase{shape_circle, QRect(163, 143, 6, 6), 32},
                                           MarkerCase{shape_triangle, QRect(163, 145, 7, 3), 15},
                                           MarkerCase{7, QRect(160, 140, 12, 12), 0}));

// ---- painting -------------------------------------------------------------------------------

class PaintTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QCoreApplication::processEvents();
  }
};

TEST_F(PaintTest, ManyAdditionsCostOneRender) {
  THIPlotLines line;
  line.Attach(&plot);
  const int before = plot.RenderCount();
  for (int a = 0; a <= 360; ++a) {
    TData y = MakeReal(a % 7), x = MakeReal(a);
    y.Next = &x;
    line.AddPoint(y);
  }
  EXPECT_EQ(plot.RenderCount(), before);
  QCoreApplication::processEvents();
  EXPECT_EQ(plot.RenderCount(), before + 1);
}

TEST_F(PaintTest, ClearPointsWaitsForARepaintButClearAllRepaints) {
  THIPlotLines line;
  line.SeriesColor = kPatternBlue;
  line.Attach(&plot);
  line.Series().Append(0, -5);
  line.Series().Append(0, 5);
  plot.Redraw();
  QCoreApplication::processEvents();
  const QImage drawn = plot.ScreenImage().copy();
  TData none;
  line.ClearPoints(none);
  QCoreApplication::processEvents();
  EXPECT_EQ(plot.ScreenImage(), drawn);
  line.Series().Append(0, -5);
  line.Series().Append(0, 5);
  plot.ClearAll(none);
  QCoreApplication::processEvents();
  EXPECT_NE(plot.ScreenImage(), drawn);
}

TEST_F(PaintTest, ZoomBoxIsDrawnWithXorAndTakenAway) {
  platform.ctrl = true;
  const QImage clean = plot.ScreenImage().copy();
  const int renders = plot.RenderCount();
  Press(Qt::LeftButton, {100, 50});
  Move({200, 150});
  QCoreApplication::processEvents();
  const QImage& boxed = plot.ScreenImage();
  EXPECT_EQ(boxed.pixel(150, 60) | 0xFF000000, qRgb(0, 0, 0)) << "background xor background";
  EXPECT_EQ(boxed.pixel(100, 60), clean.pixel(100, 60)) << "the outline leaves pixels alone";
  Move({120, 70});
  Move({200, 150});
  QCoreApplication::processEvents();
  EXPECT_EQ(plot.ScreenImage().pixel(150, 60) | 0xFF000000, qRgb(0, 0, 0));
  EXPECT_EQ(plot.RenderCount(), renders) << "moving the box needs no new picture";
  Move({100, 50});
  QCoreApplication::processEvents();
  EXPECT_EQ(plot.ScreenImage(), clean);
  Release(Qt::LeftButton, {100, 50});
}

// As in the program, every move adds a point to a cursor line, whose repaint renders the
// picture anew; the box must be on screen after each of those paints, over the new picture.
TEST_F(PaintTest, ZoomBoxStaysOnScreenOverTheRendersOfEveryMove) {
  THIPlotLines cursor;
  cursor.SeriesColor = kCursorRed;
  cursor.Attach(&plot);
  cursor.Series().Append(0, 0);
  THIPlotMouseValues readout;
  readout.Moved = MakeLink<&THIPlotLines::AddPoint>(0, &cursor);
  readout.Attach(&plot);
  platform.ctrl = true;
  Press(Qt::LeftButton, {100, 50});
  for (const QPoint corner : {QPoint(200, 150), QPoint(120, 70), QPoint(250, 230)}) {
    const int renders = plot.RenderCount();
    Move(corner);
    QCoreApplication::processEvents();
    ASSERT_GT(plot.RenderCount(), renders) << "the cursor line asked for a new picture";
    const QImage screen = plot.ScreenImage().copy();
    const QImage picture = plot.RenderImage();
    // Inside the outline every pixel is the picture's XOR the background; all else is the picture.
    const QRect interior = QRect(QPoint(101, 51), corner - QPoint(2, 2));
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb expected = interior.contains(x, y) ? picture.pixel(x, y) ^ Rgb(kBackground)
                                                      : picture.pixel(x, y);
        differing += (screen.pixel(x, y) | 0xFF000000) != (expected | 0xFF000000);
      }
    }
    EXPECT_EQ(differing, 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(screen.pixel(110, 60) | 0xFF000000, qRgb(0, 0, 0)) << "background turns black";
  }
  Release(Qt::LeftButton, {250, 230});
  QCoreApplication::processEvents();
  EXPECT_EQ(plot.ScreenImage(), plot.RenderImage()) << "no box after the release";
}

TEST_F(PaintTest, AnotherButtonPressedDuringTheDragEndsTheBox) {
  platform.ctrl = true;
  Press(Qt::LeftButton, {100, 50});
  Move({200, 150});
  Press(Qt::RightButton, {200, 150});
  EXPECT_EQ(plot.DragMode, drag_none);
  plot.Redraw();
  QCoreApplication::processEvents();
  EXPECT_EQ(plot.ScreenImage(), plot.RenderImage());
  Release(Qt::RightButton, {200, 150});
  Release(Qt::LeftButton, {200, 150});
}

TEST_F(PaintTest, SnapshotOfAFullPicture) {
  THIPlotPoints antennas;
  antennas.SeriesSize = 3;
  antennas.Shape = shape_circle;
  THIPlotAxis x_axis, y_axis;
  x_axis.SeriesColor = y_axis.SeriesColor = kAxisGreen;
  y_axis.Angle = 90;
  THIPlotLines pattern;
  pattern.SeriesColor = kPatternBlue;
  x_axis.Attach(&plot);
  y_axis.Attach(&plot);
  antennas.Attach(&plot);
  pattern.Attach(&plot);
  for (double x : {-6.0, 0.0, 6.0}) antennas.Series().Append(0, x);
  for (int a = 0; a <= 360; ++a) {
    const double r = 8 * std::abs(std::cos(3 * a * std::numbers::pi / 180));
    pattern.Series().Append(r * std::sin(a * std::numbers::pi / 180), r * std::cos(a * std::numbers::pi / 180));
  }
  plot.Redraw();
  QCoreApplication::processEvents();
  ASSERT_TRUE(plot.ScreenImage().save("/tmp/plot_check.png"));
}

}  // namespace
