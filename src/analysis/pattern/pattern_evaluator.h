// The array's pattern in any direction of its plane, by the sums the sweep makes at whole degrees:
// F(a) = sum A_k exp(j psi_k), psi_k = (X_k cos a + Y_k sin a) * 360 + phase_k degrees, and the
// radius |F| * 10 / N (Balanis §6.10, the array factor of a planar array in its own plane).
#pragma once

#include <array>
#include <complex>
#include <vector>

struct ArrayElement {
  double X = 0;         // wavelengths
  double Y = 0;         // wavelengths
  double PhaseDeg = 0;  // the phase the sweep adds, degrees
  double Amplitude = 1.0;
  bool operator==(const ArrayElement&) const = default;
};

// The array factor about a phase centre c inside the array, F_c(a) = F(a) exp(-j 2 pi c . a^)
// (|F_c| = |F|), expanded in the direction: F_c(a + t) = sum_m Coefficients[m] t^m + R(t), t in
// radians. Bounds make the expansion a proof (pattern_extrema.h): |R(t)| <= Remainder |t|^5 / 5!,
// and each coefficient as computed lies within Rounding[m] of its exact value.
struct FieldTaylor {
  static constexpr int kOrder = 4;
  std::array<std::complex<double>, kOrder + 1> Coefficients;
};

struct FieldTaylorBounds {
  double Reach = 0.0;      // sum |A_k| * scale: no |F| anywhere exceeds it
  double Remainder = 0.0;  // bound on |d^5 F_c / da^5| per radian^5, everywhere
  std::array<double, FieldTaylor::kOrder + 1> Rounding{};
};

class PatternEvaluator {
 public:
  // N is the number of antennas.
  explicit PatternEvaluator(std::vector<ArrayElement> antennas);
  // rows: the N the radius is scaled by, the table's row count; rows without a position add
  // nothing to the sums but still count there.
  PatternEvaluator(std::vector<ArrayElement> antennas, int rows);

  // The sweep's radius: |F| * 10 / N; with every amplitude 1, equal to the network's sweep at its
  // directions (to the last bits of the sums).
  double Radius(double direction_deg) const;
  // dRadius / da, per degree; 0 where the radius is 0 (a null has no slope).
  double RadiusSlope(double direction_deg) const;
  // F(a) scaled as the radius: Radius == abs(Field).
  std::complex<double> Field(double direction_deg) const;
  // The expansion about the phase centre (see FieldTaylor), scaled as the radius.
  FieldTaylor Taylor(double direction_deg) const;
  const FieldTaylorBounds& TaylorBounds() const { return bounds_; }
  // Radii at many directions at once.
  std::vector<double> Radii(const std::vector<double>& directions_deg) const;
  // F at the count directions first, first + step, ... (degrees), scaled as the radius: Field's
  // sums, many directions at once on the processor's vectors and two threads (direction_sums.h).
  std::vector<std::complex<double>> Fields(double first_deg, double step_deg, int count) const;
  // The same of F_c, the array factor about the phase centre (FieldTaylor's first coefficient).
  std::vector<std::complex<double>> CentredFields(double first_deg, double step_deg, int count) const;
  // Radius at evenly spaced directions, as Fields.
  std::vector<double> EvenRadii(double first_deg, double step_deg, int count) const;
  // The largest distance of an antenna from the phase centre, wavelengths.
  double CentreReach() const { return centre_reach_; }
  // F_c at the directions whose cosines and sines are given (each within a unit in the last
  // place), scaled as the radius, by the sums of direction_sums.h; each sum within
  // CentredSumsRounding of its exact value.
  std::vector<std::complex<double>> CentredSums(const std::vector<double>& cosines,
                                                const std::vector<double>& sines) const;
  double CentredSumsRounding() const { return blocked_rounding_; }
  // Both this F_c and second's (another drive of the same antennas, about the same centre) from
  // one walk; second_rounding bounds the second's sums. False, nothing made, when second's
  // antennas are not these.
  bool CentredSumsOfTwo(const PatternEvaluator& second, const std::vector<double>& cosines,
                        const std::vector<double>& sines, std::vector<std::complex<double>>& mine,
                        std::vector<std::complex<double>>& theirs, double& second_rounding) const;

  // The largest distance between two antennas, in wavelengths (0 for fewer than two).
  double Aperture() const { return aperture_; }
  int Count() const { return static_cast<int>(x_.size()); }
  double Scale() const { return scale_; }  // 10 / N

 private:
  std::vector<std::complex<double>> EvenSums(const std::vector<double>& x,
                                             const std::vector<double>& y, double first_deg,
                                             double step_deg, int count) const;
  // F and dF/da (per radian) in one walk.
  void Sums(double direction_deg, std::complex<double>& field,
            std::complex<double>* slope) const;

  // Kept apart per quantity so the walk over the antennas runs on whole vectors.
  std::vector<double> x_, y_, turns_, amplitude_;
  std::vector<double> centred_x_, centred_y_;  // wavelengths from the phase centre
  FieldTaylorBounds bounds_;
  double scale_ = 0.0;
  double aperture_ = 0.0;
  double centre_reach_ = 0.0;
  double blocked_rounding_ = 0.0;
};
