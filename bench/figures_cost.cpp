/*
 * Times the characteristics' figures on steered rings and grids and prints one table line per
 * layout. Ring and Grid place the antennas and pass them through Steered; Report then prepares the
 * evaluator and the sweep once and repeats only Characterise under the clock. ReportFiguresCost
 * prints the heading and goes through the counts, with the ring left out above 16384.
 */
#include "figures_cost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "analysis/figures/characteristics.h"
#include "analysis/figures/pattern_search.h"
#include "squarest_grid.h"

namespace {

constexpr double kBudgetMs = 20.0;  // at 1024 antennas
constexpr int kBudgetCount = 1024;
constexpr double kSteering = 90.0;
constexpr double kLongestMs = 3000.0;  // runs stop repeating past this

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The phases the steering writes for the direction.
std::vector<ArrayElement> Steered(std::vector<ArrayElement> antennas) {
  // fmod keeps the sign of its first argument, so phases lie between -360 and 360. At 90 degrees
  // the cosine is about 0 and the sine 1: an antenna at Y = 1.5 gets -540, which becomes -180.
  const double c0 = std::cos(Radians(kSteering)), s0 = std::sin(Radians(kSteering));
  for (ArrayElement& a : antennas) a.PhaseDeg = std::fmod((-a.X * c0 - a.Y * s0) * 360.0, 360.0);
  return antennas;
}

std::vector<ArrayElement> Ring(int count) {
  // Neighbours on a circle of radius r are 2 r sin(pi / N) apart; this solves for a spacing of
  // 0.5. Four antennas give a radius of about 0.354.
  const double radius = 0.5 / (2.0 * std::sin(std::numbers::pi / count));
  std::vector<ArrayElement> antennas;
  for (int k = 0; k < count; ++k)
    antennas.push_back({radius * std::cos(2 * std::numbers::pi * k / count),
                        radius * std::sin(2 * std::numbers::pi * k / count), 0.0, 1.0});
  return Steered(antennas);
}

std::vector<ArrayElement> Grid(int count) {
  std::vector<ArrayElement> antennas;
  for (const PlanePoint& p : bench::SquarestGrid(count)) antennas.push_back({p.X, p.Y, 0.0, 1.0});
  return Steered(antennas);
}

std::vector<PlanePoint> SweepOf(const PatternEvaluator& evaluator) {
  std::vector<PlanePoint> sweep;
  for (int a = 0; a <= 360; ++a) {
    const double r = evaluator.Radius(a);
    sweep.push_back({r * std::cos(Radians(a)), r * std::sin(Radians(a))});
  }
  return sweep;
}

// The second number of statm is the resident page count, taken here as pages of 4096 bytes. A file
// that cannot be opened or parsed gives 0.
double ResidentMegabytes() {
  std::FILE* status = std::fopen("/proc/self/statm", "r");
  if (status == nullptr) return 0.0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(status, "%ld %ld", &pages, &resident);
  std::fclose(status);
  return read == 2 ? resident * 4096.0 / 1e6 : 0.0;
}

void Report(const char* layout, const std::vector<ArrayElement>& antennas) {
  const int count = static_cast<int>(antennas.size());
  const PatternEvaluator evaluator(antennas);
  const std::vector<PlanePoint> sweep = SweepOf(evaluator);
  // Read after the evaluator and the sweep exist, so the MB column shows only what the process
  // gained since then.
  const double before = ResidentMegabytes();
  std::vector<double> times;
  Characteristics c;
  double spent = 0.0;
  // The limit is tested before a run, so there is at least one: a first run of 3500 ms is also the
  // last.
  for (int run = 0; run < 5 && spent < kLongestMs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    c = Characterise(sweep, kSteering, antennas, count);
    const auto spent_now = std::chrono::steady_clock::now() - start;
    times.push_back(std::chrono::duration<double, std::milli>(spent_now).count());
    spent += times.back();
  }
  std::sort(times.begin(), times.end());
  const double aperture = evaluator.Aperture();
  // Worked out from the first pass's step for this aperture, not counted during the search.
  const double samples = 360.0 / FirstPassStep(aperture);
  // Figures that were not found print as 0. With an even number of runs the middle index takes the
  // slower of the two middle times.
  std::printf("%7d %-5s %9.1f %9.0f %11.1f %9.3f %9.2f %+7.1f\n", count, layout, aperture, samples,
              times[times.size() / 2], c.Pattern ? c.Pattern->Beamwidth3db.value_or(0.0) : 0.0,
              c.Pattern && c.Pattern->SideLobe ? c.Pattern->SideLobe->LevelDb : 0.0,
              ResidentMegabytes() - before);
  if (count == kBudgetCount && times[times.size() / 2] > kBudgetMs)
    std::printf("        over the budget of %.0f ms at N=%d\n", kBudgetMs, kBudgetCount);
}

}  // namespace

void ReportFiguresCost(const std::vector<int>& counts) {
  std::printf("characteristics figures, ms (median), steered to %.0f degrees; budget %.0f ms at "
              "N=%d\n",
              kSteering, kBudgetMs, kBudgetCount);
  std::printf("%7s %-5s %9s %9s %11s %9s %9s %7s\n", "N", "shape", "D (λ)", "samples",
              "figures ms", "3 dB (°)", "SLL (dB)", "MB");
  for (const int count : counts) {
    // A ring of 100 000 is 16 000 wavelengths across: a million samples of 100 000 antennas.
    if (count <= 16384) Report("ring", Ring(count));
    Report("grid", Grid(count));
  }
  std::fflush(stdout);
}
