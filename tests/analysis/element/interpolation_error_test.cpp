#include "analysis/element/interpolation_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "analysis/analytic_fields.h"

namespace {

using analytic::Db;

// The worst level error, in dB, of the cubic reading at the centres of the grid's cells (where
// it misses most) within 30 dB of the peak.
double TrueWorstDb(const SphereField& field, const analytic::Field& exact) {
  const SphereGrid& g = field.Grid();
  double peak = 0.0;
  for (int r = 0; r < g.ThetaRows; ++r)
    for (int k = 0; k < g.PhiColumns; ++k) peak = std::max(peak, field.Node(r, k).Power());
  double worst = 0.0;
  for (int r = 0; r + 1 < g.ThetaRows; ++r)
    for (int k = 0; k < g.PhiColumns; ++k)
      for (const auto& [dt, dp] : {std::pair{0.5, 0.0}, std::pair{0.0, 0.5}, std::pair{0.5, 0.5}}) {
        const double t = g.ThetaDeg(r) + dt * g.ThetaStepDeg(), p = g.PhiDeg(k) + dp * g.PhiStepDeg();
        const double power = exact(t, p).Power();
        if (Db(power / peak) < -kInterpolationErrorRangeDb) continue;
        worst = std::max(worst, std::abs(Db(field.At(t, p).Power() / power)));
      }
  return worst;
}

struct ErrorCase {
  const char* name;
  analytic::Field field;
  double step_deg;
  double stop_deg;
  bool too_large;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class EstimatedErrors : public ::testing::TestWithParam<ErrorCase> {};

// The estimate flags the coarse grids and passes the fine ones, and it is no further than a
// factor of three from the error the reading really makes.
TEST_P(EstimatedErrors, FollowTheRealErrorOfTheReading) {
  const ErrorCase& c = GetParam();
  const SphereField field = analytic::Sampled(c.field, c.step_deg, c.stop_deg);
  const InterpolationError estimate = EstimateInterpolationError(field);
  const double real = TrueWorstDb(field, c.field);
  EXPECT_EQ(estimate.TooLarge(), c.too_large) << "estimated " << estimate.WorstDb << " dB, real " << real;
  EXPECT_GT(estimate.WorstDb, real / 3) << "real " << real;
  EXPECT_LT(estimate.WorstDb, real * 3) << "real " << real;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, EstimatedErrors,
    ::testing::Values(ErrorCase{"half_wave_dipole_2deg", analytic::HalfWaveDipoleX, 2.0, 180.0, false},
                      ErrorCase{"half_wave_dipole_15deg", analytic::HalfWaveDipoleX, 15.0, 180.0, false},
                      ErrorCase{"half_wave_dipole_30deg", analytic::HalfWaveDipoleX, 30.0, 180.0, true},
                      ErrorCase{"cos4_upper_half_2deg", analytic::CosinePower(4), 2.0, 90.0, false},
                      ErrorCase{"cos4_upper_half_10deg", analytic::CosinePower(4), 10.0, 90.0, true},
                      ErrorCase{"cos12_upper_half_5deg", analytic::CosinePower(12), 5.0, 90.0, false},
                      ErrorCase{"cos12_upper_half_9deg", analytic::CosinePower(12), 9.0, 90.0, true}));

TEST(InterpolationErrorTest, NamesWhereTheGridIsCoarsest) {
  // A narrow lobe towards the normal of a 6° grid: the worst of it is near the lobe.
  const SphereField field = analytic::Sampled(analytic::CosinePower(30), 6.0, 90.0);
  const InterpolationError e = EstimateInterpolationError(field);
  EXPECT_TRUE(e.TooLarge());
  EXPECT_LE(e.Worst.ThetaDeg, 30.0);
}

TEST(InterpolationErrorTest, ASilentFieldHasNoError) {
  const SphereGrid grid{5, 4, 180.0, 0.0};
  const std::vector<std::complex<double>> zeros(grid.Samples(), 0.0);
  const InterpolationError e = EstimateInterpolationError(*SphereField::Make(grid, zeros, zeros, 0, FieldScale::Relative));
  EXPECT_EQ(e.WorstDb, 0.0);
  EXPECT_FALSE(e.TooLarge());
}

}  // namespace
