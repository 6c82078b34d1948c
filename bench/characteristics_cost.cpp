/*
 * Times how long the open characteristics window takes to follow a sweep, on a network of its own.
 * For each ring size it steers and sweeps untimed, then times the window's refresh and the
 * rendering of its plot separately on the wall clock. Pending events are processed after both
 * timings, so repaints fall outside them. The first round is dropped, and the rest are reduced to
 * a median and a maximum.
 */
#include "characteristics_cost.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "instrument/characteristics/characteristics_pane.h"
#include "instrument/instrument.h"
#include "network_runner.h"
#include "plot/thiplotter.h"
#include "scheme/main_scheme.h"

namespace {

constexpr int kSweeps = 40;
constexpr double kBudgetMs = 1.0;

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

struct Cost {
  double Median = 0.0;
  double Largest = 0.0;
};

Cost Summary(std::vector<double> samples) {
  // Needs at least one sample. With 40 samples the median is index 20, the upper of the two middle
  // ones.
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples.back()};
}

}  // namespace

void ReportCharacteristicsCost(const std::vector<int>& counts) {
  NetworkRunner runner;
  runner.Windows().ShowCharacteristics();
  CharacteristicsPane& window = runner.Windows().Characteristics();

  std::printf("characteristics window, ms per sweep (%d sweeps, budget %.1f ms)\n", kSweeps,
              kBudgetMs);
  std::printf("%6s %14s %14s %14s\n", "N", "update median", "update max", "plot render");
  for (const int count : counts) {
    runner.BuildRing(count);
    runner.SettleEvents();
    std::vector<double> updates;
    std::vector<double> renders;
    for (int sweep = 0; sweep <= kSweeps; ++sweep) {
      // Steps of 7 degrees give each of the rounds its own direction, from 0 to 280.
      runner.SteerAndSweep(sweep * 7 % 360);
      const auto start = std::chrono::steady_clock::now();
      window.Refresh();
      const double update = Milliseconds(start);
      const auto render_start = std::chrono::steady_clock::now();
      window.Plot().RenderImage();
      const double render = Milliseconds(render_start);
      QApplication::processEvents();
      if (sweep == 0) continue;  // the first also measures the array itself
      updates.push_back(update);
      renders.push_back(render);
    }
    const Cost update = Summary(updates);
    std::printf("%6d %14.4f %14.4f %14.4f\n", count, update.Median, update.Largest,
                Summary(renders).Median);
    // Only the refresh is held to the budget, and exceeding it prints a note without failing
    // anything.
    if (update.Median > kBudgetMs) std::printf("       over the budget at N=%d\n", count);
  }
  std::fflush(stdout);
}
