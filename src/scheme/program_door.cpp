/*
 * Reaches into the running scheme and hands back references to its windows and elements, or links
 * that bind one entry point of an element by method and index. The door stores only a reference to
 * the scheme, so the scheme must outlive both the door and whatever it handed out.
 */
#include "scheme/program_door.h"

#include "elements/arithmetic.h"
#include "elements/flow.h"
#include "plot/plot_series.h"
#include "scheme/antenna_table_panel.h"
#include "scheme/main_scheme.h"
#include "ui/thistringtable.h"

namespace {

// The panel object is found as the owner of its container's inner side. The cast is unchecked, so
// it holds only while that owner really is this panel class.
const TClassChildPanel_251C200& TablePanel(const TClassMainForm_3DC1500& scheme) {
  return *static_cast<const TClassChildPanel_251C200*>(scheme.AntennaTablePanel().InnerSide->Owner);
}

}  // namespace

THIMainForm& ProgramDoor::MainWindow() const { return scheme_.MainWindow(); }
THIPlotter& ProgramDoor::PlotWindow() const { return scheme_.PlotWindow(); }
THIStringTable& ProgramDoor::AntennaTable() const { return TablePanel(scheme_).Table(); }
THITimer& ProgramDoor::RotationTimer() const { return scheme_.RotationTimer(); }

TLinkRec ProgramDoor::TableRows() const {
  return MakeLink<&THIMultiElement::DataOut>(1, &scheme_.AntennaTablePanel());
}

TLinkRec ProgramDoor::TableCells() const {
  return MakeLink<&THIStringTable::Matrix>(0, &AntennaTable());
}

// Refers to the live series, not a copy; a caller comparing two sweeps has to copy the first.
const std::vector<TPointRec>& ProgramDoor::PatternPoints() const {
  return scheme_.PatternLine().Series().Points;
}

TLinkRec ProgramDoor::SteeringCosine() const {
  return MakeLink<&THIMath::LastResult>(0, &scheme_.SteeringCosine());
}
TLinkRec ProgramDoor::SteeringSine() const {
  return MakeLink<&THIMath::LastResult>(0, &scheme_.SteeringSine());
}

// Points 1 and 2 here belong to the control panel inside the table panel; TypedRow and
// TypedRowsEnd use the same numbers on the outer container.
TLinkRec ProgramDoor::ClearTable() const {
  return MakeLink<&THIMultiElement::CallIn>(1, &TablePanel(scheme_).ControlPanel());
}
TLinkRec ProgramDoor::RecountRows() const {
  return MakeLink<&THIMultiElement::CallIn>(2, &TablePanel(scheme_).ControlPanel());
}
TLinkRec ProgramDoor::TypedRow() const {
  return MakeLink<&THIMultiElement::CallIn>(1, &scheme_.AntennaTablePanel());
}
TLinkRec ProgramDoor::TypedRowsEnd() const {
  return MakeLink<&THIMultiElement::CallIn>(2, &scheme_.AntennaTablePanel());
}
TLinkRec ProgramDoor::CursorAngle() const {
  return MakeLink<&THIIf_else::Test>(0, &scheme_.CursorAngleTest());
}
TLinkRec ProgramDoor::StopRotation() const { return MakeLink<&THIHub::Input>(0, &scheme_.StopHub()); }
TLinkRec ProgramDoor::SteeringDirection() const {
  return MakeLink<&THIHub::Input>(0, &scheme_.SteeringHub());
}

void* ProgramDoor::Scheme() const { return const_cast<TClassMainForm_3DC1500*>(&scheme_); }
