/*
 * Builds and wires a network that turns antenna rows into a semicolon-separated phase table, sent
 * out line by line. A call at point 0 announces the start, clears three text memories and walks
 * the rows once, growing the header, X and Y lines side by side. The end of that walk sends those
 * lines and starts the direction loop, which walks the same rows again for each direction and
 * appends one phase per antenna. The memories carry the text between events, so the order of the
 * hub outputs shapes the result.
 */
#include "scheme/phase_table_export.h"

#include "elements/lists.h"

#include "core/cp1251.h"
#include "scheme/element_settings.h"
#include "scheme/wiring.h"

namespace {

std::unique_ptr<THIStrCatDelim> NewJoiner() {
  auto joiner = std::make_unique<THIStrCatDelim>();
  joiner->SeparatorDefault = ";";
  return joiner;
}

}  // namespace

TClassMultiElement_4FAF540::TClassMultiElement_4FAF540(THIMultiElement* outer, void*, void*) {
  inner_side_ = std::make_unique<THIEditMulti>(1, 0);
  column_walker_ = NewWalker();
  xy_splitter_ = std::make_unique<THIMultiStrData>();
  xy_splitter_->Delimiter = ";";
  xy_splitter_->SkipCount = 0;
  xy_splitter_->SetCount(2);
  start_hub_ = NewHub(2);
  x_joiner_ = NewJoiner();
  y_joiner_ = NewJoiner();
  x_row_memory_ = NewMemory(MakeString(""));
  y_row_memory_ = NewMemory(MakeString(""));
  // The result is stored back as the next %1, so each antenna adds a separator and a caption.
  // Starting from empty text, the line opens with a semicolon, which leaves the first cell blank
  // above the directions.
  header_formatter_ = NewFormatter(2, Cp1251FromUtf8("%1;Ант%2"));
  header_memory_ = NewMemory(MakeString(""));
  column_hub_ = NewHub(2);
  reset_hub_ = NewHub(4);
  header_sender_ = std::make_unique<THIDoData>();
  x_row_sender_ = std::make_unique<THIDoData>();
  y_row_sender_ = std::make_unique<THIDoData>();
  finish_hub_ = NewHub(4);
  direction_loop_ = NewLoop(0, 359, 1);
  antenna_walker_ = NewWalker();
  cosine_ = NewMath(THIMath::op_cos, true);
  sine_ = NewMath(THIMath::op_sin, true);
  row_splitter_ = NewPartSplitter(2);
  // %1 and %3 are the row's first two parts, %2 and %4 the direction's cosine and sine. For parts
  // 0.25 and 0 at direction 0 the sum is -0.25*1 - 0*0 = -0.25, times 360 is -90, which then goes
  // through frac with 360.
  phase_formula_ = NewFormula(4, "frac((-%1*%2 - %3*%4)*360,360)");
  direction_hub_ = NewHub(2);
  phase_row_memory_ = NewMemory(TData());
  phase_row_formatter_ = NewFormatter(2, "%1;%2");
  phase_row_sender_ = std::make_unique<THIDoData>();

  // The links below take raw element addresses, so the elements must exist by here and must not be
  // replaced once wired.
  JoinSides(*inner_side_, outer);

  inner_side_->InputLinks[0] = To<&THIHub::Input>(start_hub_);
  // Reset comes before the walk; otherwise a second export would append to the lines left by the
  // first.
  start_hub_->Output[0] = To<&THIHub::Input>(reset_hub_);
  start_hub_->Output[1] = To<&THIArrayEnum::Enumerate>(column_walker_);
  reset_hub_->Output[0] = CallOut(inner_side_, 1);
  reset_hub_->Output[1] = To<&THIMemory::Reset>(header_memory_);
  reset_hub_->Output[2] = To<&THIMemory::Reset>(x_row_memory_);
  reset_hub_->Output[3] = To<&THIMemory::Reset>(y_row_memory_);
  column_walker_->Source = DataIn(inner_side_, 0);
  column_walker_->EachItem = To<&THIHub::Input>(column_hub_);
  column_walker_->Finished = To<&THIHub::Input>(finish_hub_);
  column_hub_->Output[0] = To<&THIFormatStr::Format>(header_formatter_);
  column_hub_->Output[1] = To<&THIMultiStrData::Split>(xy_splitter_);
  header_formatter_->Arg[1] = To<&THIMemory::Value>(header_memory_);
  header_formatter_->Arg[2] = To<&THIArrayEnum::Position>(column_walker_);
  header_formatter_->Formatted = To<&THIMemory::Store>(header_memory_);
  xy_splitter_->Part[0] = To<&THIStrCatDelim::Join>(x_joiner_);
  xy_splitter_->Part[1] = To<&THIStrCatDelim::Join>(y_joiner_);
  x_joiner_->First = To<&THIMemory::Value>(x_row_memory_);
  x_joiner_->Joined = To<&THIMemory::Store>(x_row_memory_);
  y_joiner_->First = To<&THIMemory::Value>(y_row_memory_);
  y_joiner_->Joined = To<&THIMemory::Store>(y_row_memory_);
  finish_hub_->Output[0] = To<&THIDoData::Send>(header_sender_);
  finish_hub_->Output[1] = To<&THIDoData::Send>(x_row_sender_);
  finish_hub_->Output[2] = To<&THIDoData::Send>(y_row_sender_);
  finish_hub_->Output[3] = To<&THIFor::Run>(direction_loop_);
  header_sender_->Payload = To<&THIMemory::Value>(header_memory_);
  x_row_sender_->Payload = To<&THIMemory::Value>(x_row_memory_);
  y_row_sender_->Payload = To<&THIMemory::Value>(y_row_memory_);
  header_sender_->Sent = CallOut(inner_side_, 0);
  x_row_sender_->Sent = CallOut(inner_side_, 0);
  y_row_sender_->Sent = CallOut(inner_side_, 0);
  direction_loop_->EachValue = To<&THIHub::Input>(direction_hub_);
  direction_loop_->Finished = CallOut(inner_side_, 2);
  // Storing the direction overwrites the previous phase line, so this memory needs no reset. Two
  // antennas take it from 10 to 10;p1 and then 10;p1;p2.
  direction_hub_->Output[0] = To<&THIMemory::Store>(phase_row_memory_);
  direction_hub_->Output[1] = To<&THIMath::Operate>(cosine_);
  cosine_->Computed = To<&THIMath::Operate>(sine_);
  // Sine is triggered by the cosine's result, so it must read the angle from the loop instead.
  sine_->Left = To<&THIFor::Current>(direction_loop_);
  sine_->Computed = To<&THIArrayEnum::Enumerate>(antenna_walker_);
  antenna_walker_->Source = DataIn(inner_side_, 0);
  antenna_walker_->EachItem = To<&THIMultiStrPart::Split>(row_splitter_);
  antenna_walker_->Finished = To<&THIDoData::Send>(phase_row_sender_);
  row_splitter_->PartsReady = To<&THIMathParse::Calculate>(phase_formula_);
  phase_formula_->Argument[0] = To<&THIMultiStrPart::Part>(row_splitter_, 0);
  phase_formula_->Argument[1] = To<&THIMath::LastResult>(cosine_);
  phase_formula_->Argument[2] = To<&THIMultiStrPart::Part>(row_splitter_, 1);
  phase_formula_->Argument[3] = To<&THIMath::LastResult>(sine_);
  phase_formula_->Computed = To<&THIFormatStr::Format>(phase_row_formatter_);
  phase_row_formatter_->Arg[1] = To<&THIMemory::Value>(phase_row_memory_);
  phase_row_formatter_->Formatted = To<&THIMemory::Store>(phase_row_memory_);
  phase_row_sender_->Payload = To<&THIMemory::Value>(phase_row_memory_);
  phase_row_sender_->Sent = CallOut(inner_side_, 0);
}

// Defined here because the header only forward-declares the element types that its unique_ptr
// members delete.
TClassMultiElement_4FAF540::~TClassMultiElement_4FAF540() = default;

// Only the walk repeated for each direction gets the catalog; the single walk behind the header, X
// and Y lines is left as it is.
void TClassMultiElement_4FAF540::RunWalksAsColumns(const TColumnCatalog* catalog) {
  antenna_walker_->Columns = catalog;
}
