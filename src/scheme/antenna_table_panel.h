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

class TClassChildPanel_251C200 : public TClassMultiBase {
 public:
  TClassChildPanel_251C200(THIMultiElement* outer, void* parent_scheme, void* parent_control);
  ~TClassChildPanel_251C200() override;

  TClassMainForm_3DC1500* MainScheme() const { return parent_scheme_; }
  THIStringTable& Table() const { return *table_; }
  // The control panel, whose "Clear" (CallIn 1) and count (CallIn 2) layout files reach.
  THIMultiElement& ControlPanel() const { return *control_panel_; }

 private:
  TClassMainForm_3DC1500* parent_scheme_;
  // Creation order; freed in reverse, the panel last.
  std::unique_ptr<THIPanel> panel_;
  std::unique_ptr<THIEditMulti> inner_side_;
  std::unique_ptr<THIStringTable> table_;
  std::unique_ptr<THIMultiElement> control_panel_;
  std::unique_ptr<THIHub> command_hub_;
};
