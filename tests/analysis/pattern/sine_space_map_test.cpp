#include "analysis/pattern/sine_space_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/figures/grating_lattice.h"
#include "analysis/pattern/space_cuts.h"
#include "analysis/planar_grids.h"

namespace {

// The separable sums equal the direct sum at every sample, for a grid and for scattered antennas.
TEST(SineSpaceMapTest, EqualsTheDirectSum) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> place(-2, 2), turn(0, 360);
  std::vector<PlanePoint> scattered;
  for (int k = 0; k < 30; ++k) scattered.push_back({place(random), place(random)});
  std::vector<PlanePoint> columns = Grid(3, 9, 0.7, 0.45);  // fewer distinct X than Y
  for (const std::vector<PlanePoint>& antennas : {Grid(6, 4, 0.5, 0.6), scattered, columns}) {
    std::vector<double> phases;
    for (size_t k = 0; k < antennas.size(); ++k) phases.push_back(turn(random));
    const HalfSpacePattern pattern(antennas, Phased(phases));
    const SineSpaceMap map = MapSineSpace(pattern, 33);
    for (int j = 0; j < map.Size; j += 4)
      for (int i = 0; i < map.Size; i += 3)
        EXPECT_NEAR(map.At(i, j), std::max(-100.0, pattern.LevelDb({map.U(i), map.V(j)})), 1e-4)
            << antennas.size() << " " << i << " " << j;
  }
}

// Grating lobes enter the visible circle exactly where d / lambda = 1 / (1 + |sin theta0|).
TEST(SineSpaceMapTest, GratingLobesEnterAtTheClosedForm) {
  for (double theta0 : {0.0, 20.0, 30.0, 45.0, 60.0}) {
    const double entry = GratingFreeSpacing(theta0);
    EXPECT_NEAR(entry, 1.0 / (1.0 + std::sin(theta0 * std::numbers::pi / 180)), 1e-15);
    const SinePoint beam = ToSineSpace({theta0, 0});
    const auto visible = [&](double d) {
      int count = 0;
      for (const LatticeLobe& lobe : LatticeLobes({d, d}, beam)) count += lobe.Visible;
      return count;
    };
    EXPECT_EQ(visible(entry * (1 - 1e-9)), 0) << theta0;
    EXPECT_GE(visible(entry * (1 + 1e-9)), 1) << theta0;
  }
}

// The map itself shows it: an 8 x 8 grid steered 30 degrees along X holds a full second beam
// inside the circle just above d = 2/3, none when the next lobe stands well outside (below the
// entry spacing the lobe's skirt still reaches in: an 8-wide lobe is 0.17 wide in u).
TEST(SineSpaceMapTest, SteeredEightByEightShowsItsGratingLobe) {
  const double entry = GratingFreeSpacing(30);
  struct Case { double spacing; bool grating; };
  for (const Case c : {Case{entry * 0.85, false}, Case{entry * 1.05, true}}) {
    const std::vector<PlanePoint> grid = Grid(8, 8, c.spacing, c.spacing);
    const HalfSpacePattern pattern(grid, *DriveSpaceBeam(grid, ArrayExcitation{}, {30, 0}, false));
    const SineSpaceMap map = MapSineSpace(pattern, 257);
    float far_level = -100;  // the highest visible level beyond the main beam's region
    for (int j = 0; j < map.Size; ++j)
      for (int i = 0; i < map.Size; ++i)
        if (map.Visible(i, j) && map.U(i) < -0.2) far_level = std::max(far_level, map.At(i, j));
    if (c.grating) EXPECT_GT(far_level, -3.0) << c.spacing;
    else EXPECT_LT(far_level, -10.0) << c.spacing;
    const auto lattice = FindLattice(grid);
    ASSERT_TRUE(lattice);
    EXPECT_NEAR(*lattice->Dx, c.spacing, 1e-12);
  }
}

TEST(SineSpaceMapTest, LatticeOfScatteredAntennasIsNone) {
  EXPECT_FALSE(FindLattice({{0, 0}, {0.5, 0}, {1.2, 0}}));
  EXPECT_FALSE(FindLattice({{0, 0}}));
  const auto line = FindLattice({{0, 0}, {0.5, 0}, {1.5, 0}});
  ASSERT_TRUE(line);
  EXPECT_DOUBLE_EQ(*line->Dx, 0.5);
  EXPECT_FALSE(line->Dy);
}

}  // namespace
