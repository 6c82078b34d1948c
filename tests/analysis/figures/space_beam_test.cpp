#include "analysis/figures/space_beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/planar_grids.h"

namespace {

// Uniform isotropic antennas steered to the normal: D = N^2 / sum_ij sin(k r_ij) / (k r_ij)
// (Balanis §6.8.3, Hansen ch. 2).
double BroadsideDirectivityDbi(const std::vector<PlanePoint>& antennas) {
  double pairs = 0.0;
  for (const PlanePoint& a : antennas)
    for (const PlanePoint& b : antennas) {
      const double kr = 2 * std::numbers::pi * std::hypot(a.X - b.X, a.Y - b.Y);
      pairs += kr == 0 ? 1.0 : std::sin(kr) / kr;
    }
  return 10 * std::log10(antennas.size() * antennas.size() / pairs);
}

TEST(SpaceBeamTest, BroadsideDirectivityAndNoLoss) {
  for (double spacing : {0.5, 0.7}) {
    const std::vector<PlanePoint> grid = Grid(4, 4, spacing, spacing);
    const auto f = MeasureSpaceBeam(grid, ArrayExcitation{}, {0, 0});
    ASSERT_TRUE(f) << spacing;
    EXPECT_NEAR(f->DirectivityDbi, BroadsideDirectivityDbi(grid), 1e-9) << spacing;
    EXPECT_EQ(f->ScanLossDb, 0.0);
    EXPECT_TRUE(f->OnLattice);
    EXPECT_EQ(f->GratingLobes, 0);
  }
}

// Steered 60 degrees along X: the copy at u0 - 1/dx enters the visible circle on a grid a
// wavelength apart ((0.866 - 1)^2 <= 1) and stays out on a half-wave one ((0.866 - 2)^2 > 1).
TEST(SpaceBeamTest, GratingLobesOfTheLattice) {
  struct Case {
    double spacing;
    int lobes;
  };
  for (const Case c : {Case{0.5, 0}, Case{1.0, 1}}) {
    const std::vector<PlanePoint> grid = Grid(6, 6, c.spacing, c.spacing);
    const auto f = MeasureSpaceBeam(grid, ArrayExcitation{}, {60, 0});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GratingLobes, c.lobes) << c.spacing;
    int visible = 0;
    for (const LatticeLobe& lobe : BeamLatticeLobes(grid, {60, 0})) visible += lobe.Visible;
    EXPECT_EQ(visible, c.lobes);
  }
}

TEST(SpaceBeamTest, OffALatticeOrWithoutABeam) {
  const std::vector<PlanePoint> scattered = {{0, 0}, {0.5, 0.1}, {1.3, 0.4}, {0.2, 0.9}};
  const auto f = MeasureSpaceBeam(scattered, ArrayExcitation{}, {30, 10});
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->OnLattice);
  EXPECT_EQ(f->GratingLobes, 0);
  EXPECT_TRUE(BeamLatticeLobes(scattered, {30, 10}).empty());
  EXPECT_FALSE(MeasureSpaceBeam({}, ArrayExcitation{}, {0, 0}));
  ArrayExcitation refused;
  refused.ArrayTaper = {TaperKind::Chebyshev, 1, 0, 4, 30};
  EXPECT_FALSE(MeasureSpaceBeam(scattered, refused, {0, 0}));
}

}  // namespace
