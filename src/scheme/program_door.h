// The one door of the running program for everything beyond it (the instrument and the script
// driver): its two windows, its antenna table, the pattern it drew last, and the points where a
// person acts on it. Beyond the door nothing names the scheme's own classes; the door only
// hands out what a person could see or touch, never an element's state to write.
#pragma once

#include <vector>

#include "core/links.h"

class TClassMainForm_3DC1500;
class THIMainForm;
class THIPlotter;
class THIStringTable;
class THITimer;
struct TPointRec;

class ProgramDoor {
 public:
  explicit ProgramDoor(const TClassMainForm_3DC1500& scheme) : scheme_(scheme) {}

  THIMainForm& MainWindow() const;
  THIPlotter& PlotWindow() const;
  THIStringTable& AntennaTable() const;
  THITimer& RotationTimer() const;

  // The table's rows as the networks read them: an array handle of antenna rows.
  TLinkRec TableRows() const;
  // The table's cells as the networks write them: a matrix handle (columns X, Y, phase).
  TLinkRec TableCells() const;
  // The pattern line's points as the last sweep drew them.
  const std::vector<TPointRec>& PatternPoints() const;
  // The last steering's cosine and sine, as the steering network computed them.
  TLinkRec SteeringCosine() const;
  TLinkRec SteeringSine() const;

  // The control panel's "Clear", whatever value comes with it, as the button does it.
  TLinkRec ClearTable() const;
  // Brings the count label up to date after rows were added or removed from outside.
  TLinkRec RecountRows() const;
  // A row text for the table, which joins it as a typed row does; then the end of such rows.
  TLinkRec TypedRow() const;
  TLinkRec TypedRowsEnd() const;
  // Where the plot cursor's angle (degrees, atan2's range) enters the steering.
  TLinkRec CursorAngle() const;
  // The rotation's stop.
  TLinkRec StopRotation() const;
  // A direction in whole degrees entered where the rotation's counter enters it.
  TLinkRec SteeringDirection() const;

  // The scheme that containers placed beside the program's own belong to.
  void* Scheme() const;

 private:
  const TClassMainForm_3DC1500& scheme_;
};
