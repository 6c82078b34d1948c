// The control panel above the antenna table: entry fields, the ring switch, the count label
// and the four command buttons, with the networks behind them.
//
// Points of the container: CallIn 0 fills the table with the default antennas (at start);
// CallIn 1 is "Clear", whatever value it comes with, exactly as the button does it; CallIn 2
// brings the count label up to date after rows were added or removed from outside; CallIn 3
// takes a generated row for the table, which leaves as a typed row does.
// CallOut 0..4 and DataIn 0..1 as the network below links them.
#pragma once

#include <memory>

#include "core/containers.h"

class THIPanel;
class THILabel;
class THIImage;
class THICheckBox;
class THIEdit;
class THIButton;
class THIHub;
class ThiInlineCode_3E51BB0;
class ThiInlineCode_3E51C80;
class THIFormatStr;
class THIStrList;
class THIArrayEnum;
class THIConvertor;
class THIPlotPoints;
class THIMultiStrPart;
class THIPlotAxis;
class THIIndexToChanel;
class THIMemory;
class THIIf_else;
class THIMathParse;
class THIFor;
class TClassChildPanel_251C200;

class TClassChildPanel_251C2B0 : public TClassMultiBase {
 public:
  TClassChildPanel_251C2B0(THIMultiElement* outer, void* parent_scheme, void* parent_control);
  ~TClassChildPanel_251C2B0() override;

 private:
  void CreateControls(THIWin* parent_control);
  void CreateElements();
  void MakeLinks();
  void AttachPlotSeries();

  TClassChildPanel_251C200* parent_scheme_;
  // Creation order; freed in reverse, the panel last.
  std::unique_ptr<THIPanel> panel_;
  std::unique_ptr<THIEditMulti> inner_side_;
  std::unique_ptr<THILabel> left_caption_;
  std::unique_ptr<THILabel> right_caption_;
  std::unique_ptr<THIImage> unit_picture_;
  std::unique_ptr<THICheckBox> ring_check_box_;
  std::unique_ptr<THIEdit> left_field_;
  std::unique_ptr<THIEdit> right_field_;
  std::unique_ptr<THILabel> count_label_;
  std::unique_ptr<THIButton> rotate_button_;
  std::unique_ptr<THIButton> save_button_;
  std::unique_ptr<THIButton> clear_button_;
  std::unique_ptr<THIButton> plot_button_;
  std::unique_ptr<THIHub> left_enter_hub_;
  std::unique_ptr<THIHub> back_to_left_hub_;
  std::unique_ptr<THIHub> right_enter_hub_;
  std::unique_ptr<ThiInlineCode_3E51BB0> left_filter_;
  std::unique_ptr<ThiInlineCode_3E51C80> right_filter_;
  std::unique_ptr<THIFormatStr> single_row_formatter_;
  std::unique_ptr<THIHub> clear_hub_;
  std::unique_ptr<THIStrList> default_list_;
  std::unique_ptr<THIArrayEnum> default_walker_;
  std::unique_ptr<THIHub> start_hub_;
  std::unique_ptr<THIConvertor> count_converter_;
  std::unique_ptr<THIHub> added_hub_;
  std::unique_ptr<THIPlotPoints> range_points_;
  std::unique_ptr<THIMultiStrPart> range_splitter_;
  std::unique_ptr<THIStrList> range_list_;
  std::unique_ptr<THIArrayEnum> range_walker_;
  std::unique_ptr<THIPlotAxis> horizontal_axis_;
  std::unique_ptr<THIPlotAxis> vertical_axis_;
  std::unique_ptr<THIIndexToChanel> mode_router_;
  std::unique_ptr<THIMemory> x_caption_memory_;
  std::unique_ptr<THIMemory> count_caption_memory_;
  std::unique_ptr<THIHub> xy_mode_hub_;
  std::unique_ptr<THIHub> ring_mode_hub_;
  std::unique_ptr<THIMemory> y_caption_memory_;
  std::unique_ptr<THIMemory> spacing_caption_memory_;
  std::unique_ptr<THIIf_else> mode_test_;
  std::unique_ptr<THIMathParse> step_formula_;
  std::unique_ptr<THIMathParse> radius_formula_;
  std::unique_ptr<THIFor> ring_loop_;
  std::unique_ptr<THIMathParse> ring_x_formula_;
  std::unique_ptr<THIMathParse> ring_y_formula_;
  std::unique_ptr<THIFormatStr> ring_row_formatter_;
  std::unique_ptr<THIArrayEnum> plot_walker_;
  std::unique_ptr<THIPlotPoints> antenna_points_;
  std::unique_ptr<THIMultiStrPart> antenna_splitter_;
  // Beyond the panel's own network: "Clear" asked for from outside, as by the button.
  std::unique_ptr<THIMemory> clear_command_;
};
