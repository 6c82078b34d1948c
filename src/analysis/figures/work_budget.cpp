#include "analysis/figures/work_budget.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "analysis/array/array_figures.h"
#include "analysis/excitation/excitation.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/figures/pattern_search.h"
#include "analysis/pattern/band_limited_pattern.h"
#include "analysis/pattern/element_directivity.h"
#include "analysis/pattern/pattern_evaluator.h"
#include "analysis/pattern/sampled_pattern.h"

// The far fields' power over the sphere keeps its own count of samples; it is this budget's.
static_assert(static_cast<double>(kMostPowerSamples) == kMostPatternSamples);

namespace {

constexpr double kDouble = sizeof(double);
constexpr double kField = sizeof(std::complex<double>);
// A vector filled by push_back holds up to twice its samples while it grows.
constexpr double kGrowth = 2.0;
// Above this the numbers say only that they are beyond any computation.
constexpr double kLargestWritten = 1e15;

double LargestDistance(const std::vector<PlanePoint>& antennas) { return FarthestApart(antennas).value_or(0.0); }

// 16777216 as "16 777 216".
std::string Grouped(double number) {
  if (!(number < kLargestWritten)) return "больше 10^15";
  const std::string digits = std::to_string(static_cast<long long>(std::ceil(number)));
  std::string grouped;
  for (size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ' ';
    grouped += digits[at];
  }
  return grouped;
}

// The samples round the circle at the excitation figures' step (excitation_figures.h), as a
// double: the step's own count would overflow an int for antennas far apart.
double SamplesAtPatternStep(double largest_distance, double coarsest_step) {
  const double step = largest_distance > 0 ? std::min(0.1, 12.0 / largest_distance) : 0.1;
  return std::ceil(360.0 / std::min(coarsest_step, step));
}

// The array factor's series for antennas at most `aperture` apart: their centre lies between
// half that and all of it from the farthest, and a series that would not fit is not made.
double SeriesBytes(double aperture) {
  if (!(BandLimitedPattern::GridBytes(aperture / 2) <= kMostSeriesBytes)) return 0.0;
  return std::min(BandLimitedPattern::GridBytes(aperture), kMostSeriesBytes);
}

}  // namespace

bool WithinBudget(const WorkEstimate& work) {
  return work.Samples <= kMostPatternSamples && work.Bytes <= kMostWorkBytes;
}

std::string WorkRefusalText(const char* what, const WorkEstimate& work) {
  if (WithinBudget(work)) return std::string();
  const std::string head = std::string(what) + ": расчёт отклонён — ";
  if (!(work.Samples <= kMostPatternSamples))
    return head + work.Counted + " нужно " + Grouped(work.Samples) + ", предел 16 777 216 (2^24).";
  return head + "рабочей памяти нужно " + Grouped(work.Bytes / 1048576.0) + " МБ, предел 512 МБ.";
}

WorkEstimate PatternSearchWork(double aperture) {
  if (!std::isfinite(aperture)) return {INFINITY, INFINITY};
  const double samples = 360.0 / FirstPassStep(aperture);
  // The expansion, its verdict and the radius of the first pass, the figures' copy of the
  // radii, and room for the extrema and the walk over them; the array factor's series once, at
  // most its own limit (band_limited_pattern.h).
  constexpr double kVerdict = 4 * kDouble;
  constexpr double kPerSample = sizeof(FieldTaylor) + kVerdict + 4 * kDouble;
  return {samples, samples * kPerSample + SeriesBytes(aperture)};
}

WorkEstimate ExcitationFiguresWork(const std::vector<PlanePoint>& antennas) {
  const double samples = SamplesAtPatternStep(LargestDistance(antennas), 0.1);
  // Both drives' fields and radii, the sampled pattern's own radii and lobes, and the
  // quantisation lobe's intervals (two doubles each), grown one by one: at a reallocation the
  // old block and the new, twice as large.
  constexpr double kPerSample =
      2 * kField + 2 * kDouble + kDouble + sizeof(SampledLobe) / 2.0 + 3 * 2 * kDouble;
  // Both drives' series.
  return {samples, samples * kPerSample + antennas.size() * 2 * sizeof(AntennaDrive) +
                       2 * SeriesBytes(LargestDistance(antennas))};
}

WorkEstimate PlaneCurveWork(const std::vector<PlanePoint>& antennas) {
  const double samples = SamplesAtPatternStep(LargestDistance(antennas), 0.5) + 1;
  // Directions, radii and levels, each grown sample by sample.
  return {samples, samples * 3 * kDouble * kGrowth};
}

WorkEstimate BandWork(const std::vector<PlanePoint>& antennas, double design_ghz,
                      const std::vector<double>& frequencies_ghz) {
  const double distance = LargestDistance(antennas);
  WorkEstimate work;
  double most_at_once = 0.0;
  for (const double ghz : frequencies_ghz) {
    const double ratio = ghz / design_ghz;
    if (!(ratio > 0)) continue;  // the sweep passes such a frequency by
    if (!std::isfinite(ratio)) return {INFINITY, INFINITY};
    // Each frequency is the characteristics' search of its own, one after another.
    const WorkEstimate search = PatternSearchWork(distance * ratio);
    work.Samples += search.Samples;
    most_at_once = std::max(most_at_once, search.Bytes);
  }
  // The antennas scaled and driven for the frequency in hand.
  constexpr double kPerAntenna = 2 * sizeof(PlanePoint) + sizeof(AntennaDrive) + sizeof(ArrayElement);
  work.Bytes = most_at_once + antennas.size() * kPerAntenna;
  return work;
}

namespace {

// A beam's labels and direction cosines; an antenna's fixed columns, its drive and its line of
// the beam being written.
constexpr double kBytesPerBeam = sizeof(TableBeam) + 32.0;
constexpr double kBytesPerAntenna = 256.0;

}  // namespace

WorkEstimate BeamTableWork(double grid_points, double beams, size_t antennas) {
  const double lines = beams * static_cast<double>(antennas);
  return {std::max(grid_points, lines), beams * kBytesPerBeam + antennas * kBytesPerAntenna,
          "строк таблицы (лучей × антенн)"};
}

size_t MostTableBeams(size_t antennas) {
  const double n = static_cast<double>(std::max<size_t>(antennas, 1));
  const double by_lines = std::floor(kMostPatternSamples / n);
  const double by_memory = std::floor((kMostWorkBytes - n * kBytesPerAntenna) / kBytesPerBeam);
  return static_cast<size_t>(std::max(0.0, std::min(by_lines, by_memory)));
}

WorkEstimate SineSpaceMapWork(int size, size_t groups) {
  const double n = std::max(size, 1);
  const double g = static_cast<double>(groups);
  // The group sums in double and single precision, the turns of a block of lines, the block's
  // fields, and the map's levels with a caller's mark per sample.
  constexpr double kLinesAtOnce = 8;
  const double bytes = g * n * (2 * kDouble + 2 * sizeof(float)) + g * kLinesAtOnce * 2 * sizeof(float) +
                       kLinesAtOnce * n * 2 * sizeof(float) + n * n * (sizeof(float) + sizeof(int));
  return {n * n, bytes};
}
