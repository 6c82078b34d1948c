/*
 * Feeds MeasurePattern closed curves whose answers can be worked out by hand and checks the peak,
 * beamwidth, sidelobe and nulls. An empty curve must give no value, which FormatMetrics prints as
 * none.
 */
#include "app/pattern_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Samples every whole degree from 0 to 360 inclusive, 361 points, so the last point falls on the
// first again and closes the curve.
std::vector<TPointRec> Curve(const std::function<double(double)>& radius_at) {
  std::vector<TPointRec> points;
  for (int a = 0; a <= 360; ++a) {
    const double r = radius_at(a);
    points.push_back(TPointRec{r * std::cos(a * kPi / 180), r * std::sin(a * kPi / 180)});
  }
  return points;
}

TEST(PatternMetricsTest, CircleHasNoLobesAndFullBeamwidth) {
  const auto metrics = MeasurePattern(Curve([](double) { return 4.0; }));
  ASSERT_TRUE(metrics);
  EXPECT_DOUBLE_EQ(metrics->Peak, 4.0);
  EXPECT_DOUBLE_EQ(metrics->Beamwidth3db, 360.0);
  EXPECT_FALSE(metrics->SidelobeDb);
  EXPECT_EQ(metrics->Nulls, 0);
}

// The main lobe straddles the seam of the curve, from 315 through 0 to 45, so its two halves must
// be joined to give 90. The back lobe peaks at 5 against 10, about -6.02 dB.
TEST(PatternMetricsTest, TwoUnequalLobesGivePeakSidelobeAndNulls) {
  // |cos a| scaled down to the half on the back side: nulls at 90 and 270.
  const auto metrics = MeasurePattern(Curve([](double a) {
    const double c = std::cos(a * kPi / 180);
    return c >= 0 ? 10 * c : -5 * c;
  }));
  ASSERT_TRUE(metrics);
  EXPECT_DOUBLE_EQ(metrics->PeakDirection, 0.0);
  EXPECT_NEAR(metrics->Peak, 10.0, 1e-12);
  EXPECT_NEAR(metrics->Beamwidth3db, 90.0, 0.05);  // cos a = 0.7071 at ±45
  ASSERT_TRUE(metrics->SidelobeDb);
  EXPECT_NEAR(*metrics->SidelobeDb, 20 * std::log10(0.5), 1e-9);
  EXPECT_EQ(metrics->Nulls, 2);
}

TEST(PatternMetricsTest, EmptyPatternPrintsNone) {
  EXPECT_FALSE(MeasurePattern({}));
  EXPECT_EQ(FormatMetrics(std::nullopt).substr(0, 20), "peak_direction=none\n");
}

}  // namespace
