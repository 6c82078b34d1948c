#include "analysis/figures/pattern_search.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/decibels.h"
#include "analysis/figures/lobe_top.h"
#include "analysis/figures/pattern_extrema.h"
#include "analysis/pattern/band_limited_pattern.h"
#include "analysis/figures/work_budget.h"
#include "analysis/pattern/sampled_pattern.h"

namespace {

constexpr double kCoarsestStep = 0.25;  // degrees, for small apertures and single antennas
// The trapezoid rule is exact for a pattern limited in bandwidth once it has samples enough;
// halving the step stops when the sum stops moving by more than this share.
constexpr double kQuadratureShare = 1e-10;
constexpr int kQuadratureHalvings = 6;

double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

struct Extreme {
  double Direction = 0.0;
  double Radius = 0.0;
};

// Brent's minimisation of f on [low, high] starting from x inside it, to tolerance tol: golden
// section steps, with parabolas through the last three points where they behave.
double BrentMinimum(const std::function<double(double)>& f, double low, double high, double x,
                    double tol) {
  constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt 5) / 2
  double w = x, v = x;
  double fx = f(x), fw = fx, fv = fx;
  double d = 0.0, e = 0.0;
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double middle = 0.5 * (low + high);
    if (std::fabs(x - middle) <= 2.0 * tol - 0.5 * (high - low)) break;
    bool golden = true;
    if (std::fabs(e) > tol) {
      const double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0) p = -p;
      q = std::fabs(q);
      const double previous_e = e;
      e = d;
      if (std::fabs(p) < std::fabs(0.5 * q * previous_e) && p > q * (low - x) &&
          p < q * (high - x)) {
        d = p / q;
        const double u = x + d;
        if (u - low < 2.0 * tol || high - u < 2.0 * tol) d = middle > x ? tol : -tol;
        golden = false;
      }
    }
    if (golden) {
      e = x >= middle ? low - x : high - x;
      d = kGolden * e;
    }
    const double u = std::fabs(d) >= tol ? x + d : x + (d > 0.0 ? tol : -tol);
    const double fu = f(u);
    if (fu <= fx) {
      (u >= x ? low : high) = x;
      v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
    } else {
      (u < x ? low : high) = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw, w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
  }
  return x;
}

// Where g changes sign between low and high (g(low) > 0 > g(high)): regula falsi, with the
// stale end's value halved whenever the same end moves twice (the Illinois variant), so the
// bracket shrinks from both sides.
double SignChange(const std::function<double(double)>& g, double low, double high, double g_low,
                  double g_high, double tol) {
  int last_side = 0;
  double width_before = high - low, width_before_that = 2.0 * (high - low);
  for (int iteration = 0; iteration < 300 && high - low > tol; ++iteration) {
    double x = (low * g_high - high * g_low) / (g_high - g_low);
    // Where regula falsi crawls (the bracket not halved in two steps, as on a top flat beyond
    // the second power), bisection.
    if (!(x > low && x < high) || high - low > 0.5 * width_before_that) x = 0.5 * (low + high);
    width_before_that = width_before;
    width_before = high - low;
    const double gx = g(x);
    if (gx == 0.0) return x;
    if (gx < 0.0) {
      high = x, g_high = gx;
      if (last_side == -1) g_low /= 2.0;
      last_side = -1;
    } else {
      low = x, g_low = gx;
      if (last_side == 1) g_high /= 2.0;
      last_side = 1;
    }
    // A step that lands within tol of an end: try the other side of it, which may close the
    // bracket at once.
    if (high - low > tol && (x - low < tol / 2 || high - x < tol / 2)) {
      const double probe = gx < 0.0 ? x - tol / 2 : x + tol / 2;
      const double g_probe = g(probe);
      if (gx < 0.0 && g_probe > 0.0) low = probe, g_low = g_probe;
      if (gx > 0.0 && g_probe < 0.0) high = probe, g_high = g_probe;
    }
  }
  return 0.5 * (low + high);
}

class Search {
 public:
  Search(const PatternShape& pattern, std::stop_token stop)
      : radius_(pattern.Radius),
        slope_(pattern.Slope),
        step_(FirstPassStep(pattern.Aperture)),
        stop_(stop) {}

  double Step() const { return step_; }
  bool Stopped() const { return stop_.stop_requested(); }

  // The first pass: radii at equal steps once round, from direction 0.
  std::vector<double> Sample() {
    const int count = static_cast<int>(std::lround(360.0 / step_));
    std::vector<double> radii(count);
    for (int i = 0; i < count; ++i) {
      if (Stopped()) return {};  // a look at an atomic flag, beside a sum over every antenna
      radii[i] = radius_(i * step_);
    }
    return radii;
  }

  // The top (sign +1) or valley (-1) within a step of the sample at index, searched in offsets
  // from the sample so that the direction's size costs no precision. guess: where the parabola
  // through the samples puts it, in steps from the sample; a bracket a quarter step either side
  // of it is tried first, as it saves the slope a few evaluations on each of hundreds of lobes.
  Extreme Refine(int index, int sign, double guess = 0.0) const {
    const double centre = index * step_;
    if (slope_) {
      // Rising into a top and falling out of it (the other way round for a valley).
      const auto rise = [&](double offset) { return sign * slope_(centre + offset); };
      const double near = std::clamp(guess, -0.75, 0.75) * step_;
      for (const auto& [low, high] : {std::pair{near - step_ / 4, near + step_ / 4},
                                      std::pair{-step_, step_}}) {
        const double before = rise(low), after = rise(high);
        if (before > 0.0 && after < 0.0) {
          const double offset = SignChange(rise, low, high, before, after, kSearchResolution / 4);
          return {WrapDegrees(centre + offset), radius_(centre + offset)};
        }
      }
    }
    // Without a slope, or where it gives no clean sign change: the power, smooth even where
    // the radius touches zero.
    const auto power = [&](double offset) {
      const double r = radius_(centre + offset);
      return -sign * r * r;
    };
    const double offset = BrentMinimum(power, -step_, step_, 0.0, kSearchResolution / 4);
    return {WrapDegrees(centre + offset), radius_(centre + offset)};
  }

  // Where the radius falls through the level between two directions (the first above it).
  double Crossing(double above, double below, double level) const {
    while (std::fabs(below - above) > kSearchResolution / 4) {
      const double middle = 0.5 * (above + below);
      (radius_(middle) >= level ? above : below) = middle;
    }
    return 0.5 * (above + below);
  }

  double Radius(double direction) const { return radius_(direction); }

 private:
  const std::function<double(double)>& radius_;
  const std::function<double(double)>& slope_;
  const double step_;
  std::stop_token stop_;
};

// 2 pi peak^2 / integral of r^2 round the circle by the trapezoid rule, adaptively: the first
// pass's samples against every other one of them, and the step halved until the two agree. An
// array factor's power has no harmonic above 2 pi D, so for it both already agree (the rule is
// exact on a periodic function with more samples than twice its harmonics); a pattern with an
// element factor may need more.
double DirectivityDb(const Search& search, const std::vector<double>& radii, double peak) {
  double sum = 0.0, every_other = 0.0;
  for (size_t i = 0; i < radii.size(); ++i) {
    sum += radii[i] * radii[i];
    if (i % 2 == 0) every_other += radii[i] * radii[i];
  }
  size_t count = radii.size();
  double coarser = radii.size() % 2 == 0 ? every_other / (count / 2) : sum / count;
  double step = 360.0 / count;
  for (int halving = 0; halving <= kQuadratureHalvings && !search.Stopped(); ++halving) {
    if (std::fabs(sum / count - coarser) <= kQuadratureShare * (sum / count)) break;
    coarser = sum / count;
    double middles = 0.0;
    for (size_t i = 0; i < count && !search.Stopped(); ++i) {
      const double r = search.Radius((i + 0.5) * step);
      middles += r * r;
    }
    sum += middles;
    count *= 2;
    step /= 2.0;
  }
  return PowerDb(peak * peak / (sum / count));
}

void MarkMirrorBeam(PatternFigures& figures, double line_axis, double tolerance) {
  const double mirror = WrapDegrees(2.0 * line_axis - figures.PeakDirection);
  if (Apart(mirror, figures.PeakDirection) <= tolerance) return;
  LobeFigure* nearest = nullptr;
  for (LobeFigure& lobe : figures.EqualLobes)
    if (Apart(lobe.Direction, mirror) <= tolerance &&
        (nearest == nullptr || Apart(lobe.Direction, mirror) < Apart(nearest->Direction, mirror)))
      nearest = &lobe;
  if (nearest != nullptr) nearest->MirrorBeam = true;
}

// Of the tops within kEqualLobeDb of the highest, the one nearest the steering direction (the
// highest without one). Two tops as near as each other to the figures' resolution (twins either
// side of the steering, as a beam above the plane leaves them) go to the lower direction, so
// the choice does not rest on the last bits of where each was found.
size_t MainLobe(const std::vector<Extreme>& tops, std::optional<double> steering) {
  constexpr double kTie = 10.0 * kSearchResolution;
  double highest = 0.0;
  for (const Extreme& top : tops) highest = std::max(highest, top.Radius);
  const double lowest_main = highest * std::pow(10.0, -kEqualLobeDb / 20.0);
  size_t main = 0;
  for (size_t k = 0; k < tops.size(); ++k) {
    if (tops[k].Radius < lowest_main) continue;
    const auto nearer = [&] {
      const double here = Apart(tops[k].Direction, *steering), best = Apart(tops[main].Direction, *steering);
      if (std::fabs(here - best) <= kTie) return tops[k].Direction < tops[main].Direction;
      return here < best;
    };
    const bool better = steering ? nearer() : tops[k].Radius > tops[main].Radius;
    if (tops[main].Radius < lowest_main || better) main = k;
  }
  return main;
}

// Lobes, equal lobes and the side lobe. A top whose sample lies far below the listed range is
// not refined unless it may be the side lobe: refining costs a search, and a wide array has
// hundreds of lobes.
void MeasureLobes(const SampledPattern& sampled, std::vector<Extreme>& tops,
                  std::vector<bool>& refined, PatternFigures& figures) {
  const double noise_db = AmplitudeDb((figures.Peak + sampled.Noise()) / figures.Peak);
  for (size_t k = 1; k < tops.size(); ++k) {
    const LobeFigure lobe{tops[k].Direction, AmplitudeDb(tops[k].Radius / figures.Peak)};
    if (lobe.LevelDb >= -kEqualLobeDb) {
      figures.EqualLobes.push_back(lobe);
    } else if (!figures.SideLobe || lobe.LevelDb > figures.SideLobe->LevelDb + noise_db ||
               (lobe.LevelDb >= figures.SideLobe->LevelDb - noise_db &&
                lobe.Direction < figures.SideLobe->Direction)) {
      figures.SideLobe = lobe;
    }
    if (refined[k] && lobe.LevelDb >= kLowestListedLobeDb) figures.Lobes.push_back(lobe);
  }
  const auto by_direction = [](const LobeFigure& a, const LobeFigure& b) {
    return a.Direction < b.Direction;
  };
  std::sort(figures.Lobes.begin(), figures.Lobes.end(), by_direction);
  std::sort(figures.EqualLobes.begin(), figures.EqualLobes.end(), by_direction);
}

// Walking from the peak's sample one way until a sample lies below the half-power level.
std::optional<double> HalfPower(const Search& search, const std::vector<double>& radii,
                                int top, double level, int way) {
  const int size = static_cast<int>(radii.size());
  double inside = top * search.Step();
  for (int step = 1; step <= size; ++step) {
    const int index = ((top + way * step) % size + size) % size;
    const double direction = (top + way * step) * search.Step();
    if (radii[index] < level) return WrapDegrees(search.Crossing(inside, direction, level));
    inside = direction;
  }
  return std::nullopt;
}

}  // namespace

bool SearchableAperture(double aperture) {
  return WithinBudget(PatternSearchWork(aperture));
}

std::string SearchRefusal(double aperture) {
  return WorkRefusalText("Характеристики диаграммы", PatternSearchWork(aperture));
}

double FirstPassStep(double aperture) {
  const double step = aperture > 0.0 ? 180.0 / std::numbers::pi / (10.0 * aperture) : kCoarsestStep;
  // Whole samples round the circle, an even number, so the pass closes on itself and every
  // other sample is a pass of its own.
  return 360.0 / (2.0 * std::ceil(180.0 / std::min(step, kCoarsestStep)));
}

namespace {

// Without the array factor's expansion: the first pass's samples, each top and valley refined
// within a step of its sample.
std::optional<PatternFigures> SearchSampled(const PatternShape& pattern,
                                            std::optional<double> steering,
                                            std::optional<double> line_axis,
                                            std::stop_token stop) {
  Search search(pattern, stop);
  const std::vector<double> radii = search.Sample();
  if (radii.empty() || *std::max_element(radii.begin(), radii.end()) <= 0.0) return std::nullopt;
  const SampledPattern sampled(radii, steering);
  const std::vector<SampledLobe>& lobes = sampled.Lobes();
  PatternFigures figures;
  figures.Step = search.Step();

  // A circle (one antenna, or all at one place) has no top to find: its peak faces the steering.
  if (sampled.Valleys().empty() &&
      *std::max_element(radii.begin(), radii.end()) -
              *std::min_element(radii.begin(), radii.end()) <= sampled.Noise()) {
    figures.PeakDirection = WrapDegrees(steering.value_or(0.0));
    figures.Peak = search.Radius(figures.PeakDirection);
    figures.DirectivityDb = DirectivityDb(search, radii, figures.Peak);
    return search.Stopped() ? std::nullopt : std::optional(figures);
  }

  // Refine the tops that can matter: near the listed range, or near the highest of the rest.
  const double highest = *std::max_element(radii.begin(), radii.end());
  const double listed = highest * std::pow(10.0, (kLowestListedLobeDb - 1.0) / 20.0);
  double highest_unlisted = 0.0;
  for (const SampledLobe& lobe : lobes)
    if (lobe.Height < listed) highest_unlisted = std::max(highest_unlisted, lobe.Height);
  std::vector<Extreme> tops;
  std::vector<bool> refined;
  for (const SampledLobe& lobe : lobes) {
    if (search.Stopped()) return std::nullopt;
    const bool wanted = lobe.Height >= listed || lobe.Height >= 0.9 * highest_unlisted;
    tops.push_back(wanted ? search.Refine(lobe.Top, +1, lobe.Position - lobe.Top)
                          : Extreme{WrapDegrees(lobe.Position * search.Step()), lobe.Height});
    refined.push_back(wanted);
  }
  // The refined tops choose the main lobe again; lobes and valleys turn together.
  std::vector<int> valleys = sampled.Valleys();
  const size_t main = MainLobe(tops, steering);
  std::rotate(tops.begin(), tops.begin() + main, tops.end());
  std::rotate(refined.begin(), refined.begin() + main, refined.end());
  if (!valleys.empty()) std::rotate(valleys.begin(), valleys.begin() + main, valleys.end());
  const int main_top = lobes[main].Top;
  figures.PeakDirection = tops.front().Direction;
  figures.Peak = tops.front().Radius;

  MeasureLobes(sampled, tops, refined, figures);

  const double half_power = figures.Peak / std::numbers::sqrt2;
  figures.HalfPowerAfter = HalfPower(search, radii, main_top, half_power, +1);
  figures.HalfPowerBefore = HalfPower(search, radii, main_top, half_power, -1);
  if (figures.HalfPowerAfter && figures.HalfPowerBefore)
    figures.Beamwidth3db = WrapDegrees(*figures.HalfPowerAfter - *figures.HalfPowerBefore);
  else
    figures.HalfPowerAfter.reset(), figures.HalfPowerBefore.reset();

  if (!valleys.empty()) {
    const Extreme after = search.Refine(valleys.front(), -1);
    const Extreme before = valleys.size() > 1 ? search.Refine(valleys.back(), -1) : after;
    figures.FirstNullAfter = LobeFigure{after.Direction, AmplitudeDb(after.Radius / figures.Peak)};
    figures.FirstNullBefore = LobeFigure{before.Direction, AmplitudeDb(before.Radius / figures.Peak)};
    const double width = WrapDegrees(after.Direction - before.Direction);
    figures.FirstNullBeamwidth = valleys.size() > 1 && width > 0.0 ? width : 360.0;
  }
  const double deepest_allowed = figures.Peak * std::pow(10.0, -kNullDepthDb / 20.0);
  for (const int valley : valleys)
    if (radii[valley] <= deepest_allowed) figures.Nulls.push_back(valley * search.Step());
  std::sort(figures.Nulls.begin(), figures.Nulls.end());

  figures.DirectivityDb = DirectivityDb(search, radii, figures.Peak);
  if (line_axis) MarkMirrorBeam(figures, *line_axis, search.Step());
  if (search.Stopped()) return std::nullopt;
  return figures;
}

double LevelDb(double radius, double peak) { return AmplitudeDb(radius / peak, -300.0); }

std::optional<PatternFigures> SearchProved(const PatternShape& given,
                                           std::optional<double> steering,
                                           std::optional<double> line_axis,
                                           std::stop_token stop) {
  const double step = FirstPassStep(given.Aperture);
  // With the evaluator at hand, its series stands in for the sums over every antenna: in the
  // proof (its bounds carry the series' own) and in the searches along the radius (within
  // its Rounding[0], far below what the figures show). The peak and the equal lobes' levels
  // are read off the sums themselves.
  std::optional<BandLimitedPattern> series;
  PatternShape pattern = given;
  const std::function<double(double)>& exact_radius = given.Radius;
  // A series too large to keep (band_limited_pattern.h) leaves the search on the sums.
  const bool with_series =
      given.Evaluator != nullptr && ((given.Series != nullptr && given.Series->Ok()) ||
                                     BandLimitedPattern::Fits(*given.Evaluator));
  if (with_series) {
    if (given.Series == nullptr || !given.Series->Ok()) series.emplace(*given.Evaluator, stop);
    const BandLimitedPattern& t = series ? *series : *given.Series;
    if (!t.Ok()) return std::nullopt;
    pattern.Taylor = [&t](double a) { return t.Taylor(a); };
    pattern.Bounds = t.Bounds();
    if (given.Element)
      pattern.Radius = [&t, &given](double a) { return t.Radius(a) * given.Element(a); };
    else
      pattern.Radius = [&t](double a) { return t.Radius(a); };
  }
  // The sums' own expansion where its bounds are the tighter (few antennas: the series' bounds
  // carry the sampling's Lebesgue constant), for the stretches below the floor.
  const bool finer = with_series && given.Bounds.Rounding[0] < pattern.Bounds.Rounding[0];
  // The series' expansion is a pure function of the direction: its first pass runs on two threads.
  const bool pure = with_series;
  const std::optional<PowerExtrema> found =
      finer ? FindPowerExtrema({pattern.Taylor, pattern.Bounds, given.Taylor, given.Bounds, pure}, step, stop)
            : FindPowerExtrema({pattern.Taylor, pattern.Bounds, {}, {}, pure}, step, stop);
  if (!found) return std::nullopt;
  std::vector<double> radii = found->Radii;
  const auto element = [&](double a) { return pattern.Element ? pattern.Element(a) : 1.0; };
  if (pattern.Element)
    for (size_t i = 0; i < radii.size(); ++i) radii[i] *= pattern.Element(i * step);
  const double largest = *std::max_element(radii.begin(), radii.end());
  if (!(largest > 0.0)) return std::nullopt;
  Search search(pattern, stop);
  PatternFigures figures;
  figures.Step = step;
  const std::vector<PowerExtremum>& extrema = found->Extrema;
  const double smallest = *std::min_element(radii.begin(), radii.end());
  if (extrema.size() < 2 || largest - smallest <= kNoiseShare * largest) {
    figures.PeakDirection = WrapDegrees(steering.value_or(0.0));
    figures.Peak = exact_radius(figures.PeakDirection);
    figures.DirectivityDb = DirectivityDb(search, radii, figures.Peak);
    return search.Stopped() ? std::nullopt : std::optional(figures);
  }
  // Round the circle from the first top: tops[k] lies between valleys[k - 1] and valleys[k].
  const size_t first_top =
      std::find_if(extrema.begin(), extrema.end(), [](const PowerExtremum& e) { return e.Top; }) -
      extrema.begin();
  std::vector<Extreme> tops, valleys;
  for (size_t n = 0; n < extrema.size(); ++n) {
    const PowerExtremum& e = extrema[(first_top + n) % extrema.size()];
    const Extreme extreme{e.Direction, std::sqrt(e.Power) * element(e.Direction)};
    (e.Top ? tops : valleys).push_back(extreme);
  }
  const size_t lobes = std::min(tops.size(), valleys.size());
  tops.resize(lobes), valleys.resize(lobes);
  const auto valley_before = [&](size_t k) { return valleys[(k + lobes - 1) % lobes].Direction; };
  const auto unwrapped = [](double from, double to, int way) {
    // `to` moved by whole turns to lie on the `way` side of `from`, within a turn.
    double d = to;
    while (way > 0 && d <= from) d += 360.0;
    while (way < 0 && d >= from) d -= 360.0;
    return d;
  };
  // With an element pattern the product's top lies near the array factor's, between its valleys.
  double highest = 0.0;
  for (const Extreme& top : tops) highest = std::max(highest, top.Radius);
  const double listed = highest * std::pow(10.0, (kLowestListedLobeDb - 1.0) / 20.0);
  if (pattern.Element) {
    for (size_t k = 0; k < lobes; ++k) {
      if (tops[k].Radius < listed) continue;
      const double low = unwrapped(tops[k].Direction, valley_before(k), -1);
      const double high = unwrapped(tops[k].Direction, valleys[k].Direction, +1);
      const auto power = [&](double a) { const double r = pattern.Radius(a); return -r * r; };
      const double at = BrentMinimum(power, low, high, tops[k].Direction, kSearchResolution / 4);
      tops[k] = {WrapDegrees(at), pattern.Radius(at)};
    }
  }
  const size_t main = MainLobe(tops, steering);
  {
    const double low = unwrapped(tops[main].Direction, valley_before(main), -1);
    const double high = unwrapped(tops[main].Direction, valleys[main].Direction, +1);
    const double top = WrapDegrees(SymmetricTop(pattern.Radius, tops[main].Direction, low, high));
    tops[main] = {top, exact_radius(top)};
  }
  figures.PeakDirection = tops[main].Direction;
  figures.Peak = tops[main].Radius;

  const double noise = kNoiseShare * figures.Peak;
  const double noise_db = AmplitudeDb((figures.Peak + noise) / figures.Peak);
  for (size_t n = 1; n < lobes; ++n) {
    const size_t k = (main + n) % lobes;
    LobeFigure lobe{tops[k].Direction, LevelDb(tops[k].Radius, figures.Peak)};
    if (lobe.LevelDb >= -kEqualLobeDb) {
      const double low = unwrapped(tops[k].Direction, valley_before(k), -1);
      const double high = unwrapped(tops[k].Direction, valleys[k].Direction, +1);
      lobe.Direction = WrapDegrees(SymmetricTop(pattern.Radius, tops[k].Direction, low, high));
      lobe.LevelDb = LevelDb(exact_radius(lobe.Direction), figures.Peak);
      figures.EqualLobes.push_back(lobe);
    } else if (!figures.SideLobe || lobe.LevelDb > figures.SideLobe->LevelDb + noise_db ||
               (lobe.LevelDb >= figures.SideLobe->LevelDb - noise_db &&
                lobe.Direction < figures.SideLobe->Direction)) {
      figures.SideLobe = lobe;
    }
    if (lobe.LevelDb >= kLowestListedLobeDb) figures.Lobes.push_back(lobe);
  }
  const auto by_direction = [](const LobeFigure& a, const LobeFigure& b) {
    return a.Direction < b.Direction;
  };
  std::sort(figures.Lobes.begin(), figures.Lobes.end(), by_direction);
  std::sort(figures.EqualLobes.begin(), figures.EqualLobes.end(), by_direction);

  // Half-power points: walking out from the main top through the extrema, between the first
  // valley below the level and the top before it the radius is monotone.
  const double half_power = figures.Peak / std::numbers::sqrt2;
  const auto half_power_point = [&](int way) -> std::optional<double> {
    double top = figures.PeakDirection;
    for (size_t n = 0; n < lobes; ++n) {
      const size_t k = way > 0 ? (main + n) % lobes : (main + lobes - n) % lobes;
      const Extreme& valley = way > 0 ? valleys[k] : valleys[(k + lobes - 1) % lobes];
      if (n > 0) top = way > 0 ? tops[k].Direction : tops[k].Direction;
      if (valley.Radius < half_power)
        return WrapDegrees(CrossingBetween(pattern.Radius, top, unwrapped(top, valley.Direction, way),
                                           half_power));
    }
    return std::nullopt;
  };
  figures.HalfPowerAfter = half_power_point(+1);
  figures.HalfPowerBefore = half_power_point(-1);
  if (figures.HalfPowerAfter && figures.HalfPowerBefore)
    figures.Beamwidth3db = WrapDegrees(*figures.HalfPowerAfter - *figures.HalfPowerBefore);
  else
    figures.HalfPowerAfter.reset(), figures.HalfPowerBefore.reset();

  const Extreme& after = valleys[main];
  const Extreme& before = valleys[(main + lobes - 1) % lobes];
  figures.FirstNullAfter = LobeFigure{after.Direction, LevelDb(after.Radius, figures.Peak)};
  figures.FirstNullBefore = LobeFigure{before.Direction, LevelDb(before.Radius, figures.Peak)};
  const double width = WrapDegrees(after.Direction - before.Direction);
  figures.FirstNullBeamwidth = lobes > 1 && width > 0.0 ? width : 360.0;
  const double deepest_allowed = figures.Peak * std::pow(10.0, -kNullDepthDb / 20.0);
  for (const Extreme& valley : valleys)
    if (valley.Radius <= deepest_allowed) figures.Nulls.push_back(valley.Direction);
  std::sort(figures.Nulls.begin(), figures.Nulls.end());

  figures.DirectivityDb = DirectivityDb(search, radii, figures.Peak);
  if (line_axis) MarkMirrorBeam(figures, *line_axis, step);
  if (search.Stopped()) return std::nullopt;
  return figures;
}

}  // namespace

PatternShape ShapeOf(const PatternEvaluator& evaluator) {
  return {[&evaluator](double a) { return evaluator.Radius(a); }, evaluator.Aperture(),
          [&evaluator](double a) { return evaluator.RadiusSlope(a); },
          [&evaluator](double a) { return evaluator.Taylor(a); }, evaluator.TaylorBounds(),
          {}, &evaluator};
}

PatternShape ShapeOf(const ExcitedPattern& pattern) {
  if (pattern.PerAntenna()) return {[&pattern](double a) { return pattern.Radius(a); }, pattern.Aperture()};
  PatternShape shape = ShapeOf(pattern.Evaluator());
  const ElementPattern& element = pattern.Element();
  if (element.Kind == ElementKind::Isotropic && element.Shown == Polarisation::Total) return shape;
  shape.Radius = [&pattern](double a) { return pattern.Radius(a); };
  shape.Slope = {};
  shape.Element = [&element](double a) { return element.Level(a); };
  return shape;
}

std::optional<PatternFigures> SearchPattern(const PatternShape& pattern,
                                            std::optional<double> steering,
                                            std::optional<double> line_axis,
                                            std::stop_token stop) {
  if (!SearchableAperture(pattern.Aperture)) return std::nullopt;
  return pattern.Taylor ? SearchProved(pattern, steering, line_axis, stop)
                        : SearchSampled(pattern, steering, line_axis, stop);
}
