/*
 * Builds the panel's controls and computation elements and joins them into a network where events
 * push work along and data links are read when a value is needed. A typed pair of numbers becomes
 * one "x;y;0" row, or in ring mode a whole circle of rows, and the rows leave through CallOut 1.
 * The panel keeps no table itself: it reads the count and the rows back through DataIn 0 and 1.
 * Controls and elements must exist before they are linked or attached to the plot, which fixes the
 * order of the constructor's steps.
 */
#include "scheme/control_panel.h"

#include <QWidget>

#include "core/cp1251.h"
#include "plot/plot_series.h"
#include "scheme/antenna_table_panel.h"
#include "scheme/element_settings.h"
#include "scheme/main_scheme.h"
#include "scheme/number_filters.h"
#include "scheme/wiring.h"
#include "ui/thibutton.h"
#include "ui/thicheckbox.h"
#include "ui/thiedit.h"
#include "ui/thiimage.h"
#include "ui/thilabel.h"
#include "ui/thipanel.h"

namespace {

constexpr uint8_t kBold = 1;
// The label starts at x = 110, so it ends at 175, where the check box (125 + 50) also ends.
constexpr int kCountLabelWidth = 65;

// Gives a control what all of them share: parent, place, program font and object name. A caller
// that wants another font, as the two captions do, sets it afterwards.
template <class TControl>
std::unique_ptr<TControl> NewControl(THIWin* parent, const char* name, int left, int top,
                                     int width, int height) {
  auto control = std::make_unique<TControl>(parent);
  control->SetBounds(left, top, width, height);
  control->SetFont(ProgramFont());
  control->Widget()->setObjectName(name);
  return control;
}

// An axis is a line through the origin, turned by an angle in degrees: 0 gives the horizontal one
// and 90 the vertical one.
std::unique_ptr<THIPlotAxis> NewAxis(double angle) {
  auto axis = std::make_unique<THIPlotAxis>();
  axis->SeriesColor = kAxisGreen;
  axis->SeriesSize = 1;
  axis->PenStyle = 0;
  axis->OriginX = 0.0;
  axis->OriginY = 0.0;
  axis->Angle = angle;
  return axis;
}

std::unique_ptr<THIPlotPoints> NewPoints(uint32_t color, int32_t size, uint8_t shape) {
  auto points = std::make_unique<THIPlotPoints>();
  points->SeriesColor = color;
  points->SeriesSize = size;
  points->Shape = shape;
  points->MaxCount = 0;
  points->StepX = 0;
  return points;
}

}  // namespace

// Both void pointers are cast without a check, so the caller must pass a TClassChildPanel_251C200
// as the scheme and a THIWin as the control.
TClassChildPanel_251C2B0::TClassChildPanel_251C2B0(THIMultiElement* outer, void* parent_scheme,
                                                   void* parent_control)
    : parent_scheme_(static_cast<TClassChildPanel_251C200*>(parent_scheme)) {
  panel_ = std::make_unique<THIPanel>(static_cast<THIWin*>(parent_control));
  panel_->SetBounds(0, -5, 180, 95);
  panel_->SetAlign(TAlign::Top);
  panel_->SetColor(clBtnFace);
  panel_->SetFont(ProgramFont());
  inner_side_ = std::make_unique<THIEditMulti>(4, 0);
  CreateControls(panel_.get());
  CreateElements();
  JoinSides(*inner_side_, outer);
  // The links take the raw pointers of controls and elements, so this has to follow both Create
  // calls; a member still null here would be linked as null.
  MakeLinks();
  AttachPlotSeries();
  // Panel only points at the control for outside use; panel_ remains the owner.
  Panel = panel_.get();
}

// Defined here because the header only forward-declares the element types, and unique_ptr needs
// the complete types to delete them.
TClassChildPanel_251C2B0::~TClassChildPanel_251C2B0() = default;

void TClassChildPanel_251C2B0::CreateControls(THIWin* parent) {
  TFontRec caption_font = ProgramFont();
  caption_font.Size = 10;
  caption_font.Style = kBold;

  left_caption_ = NewControl<THILabel>(parent, "leftCaption", 5, 5, 43, 20);
  left_caption_->SetFont(caption_font);
  left_caption_->SetColor(clBtnFace);
  left_caption_->SetInitialCaption("X");
  right_caption_ = NewControl<THILabel>(parent, "rightCaption", 75, 5, 44, 20);
  right_caption_->SetFont(caption_font);
  right_caption_->SetColor(clBtnFace);
  right_caption_->SetInitialCaption("Y");
  unit_picture_ = NewControl<THIImage>(parent, "unitPicture", 50, 5, 23, 15);
  unit_picture_->SetBitmap("BITMAP0");
  ring_check_box_ = NewControl<THICheckBox>(parent, "ringCheckBox", 125, 5, 50, 20);
  ring_check_box_->SetCaption(Cp1251FromUtf8("Круг"));
  // Unchecked agrees with the initial captions "X" and "Y". The ring captions come only through
  // the Toggled event, so starting checked would need other captions as well.
  ring_check_box_->SetInitialChecked(false);
  ring_check_box_->SetColor(clBtnFace);
  left_field_ = NewControl<THIEdit>(parent, "leftField", 5, 25, 50, 20);
  left_field_->SetColor(clWindow);
  left_field_->SetInitialText("0");
  right_field_ = NewControl<THIEdit>(parent, "rightField", 60, 25, 50, 20);
  right_field_->SetColor(clWindow);
  right_field_->SetInitialText("0");
  // 65 wide, not 50: the label takes the free width up to the check box's right edge, so that
  // a four-digit count with its word is read whole.
  count_label_ = NewControl<THILabel>(parent, "countLabel", 110, 30, kCountLabelWidth, 15);
  count_label_->SetColor(clBtnFace);
  count_label_->SetInitialCaption("0");
  rotate_button_ = NewControl<THIButton>(parent, "rotateButton", 35, 47, 105, 20);
  rotate_button_->SetCaption("<-------->");
  save_button_ = NewControl<THIButton>(parent, "saveButton", 10, 70, 50, 20);
  save_button_->SetCaption("Save");
  clear_button_ = NewControl<THIButton>(parent, "clearButton", 65, 70, 50, 20);
  clear_button_->SetCaption("Clear");
  // The click carries this 0 to clear_hub_, whose first two outputs set the text of the entry
  // fields, so both go back to "0".
  clear_button_->Data = MakeInteger(0);
  plot_button_ = NewControl<THIButton>(parent, "plotButton", 120, 70, 50, 20);
  plot_button_->SetCaption(">>");
}

// The counts given here must cover the indices MakeLinks uses: clear_hub_ has 6 outputs because
// Output[0] to Output[5] are linked, and ring_x_formula_ has 3 arguments because its formula goes
// up to %3.
void TClassChildPanel_251C2B0::CreateElements() {
  left_enter_hub_ = NewHub(2);
  back_to_left_hub_ = NewHub(2);
  right_enter_hub_ = NewHub(2);
  left_filter_ = std::make_unique<ThiInlineCode_3E51BB0>();
  right_filter_ = std::make_unique<ThiInlineCode_3E51C80>();
  // A typed antenna gets phase 0 as its third field: fields "0.5" and "1" give the row "0.5;1;0".
  single_row_formatter_ = NewFormatter(2, "%1;%2;0");
  clear_hub_ = NewHub(6);
  // Three antennas on the X axis, 0.6666 apart and centred on 0, each with phase 0.
  default_list_ = NewStrList("", "-0.6666;0;0\r\n0;0;0\r\n0.6666;0;0");
  default_walker_ = NewWalker();
  start_hub_ = NewHub(4);
  count_converter_ = std::make_unique<THIConvertor>();
  // Russian needs three word forms: 1 антенна, 3 антенны, 5 антенн. Each form begins with a space
  // to keep the word apart from the number.
  count_converter_->Mode = THIConvertor::mode_plural;
  count_converter_->FormOne = Cp1251FromUtf8(" антенна");
  count_converter_->FormFew = Cp1251FromUtf8(" антенны");
  count_converter_->FormMany = Cp1251FromUtf8(" антенн");
  added_hub_ = NewHub(2);
  range_points_ = NewPoints(kPlotBackground, 1, shape_cross);
  range_splitter_ = NewPartSplitter(1);
  // The corners of a square from -10 to 10 in both directions, one "x;y" pair per line.
  range_list_ = NewStrList("", "-10;-10\r\n-10;10\r\n10;-10\r\n10;10");
  range_walker_ = NewWalker();
  horizontal_axis_ = NewAxis(0);
  vertical_axis_ = NewAxis(90);
  mode_router_ = std::make_unique<THIIndexToChanel>();
  mode_router_->SetCount(2);
  // The four caption memories hold fixed texts. A toggle event carries the check box state, so a
  // memory is put in between to send the caption instead.
  x_caption_memory_ = NewMemory(MakeString("X"));
  count_caption_memory_ = NewMemory(MakeString(Cp1251FromUtf8("Кол.")));
  xy_mode_hub_ = NewHub(2);
  ring_mode_hub_ = NewHub(2);
  y_caption_memory_ = NewMemory(MakeString("Y"));
  spacing_caption_memory_ = NewMemory(MakeString("L"));
  mode_test_ = NewTest(0, MakeInteger(1));
  // The ring is computed from a count N in the left field and the distance L between neighbours in
  // the right one. The angle step is 2*pi/N and the radius is L/2/sin(pi/N). For N = 4 and L = 0.5
  // the step is pi/2 and the radius 0.25/0.7071 = 0.3536; the first two antennas lie at (0.3536,
  // 0) and (0, 0.3536), which are 0.5 apart.
  step_formula_ = NewFormula(1, "2*pi/%1");
  radius_formula_ = NewFormula(2, "%1/2/sin(pi/%2)");
  // The upper bound is linked to the left field and is excluded: N = 4 runs over 0, 1, 2, 3.
  // Including 4 would turn the full circle and repeat the first antenna.
  ring_loop_ = NewLoop(0, 0, 0);
  ring_x_formula_ = NewFormula(3, "cos(%1*%2)*%3");
  ring_y_formula_ = NewFormula(3, "sin(%1*%2)*%3");
  ring_row_formatter_ = NewFormatter(2, "%1;%2;0");
  plot_walker_ = NewWalker();
  antenna_points_ = NewPoints(0, 3, shape_circle);
  antenna_splitter_ = NewPartSplitter(2);
  clear_command_ = NewMemory(MakeInteger(0));  // the clear button's value
}

void TClassChildPanel_251C2B0::MakeLinks() {
  inner_side_->InputLinks[0] = To<&THIHub::Input>(start_hub_);
  // At start the default rows go out, the left field gets the focus and the range points are
  // drawn. This is the only link that starts default_walker_, so "Clear" does not bring the
  // default antennas back.
  start_hub_->Output[0] = To<&THIArrayEnum::Enumerate>(default_walker_);
  start_hub_->Output[1] = To<&THIHub::Input>(back_to_left_hub_);
  start_hub_->Output[2] = To<&THIArrayEnum::Enumerate>(range_walker_);
  default_walker_->Source = To<&THIStrList::Lines>(default_list_);
  default_walker_->EachItem = CallOut(inner_side_, 1);
  default_walker_->Finished = To<&THIConvertor::Convert>(count_converter_);
  count_converter_->Input = DataIn(inner_side_, 0);
  count_converter_->Converted = To<&THILabel::SetCaption>(count_label_);
  // Each filter writes its result back into the field whose change started it.
  left_field_->TextChanged = To<&ThiInlineCode_3E51BB0::Filter>(left_filter_);
  left_filter_->Filtered = To<&THIEdit::SetText>(left_field_);
  right_field_->TextChanged = To<&ThiInlineCode_3E51C80::Filter>(right_filter_);
  right_filter_->Filtered = To<&THIEdit::SetText>(right_field_);
  // Enter in the left field moves to the right one; Enter there returns to the left field and adds
  // the antennas. The text is selected on each move, so typing replaces the old number and pairs
  // can be entered without the mouse.
  left_field_->EnterPressed = To<&THIHub::Input>(left_enter_hub_);
  left_enter_hub_->Output[0] = To<&THIWin::Focus>(right_field_);
  left_enter_hub_->Output[1] = To<&THIEdit::SelectAll>(right_field_);
  right_field_->EnterPressed = To<&THIHub::Input>(right_enter_hub_);
  right_enter_hub_->Output[0] = To<&THIHub::Input>(back_to_left_hub_);
  right_enter_hub_->Output[1] = To<&THIIf_else::Test>(mode_test_);
  back_to_left_hub_->Output[0] = To<&THIWin::Focus>(left_field_);
  back_to_left_hub_->Output[1] = To<&THIEdit::SelectAll>(left_field_);
  // The check box state is compared with 1: unchecked formats the two fields as one row, checked
  // starts the ring calculation.
  mode_test_->Left = To<&THICheckBox::Checked>(ring_check_box_);
  mode_test_->WhenFalse = To<&THIFormatStr::Format>(single_row_formatter_);
  single_row_formatter_->Arg[1] = To<&THIEdit::Text>(left_field_);
  single_row_formatter_->Arg[2] = To<&THIEdit::Text>(right_field_);
  single_row_formatter_->Formatted = To<&THIHub::Input>(added_hub_);
  // The row leaves first and the count is converted after it, so the label can take the new row
  // into account.
  added_hub_->Output[0] = CallOut(inner_side_, 1);
  added_hub_->Output[1] = To<&THIConvertor::Convert>(count_converter_);
  mode_test_->WhenTrue = To<&THIMathParse::Calculate>(step_formula_);
  step_formula_->Argument[0] = To<&THIEdit::Text>(left_field_);
  // The step has to be computed before the radius and the loop, because the loop's formulas do not
  // recompute either: they read both through LastResult.
  step_formula_->Computed = To<&THIMathParse::Calculate>(radius_formula_);
  radius_formula_->Argument[0] = To<&THIEdit::Text>(right_field_);
  radius_formula_->Argument[1] = To<&THIEdit::Text>(left_field_);
  radius_formula_->Computed = To<&THIFor::Run>(ring_loop_);
  ring_loop_->To = To<&THIEdit::Text>(left_field_);
  ring_loop_->EachValue = To<&THIMathParse::Calculate>(ring_x_formula_);
  // A ring updates the count label once, after its last row, rather than once per row.
  ring_loop_->Finished = To<&THIConvertor::Convert>(count_converter_);
  ring_x_formula_->Argument[1] = To<&THIMathParse::LastResult>(step_formula_);
  ring_x_formula_->Argument[2] = To<&THIMathParse::LastResult>(radius_formula_);
  ring_x_formula_->Computed = To<&THIMathParse::Calculate>(ring_y_formula_);
  // This formula is started by the result of ring_x_formula_, not by the loop, so it must fetch
  // the index from the loop's Current point.
  ring_y_formula_->Argument[0] = To<&THIFor::Current>(ring_loop_);
  ring_y_formula_->Argument[1] = To<&THIMathParse::LastResult>(step_formula_);
  ring_y_formula_->Argument[2] = To<&THIMathParse::LastResult>(radius_formula_);
  ring_y_formula_->Computed = To<&THIFormatStr::Format>(ring_row_formatter_);
  ring_row_formatter_->Arg[1] = To<&THIMathParse::LastResult>(ring_x_formula_);
  ring_row_formatter_->Formatted = CallOut(inner_side_, 1);
  ring_check_box_->Toggled = To<&THIIndexToChanel::Route>(mode_router_);
  // Channel 0 is the unchecked state and restores "X" and "Y"; channel 1 is the ring state, where
  // the fields mean count and spacing.
  mode_router_->Channel[0] = To<&THIHub::Input>(xy_mode_hub_);
  mode_router_->Channel[1] = To<&THIHub::Input>(ring_mode_hub_);
  xy_mode_hub_->Output[0] = To<&THIMemory::Reset>(x_caption_memory_);
  xy_mode_hub_->Output[1] = To<&THIMemory::Reset>(y_caption_memory_);
  ring_mode_hub_->Output[0] = To<&THIMemory::Reset>(count_caption_memory_);
  ring_mode_hub_->Output[1] = To<&THIMemory::Reset>(spacing_caption_memory_);
  x_caption_memory_->Stored = To<&THILabel::SetCaption>(left_caption_);
  count_caption_memory_->Stored = To<&THILabel::SetCaption>(left_caption_);
  y_caption_memory_->Stored = To<&THILabel::SetCaption>(right_caption_);
  spacing_caption_memory_->Stored = To<&THILabel::SetCaption>(right_caption_);
  clear_button_->Clicked = To<&THIHub::Input>(clear_hub_);
  clear_hub_->Output[0] = To<&THIEdit::SetText>(left_field_);
  clear_hub_->Output[1] = To<&THIEdit::SetText>(right_field_);
  // The count is converted after this call has gone out, so the label shows what is left
  // afterwards. The range points are added again at the end, as at start.
  clear_hub_->Output[2] = CallOut(inner_side_, 2);
  clear_hub_->Output[3] = To<&THIConvertor::Convert>(count_converter_);
  clear_hub_->Output[4] = CallOut(inner_side_, 0);
  clear_hub_->Output[5] = To<&THIArrayEnum::Enumerate>(range_walker_);
  range_walker_->Source = To<&THIStrList::Lines>(range_list_);
  range_walker_->EachItem = To<&THIMultiStrPart::Split>(range_splitter_);
  range_splitter_->PartsReady = To<&THIPlotPoints::AddPoint>(range_points_);
  range_points_->ValueX = To<&THIMultiStrPart::Part>(range_splitter_, 0);
  plot_button_->Clicked = To<&THIArrayEnum::Enumerate>(plot_walker_);
  // The plot button walks the rows as they stand at the click. The splitter takes two parts, so
  // the phase in the third field plays no role in where a point is drawn.
  plot_walker_->Source = DataIn(inner_side_, 1);
  plot_walker_->EachItem = To<&THIMultiStrPart::Split>(antenna_splitter_);
  antenna_splitter_->PartsReady = To<&THIPlotPoints::AddPoint>(antenna_points_);
  antenna_points_->ValueX = To<&THIMultiStrPart::Part>(antenna_splitter_, 0);
  antenna_points_->ValueY = To<&THIMultiStrPart::Part>(antenna_splitter_, 1);
  save_button_->Clicked = CallOut(inner_side_, 3);
  rotate_button_->Clicked = CallOut(inner_side_, 4);
  // Reset drops whatever value came from outside and sends the stored 0 instead. Without it an
  // incoming value would end up as the text of both fields.
  inner_side_->InputLinks[1] = To<&THIMemory::Reset>(clear_command_);
  clear_command_->Stored = To<&THIHub::Input>(clear_hub_);
  inner_side_->InputLinks[2] = To<&THIConvertor::Convert>(count_converter_);
  // Generated rows leave as typed rows do; CallIn 2 brings the count up to date after them.
  inner_side_->InputLinks[3] = CallOut(inner_side_, 1);
}

// The series belong to this panel but are shown in the main scheme's plot window, so that window
// must already exist when the panel is constructed.
void TClassChildPanel_251C2B0::AttachPlotSeries() {
  THIPlotter* plot = &parent_scheme_->MainScheme()->PlotWindow();
  range_points_->Attach(plot);
  horizontal_axis_->Attach(plot);
  vertical_axis_->Attach(plot);
  antenna_points_->Attach(plot);
}
