#include "analysis/pattern/band_limited_pattern.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/pattern/fourier_transform.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr int kOrders = kShiftOrder + 1;
constexpr int kTaylorOrders = FieldTaylor::kOrder + 1;
// The grid puts T's expansion within pi K / G of every direction; at most this.
constexpr double kLargestShift = 0.25;
constexpr int kFewestPoints = 64;

double Power(double x, int m) {
  double p = 1.0;
  for (int i = 0; i < m; ++i) p *= x;
  return p;
}

double Factorial(int m) {
  double f = 1.0;
  for (int i = 2; i <= m; ++i) f *= i;
  return f;
}

struct ChosenDegree {
  int K = 0;
  std::array<double, kTaylorOrders> Tail{};  // E_m / Reach
};

// The least degree whose tail is below kTailShare, and that tail's bounds.
ChosenDegree ChooseDegree(double z) {
  const int first = static_cast<int>(std::floor(z)) + 1;
  // Beyond 2z + 64 every bound lies below 1e-30 of the last kept one.
  const int last = static_cast<int>(std::ceil(2.0 * z)) + 64;
  // tails[m][i]: sum over n > first + i of n^m B(n, z).
  std::vector<std::array<double, kTaylorOrders>> tails(last - first + 2);
  std::array<double, kTaylorOrders> running{};
  for (int n = last; n >= first; --n) {
    tails[n - first + 1] = running;
    const double b = BesselBound(n, z);
    for (int m = 0; m < kTaylorOrders; ++m) running[m] += Power(n, m) * b;
  }
  tails[0] = running;
  for (int k = std::max(first, 4); k <= last; ++k) {
    const std::array<double, kTaylorOrders>& tail = tails[k - first + 1];
    bool small = true;
    for (int m = 0; m < kTaylorOrders; ++m) small = small && 4.0 * tail[m] <= kTailShare * Power(k, m);
    if (!small) continue;
    ChosenDegree d{k, {}};
    // Beyond `last`, (z/2)^n / n! falls by a quarter or more from one n to the next even times
    // n^4, so twice the first term left out bounds the rest.
    const double beyond = z > 0.0 ? std::exp((last + 1) * std::log(0.5 * z) - std::lgamma(last + 2.0)) : 0.0;
    for (int m = 0; m < kTaylorOrders; ++m)
      d.Tail[m] = 4.0 * (tail[m] + 2.0 * Power(last + 1, m) * beyond);
    return d;
  }
  return {last, {}};
}

// cos and sin of 2 pi i / count within a unit in the last place: the turn reduced to within an
// eighth of a quarter in whole numbers, so the angle given to the library is exact to its own
// rounding, then the quarter turns by exact swaps and signs.
void EvenCosinesAndSines(int count, std::vector<double>& cosines, std::vector<double>& sines) {
  cosines.resize(count), sines.resize(count);
  for (int i = 0; i < count; ++i) {
    const long four_i = 4L * i;
    const long quarter = (four_i + count / 2) / count;  // nearest quarter turn
    const double angle = kTwoPi * static_cast<double>(four_i - quarter * count) / (4.0 * count);
    const double c = std::cos(angle), s = std::sin(angle);
    switch (quarter % 4) {
      case 0: cosines[i] = c, sines[i] = s; break;
      case 1: cosines[i] = -s, sines[i] = c; break;
      case 2: cosines[i] = -c, sines[i] = -s; break;
      default: cosines[i] = s, sines[i] = -c; break;
    }
  }
}

}  // namespace

double BesselBound(int n, double z) {
  if (n <= 0 || z >= n) return 1.0;
  if (z <= 0.0) return 0.0;
  const double x = z / n;
  const double w = std::sqrt((1.0 - x) * (1.0 + x));
  return std::min(1.0, std::exp(n * (w - std::log((1.0 + w) / x))));
}

namespace {

int GridPointsFor(int k) {
  return SmoothSizeAtLeast(std::max({kFewestPoints, 2 * k + 2,
                                     static_cast<int>(std::ceil(std::numbers::pi * k / kLargestShift))}));
}

}  // namespace

double BandLimitedPattern::GridBytes(double centre_reach) {
  const double z = kTwoPi * centre_reach;
  if (!std::isfinite(z)) return INFINITY;
  // The grid's size without choosing the degree: K stays below 1.2 z + 64 (the tail's bound).
  const double points = 1.1 * std::numbers::pi * (1.2 * z + 64) / kLargestShift;
  return points * kOrders * sizeof(std::complex<double>);
}

bool BandLimitedPattern::Fits(const PatternEvaluator& evaluator) {
  return GridBytes(evaluator.CentreReach()) <= kMostSeriesBytes;
}

BandLimitedPattern::BandLimitedPattern(const PatternEvaluator& evaluator, std::stop_token stop) {
  if (!Fits(evaluator)) return;
  const int m_samples = SmoothSizeAtLeast(2 * ChooseDegree(kTwoPi * evaluator.CentreReach()).K + 2);
  if (stop.stop_requested()) return;
  std::vector<double> cosines, sines;
  EvenCosinesAndSines(m_samples, cosines, sines);
  std::vector<std::complex<double>> samples = evaluator.CentredSums(cosines, sines);
  cosines = {}, sines = {};
  if (stop.stop_requested()) return;
  Build(evaluator, std::move(samples), evaluator.CentredSumsRounding(), stop);
}

std::pair<BandLimitedPattern, BandLimitedPattern> BandLimitedPattern::OfTwo(const PatternEvaluator& a,
                                                                          const PatternEvaluator& b,
                                                                          std::stop_token stop) {
  if (!Fits(a) || !Fits(b)) return {};
  const double z = kTwoPi * std::max(a.CentreReach(), b.CentreReach());
  const int m_samples = SmoothSizeAtLeast(2 * ChooseDegree(z).K + 2);
  std::vector<double> cosines, sines;
  EvenCosinesAndSines(m_samples, cosines, sines);
  std::vector<std::complex<double>> first, second;
  double second_rounding = 0.0;
  if (stop.stop_requested() || !a.CentredSumsOfTwo(b, cosines, sines, first, second, second_rounding))
    return {BandLimitedPattern(a, stop), BandLimitedPattern(b, stop)};
  cosines = {}, sines = {};
  std::pair<BandLimitedPattern, BandLimitedPattern> both;
  if (stop.stop_requested()) return both;
  both.first.Build(a, std::move(first), a.CentredSumsRounding(), stop);
  both.second.Build(b, std::move(second), second_rounding, stop);
  return both;
}

void BandLimitedPattern::Build(const PatternEvaluator& evaluator, std::vector<std::complex<double>> series,
                               double sample_rounding, std::stop_token stop) {
  const FieldTaylorBounds& field = evaluator.TaylorBounds();
  const double reach = field.Reach;
  const double z = kTwoPi * evaluator.CentreReach();
  const ChosenDegree degree = ChooseDegree(z);
  const int k = degree.K;
  degree_ = k;
  samples_ = static_cast<int>(series.size());
  const int m_samples = samples_;
  if (m_samples < 2 * k + 2) return;
  // The samples' transform: g_m at bin m mod M.
  double largest_sample = 0.0;
  for (const std::complex<double>& s : series) largest_sample = std::max(largest_sample, std::abs(s));
  Fourier(series, -1);
  for (std::complex<double>& g : series) g /= static_cast<double>(m_samples);
  double all_bins = 0.0;
  for (const std::complex<double>& g : series) all_bins += std::norm(g);
  const double bins_norm = std::sqrt(all_bins);
  std::vector<std::complex<double>> kept(2 * k + 1);
  for (int m = -k; m <= k; ++m) {
    kept[m + k] = series[(m % m_samples + m_samples) % m_samples];
    mean_power_ += std::norm(kept[m + k]);
  }
  series = {};

  // T's derivatives on the grid, order by order.
  points_ = GridPointsFor(k);
  const int g_points = points_;
  grid_deg_ = 360.0 / g_points;
  grid_.assign(static_cast<size_t>(g_points) * kOrders, {});
  std::vector<std::complex<double>> order(g_points);
  const FourierPlan backward_plan(order, +1);
  std::vector<std::complex<double>> factor(2 * k + 1, 1.0);  // (jm)^p / p!
  for (int p = 0; p < kOrders; ++p) {
    if (stop.stop_requested()) {
      grid_.clear();
      return;
    }
    std::fill(order.begin(), order.end(), std::complex<double>());
    for (int m = -k; m <= k; ++m) {
      if (p > 0) factor[m + k] *= std::complex<double>(0.0, m) / static_cast<double>(p);
      order[(m % g_points + g_points) % g_points] = kept[m + k] * factor[m + k];
    }
    backward_plan.Run();
    for (int i = 0; i < g_points; ++i) grid_[static_cast<size_t>(i) * kOrders + p] = order[i];
  }

  // The bounds (see the header).
  const double lebesgue = 3.0 + std::log(0.5 * m_samples);
  const double forward = (kFourierRounding * std::log2(m_samples) + 2.0 * kEpsilon) * bins_norm;
  const double backward =
      (kFourierRounding * std::log2(g_points) + (kOrders + 2) * kEpsilon) * std::sqrt(g_points) * bins_norm;
  const double function0 = degree.Tail[0] * reach + lebesgue * sample_rounding +
                           std::sqrt(2.0 * k + 1.0) * forward;
  const double norm = std::max(reach, largest_sample) + function0;
  const double u = std::numbers::pi * k / g_points;
  const double spread = std::exp(u);
  // The direction is read to its own rounding (a unit in the last place of its degrees), as the
  // sums read it: the expansion is then about a point that far off, which moves what it proves
  // by as much and no more (the walk of pattern_extrema.cpp joins the intervals by P''s signs).
  bounds_.Reach = reach;
  bounds_.Remainder = field.Remainder;
  for (int m = 0; m < kTaylorOrders; ++m) {
    const double km = Power(k, m);
    const double function_m = degree.Tail[m] * reach +
                              km * (lebesgue * sample_rounding + std::sqrt(2.0 * k + 1.0) * forward);
    const double truncation = norm * Power(u, kOrders - m) / Factorial(kOrders - m);
    const double shifted = spread * (backward + truncation + 2.0 * (kOrders + 2) * kEpsilon * (norm + backward));
    bounds_.Rounding[m] = (function_m + km * shifted) / Factorial(m);
  }
}

BandLimitedPattern::BandLimitedPattern(const BandLimitedPattern& a, const BandLimitedPattern& b,
                                       const PatternEvaluator& difference) {
  if (!a.Ok() || !b.Ok() || a.degree_ != b.degree_ || a.points_ != b.points_ || a.samples_ != b.samples_) {
    *this = BandLimitedPattern(difference);
    return;
  }
  degree_ = a.degree_, samples_ = a.samples_, points_ = a.points_, grid_deg_ = a.grid_deg_;
  grid_.resize(a.grid_.size());
  std::array<double, kOrders> largest{};  // of |a| + |b| per order, over the grid
  for (size_t i = 0; i < grid_.size(); ++i) {
    grid_[i] = b.grid_[i] - a.grid_[i];
    // |re| + |im| bounds the size, without a square root per value.
    const double size = std::fabs(b.grid_[i].real()) + std::fabs(b.grid_[i].imag()) +
                        std::fabs(a.grid_[i].real()) + std::fabs(a.grid_[i].imag());
    largest[i % kOrders] = std::max(largest[i % kOrders], size);
  }
  // |T_b - T_a|^2's mean from the grid's values (the trapezoid rule, exact on a polynomial of
  // degree 2K < G).
  for (size_t i = 0; i < grid_.size(); i += kOrders) mean_power_ += std::norm(grid_[i]) / points_;
  bounds_.Reach = difference.TaylorBounds().Reach;
  bounds_.Remainder = difference.TaylorBounds().Remainder;
  // The subtraction's own rounding, half a unit in the last place of each grid value, carried
  // through the shift of at most pi / G: sum_p C(p, m) (pi / G)^(p - m) eps |a_p| + |b_p|.
  const double shift = std::numbers::pi / points_;
  for (int m = 0; m < kTaylorOrders; ++m) {
    double carried = 0.0, binomial = 1.0, reach = 1.0;
    for (int p = m; p < kOrders; ++p) {
      carried += binomial * reach * largest[p];
      binomial = binomial * (p + 1) / (p + 1 - m);
      reach *= shift;
    }
    bounds_.Rounding[m] = a.bounds_.Rounding[m] + b.bounds_.Rounding[m] + kEpsilon * carried;
  }
}

FieldTaylor BandLimitedPattern::Taylor(double direction_deg) const {
  FieldTaylor taylor;
  if (grid_.empty()) return taylor;
  const double index = std::nearbyint(direction_deg / grid_deg_);
  const double delta = (direction_deg - index * grid_deg_) * (std::numbers::pi / 180.0);
  long i = static_cast<long>(std::fmod(index, static_cast<double>(points_)));
  if (i < 0) i += points_;
  std::complex<double> b[kOrders];
  const std::complex<double>* at = grid_.data() + static_cast<size_t>(i) * kOrders;
  std::copy(at, at + kOrders, b);
  // Synthetic division by (t - delta) once per coefficient: b's polynomial at delta, then its
  // quotient's, and so on, gives the expansion about a + delta.
  for (int m = 0; m < kTaylorOrders; ++m) {
    for (int p = kOrders - 2; p >= m; --p) b[p] += b[p + 1] * delta;
    taylor.Coefficients[m] = b[m];
  }
  return taylor;
}

std::complex<double> BandLimitedPattern::Field(double direction_deg) const {
  if (grid_.empty()) return {};
  const double index = std::nearbyint(direction_deg / grid_deg_);
  const double delta = (direction_deg - index * grid_deg_) * (std::numbers::pi / 180.0);
  long i = static_cast<long>(std::fmod(index, static_cast<double>(points_)));
  if (i < 0) i += points_;
  const std::complex<double>* at = grid_.data() + static_cast<size_t>(i) * kOrders;
  std::complex<double> value = at[kOrders - 1];
  for (int p = kOrders - 2; p >= 0; --p) value = value * delta + at[p];
  return value;
}
