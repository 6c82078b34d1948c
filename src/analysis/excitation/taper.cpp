#include "analysis/excitation/taper.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

double FromDb(double db_below) { return std::pow(10.0, -db_below / 20.0); }

// w(u) = p + (1 - p) cos^n(pi u / 2), p the pedestal (Mailloux ch. 3, cosine on a pedestal).
double CosineOnPedestal(double power, double pedestal_db, double u) {
  const double pedestal = FromDb(pedestal_db);
  const double c = std::max(0.0, std::cos(kPi * u / 2));
  return pedestal + (1 - pedestal) * std::pow(c, power);
}

// Taylor n-bar line source (Hansen ch. 3; Balanis §7.6.3):
// w(u) = 1 + 2 sum_{m<nbar} F_m cos(m pi u), A = acosh(R) / pi, sigma^2 = nbar^2 / (A^2 + (nbar - 1/2)^2),
// F_m = (-1)^(m+1) prod_n (1 - m^2 / (sigma^2 (A^2 + (n - 1/2)^2))) / (2 prod_{n != m} (1 - m^2 / n^2)).
double TaylorLevel(int nbar, double sidelobe_db, double u) {
  const double a = std::acosh(std::pow(10.0, sidelobe_db / 20.0)) / kPi;
  const double sigma2 = nbar * nbar / (a * a + (nbar - 0.5) * (nbar - 0.5));
  double level = 1.0;
  for (int m = 1; m < nbar; ++m) {
    double numerator = 1.0;
    double denominator = 1.0;
    for (int n = 1; n < nbar; ++n) {
      numerator *= 1.0 - m * m / (sigma2 * (a * a + (n - 0.5) * (n - 0.5)));
      if (n != m) denominator *= 1.0 - static_cast<double>(m * m) / (n * n);
    }
    const double f = (m % 2 == 1 ? 1.0 : -1.0) * numerator / (2 * denominator);
    level += 2 * f * std::cos(m * kPi * u);
  }
  return level;
}

// The Chebyshev polynomial T_n(x) for any real x.
double Chebyshev(int n, double x) {
  if (std::abs(x) <= 1) return std::cos(n * std::acos(x));
  const double value = std::cosh(n * std::acosh(std::abs(x)));
  return x < 0 && n % 2 == 1 ? -value : value;
}

// Dolph-Chebyshev (Balanis §6.8.3): the array factor is T_{N-1}(x0 cos(psi/2)) with
// x0 = cosh(acosh(R) / (N - 1)); its N samples at psi = 2 pi m / N give the weights by an
// inverse DFT, exact because the factor has exactly N terms.
std::vector<double> ChebyshevWeights(int count, double sidelobe_db) {
  if (count == 1) return {1.0};
  const double x0 = std::cosh(std::acosh(std::pow(10.0, sidelobe_db / 20.0)) / (count - 1));
  std::vector<double> samples(count);
  for (int m = 0; m < count; ++m) samples[m] = Chebyshev(count - 1, x0 * std::cos(kPi * m / count));
  std::vector<double> weights(count);
  for (int k = 0; k < count; ++k) {
    const double offset = k - (count - 1) / 2.0;
    double sum = 0.0;
    for (int m = 0; m < count; ++m) sum += samples[m] * std::cos(offset * 2 * kPi * m / count);
    weights[k] = sum / count;
  }
  return weights;
}

}  // namespace

bool HasContinuousForm(TaperKind kind) { return kind != TaperKind::Chebyshev; }

double ContinuousLevel(const Taper& taper, double u) {
  switch (taper.Kind) {
    case TaperKind::Uniform: return 1.0;
    case TaperKind::Cosine: return CosineOnPedestal(taper.Power, taper.PedestalDb, u);
    case TaperKind::Hamming: return 0.54 + 0.46 * std::cos(kPi * u);
    case TaperKind::Hann: return 0.5 + 0.5 * std::cos(kPi * u);
    case TaperKind::Taylor:
      return TaylorLevel(taper.NBar, taper.SidelobeDb, u) / TaylorLevel(taper.NBar, taper.SidelobeDb, 0);
    case TaperKind::Chebyshev: break;
  }
  return 1.0;
}

std::vector<double> LineWeights(const Taper& taper, int count) {
  if (count <= 0) return {};
  std::vector<double> weights;
  if (taper.Kind == TaperKind::Chebyshev) {
    weights = ChebyshevWeights(count, taper.SidelobeDb);
  } else {
    weights.resize(count);
    for (int k = 0; k < count; ++k)
      weights[k] = ContinuousLevel(taper, (2.0 * k - count + 1) / count);
  }
  ScaleToLargest(weights);
  return weights;
}

double TaperEfficiency(const std::vector<double>& weights) {
  double sum = 0.0;
  double squares = 0.0;
  for (double w : weights) sum += w, squares += w * w;
  if (squares == 0) return 0.0;
  return sum * sum / (weights.size() * squares);
}

void ScaleToLargest(std::vector<double>& weights) {
  double largest = 0.0;
  for (double w : weights) largest = std::max(largest, std::abs(w));
  if (largest > 0)
    for (double& w : weights) w /= largest;
}
