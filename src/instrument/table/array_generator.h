// The array generator: a container whose network computes the rows of a line or a
// rectangular grid of antennas, centred on the origin, phase 0, from the size accepted in its
// dialog, and hands them out one by one as the typed rows go into the table.
//
// Points: CallIn 0 opens the dialog. CallOut 0 fires each row text "x;y;0", row after row
// (y growing), each row's antennas with x growing; CallOut 1 fires null after the last.
#pragma once

#include <memory>

#include "core/containers.h"

class ArrayGeneratorDialog;
class THIFor;
class THIMathParse;
class THIFormatStr;

class ArrayGeneratorScheme : public TClassMultiBase {
 public:
  ArrayGeneratorScheme(THIMultiElement* outer, void* parent_scheme, void* parent_control);
  ~ArrayGeneratorScheme() override;

  ArrayGeneratorDialog& Dialog() const { return *dialog_; }

 private:
  void MakeLinks();

  // Creation order; freed in reverse.
  std::unique_ptr<THIEditMulti> inner_side_;
  std::unique_ptr<ArrayGeneratorDialog> dialog_;
  std::unique_ptr<THIFor> row_loop_;
  std::unique_ptr<THIMathParse> y_formula_;
  std::unique_ptr<THIFor> column_loop_;
  std::unique_ptr<THIMathParse> x_formula_;
  std::unique_ptr<THIFormatStr> row_formatter_;
};
