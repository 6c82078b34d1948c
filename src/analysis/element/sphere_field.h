// One antenna's far field over the sphere, as a solver or a measurement gives it: complex
// E_theta and E_phi (r·E, in any scale common to the whole grid) on a grid of directions,
// theta = 0, h, ..., stop from the array's normal (stop 180: the whole sphere; stop 90: the
// upper half, with no field below it) and phi = start + j·360/count over one turn, from X
// towards Y. The field of an antenna of an array is referenced to that antenna's own position.
//
// Read anywhere by cubic (four-point Lagrange) interpolation of the complex components along
// phi, then along theta. The components themselves are interpolated, never magnitude and
// unwrapped phase, whose wraps invent lobes between samples (Balanis §12.12 on sampled
// patterns). Phi turns over 360. Rows past a pole are the rows on the far side of it:
// (-theta, phi) is the direction (theta, phi + 180), where theta-hat and phi-hat point the other
// way, so E_theta(-theta, phi) = -E_theta(theta, phi + 180), and likewise E_phi; the
// interpolation crosses a pole as the field does. A pole row is replaced by the one vector that
// fits it best: at theta = 0, Ex = E_theta cos phi - E_phi sin phi and Ey = E_theta sin phi +
// E_phi cos phi, averaged over the row (the least-squares fit), then E_theta = Ex cos phi +
// Ey sin phi, E_phi = -Ex sin phi + Ey cos phi; at theta = 180 theta-hat is (-cos phi, -sin phi, 0).
// A solver's pole row already is such a vector; a row that is not (a magnitude copied to every
// phi) would otherwise make the field at the pole depend on the way one arrives.
#pragma once

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

struct FieldVector {
  std::complex<double> Theta;
  std::complex<double> Phi;

  double Power() const { return std::norm(Theta) + std::norm(Phi); }
  FieldVector& operator+=(const FieldVector& other) {
    Theta += other.Theta;
    Phi += other.Phi;
    return *this;
  }
};

inline FieldVector operator*(std::complex<double> factor, const FieldVector& e) {
  return {factor * e.Theta, factor * e.Phi};
}
inline FieldVector operator-(const FieldVector& e) { return {-e.Theta, -e.Phi}; }
inline FieldVector operator+(FieldVector a, const FieldVector& b) { return a += b; }
inline FieldVector operator-(const FieldVector& a, const FieldVector& b) { return a + -b; }

// A direction over the whole sphere: theta from the array's normal (0..180), phi from X
// towards Y; any other angles are brought into these ranges.
struct SphereDirection {
  double ThetaDeg = 0.0;
  double PhiDeg = 0.0;
};

// What |E|^2 of a field stands for: a relative level, or (where a file gives it) the
// directivity, gain or realised gain in that direction, linear.
enum class FieldScale { Relative, Directivity, Gain, RealisedGain };

inline constexpr int kFewestThetaRows = 5;
inline constexpr int kFewestPhiColumns = 4;
// Far above any solver's field in any unit; keeps every sum and square of an array's fields
// finite.
inline constexpr double kLargestFieldValue = 1e100;

struct SphereGrid {
  int ThetaRows = 0;           // theta = 0, step, ..., ThetaStopDeg
  int PhiColumns = 0;          // phi = PhiStartDeg + j 360 / PhiColumns, no column repeated
  double ThetaStopDeg = 180.0; // 180 or 90
  double PhiStartDeg = 0.0;

  bool operator==(const SphereGrid&) const = default;
  double ThetaStepDeg() const { return ThetaStopDeg / (ThetaRows - 1); }
  double PhiStepDeg() const { return 360.0 / PhiColumns; }
  double ThetaDeg(int row) const { return row * ThetaStepDeg(); }
  double PhiDeg(int column) const { return PhiStartDeg + column * PhiStepDeg(); }
  bool WholeSphere() const { return ThetaStopDeg == 180.0; }
  size_t Samples() const { return static_cast<size_t>(ThetaRows) * static_cast<size_t>(PhiColumns); }
};

// At least kFewestThetaRows and kFewestPhiColumns, theta up to 90 or 180, a finite start.
bool IsValidSphereGrid(const SphereGrid& grid);

class SphereField {
 public:
  // Samples theta row by row, phi inner: theta[row * PhiColumns + column]. None unless the
  // grid is valid, both vectors have its size, every value is finite and within
  // kLargestFieldValue, and the frequency (0: not known) is finite and not negative.
  static std::optional<SphereField> Make(const SphereGrid& grid,
                                         const std::vector<std::complex<double>>& theta,
                                         const std::vector<std::complex<double>>& phi,
                                         double frequency_hz, FieldScale scale);

  const SphereGrid& Grid() const { return grid_; }
  double FrequencyHz() const { return frequency_hz_; }  // 0: not known
  FieldScale Scale() const { return scale_; }
  // The largest |E| over the grid's samples.
  double PeakMagnitude() const { return peak_; }

  // The sample at a grid node (pole rows as fitted).
  FieldVector Node(int row, int column) const;
  // Rows -1, -2, ... and past the last row of a whole sphere are the rows beyond the pole, as
  // the interpolation reads them (row -r at phi is row r at phi + 180, negated).
  FieldVector NodePastPoles(int row, int column) const;
  // Interpolated in any direction; zero below the plane for an upper-half grid. A direction
  // outside theta 0..180 is read as NormalDirection brings it, in the unit vectors there.
  FieldVector At(double theta_deg, double phi_deg) const;
  FieldVector At(SphereDirection direction) const { return At(direction.ThetaDeg, direction.PhiDeg); }

  // The field along one ring of constant theta, at the grid's own columns: what a sum over
  // many directions of that ring reads from, interpolating along phi alone.
  class Ring {
   public:
    FieldVector At(double phi_deg) const;

   private:
    friend class SphereField;
    std::vector<FieldVector> columns_;
    double phi_start_deg_ = 0.0;
    double phi_step_deg_ = 1.0;
  };
  // The same values as At(), to rounding; where the columns are odd in number a row beyond a
  // pole is read between columns twice, within the interpolation's own error. Theta is held
  // within 0..180.
  Ring RingAt(double theta_deg) const;

  bool operator==(const SphereField&) const = default;

 private:
  SphereField() = default;
  FieldVector Stored(int row, int column) const;
  FieldVector AlongPhi(int row, double phi_deg) const;
  // A row of the grid or one past a pole, at a column of the grid.
  FieldVector RowAtColumn(int row, int column) const;
  FieldVector RowAtPhi(int row, double phi_deg) const;
  void FitPole(int row, double sign);

  SphereGrid grid_;
  // Samples divided by peak_, so that single precision keeps 1e-7 of the peak whatever the
  // file's unit.
  std::vector<std::complex<float>> theta_;
  std::vector<std::complex<float>> phi_;
  double peak_ = 0.0;
  double frequency_hz_ = 0.0;
  FieldScale scale_ = FieldScale::Relative;
};

// The direction brought into theta 0..180 and phi -180..180 (theta past 180 or below 0 goes
// over the pole).
SphereDirection NormalDirection(double theta_deg, double phi_deg);
