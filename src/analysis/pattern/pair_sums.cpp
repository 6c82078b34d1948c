/*
 * Sums Re(c_k conj(c_l)) times the sinc of the distance over all ordered pairs of antennas. The
 * lattice and ring routes place the drives on a grid or a circle, transform, take squared
 * magnitudes and transform back, so that one sinc serves each difference; they return nullopt when
 * the layout does not fit. ExactPairSum takes any layout and walks the pairs j > i once, by
 * RowsPlain or RowsAvx2, doubling them and adding the diagonal.
 */
#include "analysis/pattern/pair_sums.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <thread>

#include "analysis/pattern/direction_sums.h"
#include "analysis/pattern/fourier_transform.h"

namespace pair_sums_detail {

namespace {
constexpr double kRounder = 6755399441055744.0;  // 1.5 * 2^52
constexpr size_t kBlock = 256;
}  // namespace

// sin(2 pi r) = sin(2 pi t), t = r - round(r) in [-1/2, 1/2], folded into [-1/4, 1/4] by
// sin(pi - x) = sin x, then the series of sin x to x^21 (|x| <= pi / 2: the first term left out
// below 2e-18).
double Sinc(double r) {
  // The callers pass distances, so r is not negative; coincident antennas land here and get the
  // limit 1 instead of 0 / 0.
  if (r < 1e-300) return 1.0;
  // Near 1.5 * 2^52 a double has no bits for a fraction, so adding and subtracting it rounds r to
  // a whole number; the two steps must not be simplified away. For r = 0.4, t stays 0.4 and folds
  // to 0.1: sin(0.2 pi) = 0.5878, over 2 pi * 0.4 gives 0.2339.
  double t = r - ((r + kRounder) - kRounder);
  if (t > 0.25) t = 0.5 - t;
  if (t < -0.25) t = -0.5 - t;
  const double x = 2.0 * std::numbers::pi * t, x2 = x * x;
  const double sine =
      x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 +
      x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800.0 + x2 * (-1.0 / 1307674368000.0 +
      x2 * (1.0 / 355687428096000.0 + x2 * (-1.0 / 121645100408832000.0 +
      x2 * (1.0 / 51090942171709440000.0)))))))))));
  return sine / (2.0 * std::numbers::pi * r);
}

double RowsPlain(const std::vector<FedAntenna>& fed, size_t first, size_t last) {
  double total = 0.0;
  for (size_t i = first; i < last; ++i) {
    const FedAntenna& a = fed[i];
    double row = 0.0;
    for (size_t start = i + 1; start < fed.size(); start += kBlock) {
      const size_t end = std::min(fed.size(), start + kBlock);
      double block = 0.0;
      for (size_t j = start; j < end; ++j) {
        const FedAntenna& b = fed[j];
        block += (a.Re * b.Re + a.Im * b.Im) * Sinc(std::hypot(a.X - b.X, a.Y - b.Y));
      }
      row += block;
    }
    total += row;
  }
  return total;
}

}  // namespace pair_sums_detail

double ExactPairSum(const std::vector<FedAntenna>& fed, int threads) {
  const size_t n = fed.size();
  double diagonal = 0.0;
  for (const FedAntenna& f : fed) diagonal += f.Re * f.Re + f.Im * f.Im;
  const auto rows = DirectionSumsVectorised() ? &pair_sums_detail::RowsAvx2 : &pair_sums_detail::RowsPlain;
  const double pairs = 0.5 * static_cast<double>(n) * static_cast<double>(n);
  if (threads < 2 || pairs < kTwoThreadTerms) return diagonal + 2.0 * rows(fed, 0, n);
  // The first rows hold the most pairs: the split that halves them.
  const size_t split = std::min(n, static_cast<size_t>(std::lround(n * (1.0 - std::sqrt(0.5)))));
  // For n = 1000 the split is 293, and those rows hold 249929 of the 499500 pairs. The other
  // thread writes later, so it may be read only after join().
  double later = 0.0;
  std::thread other([&] { later = rows(fed, split, n); });
  const double earlier = rows(fed, 0, split);
  other.join();
  return diagonal + 2.0 * (earlier + later);
}

namespace {

// The lattice's step along one axis: the largest h that puts every coordinate at a whole
// number of steps from the least, to kLatticeShare of a step; none past kMostLatticePoints.
std::optional<double> LatticeStep(std::vector<double> values, double& origin, long& count) {
  std::sort(values.begin(), values.end());
  origin = values.front();
  const double span = values.back() - values.front();
  if (span == 0.0) {
    count = 1;
    return 1.0;
  }
  double least = span;
  for (size_t i = 1; i < values.size(); ++i) {
    const double d = values[i] - values[i - 1];
    // Gaps under 1e-9 of the span count as the same coordinate; otherwise rounding noise would
    // become the step.
    if (d > 1e-9 * span) least = std::min(least, d);
  }
  // The step may be a fraction of the least gap: for 0, 1, 2.5 the gap 1 fails, but 1 / 2 gives
  // steps 0, 2, 5 and a count of 6. Layouts needing less than a quarter of the gap, such as 0, 5,
  // 12, get nullopt.
  for (int divide = 1; divide <= 4; ++divide) {
    const double h = least / divide;
    // Larger divisors only need more points, so the search can end here.
    if (span / h + 1 > static_cast<double>(kMostLatticePoints)) return std::nullopt;
    bool whole = true;
    for (const double v : values) {
      const double steps = (v - origin) / h;
      whole = whole && std::fabs(steps - std::nearbyint(steps)) <= kLatticeShare;
      if (!whole) break;
    }
    if (whole) {
      count = std::lround(span / h) + 1;
      return h;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> LatticePairSum(const std::vector<FedAntenna>& fed) {
  if (fed.empty()) return 0.0;
  std::vector<double> xs, ys;
  for (const FedAntenna& f : fed) xs.push_back(f.X), ys.push_back(f.Y);
  double x0 = 0, y0 = 0;
  long nx = 0, ny = 0;
  const std::optional<double> hx = LatticeStep(xs, x0, nx), hy = LatticeStep(ys, y0, ny);
  if (!hx || !hy) return std::nullopt;
  // Padded to at least 2n - 1 along each axis, so the circular correlation is the plain one.
  const long columns = SmoothSizeAtLeast(static_cast<int>(2 * nx - 1));
  const long rows = SmoothSizeAtLeast(static_cast<int>(2 * ny - 1));
  if (rows * columns > kMostLatticePoints) return std::nullopt;
  std::vector<std::complex<double>> lattice(static_cast<size_t>(rows * columns));
  for (const FedAntenna& f : fed) {
    const long i = std::lround((f.X - x0) / *hx), j = std::lround((f.Y - y0) / *hy);
    // Adding lets antennas on one point pool their drives, which counts their mutual pairs at sinc
    // 1.
    lattice[static_cast<size_t>(j * columns + i)] += std::complex<double>(f.Re, f.Im);
  }
  Fourier2d(lattice, static_cast<int>(rows), static_cast<int>(columns), -1);
  for (std::complex<double>& v : lattice) v = std::norm(v);
  Fourier2d(lattice, static_cast<int>(rows), static_cast<int>(columns), +1);
  // A(d) at index d mod the padded size, scaled by 1 / size; each difference's sinc.
  const double scale = 1.0 / static_cast<double>(rows * columns);
  double sum = 0.0;
  // Both signs of each difference are visited, so the sum already holds k = l and both orders of
  // each pair, and the imaginary parts, opposite at d and -d, can be dropped. A negative
  // difference wraps to the end: dj = -1 with 5 rows reads row 4.
  for (long dj = -(ny - 1); dj <= ny - 1; ++dj) {
    const size_t row = static_cast<size_t>(((dj % rows) + rows) % rows * columns);
    double line = 0.0;
    for (long di = -(nx - 1); di <= nx - 1; ++di) {
      const double a = lattice[row + static_cast<size_t>(((di % columns) + columns) % columns)].real();
      line += a * pair_sums_detail::Sinc(std::hypot(di * *hx, dj * *hy));
    }
    sum += line;
  }
  return sum * scale;
}

std::optional<double> RingPairSum(const std::vector<FedAntenna>& fed) {
  const size_t n = fed.size();
  if (n < 3) return std::nullopt;
  double cx = 0, cy = 0;
  for (const FedAntenna& f : fed) cx += f.X / n, cy += f.Y / n;
  const double radius = std::hypot(fed[0].X - cx, fed[0].Y - cy);
  if (!(radius > 0)) return std::nullopt;
  // The second part allows for the rounding of the centroid when the ring lies far from the
  // origin.
  const double tolerance = kLatticeShare * radius + 64 * 2.220446049250313e-16 * (std::fabs(cx) + std::fabs(cy) + radius);
  const double start = std::atan2(fed[0].Y - cy, fed[0].X - cx);
  std::vector<std::complex<double>> slots(n);
  std::vector<bool> taken(n, false);
  for (const FedAntenna& f : fed) {
    const double dx = f.X - cx, dy = f.Y - cy;
    if (std::fabs(std::hypot(dx, dy) - radius) > tolerance) return std::nullopt;
    const double turns = (std::atan2(dy, dx) - start) / (2 * std::numbers::pi) * n;
    // Angles behind the first antenna give negative turns: with n = 8, -2 becomes slot 6.
    const long slot = ((std::lround(turns) % static_cast<long>(n)) + static_cast<long>(n)) % static_cast<long>(n);
    const double at = start + 2 * std::numbers::pi * slot / n;
    // Refusing a taken slot means that n antennas fill all n slots, so the ring has no gaps and
    // the circular correlation needs no padding.
    if (std::hypot(dx - radius * std::cos(at), dy - radius * std::sin(at)) > 2 * tolerance || taken[slot])
      return std::nullopt;
    taken[slot] = true;
    slots[slot] = std::complex<double>(f.Re, f.Im);
  }
  // A(d) = sum_m c_(m+d) conj(c_m), d = 0..N-1, by one transform and its inverse.
  Fourier(slots, -1);
  for (std::complex<double>& v : slots) v = std::norm(v);
  Fourier(slots, +1);
  double sum = 0.0;
  // Antennas d slots apart are a chord 2 R sin(pi d / n) from each other: for n = 4 and d = 1,
  // 1.414 R. The division by n afterwards undoes the scale of the two transforms.
  for (size_t d = 0; d < n; ++d)
    sum += slots[d].real() * pair_sums_detail::Sinc(2 * radius * std::sin(std::numbers::pi * d / n));
  return sum / n;
}
