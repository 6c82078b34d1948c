// The array factor about its phase centre, F_c(a) = sum_k w_k exp(j z_k cos(a - b_k)), as the
// trigonometric polynomial its samples at the Nyquist rate give, with proved bounds on how far
// the polynomial and its first derivatives lie from F_c's.
//
// Why it is a polynomial. By Jacobi-Anger, exp(j z cos t) = sum_n j^n J_n(z) e^(jnt), so
// F_c = sum_n f_n e^(jna) with |f_n| <= sum_k |w_k| |J_n(z_k)| <= Reach * B(|n|, Z), Z = 2 pi times
// the largest distance from the centre, and B Kapteyn's bound (Watson, Theory of Bessel
// Functions, 8.7): for n > z, |J_n(z)| <= exp(n (sqrt(1 - x^2) - ln((1 + sqrt(1 - x^2)) / x))),
// x = z / n, which falls faster than any exponential once n passes z; beyond 2z + 64 the plain
// |J_n(z)| <= (z/2)^n / n! bounds what the sums leave out.
//
// The method. The degree K > Z is the least that puts the tail, 4 Reach sum_{n>K} n^m B(n, Z),
// below kTailShare * Reach * K^m for m = 0..4. F_c is sampled at M >= 2K + 2 directions (a size
// FFTW transforms fast) by the vector sums of direction_sums.h, the samples transformed (FFTW),
// and T = sum_{|m|<=K} g_m e^(jma) kept. Then, for the m-th derivative, |F_c^(m) - T^(m)| is at
// most
//   E_m = sum_{|n|>K} (|n|^m + K^m) |f_n|   (the tail left out, and the same tail aliased onto
//                                            the kept coefficients, each n once),
// plus the samples' own rounding R0 through the sampling operator (its norm at most
// 3 + ln(M/2): the Dirichlet kernel bounded by min(2K + 1, pi / |t|)) and the transform's
// rounding (fourier_transform.h), each times K^m by Bernstein's inequality for polynomials of
// degree K. T's derivatives of orders 0..kShiftOrder are put on a grid of G points by zero-
// padded inverse transforms; between grid points T's expansion is shifted by at most pi / G,
// and its truncation costs at most ||T|| K^m / m! u^(Q+1-m) / (Q+1-m)! e^u, u = pi K / G (again
// Bernstein), which the grid's size makes small. The bounds of the expansion (FieldTaylorBounds)
// hold with Rounding the sum of all these and the evaluator's own Remainder, so the search of
// pattern_extrema.h proves its figures on F itself.
#pragma once

#include <cmath>
#include <complex>
#include <stop_token>
#include <utility>
#include <vector>

#include "analysis/pattern/pattern_evaluator.h"

inline constexpr double kTailShare = 1e-13;
inline constexpr int kShiftOrder = 11;
// The grid holds (kShiftOrder + 1) complex values a point; a series needing more than this many
// bytes (antennas some 4 000 wavelengths from their centre) is not made, and its users sum the
// antennas as before.
inline constexpr double kMostSeriesBytes = 64.0 * 1024 * 1024;

// |J_n(z)| <= BesselBound(n, z) for every whole n >= 0 and z >= 0 (1 where n <= z).
double BesselBound(int n, double z);

class BandLimitedPattern {
 public:
  // Whether the evaluator's series stays within kMostSeriesBytes.
  static bool Fits(const PatternEvaluator& evaluator);
  // The grid's bytes for antennas up to `centre_reach` wavelengths from their centre (at most a
  // few per cent over), whether or not that fits.
  static double GridBytes(double centre_reach);
  // Empty (Ok false) when stopped before done, or when it does not fit.
  explicit BandLimitedPattern(const PatternEvaluator& evaluator, std::stop_token stop = {});
  // The series of b - a, the pattern of `difference` (the evaluator of the difference of their
  // drives over the same antennas), without a sum over the antennas: T_b - T_a within the sum
  // of their bounds, the difference's own Remainder. From the evaluator when the two were not
  // made alike (another degree or grid).
  BandLimitedPattern(const BandLimitedPattern& a, const BandLimitedPattern& b,
                     const PatternEvaluator& difference);
  // The series of two drives of the same antennas, their samples from one walk over the antennas
  // (direction_sums.h: the second's terms are the first's times a weight per antenna).
  static std::pair<BandLimitedPattern, BandLimitedPattern> OfTwo(const PatternEvaluator& a,
                                                                 const PatternEvaluator& b,
                                                                 std::stop_token stop = {});
  BandLimitedPattern() = default;

  bool Ok() const { return !grid_.empty(); }

  int Degree() const { return degree_; }
  int Samples() const { return samples_; }
  int GridPoints() const { return points_; }

  // F_c's expansion at a direction in degrees, within Bounds().
  FieldTaylor Taylor(double direction_deg) const;
  const FieldTaylorBounds& Bounds() const { return bounds_; }
  // T at a direction: F_c within Bounds().Rounding[0]; |T| is the radius to that.
  std::complex<double> Field(double direction_deg) const;
  double Radius(double direction_deg) const { return std::sqrt(std::norm(Field(direction_deg))); }
  // The mean of |T|^2 round the circle, sum |g_m|^2.
  double MeanPower() const { return mean_power_; }

 private:
  // From F_c's samples at M evenly spaced directions, each within sample_rounding.
  void Build(const PatternEvaluator& evaluator, std::vector<std::complex<double>> samples, double sample_rounding,
             std::stop_token stop);

  int degree_ = 0, samples_ = 0, points_ = 0;
  double grid_deg_ = 0.0;
  // T^(p)(a_i) / p! per radian^p, p = 0..kShiftOrder, for each grid point a_i in turn.
  std::vector<std::complex<double>> grid_;
  FieldTaylorBounds bounds_;
  double mean_power_ = 0.0;
};
