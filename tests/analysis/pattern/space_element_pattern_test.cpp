#include "analysis/pattern/space_element_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/analytic_fields.h"
#include "analysis/pattern/sine_space_map.h"
#include "analysis/planar_grids.h"

namespace {

using analytic::Db;
using analytic::kDegree;

// A 5 x 3 grid steered to (25, 40) with cos^2 theta elements on the upper half.
class SpaceElementPatternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    positions_ = Grid(5, 3, 0.55, 0.7);
    const double u0 = std::sin(25 * kDegree) * std::cos(40 * kDegree), v0 = std::sin(25 * kDegree) * std::sin(40 * kDegree);
    std::vector<double> phases;
    for (const PlanePoint& p : positions_) phases.push_back(-360 * (p.X * u0 + p.Y * v0));
    drives_ = Phased(phases);
    for (AntennaDrive& d : drives_) d.Amplitude = 1, d.On = true;
    field_ = std::make_shared<const SphereField>(analytic::Sampled(analytic::CosinePower(2), 2.0, 90.0));
  }
  double ExactPower(double u, double v) const {
    std::complex<double> af = 0;
    for (size_t k = 0; k < positions_.size(); ++k)
      af += std::polar(1.0, drives_[k].RadiatedPhaseDeg * kDegree + 2 * std::numbers::pi * (positions_[k].X * u + positions_[k].Y * v));
    const double cos_theta = std::sqrt(std::max(0.0, 1 - u * u - v * v));
    return std::norm(af) * std::pow(cos_theta, 4);
  }
  std::vector<PlanePoint> positions_;
  std::vector<AntennaDrive> drives_;
  std::shared_ptr<const SphereField> field_;
};

// One element for all is read through the array factor's map; the same element given to each
// antenna is summed antenna by antenna. Both are the closed form's within 30 dB of the highest.
TEST_F(SpaceElementPatternTest, SharedAndPerAntennaMapsAreTheClosedForm) {
  const SpaceElementPattern shared(positions_, drives_, {field_}, Polarisation::Total);
  std::vector<std::shared_ptr<const SphereField>> each;
  for (size_t k = 0; k < positions_.size(); ++k) each.push_back(std::make_shared<const SphereField>(*field_));
  const SpaceElementPattern own(positions_, drives_, each, Polarisation::Total);
  ASSERT_FALSE(shared.PerAntenna());
  ASSERT_TRUE(own.PerAntenna());
  const SineSpaceMap a = MapSineSpace(shared, 61), b = MapSineSpace(own, 61);
  ASSERT_EQ(a.Size, 61);
  ASSERT_EQ(b.Size, 61);
  const double most = 15.0 * 15.0;
  int compared = 0;
  for (int j = 0; j < a.Size; ++j)
    for (int i = 0; i < a.Size; ++i) {
      if (!a.Visible(i, j) || a.U(i) * a.U(i) + a.V(j) * a.V(j) > 0.98) continue;
      const double exact = Db(ExactPower(a.U(i), a.V(j)) / most);
      if (exact < -30) continue;
      ++compared;
      EXPECT_NEAR(a.At(i, j), exact, 0.05) << i << " " << j;
      EXPECT_NEAR(b.At(i, j), exact, 0.05) << i << " " << j;
    }
  EXPECT_GT(compared, 50);
}

// Levels along the cuts and the power agree with the sum, and the E_phi component of a field
// polarised along Ludwig-3 X is its sin phi part.
TEST_F(SpaceElementPatternTest, TheComponentShownIsTheFieldsOwn) {
  const SpaceElementPattern total(positions_, drives_, {field_}, Polarisation::Total);
  const SpaceElementPattern phi(positions_, drives_, {field_}, Polarisation::Phi);
  for (const auto& [t, p] : {std::pair{25.0, 40.0}, std::pair{10.0, 200.0}, std::pair{60.0, 75.0}}) {
    const double u = std::sin(t * kDegree) * std::cos(p * kDegree), v = std::sin(t * kDegree) * std::sin(p * kDegree);
    if (Db(ExactPower(u, v) / 225.0) < -30) continue;
    EXPECT_NEAR(Db(total.Power(t, p) / ExactPower(u, v)), 0.0, 0.05);
    EXPECT_NEAR(Db(phi.Power(t, p) / (ExactPower(u, v) * std::pow(std::sin(p * kDegree), 2))), 0.0, 0.05);
  }
}

// Too many antennas for a full map of their own fields make a coarser map, not a slower one.
TEST_F(SpaceElementPatternTest, AMapOfManyOwnFieldsIsCoarser) {
  const std::vector<PlanePoint> many = Grid(64, 64, 0.5, 0.5);
  const std::vector<AntennaDrive> drives(many.size(), AntennaDrive{1.0, 0.0, -1, 0.0, 0.0, 0, true});
  std::vector<std::shared_ptr<const SphereField>> each(many.size(), field_);
  each.back() = std::make_shared<const SphereField>(*field_);
  const SpaceElementPattern own(many, drives, each, Polarisation::Total);
  const SineSpaceMap map = MapSineSpace(own, 256);
  EXPECT_LE(static_cast<double>(map.Size) * map.Size * many.size(), kMostMapTerms);
  EXPECT_GE(map.Size, 64);
  const int i = map.Size / 2, j = map.Size / 3;
  const double theta = std::asin(std::hypot(map.U(i), map.V(j))) / kDegree, phi = std::atan2(map.V(j), map.U(i)) / kDegree;
  EXPECT_NEAR(map.At(i, j), own.LevelDb(theta, phi, map.FloorDb), 1e-4);
}

}  // namespace
