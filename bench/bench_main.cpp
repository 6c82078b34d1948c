// tornavex-bench [N ...]: the main scheme's steering, sweep, rotation tick, render and export
// against a plain loop and numpy, for rings of N antennas built through the control panel.
// tornavex-bench --export [N ...]: the export alone, to see how it grows with N.
// tornavex-bench --help: the usage.
// Run with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "allocation_counter.h"
#include "bench_time.h"
#include "characteristics_cost.h"
#include "core/heap_reuse.h"
#include "core/platform.h"
#include "figures_cost.h"
#include "fused_pattern.h"
#include "instrument_cost.h"
#include "network_runner.h"
#include "numpy_peer.h"
#include "plain_pattern.h"
#include "scheme/main_scheme.h"
#include "ui/qt_platform.h"

namespace {

// The direction in degrees at which the network, the plain loop and numpy are compared; the timed
// sweeps start turning from it.
constexpr int kDirection = 30;
// Relative for values above 1 and absolute below, see Agree.
constexpr double kTolerance = 1e-9;
constexpr double kBudgetMs = 1500.0;  // per figure, after the warm-up run
constexpr int kMinRepeats = 3;
constexpr int kMaxRepeats = 25;

// The default clock counts only the calling thread's processor time, so work handed to other
// threads would be missed; the two-thread figures pass the wall clock instead.
double Milliseconds(const std::function<void()>& work, double (*clock)() = &bench::ThreadMs) {
  const double start = clock();
  work();
  return clock() - start;
}

// Sorts its own copy and averages the two middle values of an even count, so 4, 1, 3, 2 gives 2.5.
// The list must not be empty; MedianMs ensures that by taking at least kMinRepeats samples.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Fits as many runs into the budget as the warm-up suggests, within the limits: 100 ms gives 15
// runs, 1 ms would give 1500 and is cut to 25, 1000 ms would give 1 and is raised to 3. The floor
// of 1e-3 keeps a warm-up measured as zero from dividing by zero.
int RepeatsFor(double warm_up_ms) {
  const int fitting = static_cast<int>(kBudgetMs / std::max(warm_up_ms, 1e-3));
  return std::clamp(fitting, kMinRepeats, kMaxRepeats);
}

// `after` runs untimed after every sample (e.g. to let repaints happen).
double MedianMs(const std::function<void()>& work, const std::function<void()>& after,
                double (*clock)() = &bench::ThreadMs) {
  // The warm-up run only sets the number of repeats; its time, which includes first-use costs, is
  // not among the samples.
  const double warm_up = Milliseconds(work, clock);
  after();
  std::vector<double> samples;
  for (int i = RepeatsFor(warm_up); i > 0; --i) {
    samples.push_back(Milliseconds(work, clock));
    after();
  }
  return Median(samples);
}

// Linux reports ru_maxrss in kilobytes. It is the highest value since the process started and does
// not fall again, so a row for a small N after a large one still shows the large one's peak.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// The second field of statm is the resident size in pages, hence the multiplication by the page
// size. Unlike the peak it can fall, which ReportGrowth needs. A file that can't be opened or
// parsed gives 0.
double ResidentMegabytes() {
  long pages_total = 0;
  long pages_resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0.0;
  if (std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
  std::fclose(statm);
  return pages_resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Compares X and Y of each point and stops at the first mismatch, so at most one differing point
// is printed. The allowed difference grows with the larger value but not below 1e-9: at 200 it is
// 2e-7, at 0.01 it stays 1e-9.
bool Agree(const std::vector<PatternPoint>& a, const std::vector<PatternPoint>& b,
           const char* what, int count) {
  bool same = a.size() == b.size();
  for (size_t i = 0; same && i < a.size(); ++i) {
    for (const auto& [u, v] : {std::pair{a[i].X, b[i].X}, std::pair{a[i].Y, b[i].Y}}) {
      if (std::fabs(u - v) > kTolerance * std::max({std::fabs(u), std::fabs(v), 1.0})) {
        std::fprintf(stderr, "MISMATCH (%s, N=%d) at direction %zu: %.17g vs %.17g\n", what,
                     count, i, u, v);
        same = false;
        break;
      }
    }
  }
  // Lists of different length never enter the loop above, so they are reported here.
  if (a.size() != b.size())
    std::fprintf(stderr, "MISMATCH (%s, N=%d): %zu points vs %zu\n", what, count, a.size(),
                 b.size());
  return same;
}

// One line of the table. Fields that start as NAN belong to contenders that may not run; they and
// the ratios built on them then print as nan rather than as a misleading zero.
struct Row {
  int Count = 0;
  double Sweep = 0, Tick = 0, Render = 0, Export = 0, Loop = 0, Numpy = NAN, PeakMb = 0;
  double SweepTwoThreads = 0, TickTwoThreads = 0;  // wall time
  double FusedTwoThreads = NAN;  // wall time of the same bits in one pass
  bool FusedSameBits = false;
  uint64_t SweepAllocations = 0, TickAllocations = 0;
};

void PrintHeader() {
  std::printf("%6s %12s %9s %8s %10s %9s %9s %10s %9s %12s %11s %8s %10s %9s %11s %9s %10s %5s\n", "N",
              "steer+sweep", "tick", "render", "export", "loop", "numpy", "net/numpy", "net/loop",
              "allocs/sweep", "allocs/tick", "peak MB", "2T sweep", "2T tick", "2T/numpy",
              "2T fused", "2T/fused", "bits");
  std::fflush(stdout);
}

void PrintRow(const Row& row) {
  std::printf("%6d %12.3f %9.3f %8.3f %10.3f %9.4f %9.4f %10.2f %9.1f %12llu %11llu %8.1f %10.3f %9.3f %11.2f %9.4f %10.2f %5s\n",
              row.Count, row.Sweep, row.Tick, row.Render, row.Export, row.Loop, row.Numpy,
              row.Sweep / row.Numpy, row.Sweep / row.Loop,
              static_cast<unsigned long long>(row.SweepAllocations),
              static_cast<unsigned long long>(row.TickAllocations), row.PeakMb,
              row.SweepTwoThreads, row.TickTwoThreads, row.SweepTwoThreads / row.Numpy,
              row.FusedTwoThreads, row.SweepTwoThreads / row.FusedTwoThreads,
              row.FusedSameBits ? "same" : "diff");
  std::fflush(stdout);
}

// Allocations made by one run of `work`, after a run that fills every reused buffer.
uint64_t AllocationsOf(const std::function<void()>& work, const std::function<void()>& after) {
  work();
  after();
  // The count is read after the first settling and again before the second, so allocations made by
  // `after` on this thread stay out of the result.
  const uint64_t before = AllocationCount();
  work();
  const uint64_t made = AllocationCount() - before;
  after();
  return made;
}

// The ring is built through the control panel, so the table's row count is checked before anything
// is timed for a size it doesn't have.
bool BuildRing(NetworkRunner& network, int count) {
  network.BuildRing(count);
  if (network.RowCount() == count) return true;
  std::fprintf(stderr, "the table holds %d rows, not %d\n", network.RowCount(), count);
  return false;
}

bool Measure(NetworkRunner& network, int count, const std::string& python, Row& row) {
  if (!BuildRing(network, count)) return false;
  row.Count = count;
  const auto settle = [&network] { network.SettleEvents(); };
  // A new direction every round, as the rotation gives: every phase text is written anew.
  int direction = kDirection;
  // Wraps from 359 to 0. The lambda keeps its state in `direction`, so the sweeps timed below
  // continue from one another instead of repeating an angle.
  const auto next_direction = [&direction] { return direction = (direction + 1) % 360; };
  // One thread for the processor times, comparable with the loop's and numpy's; then the
  // program's two, by the wall clock.
  network.Scheme().SetColumnThreads(1);
  row.Sweep = MedianMs([&] { network.SteerAndSweep(next_direction()); }, settle);
  row.Tick = MedianMs([&] { network.Tick(); }, [] {});
  // The setting stays at two for the rest of this ring, including the render, the export and the
  // allocation counts; the next call to Measure sets it back to one.
  network.Scheme().SetColumnThreads(2);
  row.SweepTwoThreads = MedianMs([&] { network.SteerAndSweep(next_direction()); }, settle, &bench::WallMs);
  row.TickTwoThreads = MedianMs([&] { network.Tick(); }, [] {}, &bench::WallMs);
  row.Render = MedianMs([&] { network.Render(); }, [] {});
  row.Export = MedianMs([&] { network.Export(); }, [] {});
  // AllocationsOf runs the work twice, so the counted sweep writes a different direction than the
  // one that filled the buffers.
  row.SweepAllocations = AllocationsOf([&] { network.SteerAndSweep(next_direction()); }, settle);
  row.TickAllocations = AllocationsOf([&] { network.Tick(); }, [] {});

  // The texts in the table, not the exact ring, are what every contender computes with.
  const std::vector<double> x = network.Column(0);
  const std::vector<double> y = network.Column(1);
  std::vector<double> phases;
  std::vector<PatternPoint> loop_points;
  // The phases and points are declared outside the timed work, so their storage can be reused
  // between runs, and the last run leaves the points that the comparison below needs.
  row.Loop = MedianMs([&] { PlainPattern(x, y, kDirection, phases, loop_points); }, [] {});

  // The timed rounds have turned the network away from kDirection, so it is steered back before
  // its points are compared with the loop's. The readings and rows taken below also depend on this
  // steering.
  network.SteerAndSweep(kDirection);
  const std::vector<PatternPoint> network_points = network.Points();
  bool agree = Agree(network_points, loop_points, "network vs loop", count);
  if (FusedPattern::Available()) {
    // The walk's own readings of the cells, after the steering wrote the phases.
    const std::vector<double> rx = network.Readings(0), ry = network.Readings(1), rp = network.Readings(2);
    std::vector<PatternPoint> fused_points;
    // Two threads, to match the network's two-thread sweep that its time is set against.
    FusedPattern fused(2);
    row.FusedTwoThreads = MedianMs([&] { fused.Sweep(rx, ry, rp, fused_points); }, [] {}, &bench::WallMs);
    // Compares bytes, which is stricter than Agree: even 0.0 and -0.0 differ. The size test comes
    // first so that memcmp can't read past the shorter list. The result is only shown in the table
    // and doesn't fail the run.
    row.FusedSameBits = fused_points.size() == network_points.size() &&
                        std::memcmp(fused_points.data(), network_points.data(),
                                    fused_points.size() * sizeof(PatternPoint)) == 0;
  }
  if (!python.empty()) {
    // The last argument shrinks as the ring grows: N=3 is capped at 50, N=4096 gives 48, and
    // N=100000 would give 2 but is raised to 5.
    const auto peer =
        RunNumpyPeer(python, network.Rows(), kDirection, std::clamp(200000 / count, 5, 50));
    if (!peer) {
      std::fprintf(stderr, "the numpy reference did not answer\n");
      return false;
    }
    row.Numpy = peer->MedianMs;
    // Agree stands before the && so that it runs, and prints its mismatch, even when the loop has
    // already disagreed.
    agree = Agree(network_points, peer->Points, "network vs numpy", count) && agree;
  }
  row.PeakMb = PeakMegabytes();
  return agree;
}

// The export alone: its time per phase it writes shows whether it grows linearly.
bool MeasureExports(NetworkRunner& network, const std::vector<int>& counts) {
  std::printf("%6s %11s %17s %8s\n", "N", "export ms", "ns per phase", "peak MB");
  for (const int count : counts) {
    if (!BuildRing(network, count)) return false;
    const double ms = MedianMs([&] { network.Export(); }, [] {});
    // An export writes one phase per antenna for each of 360 directions. At N=1024 that is 368640
    // phases, so 36.864 ms would print as 100 ns per phase; a steady figure over rising N means
    // linear growth.
    std::printf("%6d %11.1f %17.1f %8.1f\n", count, ms, ms * 1e6 / (360.0 * count),
                PeakMegabytes());
    std::fflush(stdout);
  }
  return true;
}

// Rotation ticks must not grow the process.
void ReportGrowth(NetworkRunner& network, int count, int ticks) {
  network.BuildRing(count);
  // A few ticks first, so that buffers filled on first use are not taken for growth.
  for (int i = 0; i < 5; ++i) network.Tick();
  const double before = ResidentMegabytes();
  for (int i = 0; i < ticks; ++i) network.Tick();
  const double after = ResidentMegabytes();
  std::printf("memory over %d ticks at N=%d: resident %.1f MB -> %.1f MB (%+.2f MB)\n", ticks,
              count, before, after, after - before);
}

constexpr char kUsage[] =
    "usage: tornavex-bench [N ...]         steering, sweep, tick, render and export for rings\n"
    "                                      of N antennas (default 3 64 256 1024 4096), beside\n"
    "                                      a plain loop and numpy\n"
    "       tornavex-bench --export [N ...] the export alone (default 1024 4096 16384)\n"
    "       tornavex-bench --figures [N ...] what the characteristics' figures cost (default\n"
    "                                      1024 4096 100000)\n"
    "       tornavex-bench --instrument [N ...] the instrument's figures, excitation refresh,\n"
    "                                      directivity and beam table for rings, grids and\n"
    "                                      scattered antennas (default 1024 4096 16384 100000);\n"
    "                                      one line `instrument WORK SHAPE N MS RATIO EXTRA_MB`\n"
    "       tornavex-bench --help           this text\n"
    "Run with QT_QPA_PLATFORM=offscreen. Times are the measuring thread's processor time, the\n"
    "column walks on one thread; the 2T columns are wall times with the sweep's directions on two.\n";

// The counts from `first` on, each a whole number from 1 to 1000000; false for anything else.
bool Counts(int first, int argc, char** argv, std::vector<int> otherwise, std::vector<int>& counts) {
  for (int i = first; i < argc; ++i) {
    char* end = nullptr;
    const long count = std::strtol(argv[i], &end, 10);
    // end == argv[i] rejects text without a number, such as an unknown option, and *end rejects a
    // tail as in 64k. Numbers too large for long come back as the type's limits and fail the range
    // test, so the cast below can't overflow.
    if (end == argv[i] || *end != '\0' || count < 1 || count > 1000000) return false;
    counts.push_back(static_cast<int>(count));
  }
  // The defaults stand in only when no count was given, never beside given ones.
  if (counts.empty()) counts = std::move(otherwise);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A mode is recognised only as the first argument; anywhere later it is read as a count and
  // leads to the usage text.
  const bool exports_only = argc > 1 && std::strcmp(argv[1], "--export") == 0;
  const bool figures_only = argc > 1 && std::strcmp(argv[1], "--figures") == 0;
  const bool instrument_only = argc > 1 && std::strcmp(argv[1], "--instrument") == 0;
  const bool help = argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
  std::vector<int> counts;
  // Help skips the parsing altogether. Otherwise counts start after the mode word if there is one,
  // and each mode brings its own defaults.
  if (help || !Counts(exports_only || figures_only || instrument_only ? 2 : 1, argc, argv,
                      exports_only      ? std::vector<int>{1024, 4096, 16384}
                      : figures_only    ? std::vector<int>{1024, 4096, 100000}
                      : instrument_only ? std::vector<int>{1024, 4096, 16384, 100000}
                                        : std::vector<int>{3, 64, 256, 1024, 4096},
                      counts)) {
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  KeepFreedMemoryForReuse();
  QApplication application(argc, argv);
  QtPlatform platform;
  // The installed pointer refers to a local object, so the normal ends of main take it out again
  // before `platform` is destroyed.
  InstallPlatform(&platform);
  if (figures_only) {
    ReportFiguresCost(counts);
    InstallPlatform(nullptr);
    return EXIT_SUCCESS;
  }

  QTemporaryDir folder;
  if (!EnterTemporaryFolder(folder)) return EXIT_FAILURE;
  if (instrument_only) {
    {
      // The inner scope destroys the network while the platform is still installed.
      NetworkRunner network;
      ReportInstrumentCost(network, counts);
    }
    InstallPlatform(nullptr);
    return EXIT_SUCCESS;
  }

  int status = EXIT_SUCCESS;
  {
    NetworkRunner network;
    if (exports_only) {
      if (!MeasureExports(network, counts))
        status = EXIT_FAILURE;
    } else {
      // An empty path makes Measure leave out numpy, which is not counted as a failure.
      const std::string python = FindNumpyPython();
      if (python.empty())
        std::printf("python3 with numpy not found: the numpy column stays empty\n");
      else
        std::printf("numpy keeps the memory it frees (glibc trim and mmap thresholds raised for "
                    "its process)\n");
      std::printf("processor time of the measuring thread in ms, medians, the column walks on one "
                  "thread; 2T: wall time with the sweep's directions on two threads; steer+sweep "
                  "turns one degree further each round\n");
      PrintHeader();
      for (const int count : counts) {
        Row row;
        // A failed size marks the whole run as failed but the remaining sizes are still measured,
        // and its row is printed with whatever was gathered.
        if (!Measure(network, count, python, row)) status = EXIT_FAILURE;
        PrintRow(row);
      }
      ReportGrowth(network, 256, 300);
      ReportCharacteristicsCost(counts);
      ReportFiguresCost({1024, 4096, 100000});
    }
  }
  InstallPlatform(nullptr);
  if (status != EXIT_SUCCESS) std::fprintf(stderr, "FAILED: the results do not agree\n");
  return status;
}
