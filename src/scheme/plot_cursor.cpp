/*
 * Draws the line from the origin to the pointer and reports the chosen point on release. Mouse
 * events of the plot arrive as channel numbers, 1 for down and 0 for up, and button_memory_ keeps
 * the last one as the shared state. Presses and moves redraw the line only while held_test_
 * accepts that number; the stored 0 fires the call out to the main scheme.
 */
#include "scheme/plot_cursor.h"

#include "plot/plot_series.h"
#include "plot/thiplotmousevalues.h"
#include "scheme/element_settings.h"
#include "scheme/main_scheme.h"
#include "scheme/wiring.h"

TClassMultiElement_251CFC0::TClassMultiElement_251CFC0(THIMultiElement* outer,
                                                       void* parent_scheme, void*) {
  inner_side_ = std::make_unique<THIEditMulti>(2, 2);
  cursor_line_ = std::make_unique<THIPlotLines>();
  cursor_line_->SeriesColor = 255;
  cursor_line_->SeriesSize = 1;
  cursor_line_->MaxCount = 0;
  cursor_line_->StepX = 0;
  pointer_readout_ = std::make_unique<THIPlotMouseValues>();
  pointer_readout_->PixelMode = 0;
  redraw_hub_ = NewHub(3);
  cursor_splitter_ = NewPartSplitter(1);
  origin_memory_ = NewMemory(MakeString("0;0"));
  cursor_formatter_ = NewFormatter(2, "%1;%2");
  pointer_splitter_ = std::make_unique<THIMT_MultiData>();
  pointer_splitter_->SetCount(1);
  pointer_splitter_->Skip = 0;
  button_router_ = std::make_unique<THIChanelToIndex>();
  held_test_ = NewTest(0, MakeInteger(1));
  button_memory_ = NewMemory(MakeInteger(0));
  release_test_ = NewTest(0, MakeInteger(0));
  x_memory_ = NewMemory(TData());

  JoinSides(*inner_side_, outer);

  inner_side_->InputLinks[0] = To<&THIChanelToIndex::Input>(button_router_, 0);
  inner_side_->InputLinks[1] = To<&THIChanelToIndex::Input>(button_router_, 1);
  // Point 0 is the pointer's Y and point 1 its X; the main scheme's angle relies on this order.
  inner_side_->ValueLinks[0] = To<&THIMT_MultiData::Rest>(pointer_splitter_);
  inner_side_->ValueLinks[1] = To<&THIMemory::Value>(x_memory_);
  cursor_line_->ValueX = To<&THIMultiStrPart::Part>(cursor_splitter_, 0);
  pointer_readout_->Pressed = To<&THIIf_else::Test>(held_test_);
  pointer_readout_->Moved = To<&THIIf_else::Test>(held_test_);
  // Clear, origin, pointer: the order makes the origin the first of the line's two points.
  redraw_hub_->Output[0] = To<&THIPlotLines::ClearPoints>(cursor_line_);
  // Reset is used for its Stored event, which sends "0;0" through the splitter as a point.
  redraw_hub_->Output[1] = To<&THIMemory::Reset>(origin_memory_);
  redraw_hub_->Output[2] = To<&THIMT_MultiData::Distribute>(pointer_splitter_);
  cursor_splitter_->PartsReady = To<&THIPlotLines::AddPoint>(cursor_line_);
  origin_memory_->Stored = To<&THIMultiStrPart::Split>(cursor_splitter_);
  cursor_formatter_->Formatted = To<&THIMultiStrPart::Split>(cursor_splitter_);
  cursor_formatter_->Arg[2] = To<&THIMT_MultiData::Rest>(pointer_splitter_);
  pointer_splitter_->Item[0] = To<&THIMemory::Store>(x_memory_);
  button_router_->ChannelNumber = To<&THIMemory::Store>(button_memory_);
  held_test_->WhenTrue = To<&THIHub::Input>(redraw_hub_);
  held_test_->Left = To<&THIMemory::Value>(button_memory_);
  button_memory_->Stored = To<&THIIf_else::Test>(release_test_);
  release_test_->WhenTrue = CallOut(inner_side_, 0);
  // For a pointer at 3 and 4, x_memory_ stores 3, Rest supplies 4, and the text "3;4" becomes the
  // second point.
  x_memory_->Stored = To<&THIFormatStr::Format>(cursor_formatter_);

  // The cast holds only if the container was placed with a TClassMainForm_3DC1500 as its parent
  // scheme.
  THIPlotter* plot = &static_cast<TClassMainForm_3DC1500*>(parent_scheme)->PlotWindow();
  cursor_line_->Attach(plot);
  pointer_readout_->Attach(plot);
}

TClassMultiElement_251CFC0::~TClassMultiElement_251CFC0() = default;
