// The sine-space map above a planar array at the sizes engineers use: 1024 antennas on a
// 32 x 32 half-wave grid and 1024 scattered ones (no shared rows, the worst case), maps of
// 256 x 256 and 512 x 512. Median wall time of a few runs, in ms. The mark: 1024 antennas,
// 256 x 256, within 100 ms.
#include <cstdio>
#include <random>
#include <vector>

#include "analysis/pattern/sine_space_map.h"
#include "analysis/pattern/space_cuts.h"
#include "bench_time.h"

namespace {

constexpr int kRuns = 5;

std::vector<PlanePoint> Grid(int side) {
  std::vector<PlanePoint> antennas;
  for (int k = 0; k < side * side; ++k) antennas.push_back({(k % side) * 0.5, (k / side) * 0.5});
  return antennas;
}

std::vector<PlanePoint> Scattered(int count) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> place(0, 16);
  std::vector<PlanePoint> antennas;
  for (int k = 0; k < count; ++k) antennas.push_back({place(random), place(random)});
  return antennas;
}

void Measure(const char* name, const std::vector<PlanePoint>& antennas, int size) {
  const HalfSpacePattern pattern(antennas, *DriveSpaceBeam(antennas, ArrayExcitation{}, {30, 45}, false));
  float keep = 0;
  const double ms = bench::MedianWallMs([&] { keep += MapSineSpace(pattern, size).LevelsDb[0]; }, kRuns);
  std::printf("%-28s %5zu antennas %4d x %-4d %9.1f ms%s\n", name, antennas.size(), size, size, ms,
              keep > 1e30f ? " " : "");
}

}  // namespace

int main() {
  Measure("sine-space map, grid", Grid(32), 256);
  Measure("sine-space map, grid", Grid(32), 512);
  Measure("sine-space map, grid", Grid(64), 256);
  Measure("sine-space map, scattered", Scattered(1024), 256);
  return 0;
}
