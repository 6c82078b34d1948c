/*
 * Reads the program's sweep points, steering and antenna rows through the door into plain values
 * for analysis/. Antennas come from the text of the table's rows, cut at ";", whereas the
 * characteristics are worked out from the array model and the door serves only to tell whether the
 * main plot is stale.
 */
#include "instrument/readings/characteristics_source.h"

#include "analysis/figures/model_characteristics.h"
#include "core/readers.h"
#include "plot/plot_series.h"
#include "scheme/program_door.h"

namespace {

double ValueOf(const TLinkRec& point) {
  TData result;
  PullData(point, result);
  return AsReal(result);
}

// The fields of a row, cut at ";" as the splitters cut them: X, Y, and the rest (the phase).
bool ReadRow(const TString& row, ArrayElement& antenna) {
  // "1.5;0;90" gives X 1.5, Y 0 and phase 90; "1;2" has no second ";", so Y runs to the end and
  // the phase is 0. A row without ";" returns false before `antenna` is touched.
  const size_t first = row.find(';');
  if (first == TString::npos) return false;
  size_t second = row.find(';', first + 1);
  const size_t y_end = second == TString::npos ? row.size() : second;
  antenna.X = TextToReal(row.data(), first);
  antenna.Y = TextToReal(row.data() + first + 1, y_end - first - 1);
  antenna.PhaseDeg =
      second == TString::npos ? 0.0 : TextToReal(row.data() + second + 1, row.size() - second - 1);
  return true;
}

}  // namespace

std::vector<PlanePoint> SweepPointsOf(const ProgramDoor& door) {
  std::vector<PlanePoint> points;
  for (const TPointRec& point : door.PatternPoints())
    points.push_back({point.X, point.Y});
  return points;
}

std::optional<double> SteeringOf(const ProgramDoor& door) {
  return SteeringDirection(ValueOf(door.SteeringCosine()),
                           ValueOf(door.SteeringSine()));
}

TableArray ArrayOf(const ProgramDoor& door) {
  TableArray array;
  TArrayHandleRec* rows =
      ReadArray(door.TableRows());
  if (rows == nullptr) return array;
  // Rows is the full count, while Antennas leaves out rows that give no antenna, so an index into
  // Antennas need not be a table row.
  array.Rows = rows->Count(rows->Object);
  array.Antennas.reserve(array.Rows);
  TData index;
  TData row;
  // Reused from row to row; ReadRow sets X, Y and the phase whenever it succeeds, so no value
  // carries over.
  ArrayElement antenna;
  for (int32_t i = 0; i < array.Rows; ++i) {
    SetInteger(index, i);
    if (rows->Get(rows->Object, index, row) && ReadRow(AsString(row), antenna))
      array.Antennas.push_back(antenna);
  }
  return array;
}

std::vector<PlanePoint> AntennasOf(const ProgramDoor& door) {
  std::vector<PlanePoint> positions;
  for (const ArrayElement& antenna : ArrayOf(door).Antennas)
    positions.push_back({antenna.X, antenna.Y});
  return positions;
}

bool MainPlotStale(const ProgramDoor& door, const ArrayModel& model) {
  const std::vector<PlanePoint> sweep = SweepPointsOf(door);
  // The empty sweep is tested first, so a plot with nothing drawn counts as up to date.
  return !sweep.empty() && !PlotShowsTable(sweep, model);
}

Characteristics ReadCharacteristics(const ProgramDoor& door, const ArrayModel& model) {
  Characteristics characteristics = CharacteriseModel(DriveOf(model), model.Beam().Azimuth());
  characteristics.Stale = MainPlotStale(door, model);
  return characteristics;
}
