// The grating lobes a beam above the plane is given (lines' ridges, lattices' points, the map's
// lobes) against a brute-force scan of sine space: the plain sum on a grid a few thousandths of
// a unit fine over the visible circle, every connected region (of eight neighbours) within 1 dB
// of the beam's peak but the beam's own counted. The layouts keep their lobes clear of the circle's edge and of
// the 1 dB line, where a grid of samples cannot tell.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/figures/grating_lattice.h"
#include "analysis/figures/space_beam.h"
#include "analysis/pattern/sampled_pattern.h"
#include "analysis/pattern/space_cuts.h"
#include "analysis/planar_grids.h"

namespace {

constexpr double kScanStep = 0.002;  // sine-space units between the scan's samples

int BruteForceGratingLobes(const std::vector<PlanePoint>& antennas, SpaceDirection beam) {
  const auto drives = DriveSpaceBeam(antennas, ArrayExcitation{}, beam, false);
  const HalfSpacePattern pattern(antennas, *drives);
  const int n = static_cast<int>(std::lround(2.0 / kScanStep)) + 1;
  const auto at = [&](int i) { return -1.0 + i * kScanStep; };
  const double threshold = pattern.Power(beam) * std::pow(10.0, -kEqualLobeDb / 10.0);
  std::vector<int> region(static_cast<size_t>(n) * n, -1);
  std::vector<char> above(static_cast<size_t>(n) * n, 0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const SinePoint p{at(i), at(j)};
      above[static_cast<size_t>(j) * n + i] = p.U * p.U + p.V * p.V <= 1.0 && pattern.Power(p) >= threshold;
    }
  int regions = 0;
  for (size_t start = 0; start < above.size(); ++start) {
    if (!above[start] || region[start] >= 0) continue;
    std::vector<size_t> open{start};
    region[start] = regions;
    while (!open.empty()) {
      const size_t k = open.back();
      open.pop_back();
      const int i = static_cast<int>(k % n), j = static_cast<int>(k / n);
      // Eight neighbours: a ridge meeting the circle's edge aslant keeps its samples there.
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          const int ni = i + di, nj = j + dj;
          if (ni < 0 || nj < 0 || ni >= n || nj >= n) continue;
          const size_t m = static_cast<size_t>(nj) * n + ni;
          if (above[m] && region[m] < 0) region[m] = regions, open.push_back(m);
        }
    }
    ++regions;
  }
  return regions - 1;  // the beam's own region
}

// Positions as typed to `decimals` places (none: as computed).
std::vector<PlanePoint> Line(int count, double spacing, double axis_deg, int decimals = -1) {
  std::vector<PlanePoint> line;
  const double a = axis_deg * std::numbers::pi / 180.0;
  const auto typed = [&](double value) {
    return decimals < 0 ? value : std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
  };
  for (int k = 0; k < count; ++k) {
    const double s = (k - (count - 1) / 2.0) * spacing;
    line.push_back({typed(s * std::cos(a)), typed(s * std::sin(a))});
  }
  return line;
}

std::vector<PlanePoint> Ring(int count, double radius) {
  std::vector<PlanePoint> ring;
  for (int k = 0; k < count; ++k) {
    const double a = 2 * std::numbers::pi * k / count;
    ring.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return ring;
}

// A grid with every other antenna left out, as a chessboard: its positions' differences make
// a lattice twice as coarse as its rows and columns, whose copies come twice as often.
std::vector<PlanePoint> Chessboard(int size, double spacing) {
  std::vector<PlanePoint> kept;
  const std::vector<PlanePoint> full = Grid(size, size, spacing, spacing);
  for (int k = 0; k < static_cast<int>(full.size()); ++k)
    if ((k / size + k % size) % 2 == 0) kept.push_back(full[k]);
  return kept;
}

struct GratingCase {
  std::string name;
  std::vector<PlanePoint> antennas;
  SpaceDirection beam;
  int lobes;  // by the brute force, stated so a change of either shows
};

void PrintTo(const GratingCase& c, std::ostream* out) { *out << c.name; }

class GratingBruteForceTest : public ::testing::TestWithParam<GratingCase> {};

// A line typed to four decimals is a line all the same: its copies are ridges.
TEST(GratingLatticeTest, ALineTypedToFewDecimalsCountsRidges) {
  for (const int decimals : {10, 4}) {
    const std::vector<PlanePoint> line = Line(24, 0.7, 30, decimals);
    const auto drives = DriveSpaceBeam(line, ArrayExcitation{}, {40, 30}, false);
    EXPECT_EQ(CountGratingLobes(line, *drives, {40, 30}).Method, GratingMethod::Line) << decimals;
  }
}

TEST_P(GratingBruteForceTest, CountedAsTheScanFindsThem) {
  const GratingCase& c = GetParam();
  ASSERT_EQ(BruteForceGratingLobes(c.antennas, c.beam), c.lobes);
  const auto figures = MeasureSpaceBeam(c.antennas, ArrayExcitation{}, c.beam);
  ASSERT_TRUE(figures);
  EXPECT_TRUE(figures->GratingRefused.empty());
  EXPECT_EQ(figures->GratingLobes, c.lobes);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GratingBruteForceTest,
    ::testing::Values(
        // The line's copy is a ridge across sine space, visible at |v| <= 0.31.
        GratingCase{"LineOfEightRidge", Line(8, 0.8, 0), {71.565051, 71.565051}, 1},
        GratingCase{"LineOfEightAt70And60", Line(8, 0.8, 0), {70, 60}, 1},
        GratingCase{"LineAlongThirtyDegreesTypedToTenDecimals", Line(24, 0.7, 30, 10), {40, 30}, 1},
        GratingCase{"LineAlongThirtyDegreesTypedToFourDecimals", Line(24, 0.7, 30, 4), {40, 30}, 1},
        GratingCase{"HalfWaveLineBroadside", Line(16, 0.5, 0), {0, 0}, 0},
        GratingCase{"GridEnteredAtForty", Grid(8, 8, 0.7, 0.7), {40, 0}, 1},
        GratingCase{"HalfWaveGridAtForty", Grid(8, 8, 0.5, 0.5), {40, 0}, 0},
        GratingCase{"WideGridBroadside", Grid(6, 6, 1.1, 1.1), {0, 0}, 4},
        GratingCase{"ChessboardBroadside", Chessboard(8, 0.8), {0, 0}, 4},
        GratingCase{"RingOfSixteen", Ring(16, 1.5), {20, 45}, 0}),
    [](const ::testing::TestParamInfo<GratingCase>& info) { return info.param.name; });

}  // namespace
