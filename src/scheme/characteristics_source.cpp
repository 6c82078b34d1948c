/*
 * Gathers the inputs of Characterise from the running scheme: sweep points from the pattern line,
 * the steering direction from two arithmetic elements, and antenna positions from the table's
 * rows. Nothing is cached here, so each call reads the scheme as it is at that moment.
 */
#include "scheme/characteristics_source.h"

#include "core/readers.h"
#include "elements/arithmetic.h"
#include "plot/plot_series.h"
#include "scheme/main_scheme.h"

namespace {

// The value is pulled through a temporary link to the element's LastResult point, the same way a
// linked element would read it.
double LastResultOf(THIMath& element) {
  TData result;
  PullData(MakeLink<&THIMath::LastResult>(0, &element), result);
  return AsReal(result);
}

// The first two fields of a row, cut at ";" as the splitters cut them.
bool ReadPosition(const TString& row, PlanePoint& position) {
  const size_t first = row.find(';');
  if (first == TString::npos) return false;
  // A third field is optional and ignored: "0.5;1;90" and "0.5;1" both give X 0.5 and Y 1. Without
  // a second ";" the Y field runs to the end of the row.
  size_t second = row.find(';', first + 1);
  if (second == TString::npos) second = row.size();
  position.X = TextToReal(row.data(), first);
  position.Y = TextToReal(row.data() + first + 1, second - first - 1);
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

std::vector<PlanePoint> AntennasOf(const TClassMainForm_3DC1500& scheme) {
  std::vector<PlanePoint> antennas;
  TArrayHandleRec* rows =
      ReadArray(MakeLink<&THIMultiElement::DataOut>(1, &scheme.AntennaTablePanel()));
  if (rows == nullptr) return antennas;
  const int32_t count = rows->Count(rows->Object);
  antennas.reserve(count);
  TData index;
  TData row;
  PlanePoint position;
  for (int32_t i = 0; i < count; ++i) {
    SetInteger(index, i);
    // A row that cannot be fetched or has no ";" is left out, so the result may be shorter than
    // the table and its indices need not match row numbers.
    if (rows->Get(rows->Object, index, row) && ReadPosition(AsString(row), position))
      antennas.push_back(position);
  }
  return antennas;
}

Characteristics ReadCharacteristics(const TClassMainForm_3DC1500& scheme) {
  return Characterise(SweepPointsOf(scheme), SteeringOf(scheme), AntennasOf(scheme));
}
