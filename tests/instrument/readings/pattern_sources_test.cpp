#include "instrument/readings/pattern_sources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/excitation/steering.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

// Four antennas half a wave apart along X steered to a0: |sin 4x / (4 sin x)|,
// x = 90 (cos a - cos a0) degrees.
double FourDb(double a, double a0) {
  const double x = std::numbers::pi / 2 * (std::cos(a * kRad) - std::cos(a0 * kRad));
  return 20 * std::log10(std::abs(std::sin(x)) < 1e-12 ? 1.0 : std::abs(std::sin(4 * x) / (4 * std::sin(x))));
}

// The model holds the rows as the table would, steered to `steering` by its own phases.
void Fill(ArrayModel& model, const std::vector<PlanePoint>& antennas, double steering) {
  ArrayModel::Batch batch(model);
  model.ClearRows();
  model.InsertRows(0, static_cast<int>(antennas.size()));
  const std::vector<double> phases = SteeringPhases(antennas, steering);
  for (size_t k = 0; k < antennas.size(); ++k)
    model.SetRowCells(static_cast<int>(k), std::to_string(antennas[k].X), std::to_string(antennas[k].Y),
                      std::to_string(phases[k]));
  model.SetBeam(ArrayBeam::InPlane(steering));
}

const std::vector<PlanePoint> kFour = {{-0.75, 0}, {-0.25, 0}, {0.25, 0}, {0.75, 0}};

// The curve is the model's radiated pattern with the characteristics' figures.
TEST(PatternSourcesTest, PlaneCurveOfTheSteeredArray) {
  ArrayModel model;
  Fill(model, kFour, 60);
  const PlaneCurve curve = PlaneCurveOf(model);
  EXPECT_EQ(curve.DirectionsDeg.size(), 3601u);
  ASSERT_TRUE(curve.Figures);
  EXPECT_NEAR(curve.Figures->PeakDirection, 60, 1e-5);
  ASSERT_EQ(curve.LevelsDb.size(), curve.DirectionsDeg.size());
  for (size_t i = 0; i < curve.DirectionsDeg.size(); i += 7)
    if (FourDb(curve.DirectionsDeg[i], 60) > -60) {
      EXPECT_NEAR(curve.LevelsDb[i], FourDb(curve.DirectionsDeg[i], 60), 1e-4) << curve.DirectionsDeg[i];
    }
  model.ClearRows();
  const PlaneCurve empty = PlaneCurveOf(model);
  EXPECT_TRUE(empty.DirectionsDeg.empty());
  EXPECT_FALSE(empty.Figures);
}

// The band sees the drives: an antenna switched off radiates nothing at any frequency.
TEST(PatternSourcesTest, BandArrayOfTheModel) {
  ArrayModel model;
  Fill(model, {{0, 0}, {0.5, 0.25}, {1, 0}}, 30);
  model.SetFrequencyGhz(9.5);
  model.SetDrive(2, {1.0, false, 0.0});
  const BandArray array = BandArrayOf(model);
  ASSERT_EQ(array.Antennas.size(), 3u);
  EXPECT_EQ(array.Antennas[1].X, 0.5);
  EXPECT_EQ(array.Antennas[1].Y, 0.25);
  ASSERT_EQ(array.PhasesDeg.size(), 3u);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(array.PhasesDeg[row], model.Antennas()[row].PhaseDeg) << row;
  EXPECT_EQ(array.Amplitudes, (std::vector<double>{1, 1, 0}));
  ASSERT_TRUE(array.SteeringDeg);
  EXPECT_NEAR(*array.SteeringDeg, 30, 1e-9);
  EXPECT_EQ(array.DesignGhz, 9.5);
}

// The readout's pattern is the model's, its top the 0 dB; with nothing in the table there is
// nothing to read.
TEST(PatternSourcesTest, PointerPatternIsTheModels) {
  ArrayModel model;
  Fill(model, kFour, 40);
  const PointerPattern pointer = PointerPatternOf(model);
  ASSERT_TRUE(pointer.Pattern);
  EXPECT_NEAR(pointer.Peak, 10.0, 1e-5);
  EXPECT_NEAR(pointer.Pattern->Radius(40), 10.0, 1e-5);
  model.ClearRows();
  EXPECT_FALSE(PointerPatternOf(model).Pattern);
}

}  // namespace
