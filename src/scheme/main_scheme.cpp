/*
 * Builds the network that turns a direction into a phase for the antenna rows and draws the
 * resulting pattern. A direction comes from the plot cursor or the rotation counter and meets at
 * steering_hub_. From there one walk over the rows writes the phases, and its end starts a sweep
 * that walks the rows again for the directions 0 to 360 and adds a plot point for each. Elements
 * push events through their links and pull other values from LastResult of elements that ran
 * earlier, so the order of the links is part of the calculation. The table's export runs on a
 * separate path, through the progress object into export_list_.
 */
#include "scheme/main_scheme.h"

#include <thread>

#include "plot/plot_series.h"
#include "plot/thiplotter.h"
#include "scheme/antenna_table_panel.h"
#include "scheme/element_settings.h"
#include "scheme/export_progress.h"
#include "scheme/phase_table_export.h"
#include "scheme/plot_cursor.h"
#include "scheme/save_failure_message.h"
#include "scheme/wiring.h"
#include "ui/thimainform.h"

namespace {
// The table panel (185) and a plot wide enough for its labels under it (246).
constexpr int kMinimumWidth = 431;
// The control panel (95), the table's header and a few rows.
constexpr int kMinimumHeight = 240;
}  // namespace

// The three steps must keep this order. MakeLinks takes the elements that CreateElements has made,
// and FinishSetup attaches the line to the plot and dereferences the walkers.
TClassMainForm_3DC1500::TClassMainForm_3DC1500() {
  CreateElements();
  MakeLinks();
  FinishSetup();
}

// Defaulted here rather than in the header, because the header only forward-declares the element
// types and unique_ptr needs them complete to delete them.
TClassMainForm_3DC1500::~TClassMainForm_3DC1500() = default;

void TClassMainForm_3DC1500::CreateElements() {
  main_window_ = std::make_unique<THIMainForm>();
  main_window_->SetBounds(0, 0, 519, 330);
  main_window_->SetCaption("Tornavex");
  main_window_->SetColor(clBtnFace);
  main_window_->SetFont(ProgramFont());
  main_window_->SetBorderStyle(2);
  main_window_->SetIcon("DUZA");
  main_window_->SetOpacity(255);
  main_window_->SetVisible(true);

  // The two numbers match what MakeLinks uses of the container: CallOut 0 to 3 and no DataIn. The
  // same holds for the plot cursor (1, 0) and the export (3, 1).
  antenna_table_panel_ = PlaceContainer(main_window_.get(), this, 4, 0);

  plot_window_ = std::make_unique<THIPlotter>(main_window_.get());
  plot_window_->SetBounds(185, 0, 317, 292);
  plot_window_->SetAlign(TAlign::Client);
  plot_window_->SetColor(kPlotBackground);
  plot_window_->GridColor = kSilver;
  plot_window_->BorderColor = 0;
  plot_window_->LabelColor = kPureBlue;
  // Y is fixed at -10 to 10, which fits the scale's numerator of 10, while the zeros leave X
  // automatic.
  plot_window_->MinY = -10.0;
  plot_window_->MaxY = 10.0;
  plot_window_->MinX = 0.0;
  plot_window_->MaxX = 0.0;
  plot_window_->DivisionsX = 20;
  plot_window_->DivisionsY = 20;
  plot_window_->MarginLeft = 30;
  plot_window_->MarginRight = 15;
  plot_window_->MarginTop = 15;
  plot_window_->MarginBottom = 15;
  plot_window_->MouseMode = 0;

  plot_cursor_ = PlaceContainer(main_window_.get(), this, 1, 0);

  direction_angle_ = NewMath(THIMath::op_angle, true);
  angle_sign_test_ = NewTest(4, MakeInteger(0));
  // Adds a full turn to an angle from the branch that fails the sign test, so -90 would go on as
  // 270.
  angle_wrap_ = NewMath(THIMath::op_sum, false, 360.0);
  steering_hub_ = NewHub(2);
  steering_cosine_ = NewMath(THIMath::op_cos, true);
  steering_sine_ = NewMath(THIMath::op_sin, true);
  steering_walker_ = NewWalker();
  steering_splitter_ = NewPartSplitter(2);
  phase_writer_ = std::make_unique<THIMatrixRW>();
  // Multiplying by 360 makes a path of 1 a whole turn, so coordinates count in wavelengths. A row
  // at x 0.25, y 0 steered to 0 degrees gives (-0.25*1 - 0*0)*360 = -90 before frac is applied.
  steering_phase_formula_ = NewFormula(4, "frac((-%1*%2 - %3*%4)*360,360)");
  phase_column_number_ = NewMemory(MakeInteger(2));
  sweep_cosine_ = NewMath(THIMath::op_cos, true);
  sweep_sine_ = NewMath(THIMath::op_sin, true);
  // Both ends are included, which makes 361 directions. 360 repeats the direction of 0, so the
  // last point closes the curve.
  sweep_loop_ = NewLoop(0, 360, 1);
  sum_walker_ = NewWalker();
  sum_splitter_ = NewPartSplitter(2);
  // The sign is opposite to that of the steering formula, so the two cancel in the steered
  // direction: x 0.25 at 0 degrees gives 90, and a phase of -90 in %5 brings the term to 0. Terms
  // that all come to 0 add up to the largest sum.
  path_phase_formula_ = NewFormula(5, "(%1*%2 + %3*%4)*360 + %5");
  term_cosine_ = NewMath(THIMath::op_cos, true);
  term_sine_ = NewMath(THIMath::op_sin, true);
  // The sweep's terms go four at a time; the steering keeps glibc's cosine and sine, so the
  // table's phases and "Circle.txt" keep their bits.
  term_cosine_->VectorTrigonometry = true;
  term_sine_->VectorTrigonometry = true;
  direction_hub_ = NewHub(3);
  real_part_sum_ = NewMath(THIMath::op_sum, false);
  imaginary_part_sum_ = NewMath(THIMath::op_sum, false);
  // The numerator 10 is the plot's Y limit. With a divisor of 4 the scale is 2.5, and four terms
  // in step give sqrt(16 + 0)*2.5 = 10, just reaching the edge.
  scale_ = NewMath(THIMath::op_quotient, false, 10.0);
  x_product_ = NewMath(THIMath::op_product, false);
  y_product_ = NewMath(THIMath::op_product, false);
  pattern_line_ = std::make_unique<THIPlotLines>();
  pattern_line_->SeriesColor = kPureBlue;
  pattern_line_->SeriesSize = 1;
  pattern_line_->MaxCount = 0;
  pattern_line_->StepX = 0;
  sweep_hub_ = NewHub(2);
  magnitude_formula_ = NewFormula(3, "sqrt(sqr(%1) + sqr(%2))*%3");
  export_list_ = NewStrList("Circle.txt", TString());

  phase_table_export_ = PlaceContainer(main_window_.get(), this, 3, 1);

  rotation_timer_ = std::make_unique<THITimer>();
  rotation_timer_->SetInterval(32);
  rotation_timer_->SetEnabled(false);
  // Equals the number of values the counter takes from 0 to 359, one turn in steps of 1. Change
  // the stop, the range and the step together.
  rotation_timer_->SetAutoStop(360);
  rotation_timer_->QueueTicks = 0;
  direction_counter_ = std::make_unique<THICounter>();
  direction_counter_->Min = 0;
  direction_counter_->Max = 359;
  direction_counter_->Step = 1;
  direction_counter_->Reverse = 0;
  direction_counter_->Value = 0;
  stop_hub_ = NewHub(2);
  save_failure_message_ = std::make_unique<SaveFailureMessage>();
  export_progress_ = std::make_unique<ExportProgress>();
}

void TClassMainForm_3DC1500::MakeLinks() {
  main_window_->StartEvent = CallIn(antenna_table_panel_, 0);
  antenna_table_panel_->CallOut[0] = To<&THIPlotter::ClearAll>(plot_window_);
  // The export starts through the progress object rather than directly, so that the whole run lies
  // between BeginProgress and EndProgress.
  antenna_table_panel_->CallOut[1] = To<&ExportProgress::Start>(export_progress_);
  export_progress_->Export = CallIn(phase_table_export_, 0);
  antenna_table_panel_->CallOut[2] = To<&THITimer::Start>(rotation_timer_);
  antenna_table_panel_->CallOut[3] = To<&THIHub::Input>(stop_hub_);
  plot_window_->onMouseUp = CallIn(plot_cursor_, 0);
  plot_window_->onMouseDown = CallIn(plot_cursor_, 1);
  plot_cursor_->CallOut[0] = To<&THIMath::Operate>(direction_angle_);
  direction_angle_->Left = DataOut(plot_cursor_, 0);
  direction_angle_->Right = DataOut(plot_cursor_, 1);
  direction_angle_->Computed = To<&THIIf_else::Test>(angle_sign_test_);
  angle_sign_test_->WhenTrue = To<&THIHub::Input>(steering_hub_);
  angle_sign_test_->WhenFalse = To<&THIMath::Operate>(angle_wrap_);
  angle_wrap_->Computed = To<&THIHub::Input>(steering_hub_);
  // The cosine has to run before the sine: the sine's Computed starts the walk, and the phase
  // formula in that walk reads LastResult of both.
  steering_hub_->Output[0] = To<&THIMath::Operate>(steering_cosine_);
  steering_hub_->Output[1] = To<&THIMath::Operate>(steering_sine_);
  steering_sine_->Computed = To<&THIArrayEnum::Enumerate>(steering_walker_);
  steering_walker_->Source = DataOut(antenna_table_panel_, 1);
  steering_walker_->EachItem = To<&THIMultiStrPart::Split>(steering_splitter_);
  // The sweep waits for the end of the walk because it reads the rows again from the same DataOut
  // 1 and needs the new phases in all of them.
  steering_walker_->Finished = To<&THIHub::Input>(sweep_hub_);
  steering_splitter_->PartsReady = To<&THIMathParse::Calculate>(steering_phase_formula_);
  steering_phase_formula_->Argument[0] = To<&THIMultiStrPart::Part>(steering_splitter_, 0);
  steering_phase_formula_->Argument[1] = To<&THIMath::LastResult>(steering_cosine_);
  steering_phase_formula_->Argument[2] = To<&THIMultiStrPart::Part>(steering_splitter_, 1);
  steering_phase_formula_->Argument[3] = To<&THIMath::LastResult>(steering_sine_);
  steering_phase_formula_->Computed = To<&THIMatrixRW::Write>(phase_writer_);
  // The phase is written through the panel's matrix at column 2. Taking the row from the walker's
  // own Position puts it in the row whose coordinates were just split.
  phase_writer_->Matrix = DataOut(antenna_table_panel_, 0);
  phase_writer_->Column = To<&THIMemory::Value>(phase_column_number_);
  phase_writer_->Row = To<&THIArrayEnum::Position>(steering_walker_);
  // The old curve is cleared before the scale is computed, since the scale's Computed runs the
  // loop that adds the new points. The scale is thus worked out once per sweep, not per direction.
  sweep_hub_->Output[0] = To<&THIPlotLines::ClearPoints>(pattern_line_);
  sweep_hub_->Output[1] = To<&THIMath::Operate>(scale_);
  scale_->Right = DataOut(antenna_table_panel_, 2);
  scale_->Computed = To<&THIFor::Run>(sweep_loop_);
  sweep_loop_->EachValue = To<&THIMath::Operate>(sweep_cosine_);
  sweep_cosine_->Computed = To<&THIMath::Operate>(sweep_sine_);
  // The event reaching the sine comes from the cosine, so the angle is fetched from the loop
  // itself. term_sine_ reads path_phase_formula_ for the same reason.
  sweep_sine_->Left = To<&THIFor::Current>(sweep_loop_);
  sweep_sine_->Computed = To<&THIHub::Input>(direction_hub_);
  // Both sums return to their start before the walk begins. Otherwise a direction would add its
  // terms to the total of the one before.
  direction_hub_->Output[0] = To<&THIMath::Reset>(imaginary_part_sum_);
  direction_hub_->Output[1] = To<&THIMath::Reset>(real_part_sum_);
  direction_hub_->Output[2] = To<&THIArrayEnum::Enumerate>(sum_walker_);
  sum_walker_->Source = DataOut(antenna_table_panel_, 1);
  sum_walker_->EachItem = To<&THIMultiStrPart::Split>(sum_splitter_);
  sum_walker_->Finished = To<&THIMathParse::Calculate>(magnitude_formula_);
  sum_splitter_->PartsReady = To<&THIMathParse::Calculate>(path_phase_formula_);
  path_phase_formula_->Argument[0] = To<&THIMultiStrPart::Part>(sum_splitter_, 0);
  path_phase_formula_->Argument[1] = To<&THIMath::LastResult>(sweep_cosine_);
  path_phase_formula_->Argument[2] = To<&THIMultiStrPart::Part>(sum_splitter_, 1);
  path_phase_formula_->Argument[3] = To<&THIMath::LastResult>(sweep_sine_);
  path_phase_formula_->Computed = To<&THIMath::Operate>(term_cosine_);
  term_cosine_->Computed = To<&THIMath::Operate>(term_sine_);
  term_sine_->Left = To<&THIMathParse::LastResult>(path_phase_formula_);
  term_sine_->Computed = To<&THIMath::Operate>(real_part_sum_);
  // Linking Left to the element's own last result makes it a running total. Two terms of 0 and 180
  // degrees take the real part from 0 to 1 and back to 0, so these antennas cancel in that
  // direction.
  real_part_sum_->Left = To<&THIMath::LastResult>(real_part_sum_);
  real_part_sum_->Right = To<&THIMath::LastResult>(term_cosine_);
  real_part_sum_->Computed = To<&THIMath::Operate>(imaginary_part_sum_);
  imaginary_part_sum_->Left = To<&THIMath::LastResult>(imaginary_part_sum_);
  imaginary_part_sum_->Right = To<&THIMath::LastResult>(term_sine_);
  magnitude_formula_->Argument[0] = To<&THIMath::LastResult>(real_part_sum_);
  magnitude_formula_->Argument[1] = To<&THIMath::LastResult>(imaginary_part_sum_);
  magnitude_formula_->Argument[2] = To<&THIMath::LastResult>(scale_);
  // Turns the polar pair of magnitude and direction into plot coordinates: magnitude 10 at 90
  // degrees becomes x 0, y 10. The y product comes last because its event adds the point, and the
  // point's X is then read from x_product_.
  magnitude_formula_->Computed = To<&THIMath::Operate>(x_product_);
  x_product_->Right = To<&THIMath::LastResult>(sweep_cosine_);
  x_product_->Computed = To<&THIMath::Operate>(y_product_);
  y_product_->Left = To<&THIMathParse::LastResult>(magnitude_formula_);
  y_product_->Right = To<&THIMath::LastResult>(sweep_sine_);
  y_product_->Computed = To<&THIPlotLines::AddPoint>(pattern_line_);
  pattern_line_->ValueX = To<&THIMath::LastResult>(x_product_);
  phase_table_export_->CallOut[0] = To<&THIStrList::Add>(export_list_);
  phase_table_export_->CallOut[1] = To<&THIStrList::Clear>(export_list_);
  // The save passes through the progress object, which drops it after a cancel. Linked straight to
  // the list, a partial export would overwrite the file.
  phase_table_export_->CallOut[2] = To<&ExportProgress::SaveIfWhole>(export_progress_);
  export_progress_->Save = To<&THIStrList::Save>(export_list_);
  phase_table_export_->DataIn[0] = DataOut(antenna_table_panel_, 1);
  export_list_->SaveFailed = To<&SaveFailureMessage::Show>(save_failure_message_);
  rotation_timer_->Tick = To<&THICounter::Next>(direction_counter_);
  // The counter enters at the hub, past the sign test, because its values from 0 to 359 need no
  // wrapping.
  direction_counter_->Counted = To<&THIHub::Input>(steering_hub_);
  stop_hub_->Output[0] = To<&THITimer::Stop>(rotation_timer_);
  stop_hub_->Output[1] = To<&THICounter::Reset>(direction_counter_);
}

void TClassMainForm_3DC1500::FinishSetup() {
  main_window_->SetHint(TString());
  antenna_table_panel_->SetFactory(&MakeContainer<TClassChildPanel_251C200>);
  plot_window_->SetHint(TString());
  plot_cursor_->SetFactory(&MakeContainer<TClassMultiElement_251CFC0>);
  // pattern_line_ is declared after plot_window_ and so is destroyed first, while the plot it is
  // attached to still exists.
  pattern_line_->Attach(plot_window_.get());
  phase_table_export_->SetFactory(&MakeContainer<TClassMultiElement_4FAF540>);
  // Tab and Shift+Tab move between the controls: Qt gives every focusable control a tab stop.
  RunWalksAsColumns(true);
  // hardware_concurrency may return 0 when the number of cores is unknown, and that case also
  // falls to one thread.
  SetColumnThreads(std::thread::hardware_concurrency() >= 2 ? 2 : 1);
  // The panel's controls stand at fixed places; a smaller window would cut them or the table.
  main_window_->Widget()->setMinimumSize(kMinimumWidth, kMinimumHeight);
}

// The walkers and the export share one catalogue by pointer, and null sends them back to the
// links. The export is reached only once its container has an inner side with an owner, so call
// this after the factories are set. The cast relies on that container's factory making a
// TClassMultiElement_4FAF540.
void TClassMainForm_3DC1500::RunWalksAsColumns(bool on) {
  steering_walker_->Columns = on ? &column_kinds_ : nullptr;
  sum_walker_->Columns = on ? &column_kinds_ : nullptr;
  // The export's walk over the rows for each direction, which appends each phase to its row.
  if (phase_table_export_->InnerSide != nullptr && phase_table_export_->InnerSide->Owner != nullptr)
    static_cast<TClassMultiElement_4FAF540*>(phase_table_export_->InnerSide->Owner)
        ->RunWalksAsColumns(on ? &column_kinds_ : nullptr);
}

// Changes the shared catalogue in place, so the walkers that point to it need no new link. The
// count is kept while columns are off.
void TClassMainForm_3DC1500::SetColumnThreads(int count) { column_kinds_.Threads = count; }

// Stores the width as given; keeping it within 1 to 8 is up to the caller.
void TClassMainForm_3DC1500::SetColumnBlockWidth(int width) { column_kinds_.BlockWidth = width; }

// One steering starts sum_walker_ once per direction, 361 times in a full sweep, but
// steering_walker_ only once, so the two column counts grow at very different rates.
int64_t TClassMainForm_3DC1500::SweepColumnWalks() const { return sum_walker_->ColumnWalks(); }
int64_t TClassMainForm_3DC1500::SweepWalksAhead() const { return sum_walker_->WalksAhead(); }
int64_t TClassMainForm_3DC1500::SteeringColumnWalks() const { return steering_walker_->ColumnWalks(); }
