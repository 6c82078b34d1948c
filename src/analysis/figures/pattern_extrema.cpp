#include "analysis/figures/pattern_extrema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

#include "analysis/figures/pattern_figures.h"

namespace {

constexpr double kRadian = std::numbers::pi / 180.0;  // radians per degree
constexpr double kSplit = 0.4;
constexpr double kNarrowest = 1e-11;  // radians: below, the sums' rounding decides
constexpr int kOrder = FieldTaylor::kOrder;
constexpr int kPowerOrder = 2 * kOrder;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr int kSignSteps = 60;
constexpr int kTwoThreadIntervals = 8192;

// P over [c - r, c + r] (t in radians from c): the polynomial |T(t)|^2 and the margins within
// which P' and P'' follow its derivatives.
struct PowerModel {
  std::array<double, kPowerOrder + 1> P{};
  double SlopeMargin = 0.0;      // |P' - d|T|^2/dt| at most
  double SlopeRounding = 0.0;    // the part of it the sums' rounding makes, which no split shrinks
  double BendMargin = 0.0;       // |P'' - d^2|T|^2/dt^2| at most
  double LargestRadius = 0.0;    // |F| at most

  double Slope(double t) const {
    double value = 0.0;
    for (int k = kPowerOrder; k >= 1; --k) value = value * t + k * P[k];
    return value;
  }
  double Power(double t) const {
    double value = 0.0;
    for (int k = kPowerOrder; k >= 0; --k) value = value * t + P[k];
    return value;
  }
  // The slope's constant term and the most the rest can add over |t| <= r.
  double SlopeSpread(double r) const {
    double spread = 0.0, power = r;
    for (int k = 2; k <= kPowerOrder; ++k, power *= r) spread += k * std::fabs(P[k]) * power;
    return spread;
  }
  double BendSpread(double r) const {
    double spread = 0.0, power = r;
    for (int k = 3; k <= kPowerOrder; ++k, power *= r) spread += k * (k - 1) * std::fabs(P[k]) * power;
    return spread;
  }
};

PowerModel ModelOf(const FieldTaylor& taylor, const FieldTaylorBounds& bounds, double r) {
  const auto& t = taylor.Coefficients;
  // r^0 .. r^5 by products: the model is made for every interval of the pass.
  double power[kOrder + 2];
  power[0] = 1.0;
  for (int m = 1; m <= kOrder + 1; ++m) power[m] = power[m - 1] * r;
  double a0 = 0, a1 = 0, a2 = 0, d0 = 0, d1 = 0, d2 = 0;
  for (int m = 0; m <= kOrder; ++m) {
    const double size = std::sqrt(std::norm(t[m]));
    const double rounding = bounds.Rounding[m];
    a0 += size * power[m];
    d0 += rounding * power[m];
    if (m >= 1) a1 += m * size * power[m - 1], d1 += m * rounding * power[m - 1];
    if (m >= 2) a2 += m * (m - 1) * size * power[m - 2], d2 += m * (m - 1) * rounding * power[m - 2];
  }
  PowerModel model;
  model.SlopeRounding = 2.0 * (a0 * d1 + a1 * d0 + d0 * d1) + 64.0 * kEpsilon * a0 * a1;
  d0 += bounds.Remainder * power[5] / 120.0;
  d1 += bounds.Remainder * power[4] / 24.0;
  d2 += bounds.Remainder * power[3] / 6.0;
  for (int i = 0; i <= kOrder; ++i)
    for (int j = 0; j <= kOrder; ++j) model.P[i + j] += (std::conj(t[i]) * t[j]).real();
  // The model's own arithmetic adds a few units in the last place of its largest products.
  model.SlopeMargin = 2.0 * (a0 * d1 + a1 * d0 + d0 * d1) + 64.0 * kEpsilon * a0 * a1;
  model.BendMargin = 2.0 * (2.0 * a1 * d1 + d1 * d1) + 2.0 * (a0 * d2 + a2 * d0 + d0 * d2) +
                     256.0 * kEpsilon * (a1 * a1 + a0 * a2);
  model.LargestRadius = a0 + d0;
  return model;
}

enum class Verdict { Rising, Falling, Top, Valley, BelowFloor, Split, Unresolved };

struct Settled {
  Verdict Kind = Verdict::Split;
  double Root = 0.0;       // Top, Valley: the model's root of P', radians from the centre
  double RootError = 0.0;  // radians
  double Power = 0.0;      // at the root
};

// The root of the model's slope within (-r, r), where it falls from sign `before`: bisection
// with Newton's steps on the polynomial.
double ModelRoot(const PowerModel& model, double r, int before) {
  double low = -r, high = r;
  double x = 0.0;
  for (int i = 0; i < 100 && high - low > 1e-15 * r; ++i) {
    const double s = model.Slope(x);
    if ((s > 0) == (before > 0)) low = x; else high = x;
    double bend = 0.0;
    for (int k = kPowerOrder; k >= 2; --k) bend = bend * x + k * (k - 1) * model.P[k];
    double next = bend != 0.0 ? x - s / bend : 0.5 * (low + high);
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    if (std::fabs(next - x) < 1e-16 * r) return next;
    x = next;
  }
  return 0.5 * (low + high);
}

Settled Settle(const PowerModel& model, double r, double floor) {
  Settled settled;
  if (model.LargestRadius <= floor) return {Verdict::BelowFloor};
  const double slope = model.P[1];
  // P' within the rounding all over: flat as far as the sums can tell (a circle, or a top so
  // flat). Within the expansion's remainder only, as on lobes far below the coherent sum (a long
  // line's near its axis), a narrower interval tells.
  if (std::fabs(slope) + model.SlopeSpread(r) <= model.SlopeMargin)
    return {std::fabs(slope) + model.SlopeSpread(r) <= model.SlopeRounding ? Verdict::Unresolved : Verdict::Split};
  if (std::fabs(slope) > model.SlopeSpread(r) + model.SlopeMargin)
    return {slope > 0 ? Verdict::Rising : Verdict::Falling};
  const double bend = 2.0 * model.P[2];
  if (!(std::fabs(bend) > model.BendSpread(r) + model.BendMargin)) return {Verdict::Split};
  // P' runs one way across the interval: its signs at the ends tell.
  const double before = model.Slope(-r), after = model.Slope(r);
  const double margin = model.SlopeMargin;
  if (before > margin && after > margin) return {Verdict::Rising};
  if (before < -margin && after < -margin) return {Verdict::Falling};
  if (!((before > margin && after < -margin) || (before < -margin && after > margin))) return {Verdict::Split};
  settled.Kind = before > 0 ? Verdict::Top : Verdict::Valley;
  settled.Root = ModelRoot(model, r, before > 0 ? 1 : -1);
  settled.RootError = margin / (std::fabs(bend) - model.BendSpread(r) - model.BendMargin);
  settled.Power = std::max(0.0, model.Power(settled.Root));
  return settled;
}

// P' at a direction, with its margin: the expansion's own slope there.
struct SlopeAt {
  double Slope = 0.0, Margin = 0.0, Bend = 0.0, Power = 0.0;
};

SlopeAt SlopeOf(const ArrayFactorShape& shape, double direction) {
  const FieldTaylor taylor = shape.Taylor(direction);
  const PowerModel model = ModelOf(taylor, shape.Bounds, 0.0);
  return {model.P[1], model.SlopeMargin, 2.0 * model.P[2], model.P[0]};
}

// Walks the settled intervals in order, knowing P''s sign at each point between them where one
// is known, and names an extremum wherever the sign turns.
class Walk {
 public:
  Walk(const ArrayFactorShape& shape, PowerExtrema& result) : shape_(shape), result_(result) {}

  void Known(double at, int sign) {
    if (pending_) {
      if (sign_ == 0) {
        first_run_ = {run_low_, at, run_below_};
        has_first_run_ = true;
      } else if (sign != sign_) {
        InRun(run_low_, at, sign_ > 0, run_below_);
      }
      pending_ = false;
    } else if (sign_ != 0 && sign != sign_) {
      Add(at, sign_ > 0, false);
    }
    if (sign_ == 0) first_sign_ = sign;
    sign_ = sign;
  }

  void Unknown(double low, double high, bool below) {
    if (!pending_) run_low_ = low, run_below_ = false, pending_ = true;
    run_below_ = run_below_ || below;
    (void)high;
  }

  void Settled(double low, double high, const ::Settled& s, double centre, double tol) {
    const bool top = s.Kind == Verdict::Top;
    Known(low, top ? 1 : -1);
    double direction = centre + s.Root / kRadian;
    double power = s.Power;
    if (s.RootError / kRadian > tol) {
      const double error = s.RootError / kRadian;
      direction = RefineCriticalPoint(shape_, std::max(low, direction - error),
                                      std::min(high, direction + error), top, tol);
      power = SlopeOf(shape_, direction).Power;
    }
    Add(direction, top, false, power);
    sign_ = top ? -1 : 1;
  }

  // The circle closes: the last stretch meets the first.
  void Close(double end) {
    if (sign_ == 0) return;  // no sign known anywhere: a circle
    if (pending_ && has_first_run_) {
      if (sign_ != first_sign_) InRun(run_low_, first_run_.High + 360.0, sign_ > 0, run_below_ || first_run_.Below);
    } else if (pending_) {
      if (sign_ != first_sign_) InRun(run_low_, end, sign_ > 0, run_below_);
    } else if (has_first_run_) {
      if (sign_ != first_sign_) InRun(first_run_.Low, first_run_.High, sign_ > 0, first_run_.Below);
    } else if (sign_ != first_sign_) {
      Add(end, sign_ > 0, false);
    }
  }

 private:
  struct Run {
    double Low = 0.0, High = 0.0;
    bool Below = false;
  };

  // An extremum somewhere in a stretch nothing was settled in: P' changes sign there, so
  // bisection on P''s sign finds it, as far as the sign can be told from the rounding.
  void InRun(double low, double high, bool top, bool below) {
    for (int i = 0; i < kSignSteps && high - low > 1e-10; ++i) {
      const double middle = 0.5 * (low + high);
      SlopeAt at = SlopeOf(shape_, middle);
      ++result_.Evaluations;
      if (std::fabs(at.Slope) <= at.Margin && shape_.Fine) {
        at = SlopeOf({shape_.Fine, shape_.FineBounds}, middle);
        ++result_.Evaluations;
      }
      if (std::fabs(at.Slope) <= at.Margin) break;
      ((at.Slope > 0) == top ? low : high) = middle;
    }
    const double direction = 0.5 * (low + high);
    Add(direction, top, below, SlopeOf(shape_, direction).Power);
  }

  void Add(double direction, bool top, bool below, double power = -1.0) {
    if (power < 0.0) power = SlopeOf(shape_, direction).Power;
    result_.Extrema.push_back({WrapDegrees(direction), top, std::max(0.0, power), below});
  }

  const ArrayFactorShape& shape_;
  PowerExtrema& result_;
  int sign_ = 0, first_sign_ = 0;
  bool pending_ = false, run_below_ = false, has_first_run_ = false;
  double run_low_ = 0.0;
  Run first_run_;
};

}  // namespace

double RefineCriticalPoint(const ArrayFactorShape& shape, double low, double high, bool top,
                           double tol) {
  double x = 0.5 * (low + high);
  for (int i = 0; i < kSignSteps && high - low > tol; ++i) {
    const SlopeAt at = SlopeOf(shape, x);
    if (std::fabs(at.Slope) <= at.Margin) return x;  // the rounding's own level: here
    ((at.Slope > 0) == top ? low : high) = x;
    const double newton = at.Bend != 0.0 ? x - at.Slope / at.Bend / kRadian : x;
    if (std::fabs(newton - x) < 0.25 * tol && newton > low && newton < high) return newton;
    x = newton > low && newton < high ? newton : 0.5 * (low + high);
  }
  return 0.5 * (low + high);
}

std::optional<PowerExtrema> FindPowerExtrema(const ArrayFactorShape& shape, double step,
                                             std::stop_token stop) {
  PowerExtrema result;
  const int count = static_cast<int>(std::lround(360.0 / step));
  std::vector<FieldTaylor> first(count);
  result.Radii.resize(count);
  // The first pass's expansions, and below their verdicts, on two threads where the expansion
  // may be asked from two at once; the walk then takes them in order.
  const bool halves = shape.ThreadSafe && count >= kTwoThreadIntervals;
  const auto both_halves = [&](const auto& part) {
    if (!halves) return part(0, count);
    std::thread other([&] { part(count / 2, count); });
    part(0, count / 2);
    other.join();
  };
  both_halves([&](int from, int to) {
    for (int i = from; i < to && !stop.stop_requested(); ++i) {
      first[i] = shape.Taylor(i * step);
      result.Radii[i] = std::abs(first[i].Coefficients[0]);
    }
  });
  if (stop.stop_requested()) return std::nullopt;
  const double largest = *std::max_element(result.Radii.begin(), result.Radii.end());
  result.Evaluations = count;
  const double floor = std::max(4.0 * shape.Bounds.Rounding[0],
                                std::min(kFloorShare * shape.Bounds.Reach, 1e-3 * largest));
  const double first_r = 0.5 * step * kRadian;
  std::vector<Settled> verdicts(count);
  both_halves([&](int from, int to) {
    for (int i = from; i < to; ++i) verdicts[i] = Settle(ModelOf(first[i], shape.Bounds, first_r), first_r, floor);
  });
  constexpr double kTolerance = 1e-7;  // degrees
  // A safety net only: the splits a pattern needs come to a few per extremum.
  const long budget = 64L * count + 100000;
  Walk walk(shape, result);
  struct Interval {
    double Low, High;
    FieldTaylor Taylor;
  };
  std::vector<Interval> stack;
  for (int i = 0; i < count; ++i) {
    stack.push_back({(i - 0.5) * step, (i + 0.5) * step, first[i]});
    bool whole = true;  // the first pass's own interval, its verdict made above
    while (!stack.empty()) {
      if (stop.stop_requested()) return std::nullopt;
      const Interval interval = stack.back();
      stack.pop_back();
      const double centre = 0.5 * (interval.Low + interval.High);
      const double r = 0.5 * (interval.High - interval.Low) * kRadian;
      Settled settled = whole ? verdicts[i] : Settle(ModelOf(interval.Taylor, shape.Bounds, r), r, floor);
      whole = false;
      if (settled.Kind == Verdict::Split && (2 * r < kNarrowest || result.Evaluations > budget))
        settled.Kind = Verdict::Unresolved;
      switch (settled.Kind) {
        case Verdict::Rising: walk.Known(interval.Low, 1); walk.Known(interval.High, 1); break;
        case Verdict::Falling: walk.Known(interval.Low, -1); walk.Known(interval.High, -1); break;
        case Verdict::Top:
        case Verdict::Valley: walk.Settled(interval.Low, interval.High, settled, centre, kTolerance); break;
        case Verdict::BelowFloor: walk.Unknown(interval.Low, interval.High, true); break;
        case Verdict::Unresolved: walk.Unknown(interval.Low, interval.High, false); break;
        case Verdict::Split: {
          const double split = interval.Low + kSplit * (interval.High - interval.Low);
          const double left = 0.5 * (interval.Low + split), right = 0.5 * (split + interval.High);
          result.Evaluations += 2;
          // Right first: the stack hands back the left one next, keeping the walk in order.
          stack.push_back({split, interval.High, shape.Taylor(right)});
          stack.push_back({interval.Low, split, shape.Taylor(left)});
          break;
        }
      }
    }
  }
  walk.Close((count - 0.5) * step);
  std::sort(result.Extrema.begin(), result.Extrema.end(),
            [](const PowerExtremum& a, const PowerExtremum& b) { return a.Direction < b.Direction; });
  return result;
}
