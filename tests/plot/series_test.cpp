/*
 * Checks series on their own, then the elements that feed them from incoming data. An element
 * reads a data chain as Y, then X, stores the point in its series and fires its event afterwards.
 * Attach enters the series in the plot with the element's settings of that moment, so the tests
 * set those first. The last tests destroy element and plot in both orders, since each must let go
 * of the other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/links.h"
#include "plot/plot_fixture.h"
#include "plot/plot_series.h"
#include "plot/thiplotter.h"

namespace {

using XY = std::pair<double, double>;

// Pairs come out as X, Y, the reverse of the order in which Append and the chains take them.
std::vector<XY> Points(const TSeries& series) {
  std::vector<XY> result;
  for (const TPointRec& point : series.Points) result.emplace_back(point.X, point.Y);
  return result;
}

// Append takes Y first, so X runs over 1, -2, 4 and Y over 5, 7, -1. An empty series answers 0.
TEST(SeriesExtents, WalkAllPoints) {
  TLineSeries series;
  EXPECT_EQ(series.LowestX(), 0.0);
  EXPECT_EQ(series.HighestY(), 0.0);
  series.Append(5, 1);
  series.Append(7, -2);
  series.Append(-1, 4);
  EXPECT_EQ(series.LowestX(), -2.0);
  EXPECT_EQ(series.HighestX(), 4.0);
  EXPECT_EQ(series.LowestY(), -1.0);
  EXPECT_EQ(series.HighestY(), 7.0);
}

TEST(SeriesAppend, MaxCountDropsTheOldestPoint) {
  TPointSeries series;
  series.MaxCount = 3;
  for (double y : {1.0, 2.0, 3.0, 4.0}) series.Append(y, 0.0);
  ASSERT_EQ(series.PointCount(), 3);
  EXPECT_EQ(series.Points[0].Y, 2.0);
  EXPECT_EQ(series.Points[2].Y, 4.0);
}

// ---- series elements ------------------------------------------------------------------------

// A value point answering a fixed real.
struct Source {
  double value = 0;
  void Get(TData& data) { SetReal(data, value); }
};

struct AddPointCase {
  const char* name;
  double step_x;
  bool link_x;
  std::vector<std::vector<double>> inputs;  // each call's incoming chain
  std::vector<XY> expected;
};

class AddPointTest : public PlotTest, public ::testing::WithParamInterface<AddPointCase> {};

TEST_P(AddPointTest, ReadsYThenX) {
  const AddPointCase& c = GetParam();
  THIPlotLines line;
  line.StepX = c.step_x;
  Source x_source{9.0};
  if (c.link_x) line.ValueX = MakeLink<&Source::Get>(0, &x_source);
  line.Attach(&plot);
  for (const auto& values : c.inputs) {
    // Sized up front, so the Next pointers into it stay valid while the chain is built and read.
    std::vector<TData> nodes(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      SetReal(nodes[i], values[i]);
      if (i > 0) nodes[i - 1].Next = &nodes[i];
    }
    // The head is a copy whose Next still points into nodes, so nodes must outlive the call. No
    // values means an empty record, which gives the point (0, 0).
    TData data = nodes.empty() ? TData() : nodes[0];
    line.AddPoint(data);
  }
  EXPECT_EQ(Points(line.Series()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddPointTest,
    ::testing::Values(
        AddPointCase{"ChainGivesYThenX", 0.0, false, {{3, 4}}, {{4, 3}}},
        AddPointCase{"LinkedXIsPulled", 0.0, true, {{3, 4}}, {{9, 3}}},
        AddPointCase{"StepXCountsFromZero", 0.5, false, {{1}, {2}, {3}}, {{0, 1}, {0.5, 2}, {1, 3}}},
        AddPointCase{"StepXStillReadsX", 1.0, false, {{1, 7}, {2, 7}}, {{0, 1}, {1, 2}}},
        AddPointCase{"NothingGivesOrigin", 0.0, false, {{}}, {{0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, AddedIsFiredAfterThePointIsStored) {
  struct Probe {
    THIPlotLines* line = nullptr;
    // Stays -1 if the event is never fired.
    int seen = -1;
    // Packs both facts into one number: one point and Kind 0 give 1, while firing before the point
    // is stored would give 0.
    void Added(TData& data) { seen = line->Series().PointCount() + 10 * data.Kind; }
  } probe;
  THIPlotLines line;
  probe.line = &line;
  line.Added = MakeLink<&Probe::Added>(0, &probe);
  line.Attach(&plot);
  TData data = MakeReal(1.0);
  FireEvent(MakeLink<&THIPlotLines::AddPoint>(0, &line), data);
  EXPECT_EQ(probe.seen, 1) << "one point held, fired with null";
}

TEST_F(PlotTest, AttachCopiesSettingsOnce) {
  THIPlotPoints points;
  points.SeriesColor = 255;
  points.SeriesSize = 3;
  points.MaxCount = 2;
  points.Shape = shape_circle;
  points.Attach(&plot);
  // Changed after Attach, so the series must still hold 3.
  points.SeriesSize = 9;
  auto& series = static_cast<TPointSeries&>(points.Series());
  EXPECT_EQ(series.Plot, &plot);
  EXPECT_EQ(series.SeriesColor, 255u);
  EXPECT_EQ(series.SeriesSize, 3);
  EXPECT_EQ(series.MaxCount, 2);
  EXPECT_EQ(series.Shape, shape_circle);

  THIPlotAxis axis;
  axis.Angle = 90;
  axis.OriginX = 2;
  axis.PenStyle = 1;
  axis.Attach(&plot);
  EXPECT_EQ(axis.Series().Angle, 90.0);
  EXPECT_EQ(axis.Series().OriginX, 2.0);
  EXPECT_EQ(axis.Series().PenStyle, 1);
  EXPECT_EQ(plot.SeriesCount(), 2);
}

// ---- both orders of destruction -------------------------------------------------------------

TEST_F(PlotTest, ElementDestroyedFirstLeavesThePlot) {
  auto line = std::make_unique<THIPlotLines>();
  auto axis = std::make_unique<THIPlotAxis>();
  line->Attach(&plot);
  axis->Attach(&plot);
  line.reset();
  ASSERT_EQ(plot.SeriesCount(), 1);
  // The remaining series moves down to index 0.
  EXPECT_EQ(plot.Series(0), &axis->Series());
  axis.reset();
  EXPECT_EQ(plot.SeriesCount(), 0);
}

// Uses no fixture: the plot has to die in the inner block while both elements are still alive.
TEST(PlotLifetime, PlotDestroyedFirstLeavesTheSeriesToTheirElements) {
  THIPlotLines line;
  THIPlotAxis axis;
  {
    THIPlotter plot;
    line.Attach(&plot);
    axis.Attach(&plot);
  }
  EXPECT_EQ(line.Series().Plot, nullptr);
  EXPECT_EQ(axis.Series().Plot, nullptr);
}  // the elements free their series here; a sanitizer build would catch a double free

}  // namespace
