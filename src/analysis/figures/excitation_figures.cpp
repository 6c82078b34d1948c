#include "analysis/figures/excitation_figures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <functional>
#include <numbers>
#include <optional>

#include "analysis/array/array_figures.h"
#include "analysis/array/decibels.h"
#include "analysis/excitation/taper.h"
#include "analysis/figures/lobe_top.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/figures/pattern_search.h"
#include "analysis/pattern/band_limited_pattern.h"
#include "analysis/figures/work_budget.h"
#include "analysis/pattern/excited_pattern.h"
#include "analysis/pattern/sampled_pattern.h"

namespace {

constexpr double kFinestDeg = 1e-9;

// The radius of an excited pattern read off its array factor's series (band_limited_pattern.h),
// the element multiplied in: the sums' own radius to 1e-11 of their reach, at the cost of a
// few products per direction in place of a sum over every antenna.
class SeriesRadius {
 public:
  // The pattern's own sums where its series does not fit (band_limited_pattern.h).
  SeriesRadius(std::shared_ptr<const BandLimitedPattern> series, const ExcitedPattern& pattern)
      : series_(std::move(series)), pattern_(pattern) {}
  double operator()(double direction) const {
    if (!series_->Ok()) return pattern_.Radius(direction);
    return series_->Radius(direction) * pattern_.Element().Level(direction);
  }
  const std::shared_ptr<const BandLimitedPattern>& Series() const { return series_; }

 private:
  std::shared_ptr<const BandLimitedPattern> series_;
  const ExcitedPattern& pattern_;
};

std::vector<double> Radii(const SeriesRadius& radius, int samples, double step) {
  std::vector<double> radii(samples);
  for (int i = 0; i < samples; ++i) radii[i] = radius(i * step);
  return radii;
}

// The summit of `radius` within `around` +- step, golden-section search (unimodal there).
template <class Radius>
double Summit(const Radius& radius, double around, double step) {
  constexpr double kGolden = 0.6180339887498949;
  double lo = around - step, hi = around + step;
  double a = hi - kGolden * (hi - lo), b = lo + kGolden * (hi - lo);
  double ra = radius(a), rb = radius(b);
  while (hi - lo > kFinestDeg) {
    if (ra < rb) {
      lo = a, a = b, ra = rb, b = lo + kGolden * (hi - lo), rb = radius(b);
    } else {
      hi = b, b = a, rb = ra, a = hi - kGolden * (hi - lo), ra = radius(a);
    }
  }
  return WrapDegrees((lo + hi) / 2);
}

// From sample `start`, step uphill to a local summit of the samples.
int Climb(const std::vector<double>& radii, int start) {
  const int n = static_cast<int>(radii.size());
  int at = start;
  for (int guard = 0; guard < n; ++guard) {
    const int before = (at + n - 1) % n, after = (at + 1) % n;
    const int best = radii[before] > radii[at] && radii[before] >= radii[after] ? before
                     : radii[after] > radii[at]                                 ? after
                                                                                : at;
    if (best == at) break;
    at = best;
  }
  return at;
}

double SignedAngle(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// The most the element's level reaches over [low, high] degrees (high - low < 360): the cosine
// element falls monotonically away from its boresight; the table's is linear in dB between its
// points, so it peaks at an end or at a point.
double LargestElementLevel(const ElementPattern& element, double low, double high) {
  double largest = std::max(element.Level(low), element.Level(high));
  const auto inside = [&](double direction) {
    double d = direction;
    while (d < low) d += 360.0;
    return d <= high ? std::optional<double>(d) : std::nullopt;
  };
  if (element.Kind == ElementKind::Cosine) {
    if (const auto at = inside(element.BoresightDeg)) largest = std::max(largest, element.Level(*at));
  } else if (element.Kind == ElementKind::Table) {
    for (const ElementTablePoint& point : element.Points)
      if (inside(point.DirectionDeg)) largest = std::max(largest, element.Level(point.DirectionDeg));
  }
  return largest;
}

// The error pattern's highest value, not its highest sample: on each step of the pass, the
// expansion of the error's array factor (pattern_evaluator.h) times the element's highest level
// there bounds it from above; steps whose bound reaches above the best value found so far are
// split until none can hold more than 1e-5 of it, and the best is refined by Brent's search.
double QuantisationLobe(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& ideal,
                        const std::vector<AntennaDrive>& quantised, const ElementPattern& element,
                        double step, double peak, const BandLimitedPattern& ideal_series,
                        const BandLimitedPattern& quantised_series) {
  // The two drives' difference antenna by antenna, as ExcitedElements would give each (made
  // in one pass: at 100 000 antennas the two copies would cost some 6 MB).
  std::vector<ArrayElement> difference;
  difference.reserve(antennas.size());
  const auto drive = [](const std::vector<AntennaDrive>& drives, size_t k) {
    const AntennaDrive d = k < drives.size() ? drives[k] : AntennaDrive{};
    return std::polar(d.On ? d.Amplitude : 0.0, d.RadiatedPhaseDeg * std::numbers::pi / 180);
  };
  for (size_t k = 0; k < antennas.size(); ++k) {
    const std::complex<double> d = drive(quantised, k) - drive(ideal, k);
    difference.push_back({antennas[k].X, antennas[k].Y, std::arg(d) * 180 / std::numbers::pi, std::abs(d)});
  }
  const PatternEvaluator error(std::move(difference), static_cast<int>(antennas.size()));
  // The error's series in place of its sums (band_limited_pattern.h), the two drives' series
  // taken one from the other: its bounds make the expansion below a bound still.
  // Where the error is so small that the two series' bounds would hide it (drives equal but for
  // rounding), its own sums give the series instead, bounded by the error's own size.
  std::optional<BandLimitedPattern> taken(std::in_place, ideal_series, quantised_series, error);
  if (!(taken->Bounds().Rounding[0] <= 1e-6 * error.TaylorBounds().Reach)) taken.emplace(error);
  // Without a series that fits, the error's own sums and their bounds, as before the series.
  const bool on_series = taken->Ok();
  const FieldTaylorBounds& bounds = on_series ? taken->Bounds() : error.TaylorBounds();
  const auto expansion = [&](double direction) {
    return on_series ? taken->Taylor(direction) : error.Taylor(direction);
  };
  const auto radius = [&](double direction) {
    return (on_series ? taken->Radius(direction) : error.Radius(direction)) * element.Level(direction);
  };
  struct Step {
    double Low, High;
  };
  const int samples = static_cast<int>(std::lround(360.0 / step));
  double best = 0.0, best_at = 0.0;
  std::vector<Step> open;
  for (int i = 0; i < samples; ++i) open.push_back({(i - 0.5) * step, (i + 0.5) * step});
  constexpr double kShare = 1e-5;
  while (!open.empty()) {
    const Step s = open.back();
    open.pop_back();
    const double centre = 0.5 * (s.Low + s.High);
    const double r = 0.5 * (s.High - s.Low) * std::numbers::pi / 180;
    const FieldTaylor taylor = expansion(centre);
    const double here = std::abs(taylor.Coefficients[0]) * element.Level(centre);
    if (here > best) best = here, best_at = centre;
    double reach = bounds.Remainder * std::pow(r, 5) / 120.0;
    for (int m = 0; m <= FieldTaylor::kOrder; ++m)
      reach += (std::abs(taylor.Coefficients[m]) + bounds.Rounding[m]) * std::pow(r, m);
    // Nothing inside can rise above the best by more than the share, or than the series' own
    // rounding tells apart.
    const double level = LargestElementLevel(element, s.Low, s.High);
    if (reach * level <= best * (1.0 + kShare) + 2.0 * bounds.Rounding[0] * level) continue;
    if (s.High - s.Low < 1e-9) continue;
    open.push_back({s.Low, centre});
    open.push_back({centre, s.High});
  }
  if (!(best > 0)) return -INFINITY;
  const double at = Summit(radius, best_at, step / 64);
  return AmplitudeDb(std::max(best, radius(at)) / peak);
}

}  // namespace

double PatternStep(const std::vector<PlanePoint>& antennas) {
  const double size = FarthestApart(antennas).value_or(0.0);
  const double step = size > 0 ? std::min(0.1, 12.0 / size) : 0.1;
  return 360.0 / std::ceil(360.0 / step);
}

namespace {

struct Compared {
  DriveComparison Figures;
  std::shared_ptr<const BandLimitedPattern> Ideal, Applied;
};

std::optional<Compared> Compare(const std::vector<PlanePoint>& antennas,
                                const std::vector<AntennaDrive>& ideal_drives,
                                const std::vector<AntennaDrive>& applied_drives, const ElementPattern& element,
                                std::optional<double> steering_direction, bool differs) {
  if (antennas.empty() || !WithinBudget(ExcitationFiguresWork(antennas))) return std::nullopt;
  const ExcitedPattern ideal(antennas, ideal_drives, element);
  const ExcitedPattern quantised(antennas, applied_drives, element);

  DriveComparison figures;
  figures.Step = PatternStep(antennas);
  const int samples = static_cast<int>(std::lround(360.0 / figures.Step));
  // The samples and every search along the radius on the series; the peaks' own levels on the
  // sums themselves.
  std::shared_ptr<const BandLimitedPattern> ideal_series, quantised_series;
  if (differs) {
    auto both = BandLimitedPattern::OfTwo(ideal.Evaluator(), quantised.Evaluator());
    ideal_series = std::make_shared<const BandLimitedPattern>(std::move(both.first));
    quantised_series = std::make_shared<const BandLimitedPattern>(std::move(both.second));
  } else {
    ideal_series = quantised_series = std::make_shared<const BandLimitedPattern>(ideal.Evaluator());
  }
  const SeriesRadius ideal_radius(ideal_series, ideal);
  const SeriesRadius quantised_radius(quantised_series, differs ? quantised : ideal);
  const std::vector<double> ideal_radii = Radii(ideal_radius, samples, figures.Step);
  if (*std::max_element(ideal_radii.begin(), ideal_radii.end()) <= 0) return std::nullopt;
  const SampledPattern sampled(ideal_radii, steering_direction);
  // By reference: the searches take a std::function, which would copy the series.
  const auto ideal_at = [&ideal_radius](double a) { return ideal_radius(a); };
  const auto quantised_at = [&quantised_radius](double a) { return quantised_radius(a); };
  // A top symmetric about a point is that point (asked of the sums: a few evaluations, and the
  // series' rounding would blur a symmetry that is exact); any other, of the array factor alone,
  // is where its slope vanishes, which the radius itself tells only to some microdegrees near a
  // line's axis.
  const auto top_of = [&](const ExcitedPattern& pattern, double summit) {
    const double symmetric =
        SymmetricTopWithin([&pattern](double a) { return pattern.Radius(a); }, summit, figures.Step / 4);
    if (symmetric != summit || element.Kind != ElementKind::Isotropic) return WrapDegrees(symmetric);
    return WrapDegrees(SlopeTop([&](double a) { return pattern.Evaluator().RadiusSlope(a); }, summit, figures.Step / 4));
  };
  figures.IdealPeakDeg = top_of(ideal, Summit(ideal_at, sampled.Peak() * figures.Step, figures.Step));
  const double ideal_peak = ideal.Radius(figures.IdealPeakDeg);

  const std::vector<double> quantised_radii = differs ? Radii(quantised_radius, samples, figures.Step) : ideal_radii;
  const int start = static_cast<int>(std::lround(figures.IdealPeakDeg / figures.Step)) % samples;
  figures.AppliedPeakDeg =
      differs ? top_of(quantised,
                       Summit(quantised_at, Climb(quantised_radii, start) * figures.Step, figures.Step))
              : figures.IdealPeakDeg;
  const double quantised_peak = quantised.Radius(figures.AppliedPeakDeg);
  figures.LossDb = quantised_peak > 0 ? AmplitudeDb(ideal_peak / quantised_peak) : INFINITY;
  figures.PointingErrorDeg = SignedAngle(figures.AppliedPeakDeg - figures.IdealPeakDeg);
  if (differs)
    figures.LobeDb = QuantisationLobe(antennas, ideal_drives, applied_drives, element, figures.Step, ideal_peak,
                                      *ideal_radius.Series(), *quantised_radius.Series());
  return Compared{figures, ideal_radius.Series(), quantised_radius.Series()};
}

}  // namespace

std::optional<DriveComparison> CompareDrives(const std::vector<PlanePoint>& antennas,
                                             const std::vector<AntennaDrive>& ideal_drives,
                                             const std::vector<AntennaDrive>& applied_drives,
                                             const ElementPattern& element,
                                             std::optional<double> steering_direction, bool differs) {
  const std::optional<Compared> compared =
      Compare(antennas, ideal_drives, applied_drives, element, steering_direction, differs);
  if (!compared) return std::nullopt;
  return compared->Figures;
}

std::optional<ExcitationFigures> MeasureExcitation(const std::vector<PlanePoint>& antennas,
                                                   const std::vector<double>& steering_deg,
                                                   const ArrayExcitation& excitation,
                                                   std::optional<double> steering_direction) {
  if (antennas.empty()) return std::nullopt;
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  if (!plan.Ok()) return std::nullopt;
  return MeasureExcitation(antennas, plan, DriveAntennas(plan, steering_deg, excitation, false),
                           DriveAntennas(plan, steering_deg, excitation, true), excitation, steering_direction);
}

std::optional<ExcitationFigures> MeasureExcitation(const std::vector<PlanePoint>& antennas, const AmplitudePlan& plan,
                                                   const std::vector<AntennaDrive>& ideal,
                                                   const std::vector<AntennaDrive>& applied,
                                                   const ArrayExcitation& excitation,
                                                   std::optional<double> steering_direction) {
  if (antennas.empty() || !plan.Ok()) return std::nullopt;
  const std::optional<Compared> compared_with =
      Compare(antennas, ideal, applied, excitation.Element, steering_direction, excitation.Quantised());
  if (!compared_with) return std::nullopt;
  const DriveComparison* compared = &compared_with->Figures;

  ExcitationFigures figures;
  figures.Step = compared->Step;
  figures.IdealPeakDeg = compared->IdealPeakDeg;
  figures.QuantisedPeakDeg = compared->AppliedPeakDeg;
  figures.QuantisationLossDb = compared->LossDb;
  figures.PointingErrorDeg = compared->PointingErrorDeg;
  figures.QuantisationLobeDb = compared->LobeDb;
  figures.IdealSeries = compared_with->Ideal;
  figures.AppliedSeries = compared_with->Applied;

  std::vector<double> amplitudes;
  for (const AntennaAmplitude& a : plan.Antennas) amplitudes.push_back(a.Ideal);
  figures.TaperEfficiencyDb = PowerDb(TaperEfficiency(amplitudes));
  figures.SphereDirectivity = MeasureDirectivity(antennas, applied, figures.QuantisedPeakDeg);
  return figures;
}

std::optional<PatternFigures> SearchRadiatedPattern(const std::vector<PlanePoint>& antennas,
                                                    const std::vector<AntennaDrive>& drives,
                                                    const ElementPattern& element, int rows,
                                                    std::optional<double> steering_direction,
                                                    std::stop_token stop) {
  return SearchRadiatedPattern(antennas, drives, element, rows, steering_direction, nullptr, stop);
}

std::optional<PatternFigures> SearchRadiatedPattern(const std::vector<PlanePoint>& antennas,
                                                    const std::vector<AntennaDrive>& drives,
                                                    const ElementPattern& element, int rows,
                                                    std::optional<double> steering_direction,
                                                    const BandLimitedPattern* series, std::stop_token stop) {
  const ExcitedPattern pattern(antennas, drives, element, rows);
  PatternShape shape = ShapeOf(pattern);
  // A series made for another N would be off by the ratio of the two.
  const bool same_scale = rows <= 0 || rows == static_cast<int>(antennas.size());
  shape.Series = same_scale ? series : nullptr;
  return SearchPattern(shape, steering_direction, MeasureArray(antennas).LineAxis, stop);
}
