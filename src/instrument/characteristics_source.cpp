/*
 * Reads the sweep, the steering and the antenna table out of the running scheme and hands them to
 * Characterise. Values are pulled through links made for the single call, so nothing is wired into
 * the scheme. ReadCharacteristics gathers all three; the other functions give one part each. The
 * table arrives as text rows, which ReadRow parses.
 */
#include "instrument/characteristics_source.h"

#include "core/readers.h"
#include "elements/arithmetic.h"
#include "plot/plot_series.h"
#include "scheme/main_scheme.h"

namespace {

double LastResultOf(THIMath& element) {
  TData result;
  PullData(MakeLink<&THIMath::LastResult>(0, &element), result);
  return AsReal(result);
}

// The fields of a row, cut at ";" as the splitters cut them: X, Y, and the rest (the phase).
bool ReadRow(const TString& row, ArrayElement& antenna) {
  // For "3;4;90" the separators are at 1 and 3, so X is "3", Y is "4" and the phase is "90". For
  // "3;4" there is no second separator: Y runs to the end of the row and the phase is 0. A row
  // without any ";" is refused before the antenna is touched.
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

std::vector<PlanePoint> SweepPointsOf(const TClassMainForm_3DC1500& scheme) {
  std::vector<PlanePoint> points;
  for (const TPointRec& point : scheme.PatternLine().Series().Points)
    points.push_back({point.X, point.Y});
  return points;
}

std::optional<double> SteeringOf(const TClassMainForm_3DC1500& scheme) {
  return SteeringDirection(LastResultOf(scheme.SteeringCosine()),
                           LastResultOf(scheme.SteeringSine()));
}

TableArray ArrayOf(const TClassMainForm_3DC1500& scheme) {
  TableArray array;
  TArrayHandleRec* rows =
      ReadArray(MakeLink<&THIMultiElement::DataOut>(1, &scheme.AntennaTablePanel()));
  if (rows == nullptr) return array;
  // Rows keeps the table's full count, while Antennas receives only the rows that could be read,
  // so the two can differ; Characterise is given both.
  array.Rows = rows->Count(rows->Object);
  array.Antennas.reserve(array.Rows);
  TData index;
  TData row;
  ArrayElement antenna;
  for (int32_t i = 0; i < array.Rows; ++i) {
    SetInteger(index, i);
    // One antenna object serves all rows: ReadRow either sets all three fields or returns false,
    // so no value from an earlier row is carried into the list.
    if (rows->Get(rows->Object, index, row) && ReadRow(AsString(row), antenna))
      array.Antennas.push_back(antenna);
  }
  return array;
}

std::vector<PlanePoint> AntennasOf(const TClassMainForm_3DC1500& scheme) {
  std::vector<PlanePoint> positions;
  for (const ArrayElement& antenna : ArrayOf(scheme).Antennas)
    positions.push_back({antenna.X, antenna.Y});
  return positions;
}

Characteristics ReadCharacteristics(const TClassMainForm_3DC1500& scheme) {
  // The table is read once, so the antennas and the row count passed on come from the same
  // reading.
  const TableArray array = ArrayOf(scheme);
  return Characterise(SweepPointsOf(scheme), SteeringOf(scheme), array.Antennas, array.Rows);
}
