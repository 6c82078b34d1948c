/*
 * Checks that a field sampled on a theta-phi grid reads back as the continuous field it came from.
 * Closed-form antennas are sampled into a SphereField, read with At, Node or RingAt, and compared
 * with the same closed form at the same direction. The poles, the turn of phi past 360° and the
 * plane under an upper half get their own tests, as these are where a plain grid reading would go
 * wrong. The last tests cover what Make refuses and how NormalDirection folds angles into range.
 */
#include "analysis/element/sphere_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>

#include "analysis/analytic_fields.h"

namespace {

using analytic::Db;

struct GridCase {
  const char* name;
  analytic::Field field;
  double step_deg;
  double stop_deg;
};

// GoogleTest finds this overload by its argument's type and prints the case by name instead of as
// raw bytes.
void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }

class InterpolatedFields : public ::testing::TestWithParam<GridCase> {};

// Within 30 dB of the peak, the level read between the samples is the closed form's within
// 0.05 dB, and each complex component is within 1e-3 of the peak.
TEST_P(InterpolatedFields, FollowTheClosedFormBetweenSamples) {
  const GridCase& c = GetParam();
  const SphereField field = analytic::Sampled(c.field, c.step_deg, c.stop_deg);
  std::mt19937 random(7);
  // Drawing the cosine of theta evenly spreads the directions evenly over the sphere instead of
  // crowding them at the poles. A grid that stops at 90° is tried only above the plane, and phi
  // runs to 540° so that readings past a full turn are covered.
  std::uniform_real_distribution<double> mu(c.stop_deg == 90.0 ? 0.0 : -1.0, 1.0), phi(-180.0, 540.0);
  double peak = 0.0;
  for (int r = 0; r < field.Grid().ThetaRows; ++r)
    for (int k = 0; k < field.Grid().PhiColumns; ++k) peak = std::max(peak, field.Node(r, k).Power());
  double worst_db = 0.0, worst_component = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const double t = std::acos(mu(random)) / analytic::kDegree, p = phi(random);
    const FieldVector exact = c.field(t, p), read = field.At(t, p);
    // The component error is taken before the 30 dB cut, so directions near a null count here too.
    // In dB, a tiny absolute error near a null would look huge.
    worst_component = std::max({worst_component, std::abs(read.Theta - exact.Theta), std::abs(read.Phi - exact.Phi)});
    if (Db(exact.Power() / peak) < -30.0) continue;
    worst_db = std::max(worst_db, std::abs(Db(read.Power() / exact.Power())));
  }
  EXPECT_LT(worst_db, 0.05);
  // The peak is a power, so its root is the magnitude that the components are measured against.
  EXPECT_LT(worst_component, 1e-3 * std::sqrt(peak));
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, InterpolatedFields,
    ::testing::Values(GridCase{"short_dipole_1deg", analytic::ShortDipoleX, 1.0, 180.0},
                      GridCase{"short_dipole_2deg", analytic::ShortDipoleX, 2.0, 180.0},
                      GridCase{"half_wave_dipole_1deg", analytic::HalfWaveDipoleX, 1.0, 180.0},
                      GridCase{"half_wave_dipole_2deg", analytic::HalfWaveDipoleX, 2.0, 180.0},
                      GridCase{"cos2_upper_half_1deg", analytic::CosinePower(2), 1.0, 90.0},
                      GridCase{"cos2_upper_half_2deg", analytic::CosinePower(2), 2.0, 90.0},
                      GridCase{"cos6_upper_half_2deg", analytic::CosinePower(6), 2.0, 90.0},
                      GridCase{"huygens_5deg", analytic::HuygensX, 5.0, 180.0}));

TEST(SphereFieldTest, NodesAreTheSamplesAndPhiTurnsOver360) {
  // The columns start at phi = -180°, so column k lies at -180 + 3k degrees. The loop leaves out
  // the first and last rows, which are the poles.
  const SphereField field = analytic::Sampled(analytic::HalfWaveDipoleX, 3.0, 180.0, 0.0, -180.0);
  for (int r = 1; r + 1 < field.Grid().ThetaRows; r += 7)
    for (int k = 0; k < field.Grid().PhiColumns; k += 11) {
      const double t = field.Grid().ThetaDeg(r), p = field.Grid().PhiDeg(k);
      const FieldVector exact = analytic::HalfWaveDipoleX(t, p), node = field.Node(r, k), read = field.At(t, p);
      EXPECT_NEAR(std::abs(node.Theta - exact.Theta), 0.0, 1e-6);
      EXPECT_NEAR(std::abs(read.Phi - exact.Phi), 0.0, 1e-6);
    }
  for (const double p : {-170.5, 3.25, 179.9}) {
    // One turn forward is checked on Theta and two turns back on Phi.
    const FieldVector a = field.At(47.3, p), b = field.At(47.3, p + 360.0), c = field.At(47.3, p - 720.0);
    EXPECT_NEAR(std::abs(a.Theta - b.Theta) + std::abs(a.Phi - c.Phi), 0.0, 1e-12);
  }
}

// The x and y components of the field at a direction near the normal, from its theta and phi
// components.
std::pair<std::complex<double>, std::complex<double>> Cartesian(const FieldVector& e, double phi_deg) {
  const double c = std::cos(phi_deg * analytic::kDegree), s = std::sin(phi_deg * analytic::kDegree);
  // At the pole the unit vector of theta is (cos phi, sin phi) and that of phi is (-sin phi, cos
  // phi). The components therefore change with phi while the vector stays the same, and only x and
  // y can be compared between different phi.
  return {e.Theta * c - e.Phi * s, e.Theta * s + e.Phi * c};
}

TEST(SphereFieldTest, ThePoleIsOneVectorFromEveryPhi) {
  // A grid whose pole row holds one magnitude at every phi, as a table of levels would write
  // it: not a vector. The fit makes it the vector that fits it best, read alike from every side.
  const SphereGrid grid{19, 36, 180.0, 0.0};
  std::vector<std::complex<double>> theta(grid.Samples()), phi(grid.Samples());
  for (int r = 0; r < grid.ThetaRows; ++r)
    for (int k = 0; k < grid.PhiColumns; ++k) {
      const FieldVector e = analytic::ShortDipoleX(grid.ThetaDeg(r), grid.PhiDeg(k));
      // Samples are stored row by row, 36 columns of 10° to a row, so row 0 fills the first 36
      // entries.
      theta[r * 36 + k] = r == 0 ? 1.0 : e.Theta;
      phi[r * 36 + k] = r == 0 ? 0.0 : e.Phi;
    }
  const SphereField field = *SphereField::Make(grid, theta, phi, 0.0, FieldScale::Relative);
  const auto reference = Cartesian(field.At(0.0, 0.0), 0.0);
  for (const double p : {13.0, 90.0, 181.5, -77.0}) {
    const auto [x, y] = Cartesian(field.At(0.0, p), p);
    EXPECT_NEAR(std::abs(x - reference.first), 0.0, 1e-6);
    EXPECT_NEAR(std::abs(y - reference.second), 0.0, 1e-6);
  }
  // The copied magnitude averages to no x field at all: the fit of cos phi and sin phi to 1.
  EXPECT_NEAR(std::abs(reference.first), 0.0, 1e-6);
}

TEST(SphereFieldTest, CrossesThePolesAsTheFieldDoes) {
  // Both poles of a 5° grid: the rows across a pole are the rows beyond it.
  const SphereField field = analytic::Sampled(analytic::ShortDipoleX, 5.0, 180.0);
  // These angles all lie within one 5° step of a pole, three at the top and two at the bottom.
  for (const double t : {0.3, 2.0, 4.9, 175.2, 179.7})
    for (const double p : {0.0, 37.0, 123.0, -150.0}) {
      const FieldVector exact = analytic::ShortDipoleX(t, p), read = field.At(t, p);
      EXPECT_NEAR(std::abs(read.Theta - exact.Theta), 0.0, 2e-5) << t << " " << p;
      EXPECT_NEAR(std::abs(read.Phi - exact.Phi), 0.0, 2e-5) << t << " " << p;
    }
}

TEST(SphereFieldTest, AnUpperHalfHasNoFieldBelowThePlane) {
  const SphereField field = analytic::Sampled(analytic::HuygensX, 2.0, 90.0);
  // The field ends at once below 90°, although 90.5° is only a quarter of a step past the last
  // row.
  EXPECT_EQ(field.At(90.5, 10.0).Power(), 0.0);
  EXPECT_EQ(field.At(180.0, 0.0).Power(), 0.0);
  EXPECT_NEAR(field.At(89.5, 10.0).Power(), analytic::HuygensX(89.5, 10.0).Power(), 1e-6);
  // The plane itself still belongs to the grid: the Huygens source has magnitude (1 + cos 90°) / 2
  // = 0.5 there, hence a power of 0.25.
  EXPECT_NEAR(field.At(90.0, 10.0).Power(), 0.25, 1e-6);
}

TEST(SphereFieldTest, ARingReadsAsThePointsDo) {
  for (const double step : {4.0, 360.0 / 91}) {  // an even and an odd number of columns
    const SphereField field = analytic::Sampled(analytic::HalfWaveDipoleX, step, 180.0);
    for (const double t : {0.0, 1.0, 33.3, 90.0, 178.5, 180.0}) {
      const SphereField::Ring ring = field.RingAt(t);
      for (const double p : {-10.0, 0.0, 71.7, 359.0}) {
        const FieldVector a = ring.At(p), b = field.At(t, p);
        // With 90 columns, the direction across a pole, 180° away in phi, is exactly 45 columns
        // on. With 91 it is 45.5 columns on and falls between two samples, so the ring and the
        // point need only agree to 1e-5.
        const double tolerance = field.Grid().PhiColumns % 2 == 0 ? 1e-12 : 1e-5;
        EXPECT_NEAR(std::abs(a.Theta - b.Theta) + std::abs(a.Phi - b.Phi), 0.0, tolerance) << step << " " << t;
      }
    }
  }
}

TEST(SphereFieldTest, KeepsItsScaleWhateverTheFilesUnit) {
  // Single precision holds the samples relative to the peak, so 1e-30 volts reads as well as 1.
  const SphereField tiny = analytic::Sampled(analytic::ShortDipoleX, 2.0, 180.0, 0.0, 0.0, 1e-30);
  // Power goes with the square of the scale, so it is divided by 1e-60, a value that single
  // precision could not hold.
  EXPECT_NEAR(tiny.At(33.0, 44.0).Power() / 1e-60, analytic::ShortDipoleX(33.0, 44.0).Power(), 1e-6);
  EXPECT_NEAR(tiny.PeakMagnitude(), 1e-30, 1e-36);
}

TEST(SphereFieldTest, RefusesWhatIsNoField) {
  const SphereGrid good{5, 4, 90.0, 0.0};
  const std::vector<std::complex<double>> ones(good.Samples(), 1.0);
  EXPECT_TRUE(SphereField::Make(good, ones, ones, 1e9, FieldScale::Gain).has_value());
  // Each grid breaks one rule: four theta rows, three phi columns, a stop at neither 90° nor 180°,
  // and a start that is not a number.
  for (const SphereGrid bad : {SphereGrid{4, 4, 90.0, 0.0}, SphereGrid{5, 3, 90.0, 0.0},
                               SphereGrid{5, 4, 120.0, 0.0}, SphereGrid{5, 4, 90.0, NAN}})
    EXPECT_FALSE(SphereField::Make(bad, std::vector<std::complex<double>>(bad.Samples(), 1.0),
                                   std::vector<std::complex<double>>(bad.Samples(), 1.0), 0.0, FieldScale::Relative));
  // The grid has 5 * 4 = 20 samples, and both components must bring that many.
  EXPECT_FALSE(SphereField::Make(good, std::vector<std::complex<double>>(3, 1.0), ones, 0.0, FieldScale::Relative));
  EXPECT_FALSE(SphereField::Make(good, ones, ones, -1.0, FieldScale::Relative));
  EXPECT_FALSE(SphereField::Make(good, ones, ones, INFINITY, FieldScale::Relative));
  // The last value is finite but still refused, so there is a limit on magnitude as well. One bad
  // sample in one component is enough to refuse the field.
  for (const std::complex<double> bad : {std::complex<double>(NAN, 0), std::complex<double>(0, INFINITY),
                                         std::complex<double>(1e101, 0)}) {
    std::vector<std::complex<double>> with_bad = ones;
    with_bad[7] = bad;
    EXPECT_FALSE(SphereField::Make(good, ones, with_bad, 0.0, FieldScale::Relative));
  }
}

TEST(SphereFieldTest, DirectionsComeIntoRange) {
  // Going 10° past the lower pole comes back up on the other side: theta 190 becomes 170, and phi
  // 10 becomes 190, which is written as -170.
  const SphereDirection over = NormalDirection(190.0, 10.0);
  EXPECT_DOUBLE_EQ(over.ThetaDeg, 170.0);
  EXPECT_DOUBLE_EQ(over.PhiDeg, -170.0);
  const SphereDirection under = NormalDirection(-20.0, 0.0);
  EXPECT_DOUBLE_EQ(under.ThetaDeg, 20.0);
  // The half turn comes out as +180, not -180.
  EXPECT_DOUBLE_EQ(under.PhiDeg, 180.0);
  EXPECT_DOUBLE_EQ(NormalDirection(30.0, 725.0).PhiDeg, 5.0);
}

}  // namespace
