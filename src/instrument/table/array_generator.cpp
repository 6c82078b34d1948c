/*
 * Links two nested loops and two formulas so that one accepted dialog size becomes a series of row
 * texts. Accepting the dialog runs the row loop, each row index goes to the y formula, and its
 * result starts the column loop. Each x result then makes the formatter join the latest x and y
 * and send the text out, so y must hold still while a row's columns run.
 */
#include "instrument/table/array_generator.h"

#include "instrument/table/array_generator_dialog.h"
#include "scheme/element_settings.h"
#include "scheme/wiring.h"
#include "ui/thiwin.h"

namespace {
// Index %1 of %2 antennas a step of %3 apart, the middle one at the origin.
constexpr const char* kCentredPosition = "(%1 - (%2 - 1)/2)*%3";
}  // namespace

ArrayGeneratorScheme::ArrayGeneratorScheme(THIMultiElement* outer, void*, void* parent_control) {
  inner_side_ = std::make_unique<THIEditMulti>(1, 0);
  // parent_control arrives untyped and must be a THIWin, since this cast checks nothing.
  dialog_ = std::make_unique<ArrayGeneratorDialog>(static_cast<THIWin*>(parent_control)->Widget());
  row_loop_ = NewLoop(0, 0, 0);
  y_formula_ = NewFormula(3, kCentredPosition);
  column_loop_ = NewLoop(0, 0, 0);
  x_formula_ = NewFormula(3, kCentredPosition);
  row_formatter_ = NewFormatter(2, "%1;%2;0");
  JoinSides(*inner_side_, outer);
  MakeLinks();
}

ArrayGeneratorScheme::~ArrayGeneratorScheme() = default;

void ArrayGeneratorScheme::MakeLinks() {
  inner_side_->InputLinks[0] = To<&ArrayGeneratorDialog::Open>(dialog_);
  dialog_->Accepted = To<&THIFor::Run>(row_loop_);
  row_loop_->To = To<&ArrayGeneratorDialog::Rows>(dialog_);
  row_loop_->EachValue = To<&THIMathParse::Calculate>(y_formula_);
  row_loop_->Finished = CallOut(inner_side_, 1);
  // With 4 rows 0.5 apart, indices 0 to 3 give -0.75, -0.25, 0.25 and 0.75.
  y_formula_->Argument[0] = To<&THIFor::Current>(row_loop_);
  y_formula_->Argument[1] = To<&ArrayGeneratorDialog::Rows>(dialog_);
  y_formula_->Argument[2] = To<&ArrayGeneratorDialog::SpacingY>(dialog_);
  y_formula_->Computed = To<&THIFor::Run>(column_loop_);
  column_loop_->To = To<&ArrayGeneratorDialog::Columns>(dialog_);
  column_loop_->EachValue = To<&THIMathParse::Calculate>(x_formula_);
  x_formula_->Argument[0] = To<&THIFor::Current>(column_loop_);
  x_formula_->Argument[1] = To<&ArrayGeneratorDialog::Columns>(dialog_);
  x_formula_->Argument[2] = To<&ArrayGeneratorDialog::SpacingX>(dialog_);
  x_formula_->Computed = To<&THIFormatStr::Format>(row_formatter_);
  // The formatter's %1 is Arg[1], while the formulas' %1 is Argument[0].
  row_formatter_->Arg[1] = To<&THIMathParse::LastResult>(x_formula_);
  row_formatter_->Arg[2] = To<&THIMathParse::LastResult>(y_formula_);
  row_formatter_->Formatted = CallOut(inner_side_, 0);
}
