// The excitation's costs at the sizes engineers use: the hardware beam table for 360 directions
// (built, and written as "Save" writes its file), the pattern with its excitation, its figures
// and the directivity over the sphere. Median wall time of a few runs, in ms.
//
//   tornavex-excitation-bench [FOLDER]     FOLDER takes the written tables (default /tmp)
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/pattern/directivity.h"
#include "analysis/pattern/excited_pattern.h"
#include "bench_time.h"
#include "core/file_rewrite.h"

namespace {

constexpr int kRuns = 5;

// A square grid half a wavelength apart, as engineers build them.
std::vector<PlanePoint> Grid(int count) {
  // The smallest side whose square holds the count. 1024 gives 32 and 4096 gives 64, both full
  // squares; a count of 10 gives 4 and fills rows of 4, 4 and 2.
  int side = 1;
  while (side * side < count) ++side;
  std::vector<PlanePoint> antennas;
  for (int k = 0; k < count; ++k) antennas.push_back({(k % side) * 0.5, (k / side) * 0.5});
  return antennas;
}

// Shared by both reports, so the table's times and the pattern's times belong to the same array
// settings.
ArrayExcitation Hardware() {
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Taylor, 1, 0, 5, 35};
  excitation.ShifterBits = 6;
  excitation.AttenuatorBits = 6;
  excitation.AttenuatorStepDb = 0.5;
  return excitation;
}

void BeamTables(const std::string& folder, const std::vector<int>& counts) {
  // Stops at 359 because 360 would be direction 0 again.
  const std::vector<double> directions = *DirectionRange(0, 359, 1, 360);
  std::printf("beam table, 360 directions: build and write, ms (median of %d)\n", kRuns);
  std::printf("%6s %8s %10s %10s %10s %10s\n", "N", "layout", "build", "write", "total", "MB");
  for (const int count : counts) {
    const std::vector<PlanePoint> antennas = Grid(count);
    for (const BeamTableLayout layout : {BeamTableLayout::Long, BeamTableLayout::Matrix}) {
      std::string bytes;
      // Each run assigns its table to the outer string, so the last one is still there for the
      // write and for the MB column.
      const double build = bench::MedianWallMs([&] { bytes = *BuildBeamTable(antennas, Hardware(), directions, layout); }, kRuns);
      const std::string path = folder + "/beams-" + std::to_string(count) + ".csv";
      // The path depends on the count alone, so both layouts of one count go to the same file
      // name.
      const double write = bench::MedianWallMs([&] { RewriteFile(path, bytes); }, kRuns);
      // The total adds two medians; it is not the median of whole runs. A MB here is a million
      // bytes.
      std::printf("%6d %8s %10.1f %10.1f %10.1f %10.1f\n", count,
                  layout == BeamTableLayout::Long ? "long" : "matrix", build, write, build + write,
                  bytes.size() / 1e6);
    }
  }
}

void Patterns(const std::vector<int>& counts) {
  std::printf("pattern with excitation, ms (median of %d)\n", kRuns);
  std::printf("%6s %12s %12s %12s %12s\n", "N", "plan+drive", "361 radii", "figures", "directivity");
  for (const int count : counts) {
    const std::vector<PlanePoint> antennas = Grid(count);
    const ArrayExcitation excitation = Hardware();
    // Worked out before the clock starts, so the plan+drive column leaves the steering phases out.
    const std::vector<double> steering = SteeringPhases(antennas, 33);
    std::vector<AntennaDrive> drives;
    // The drives of the last run feed the radii and the directivity below, so this measurement has
    // to come first.
    const double drive = bench::MedianWallMs([&] {
      drives = DriveAntennas(PlanAmplitudes(antennas, excitation), steering, excitation, true);
    }, kRuns);
    // Collects a value from each result and is tested in the printf, so the compiler cannot drop
    // the measured work as unused.
    double sink = 0;
    // The pattern is built inside the timed work: the column is its set-up plus 361 radii, with 0
    // and 360 both taken.
    const double radii = bench::MedianWallMs([&] {
      const ExcitedPattern pattern(antennas, drives, excitation.Element);
      for (int a = 0; a <= 360; ++a) sink += pattern.Radius(a);
    }, kRuns);
    const double figures = bench::MedianWallMs([&] { sink += MeasureExcitation(antennas, steering, excitation, 33)->Step; }, 3);
    const double directivity = bench::MedianWallMs([&] { sink += MeasureDirectivity(antennas, drives, 33).Dbi; }, 3);
    std::printf("%6d %12.2f %12.2f %12.1f %12.1f%s\n", count, drive, radii, figures, directivity,
                sink == 0 ? " " : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  BeamTables(folder, {1024, 4096});
  Patterns({1024, 4096});
  return 0;
}
