/*
 * Checks the far field an array radiates when every antenna's weight multiplies its own sampled
 * element field and the phase of its path. Positions are in wavelengths and angles in degrees;
 * drives pass through DriveWeights to become the complex weights, and an ElementArray ties
 * positions, weights and field pointers together. The expected values come from independent
 * routes: the half-space pattern, a single antenna's term worked out by hand, and exact weights.
 */
#include "analysis/pattern/element_array_field.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analytic_fields.h"
#include "analysis/pattern/half_space_pattern.h"
#include "analysis/planar_grids.h"

namespace {

TEST(ElementArrayFieldTest, SteeringPhasesPointTheBeamAsTheSweepsDo) {
  const std::vector<PlanePoint> grid = Grid(6, 5, 0.5, 0.6);
  const SphereField isotropic = analytic::Sampled([](double, double p) -> FieldVector {
    // The components turn with p so that at theta = 0 they describe one vector along X whatever p
    // is; constant components would give the pole a different field for each azimuth.
    return {std::cos(p * analytic::kDegree), -std::sin(p * analytic::kDegree)};  // |E| = 1 above the plane
  }, 5.0, 90.0);
  const std::vector<AntennaDrive> drives = Phased(SpaceSteeringPhases(grid, {25, 130}));
  const std::vector<std::complex<double>> w = DriveWeights(drives);
  const std::vector<const SphereField*> fields{&isotropic};
  const ElementArray array{grid, w, fields};
  // All 6 * 5 = 30 unit terms arrive in phase at the steered direction, so the amplitude is 30 and
  // the power 900.
  EXPECT_NEAR(std::sqrt(ElementArrayField(array, 25, 130).Power()), 30.0, 1e-6);
  // The array factor is the half-space pattern's, times the element (held to single precision).
  const HalfSpacePattern pattern(grid, drives);
  for (const auto& [t, p] : {std::pair{10.0, 20.0}, std::pair{60.0, -100.0}, std::pair{89.0, 45.0}}) {
    const double expected = pattern.Power(SpaceDirection{t, p});
    // The bound is relative at high levels and absolute near nulls: 9e-4 for a power of 900, 1e-6
    // for a power of 0.
    EXPECT_NEAR(ElementArrayField(array, t, p).Power(), expected, 1e-6 * (1 + expected));
  }
}

TEST(ElementArrayFieldTest, OneFieldSharedOrRepeatedPerAntennaIsTheSame) {
  const SphereField dipole = analytic::Sampled(analytic::ShortDipoleX, 5.0);
  const SphereField other = analytic::Sampled(analytic::ShortDipoleY, 5.0);
  const std::vector<PlanePoint> grid = Grid(3, 3, 0.7, 0.4);
  const std::vector<std::complex<double>> w{1.0, {0, 1}, 2.0, 0.0, {1, -1}, 0.5, 1.0, 1.0, {0, -2}};
  const std::vector<const SphereField*> shared{&dipole};
  const std::vector<const SphereField*> repeated(9, &dipole);
  std::vector<const SphereField*> mixed = repeated;
  mixed[4] = &other;
  for (const auto& [t, p] : {std::pair{0.0, 0.0}, std::pair{47.0, 33.0}, std::pair{120.0, -80.0}}) {
    const FieldVector a = ElementArrayField({grid, w, shared}, t, p), b = ElementArrayField({grid, w, repeated}, t, p);
    EXPECT_NEAR(std::abs(a.Theta - b.Theta) + std::abs(a.Phi - b.Phi), 0.0, 1e-12);
    // Antenna 4 alone changes: the difference is its own term.
    const double s = std::sin(t * analytic::kDegree);
    // Phase in radians of the antenna's lead towards (t, p): 2 pi times its position projected on
    // the direction.
    const double path = 2 * std::numbers::pi * s *
                        (grid[4].X * std::cos(p * analytic::kDegree) + grid[4].Y * std::sin(p * analytic::kDegree));
    FieldVector expected = a;
    // Swapping one field leaves the other eight terms alone, so the sum moves by w[4] times its
    // path phase times the field difference. w[4] must not be 0, or the swap would not show.
    expected += (w[4] * std::polar(1.0, path)) * (other.At(t, p) - dipole.At(t, p));
    const FieldVector c = ElementArrayField({grid, w, mixed}, t, p);
    EXPECT_NEAR(std::abs(c.Theta - expected.Theta) + std::abs(c.Phi - expected.Phi), 0.0, 1e-12);
  }
  EXPECT_EQ(ElementArrayPattern({grid, w, mixed}).Groups(), 2u);
  EXPECT_EQ(ElementArrayPattern({grid, w, mixed}).Antennas(), 8u);  // one weight is 0
}

TEST(ElementArrayFieldTest, DrivesThatAreOffRadiateNothing) {
  std::vector<AntennaDrive> drives(3);
  // Amplitude 2 at 90 degrees is the weight 2j, the off drive is exactly 0, and the untouched
  // third drive shows the default, amplitude 1 at phase 0.
  drives[0].Amplitude = 2.0;
  drives[0].RadiatedPhaseDeg = 90.0;
  drives[1].On = false;
  const std::vector<std::complex<double>> w = DriveWeights(drives);
  EXPECT_NEAR(std::abs(w[0] - std::complex<double>(0, 2)), 0.0, 1e-15);
  EXPECT_EQ(w[1], 0.0);
  EXPECT_EQ(w[2], 1.0);
}

TEST(ElementArrayFieldTest, AViewThatDoesNotAddUpHasNoField) {
  const SphereField dipole = analytic::Sampled(analytic::ShortDipoleX, 10.0);
  const std::vector<PlanePoint> two{{0, 0}, {1, 0}};
  const std::vector<std::complex<double>> one{1.0};
  const std::vector<const SphereField*> fields{&dipole};
  // Two positions with one weight yield a zero field instead of a partial sum.
  EXPECT_EQ(ElementArrayField({two, one, fields}, 0, 0).Power(), 0.0);
  EXPECT_DOUBLE_EQ(SpanBound(two), 1.0);
}

}  // namespace
