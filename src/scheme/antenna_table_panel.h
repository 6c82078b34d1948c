// The antenna table panel: the table of antennas with the control panel above it.
// Beyond the default start (CallIn 0) it passes generated rows to the control panel: CallIn 1
// a row text, CallIn 2 the end of the rows.
#pragma once

#include <memory>

#include "core/containers.h"

class THIPanel;
class THIStringTable;
class THIHub;
class TClassMainForm_3DC1500;
class LayoutActions;
class AntennaTableMenu;
class TableHistory;

class TClassChildPanel_251C200 : public TClassMultiBase {
 public:
  TClassChildPanel_251C200(THIMultiElement* outer, void* parent_scheme, void* parent_control);
  ~TClassChildPanel_251C200() override;

  TClassMainForm_3DC1500* MainScheme() const { return parent_scheme_; }
  THIStringTable& Table() const { return *table_; }
  LayoutActions& Layout() const { return *layout_actions_; }
  AntennaTableMenu& Menu() const { return *table_menu_; }
  TableHistory& History() const { return *history_; }

 private:
  TClassMainForm_3DC1500* parent_scheme_;
  // Creation order; freed in reverse, the panel last.
  std::unique_ptr<THIPanel> panel_;
  std::unique_ptr<THIEditMulti> inner_side_;
  std::unique_ptr<THIStringTable> table_;
  std::unique_ptr<THIMultiElement> control_panel_;
  std::unique_ptr<THIHub> command_hub_;
  // Beyond the table's own network: layout files, the clipboard and deleting rows.
  std::unique_ptr<LayoutActions> layout_actions_;
  std::unique_ptr<TableHistory> history_;
  std::unique_ptr<AntennaTableMenu> table_menu_;
};
