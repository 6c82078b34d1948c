#include "instrument/pattern_sources.h"

#include <cmath>
#include <numbers>

#include "core/readers.h"
#include "support/program_fixture.h"

namespace {

class PatternSourcesTest : public ProgramFixture {};

constexpr double kRad = std::numbers::pi / 180;

// Four antennas half a wave apart along X steered to a0 by the network: |sin 4x / (4 sin x)|,
// x = 90 (cos a - cos a0) degrees.
double FourDb(double a, double a0) {
  const double x = std::numbers::pi / 2 * (std::cos(a * kRad) - std::cos(a0 * kRad));
  return 20 * std::log10(std::abs(std::sin(x)) < 1e-12 ? 1.0 : std::abs(std::sin(4 * x) / (4 * std::sin(x))));
}

// The curve is the table's, steered by the phases the network wrote; its figures are the
// characteristics', there once a sweep is on the plot.
TEST_F(PatternSourcesTest, PlaneCurveOfTheSteeredTable) {
  ReplaceRows({"-0.75;0;0", "-0.25;0;0", "0.25;0;0", "0.75;0;0"});
  const PlaneCurve unswept = PlaneCurveOf(scheme_->Door());
  EXPECT_EQ(unswept.DirectionsDeg.size(), 3601u);
  EXPECT_FALSE(unswept.Figures) << "no sweep on the plot";
  Steer(60);
  const PlaneCurve curve = PlaneCurveOf(scheme_->Door());
  ASSERT_TRUE(curve.Figures);
  EXPECT_NEAR(curve.Figures->PeakDirection, 60, 1e-5);
  ASSERT_EQ(curve.LevelsDb.size(), curve.DirectionsDeg.size());
  for (size_t i = 0; i < curve.DirectionsDeg.size(); i += 7)
    if (FourDb(curve.DirectionsDeg[i], 60) > -60) {
      EXPECT_NEAR(curve.LevelsDb[i], FourDb(curve.DirectionsDeg[i], 60), 1e-6) << curve.DirectionsDeg[i];
    }
  ReplaceRows({});
  const PlaneCurve empty = PlaneCurveOf(scheme_->Door());
  EXPECT_TRUE(empty.DirectionsDeg.empty());
  EXPECT_FALSE(empty.Figures);
}

TEST_F(PatternSourcesTest, BandArrayOfTheTable) {
  ReplaceRows({"0;0;0", "0.5;0.25;0", "1;0;0"});
  Steer(30);
  const BandArray array = BandArrayOf(scheme_->Door(), 9.5);
  ASSERT_EQ(array.Antennas.size(), 3u);
  EXPECT_EQ(array.Antennas[1].X, 0.5);
  EXPECT_EQ(array.Antennas[1].Y, 0.25);
  ASSERT_EQ(array.PhasesDeg.size(), 3u);
  for (int row = 0; row < 3; ++row) {
    const TString cell = Table().Model().Cell(row, 2);
    EXPECT_EQ(array.PhasesDeg[row], TextToReal(cell.data(), cell.size())) << row;
  }
  ASSERT_TRUE(array.SteeringDeg);
  EXPECT_NEAR(*array.SteeringDeg, 30, 1e-9);
  EXPECT_EQ(array.DesignGhz, 9.5);
}

// The readout's pattern is the table's once a sweep is on the plot, its top the 0 dB; Clear
// empties the plot and there is nothing to read.
TEST_F(PatternSourcesTest, PointerPatternFollowsThePlot) {
  ReplaceRows({"-0.75;0;0", "-0.25;0;0", "0.25;0;0", "0.75;0;0"});
  EXPECT_FALSE(PointerPatternOf(scheme_->Door()).Pattern);
  Steer(40);
  const PointerPattern pointer = PointerPatternOf(scheme_->Door());
  ASSERT_TRUE(pointer.Pattern);
  EXPECT_NEAR(pointer.Peak, 10.0, 1e-9);
  EXPECT_NEAR(pointer.Pattern->Radius(40), 10.0, 1e-9);
  EXPECT_EQ(pointer.Pattern->Count(), 4);
  Click("clearButton");
  EXPECT_FALSE(PointerPatternOf(scheme_->Door()).Pattern);
}

}  // namespace
