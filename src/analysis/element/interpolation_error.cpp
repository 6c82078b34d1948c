#include "analysis/element/interpolation_error.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kErrorPerFourthDifference = 3.0 / 128.0;

double Norm(const FieldVector& e) { return std::sqrt(e.Power()); }

// f(-2) - 4 f(-1) + 6 f(0) - 4 f(1) + f(2) of five neighbours.
FieldVector FourthDifference(const FieldVector (&f)[5]) {
  FieldVector d{};
  const double weights[5] = {1, -4, 6, -4, 1};
  for (int k = 0; k < 5; ++k) d += std::complex<double>(weights[k]) * f[k];
  return d;
}

double AlongTheta(const SphereField& field, int row, int column) {
  const SphereGrid& grid = field.Grid();
  const int last = grid.ThetaRows - 1;
  // At the edge of an upper half the five rows are the last five inside it, and the last
  // cell is read from four rows on one side, w up to 15/16 h^4 there, not 9/16.
  const bool edge = !grid.WholeSphere() && row + 2 > last;
  FieldVector f[5];
  for (int k = 0; k < 5; ++k) f[k] = field.NodePastPoles((edge ? last - 4 : row - 2) + k, column);
  return (edge ? 5.0 / 3.0 : 1.0) * Norm(FourthDifference(f));
}

double AlongPhi(const SphereField& field, int row, int column) {
  const int count = field.Grid().PhiColumns;
  FieldVector f[5];
  for (int k = 0; k < 5; ++k) f[k] = field.Node(row, ((column + k - 2) % count + count) % count);
  return Norm(FourthDifference(f));
}

}  // namespace

InterpolationError EstimateInterpolationError(const SphereField& field) {
  InterpolationError error;
  const SphereGrid& grid = field.Grid();
  const double floor = field.PeakMagnitude() * std::pow(10.0, -kInterpolationErrorRangeDb / 20.0);
  if (field.PeakMagnitude() == 0) return error;
  for (int row = 0; row < grid.ThetaRows; ++row)
    for (int column = 0; column < grid.PhiColumns; ++column) {
      const double level = Norm(field.Node(row, column));
      if (level < floor) continue;
      const double miss =
          kErrorPerFourthDifference * (AlongTheta(field, row, column) + AlongPhi(field, row, column));
      const double db = 20.0 * std::log10(1.0 + miss / level);
      if (db > error.WorstDb) error = {db, {grid.ThetaDeg(row), grid.PhiDeg(column)}};
    }
  return error;
}
