// tornavex-bench [N ...]: the main scheme's steering, sweep, render and export against a plain
// loop and numpy, for antenna rings of N antennas. Run with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

#include "characteristics_cost.h"
#include "core/platform.h"
#include "network_runner.h"
#include "numpy_peer.h"
#include "plain_pattern.h"
#include "ring.h"
#include "ui/qt_platform.h"

namespace {

constexpr int kDirection = 30;
constexpr double kTolerance = 1e-9;
constexpr double kBudgetMs = 1500.0;  // per figure, after the warm-up run
constexpr int kMinRepeats = 3;
constexpr int kMaxRepeats = 25;

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

int RepeatsFor(double warm_up_ms) {
  const int fitting = static_cast<int>(kBudgetMs / std::max(warm_up_ms, 1e-3));
  return std::clamp(fitting, kMinRepeats, kMaxRepeats);
}

// `after` runs untimed after every sample (e.g. to let repaints happen).
double MedianMs(const std::function<void()>& work, const std::function<void()>& after) {
  const double warm_up = Milliseconds(work);
  after();
  std::vector<double> samples;
  for (int i = RepeatsFor(warm_up); i > 0; --i) {
    samples.push_back(Milliseconds(work));
    after();
  }
  return Median(samples);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double ResidentMegabytes() {
  long pages_total = 0;
  long pages_resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0.0;
  if (std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
  std::fclose(statm);
  return pages_resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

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
  if (a.size() != b.size())
    std::fprintf(stderr, "MISMATCH (%s, N=%d): %zu points vs %zu\n", what, count, a.size(),
                 b.size());
  return same;
}

struct Row {
  int Count = 0;
  double Sweep = 0, Render = 0, Export = 0, Loop = 0, Numpy = NAN, PeakMb = 0;
};

void PrintHeader() {
  std::printf("%6s %12s %10s %11s %10s %10s %12s %11s %9s\n", "N", "steer+sweep", "render",
              "export", "loop", "numpy", "net/numpy", "net/loop", "peak MB");
  std::fflush(stdout);
}

void PrintRow(const Row& row) {
  std::printf("%6d %12.3f %10.3f %11.3f %10.4f %10.4f %12.2f %11.1f %9.1f\n", row.Count,
              row.Sweep, row.Render, row.Export, row.Loop, row.Numpy, row.Sweep / row.Numpy,
              row.Sweep / row.Loop, row.PeakMb);
  std::fflush(stdout);
}

bool Measure(NetworkRunner& network, int count, const std::string& python, Row& row) {
  const Ring ring = MakeRing(count);
  network.FillTable(ring.Rows);
  if (network.RowCount() != count) {
    std::fprintf(stderr, "the table holds %d rows, not %d\n", network.RowCount(), count);
    return false;
  }
  row.Count = count;
  const auto settle = [&network] { network.SettleEvents(); };
  row.Sweep = MedianMs([&] { network.SteerAndSweep(kDirection); }, settle);
  row.Render = MedianMs([&] { network.Render(); }, [] {});
  row.Export = MedianMs([&] { network.Export(); }, [] {});

  std::vector<double> phases;
  std::vector<PatternPoint> loop_points;
  row.Loop = MedianMs([&] { PlainPattern(ring.X, ring.Y, kDirection, phases, loop_points); },
                      [] {});

  network.SteerAndSweep(kDirection);
  const std::vector<PatternPoint> network_points = network.Points();
  bool agree = Agree(network_points, loop_points, "network vs loop", count);
  if (!python.empty()) {
    const auto peer = RunNumpyPeer(python, ring.Rows, kDirection, std::clamp(200000 / count, 5, 50));
    if (!peer) {
      std::fprintf(stderr, "the numpy reference did not answer\n");
      return false;
    }
    row.Numpy = peer->MedianMs;
    agree = Agree(network_points, peer->Points, "network vs numpy", count) && agree;
  }
  row.PeakMb = PeakMegabytes();
  return agree;
}

// Repeated sweeps must not grow the process.
void ReportGrowth(NetworkRunner& network, int count, int sweeps) {
  network.FillTable(MakeRing(count).Rows);
  for (int i = 0; i < 5; ++i) network.SteerAndSweep(i);
  network.SettleEvents();
  const double before = ResidentMegabytes();
  for (int i = 0; i < sweeps; ++i) {
    network.SteerAndSweep(i % 360);
    if (i % 10 == 0) network.SettleEvents();
  }
  network.SettleEvents();
  const double after = ResidentMegabytes();
  std::printf("memory over %d sweeps at N=%d: resident %.1f MB -> %.1f MB (%+.2f MB)\n", sweeps,
              count, before, after, after - before);
}

std::vector<int> Counts(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {3, 64, 256, 1024, 4096};
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QtPlatform platform;
  InstallPlatform(&platform);
  const std::vector<int> counts = Counts(argc, argv);

  QTemporaryDir folder;
  if (!folder.isValid() || chdir(QDir::toNativeSeparators(folder.path()).toLocal8Bit()) != 0) {
    std::fprintf(stderr, "no temporary folder for Circle.txt\n");
    return EXIT_FAILURE;
  }
  const std::string python = FindNumpyPython();
  if (python.empty()) std::printf("python3 with numpy not found: the numpy column stays empty\n");

  int status = EXIT_SUCCESS;
  {
    NetworkRunner network;
    std::printf("times in ms, medians; direction %d degrees\n", kDirection);
    PrintHeader();
    for (const int count : counts) {
      Row row;
      if (!Measure(network, count, python, row)) status = EXIT_FAILURE;
      PrintRow(row);
    }
    ReportGrowth(network, 256, 300);
  }
  ReportCharacteristicsCost(counts);
  InstallPlatform(nullptr);
  if (status != EXIT_SUCCESS) std::fprintf(stderr, "FAILED: the results do not agree\n");
  return status;
}
