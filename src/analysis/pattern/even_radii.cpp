/*
 * Samples a pattern's radius around the full circle, either by direct sums or through a
 * band-limited series. Both public overloads pass Sampled an exact radius and a level that
 * multiplies the series, since the series holds the array factor alone.
 */
#include "analysis/pattern/even_radii.h"

#include <functional>

#include "analysis/pattern/band_limited_pattern.h"

namespace {

template <class Level>
std::vector<double> Sampled(const PatternEvaluator& evaluator, int count, std::stop_token stop,
                            const Level& level, const std::function<double(double)>& exact, bool exact_only) {
  std::vector<double> radii;
  if (count <= 0) return radii;
  radii.reserve(count + 1);
  // The product is formed in double, beyond int overflow. For count 360, an evaluator Count() of
  // 2904 gives 1048344 terms and is summed directly; 2905 gives 1048705 and tries the series.
  if (exact_only || static_cast<double>(evaluator.Count()) * (count + 1) < kDirectSumTerms ||
      !BandLimitedPattern::Fits(evaluator)) {
    for (int i = 0; i <= count && !stop.stop_requested(); ++i) radii.push_back(exact(360.0 * i / count));
  } else {
    const BandLimitedPattern series(evaluator, stop);
    if (!series.Ok()) return {};
    for (int i = 0; i <= count; ++i) {
      const double a = 360.0 * i / count;
      radii.push_back(series.Radius(a) * level(a));
    }
  }
  // A partly filled curve is discarded, so callers get count + 1 radii or none.
  if (stop.stop_requested()) return {};
  return radii;
}

}  // namespace

std::vector<double> EvenRadii(const PatternEvaluator& pattern, int count, std::stop_token stop) {
  return Sampled(pattern, count, stop, [](double) { return 1.0; },
                 [&pattern](double a) { return pattern.Radius(a); }, false);
}

std::vector<double> EvenRadii(const ExcitedPattern& pattern, int count, std::stop_token stop) {
  const ElementPattern& element = pattern.Element();
  // Antennas with fields of their own are no array factor times one element: only the sums say
  // their pattern.
  return Sampled(pattern.Evaluator(), count, stop, [&element](double a) { return element.Level(a); },
                 [&pattern](double a) { return pattern.Radius(a); }, pattern.PerAntenna());
}
