/*
 * Points the beam at a direction above the plane by computing each row's phase from its X and Y
 * and writing it into the table, then giving the model the new beam. The direction and the table
 * handle are checked first, so a refusal leaves both untouched.
 */
#include "instrument/table/space_steering.h"

#include <cmath>

#include "analysis/array/array_model.h"
#include "analysis/excitation/steering.h"
#include "core/readers.h"
#include "instrument/readings/array_model_feed.h"
#include "scheme/program_door.h"

namespace {

constexpr int kPhaseColumn = 2;

// A cell as the steering network reads it.
double NetworkReading(TMatrixHandleRec& cells, int32_t column, int32_t row) {
  TData cell;
  cells.Get(cells.Object, column, row, cell);
  return AsReal(cell);
}

}  // namespace

bool SteerAbovePlane(ArrayModel& model, ArrayModelFeed& feed, const ProgramDoor& door,
                     SpaceDirection beam) {
  // Written as a negated range so that a NaN theta, which fails every comparison, is refused too.
  if (!(beam.ThetaDeg >= 0 && beam.ThetaDeg <= 90) || !std::isfinite(beam.PhiDeg)) return false;
  TMatrixHandleRec* cells = ReadMatrix(door.TableCells());
  if (cells == nullptr) return false;
  const SinePoint cosines = SteeringCosines(beam);
  const int32_t rows = cells->Rows(cells->Object);
  // Lives until the function returns, so it spans both the cell writes and SetBeam.
  ArrayModel::Batch batch(model);
  feed.WritingSpaceBeam([&] {
    // The write brackets are optional in the handle, hence the null tests.
    if (cells->BeginWrites != nullptr) cells->BeginWrites(cells->Object);
    for (int32_t row = 0; row < rows; ++row) {
      TData phase = MakeReal(SteeringPhase({NetworkReading(*cells, 0, row), NetworkReading(*cells, 1, row)}, cosines));
      cells->Set(cells->Object, kPhaseColumn, row, phase);
    }
    if (cells->EndWrites != nullptr) cells->EndWrites(cells->Object);
  });
  model.SetBeam(ArrayBeam::Above(beam.ThetaDeg, beam.PhiDeg));
  return true;
}
