/*
 * Checks and stores a sampled far field, then interpolates it in any direction. Make scales the
 * samples to a peak of 1, keeps them in single precision and fits the pole rows; the readers
 * multiply the peak back in. At brings the direction into range, takes four theta rows and
 * interpolates each along phi, with rows beyond a pole mirrored and negated. RingAt does the theta
 * step once for all columns, so that Ring::At has only the phi step left.
 */
#include "analysis/element/sphere_field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The four-point Lagrange weights of nodes 0, 1, 2, 3 (equally spaced) at position s.
std::array<double, 4> CubicWeights(double s) {
  // The weights sum to 1, and at a node that node alone counts: s = 1 gives 0, 1, 0, 0. The
  // callers keep s between 1 and 2 where they can, since the error is smallest in the middle cell.
  return {-(s - 1) * (s - 2) * (s - 3) / 6, s * (s - 2) * (s - 3) / 2,
          -s * (s - 1) * (s - 3) / 2, s * (s - 1) * (s - 2) / 6};
}

struct Stencil {
  int First = 0;  // the first of four nodes
  std::array<double, 4> Weights{};
};

// Along phi: columns First..First+3, taken modulo the count.
Stencil PhiStencil(const SphereGrid& grid, double phi_deg) {
  const int count = grid.PhiColumns;
  // fmod keeps the sign of its argument, so a negative place is moved up by one turn. With 36
  // columns from 0, phi = -15 gives -1.5, then 34.5: column 34, first node 33, position 1.5.
  double place = std::fmod((phi_deg - grid.PhiStartDeg) / grid.PhiStepDeg(), count);
  if (place < 0) place += count;
  int column = static_cast<int>(std::floor(place));
  // A tiny negative place plus the count can round to the count itself, one past the last column.
  column = std::clamp(column, 0, count - 1);
  return {column - 1, CubicWeights(1.0 + (place - column))};
}

// Along theta, for 0 <= theta <= stop: rows First..First+3, which may lie past a pole. At the
// edge of an upper-half grid the four rows are the last four inside it.
Stencil ThetaStencil(const SphereGrid& grid, double theta_deg) {
  const int last = grid.ThetaRows - 1;
  const double place = std::clamp(theta_deg / grid.ThetaStepDeg(), 0.0, static_cast<double>(last));
  // Held to last - 1 so that theta = stop falls at the end of the last cell (into = 1) and not in
  // a cell beyond the grid.
  const int row = std::clamp(static_cast<int>(std::floor(place)), 0, last - 1);
  const double into = place - row;
  // There is no pole at 90 to mirror about, so the stencil moves back by one row. With 91 rows,
  // theta = 89.5 has row 89 and reads rows 87 to 90 at position 2.5.
  if (!grid.WholeSphere() && row + 2 > last) return {row - 2, CubicWeights(2.0 + into)};
  return {row - 1, CubicWeights(1.0 + into)};
}

int Wrapped(int column, int count) { return ((column % count) + count) % count; }

}  // namespace

bool IsValidSphereGrid(const SphereGrid& grid) {
  return grid.ThetaRows >= kFewestThetaRows && grid.PhiColumns >= kFewestPhiColumns &&
         (grid.ThetaStopDeg == 180.0 || grid.ThetaStopDeg == 90.0) &&
         std::isfinite(grid.PhiStartDeg) && std::abs(grid.PhiStartDeg) <= 360.0;
}

SphereDirection NormalDirection(double theta_deg, double phi_deg) {
  double theta = std::fmod(theta_deg, 360.0);
  if (theta < 0) theta += 360.0;
  double phi = phi_deg;
  // Past the far pole the direction comes back down the opposite meridian: (190, 0) becomes (170,
  // 180). The phi range is half open, so -180 becomes 180.
  if (theta > 180.0) {
    theta = 360.0 - theta;
    phi += 180.0;
  }
  phi = std::fmod(phi, 360.0);
  if (phi > 180.0) phi -= 360.0;
  if (phi <= -180.0) phi += 360.0;
  return {theta, phi};
}

std::optional<SphereField> SphereField::Make(const SphereGrid& grid,
                                             const std::vector<std::complex<double>>& theta,
                                             const std::vector<std::complex<double>>& phi,
                                             double frequency_hz, FieldScale scale) {
  // The sizes are checked before any sample is read, since the loops below index both vectors by
  // the same k.
  if (!IsValidSphereGrid(grid) || theta.size() != grid.Samples() || phi.size() != grid.Samples())
    return std::nullopt;
  if (!std::isfinite(frequency_hz) || frequency_hz < 0) return std::nullopt;
  const auto fits = [](std::complex<double> value) {
    return std::isfinite(value.real()) && std::isfinite(value.imag()) &&
           std::abs(value.real()) <= kLargestFieldValue && std::abs(value.imag()) <= kLargestFieldValue;
  };
  double peak = 0.0;
  for (size_t k = 0; k < theta.size(); ++k) {
    if (!fits(theta[k]) || !fits(phi[k])) return std::nullopt;
    peak = std::max(peak, std::hypot(std::abs(theta[k]), std::abs(phi[k])));
  }
  SphereField field;
  field.grid_ = grid;
  field.frequency_hz_ = frequency_hz;
  field.scale_ = scale;
  field.peak_ = peak;
  // An all-zero field has no peak to divide by; it is stored as zeros and reads as zero.
  const double scale_down = peak > 0 ? 1.0 / peak : 0.0;
  field.theta_.resize(theta.size());
  field.phi_.resize(phi.size());
  for (size_t k = 0; k < theta.size(); ++k) {
    field.theta_[k] = std::complex<float>(theta[k] * scale_down);
    field.phi_[k] = std::complex<float>(phi[k] * scale_down);
  }
  // Needs the scaled samples in place, as it overwrites the pole row. The peak was taken from the
  // samples as given, before this fit.
  field.FitPole(0, 1.0);
  if (grid.WholeSphere()) field.FitPole(grid.ThetaRows - 1, -1.0);
  return field;
}

// sign +1 at theta = 0, -1 at theta = 180, where theta-hat = sign (cos phi, sin phi, 0).
void SphereField::FitPole(int row, double sign) {
  const int count = grid_.PhiColumns;
  std::complex<double> ex = 0.0, ey = 0.0;
  for (int column = 0; column < count; ++column) {
    const double c = std::cos(grid_.PhiDeg(column) * kDegree), s = std::sin(grid_.PhiDeg(column) * kDegree);
    const size_t at = static_cast<size_t>(row) * count + column;
    const std::complex<double> t(theta_[at]), p(phi_[at]);
    // Each column's components are turned back into x and y. For a true pole vector every column
    // gives the same pair, so the average changes nothing beyond rounding.
    ex += sign * t * c - p * s;
    ey += sign * t * s + p * c;
  }
  ex /= count;
  ey /= count;
  for (int column = 0; column < count; ++column) {
    const double c = std::cos(grid_.PhiDeg(column) * kDegree), s = std::sin(grid_.PhiDeg(column) * kDegree);
    const size_t at = static_cast<size_t>(row) * count + column;
    theta_[at] = std::complex<float>(sign * (ex * c + ey * s));
    phi_[at] = std::complex<float>(-ex * s + ey * c);
  }
}

FieldVector SphereField::Stored(int row, int column) const {
  const size_t at = static_cast<size_t>(row) * grid_.PhiColumns + column;
  return {std::complex<double>(theta_[at]), std::complex<double>(phi_[at])};
}

FieldVector SphereField::Node(int row, int column) const {
  return std::complex<double>(peak_) * Stored(row, column);
}

FieldVector SphereField::NodePastPoles(int row, int column) const {
  return std::complex<double>(peak_) * RowAtColumn(row, column);
}

FieldVector SphereField::AlongPhi(int row, double phi_deg) const {
  const Stencil stencil = PhiStencil(grid_, phi_deg);
  FieldVector sum{};
  for (int k = 0; k < 4; ++k)
    sum += std::complex<double>(stencil.Weights[k]) * Stored(row, Wrapped(stencil.First + k, grid_.PhiColumns));
  return sum;
}

FieldVector SphereField::RowAtPhi(int row, double phi_deg) const {
  const int last = grid_.ThetaRows - 1;
  // Here row -1 is row 1 seen half a turn away, and past the last row, last + 1 mirrors to last -
  // 1. The minus sign accounts for both unit vectors reversing there.
  if (row < 0) return -AlongPhi(-row, phi_deg + 180.0);
  if (row > last) return -AlongPhi(2 * last - row, phi_deg + 180.0);
  return AlongPhi(row, phi_deg);
}

FieldVector SphereField::RowAtColumn(int row, int column) const {
  const int last = grid_.ThetaRows - 1;
  if (row >= 0 && row <= last) return Stored(row, column);
  const int mirror = row < 0 ? -row : 2 * last - row;
  // With an even count, half a turn lands exactly on a column: of 36, column 30 reads column 12.
  // With an odd count it lands midway between two, so the mirrored row has to be interpolated.
  if (grid_.PhiColumns % 2 == 0) return -Stored(mirror, Wrapped(column + grid_.PhiColumns / 2, grid_.PhiColumns));
  return -AlongPhi(mirror, grid_.PhiDeg(column) + 180.0);
}

FieldVector SphereField::At(double theta_deg, double phi_deg) const {
  const SphereDirection d = NormalDirection(theta_deg, phi_deg);
  if (d.ThetaDeg > grid_.ThetaStopDeg) return {};
  const Stencil stencil = ThetaStencil(grid_, d.ThetaDeg);
  FieldVector sum{};
  for (int k = 0; k < 4; ++k)
    sum += std::complex<double>(stencil.Weights[k]) * RowAtPhi(stencil.First + k, d.PhiDeg);
  // The stored samples are relative to the peak, so it is applied once to the finished sum;
  // Stored, AlongPhi, RowAtPhi and RowAtColumn all work in the scaled values.
  return std::complex<double>(peak_) * sum;
}

SphereField::Ring SphereField::RingAt(double theta_deg) const {
  Ring ring;
  ring.phi_start_deg_ = grid_.PhiStartDeg;
  ring.phi_step_deg_ = grid_.PhiStepDeg();
  ring.columns_.assign(grid_.PhiColumns, FieldVector{});
  const double theta = std::clamp(theta_deg, 0.0, 180.0);
  // Below an upper-half grid the ring keeps its full set of zero columns, so Ring::At still works
  // and returns zero.
  if (theta > grid_.ThetaStopDeg) return ring;
  const Stencil stencil = ThetaStencil(grid_, theta);
  for (int column = 0; column < grid_.PhiColumns; ++column) {
    FieldVector sum{};
    for (int k = 0; k < 4; ++k)
      sum += std::complex<double>(stencil.Weights[k]) * RowAtColumn(stencil.First + k, column);
    ring.columns_[column] = std::complex<double>(peak_) * sum;
  }
  return ring;
}

FieldVector SphereField::Ring::At(double phi_deg) const {
  const int count = static_cast<int>(columns_.size());
  if (count == 0) return {};
  // The same wrapping and clamping as PhiStencil, repeated because a ring holds its own start and
  // step and does not refer to the field it came from.
  double place = std::fmod((phi_deg - phi_start_deg_) / phi_step_deg_, count);
  if (place < 0) place += count;
  const int column = std::clamp(static_cast<int>(std::floor(place)), 0, count - 1);
  const std::array<double, 4> weights = CubicWeights(1.0 + (place - column));
  FieldVector sum{};
  for (int k = 0; k < 4; ++k)
    sum += std::complex<double>(weights[k]) * columns_[Wrapped(column - 1 + k, count)];
  return sum;
}
