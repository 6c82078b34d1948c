/*
 * Works out the regular theta and phi grid behind a list of samples and copies each sample to its
 * node. The distinct angles of each axis are sorted and checked first, which gives the row and
 * column counts; only then can an angle be rounded to an index. A map of filled nodes catches
 * duplicates while samples are placed and holes afterwards. A refusal at any stage comes back as a
 * GridPlacement with its Problem set, so callers must test Ok before using the arrays.
 */
#include "analysis/layout_files/field_grid_placement.h"

#include <algorithm>
#include <cmath>

namespace {

// On a 5 degree step this lets an angle stand 0.05 degrees off its node.
constexpr double kStepTolerance = 0.01;  // of a step
constexpr double kEndTolerance = 1e-3;   // degrees

// Equality is exact, so 10 and 10.001 stay two values; the extra one then upsets the count from
// which the axis check derives its step.
std::vector<double> DistinctSorted(const std::vector<PlacedSample>& samples, double PlacedSample::*angle) {
  std::vector<double> values;
  values.reserve(samples.size());
  for (const PlacedSample& s : samples) values.push_back(s.*angle);
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

GridPlacement Refused(FieldFileFault fault, const char* detail = "", double theta = 0, double phi = 0,
                      size_t found = 0, int line = 0) {
  GridPlacement placement;
  placement.Problem.Fault = fault;
  placement.Problem.Detail = detail;
  placement.Problem.ThetaDeg = theta;
  placement.Problem.PhiDeg = phi;
  placement.Problem.Found = found;
  placement.Problem.Line = line;
  return placement;
}

// Theta's rows: from 0 to 90 or 180 evenly. On success rows and stop are set.
GridPlacement ThetaAxis(const std::vector<double>& values, int& rows, double& stop) {
  if (std::abs(values.front()) > kEndTolerance)
    return Refused(FieldFileFault::ThetaRange, "", values.front());
  const double last = values.back();
  if (std::abs(last - 180.0) <= kEndTolerance) stop = 180.0;
  else if (std::abs(last - 90.0) <= kEndTolerance) stop = 90.0;
  else return Refused(FieldFileFault::ThetaRange, "", last);
  rows = static_cast<int>(values.size());
  if (rows < kFewestThetaRows) return Refused(FieldFileFault::TooFewSamples, "theta", 0, 0, values.size());
  // 37 values ending at 180 give a step of 180 / 36 = 5. If the row at 10 is missing, 36 values
  // give 5.14, and the value 5 is already 0.14 off its place where 0.05 is allowed, so a missing
  // row shows up as an uneven grid.
  const double step = stop / (rows - 1);
  for (int i = 0; i < rows; ++i)
    if (std::abs(values[i] - i * step) > kStepTolerance * step)
      return Refused(FieldFileFault::UnevenGrid, "theta", values[i]);
  return {};
}

// Phi's columns: round one turn from the smallest, evenly, a repeat at start + 360 aside.
GridPlacement PhiAxis(std::vector<double> values, int& columns, bool& repeated) {
  const double start = values.front();
  if (std::abs(start) > 360.0) return Refused(FieldFileFault::PhiRange, "", 0, start);
  repeated = false;
  // For 0, 30, ... 360 the value 360 is removed and 12 columns remain. It is a loop because
  // several distinct values, such as 359.9995 and 360, can lie within the tolerance of the turn's
  // end.
  while (values.size() > 1 && values.back() >= start + 360.0 - kEndTolerance) {
    if (values.back() > start + 360.0 + kEndTolerance) return Refused(FieldFileFault::PhiRange, "", 0, values.back());
    repeated = true;
    values.pop_back();
  }
  columns = static_cast<int>(values.size());
  if (columns < kFewestPhiColumns) return Refused(FieldFileFault::TooFewSamples, "phi", 0, 0, values.size());
  const double step = 360.0 / columns;
  // Twelve columns from 0 must end at 330. The columns 0, 30, 60 and 90 count four, so the step is
  // 90 and the last is expected at 270: a partial turn is reported as a range fault before the
  // loop below can call it uneven.
  if (std::abs(values.back() - (start + 360.0 - step)) > kStepTolerance * step)
    return Refused(FieldFileFault::PhiRange, "", 0, values.back());
  for (int j = 0; j < columns; ++j)
    if (std::abs(values[j] - (start + j * step)) > kStepTolerance * step)
      return Refused(FieldFileFault::UnevenGrid, "phi", 0, values[j]);
  return {};
}

}  // namespace

GridPlacement PlaceOnGrid(const std::vector<PlacedSample>& samples) {
  if (samples.empty()) return Refused(FieldFileFault::TooFewSamples, "theta");
  int rows = 0, columns = 0;
  double stop = 180.0;
  bool repeated = false;
  if (GridPlacement theta = ThetaAxis(DistinctSorted(samples, &PlacedSample::ThetaDeg), rows, stop); !theta.Ok())
    return theta;
  const std::vector<double> phis = DistinctSorted(samples, &PlacedSample::PhiDeg);
  if (GridPlacement phi = PhiAxis(phis, columns, repeated); !phi.Ok()) return phi;
  GridPlacement placement;
  placement.Grid = {rows, columns, stop, phis.front()};
  placement.RepeatedTurn = repeated;
  placement.Theta.assign(placement.Grid.Samples(), 0.0);
  placement.Phi.assign(placement.Grid.Samples(), 0.0);
  std::vector<bool> given(placement.Grid.Samples(), false);
  const double theta_step = placement.Grid.ThetaStepDeg(), phi_step = placement.Grid.PhiStepDeg();
  const double turn_end = phis.front() + 360.0 - kEndTolerance;
  // The repeated column only fills what the start column left open, whichever came first.
  for (const bool repeats : {false, true})
    for (const PlacedSample& s : samples) {
      if ((s.PhiDeg >= turn_end) != repeats) continue;
      // Every angle lies within a hundredth of a step of its node (the axes were checked).
      const int row = std::clamp(static_cast<int>(std::lround(s.ThetaDeg / theta_step)), 0, rows - 1);
      const int column =
          repeats ? 0 : std::clamp(static_cast<int>(std::lround((s.PhiDeg - phis.front()) / phi_step)), 0, columns - 1);
      // With 12 columns, row 2 and column 3 give 2 x 12 + 3 = 27.
      const size_t at = static_cast<size_t>(row) * columns + column;
      if (given[at]) {
        // The start column's sample stands, and the repeat is dropped without comparing their
        // values.
        if (repeats) continue;
        return Refused(FieldFileFault::Repeated, "", s.ThetaDeg, s.PhiDeg, 0, s.Line);
      }
      given[at] = true;
      placement.Theta[at] = s.Theta;
      placement.Phi[at] = s.Phi;
    }
  const auto hole = std::find(given.begin(), given.end(), false);
  if (hole != given.end()) {
    // The index is taken apart again to name the direction: with 12 columns, 27 is row 2, column
    // 3. Only the first hole is reported.
    const size_t at = static_cast<size_t>(hole - given.begin());
    return Refused(FieldFileFault::GridHole, "", placement.Grid.ThetaDeg(static_cast<int>(at / columns)),
                   placement.Grid.PhiDeg(static_cast<int>(at % columns)));
  }
  return placement;
}
