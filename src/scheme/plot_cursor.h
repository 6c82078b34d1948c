// The plot cursor: a red line from the origin to the pointer while a button is held, and
// the chosen point handed to the main scheme after the release.
#pragma once

#include <memory>

#include "core/containers.h"

class THIPlotLines;
class THIPlotMouseValues;
class THIHub;
class THIMultiStrPart;
class THIMemory;
class THIFormatStr;
class THIMT_MultiData;
class THIChanelToIndex;
class THIIf_else;

class TClassMultiElement_251CFC0 : public TClassMultiBase {
 public:
  TClassMultiElement_251CFC0(THIMultiElement* outer, void* parent_scheme, void* parent_control);
  ~TClassMultiElement_251CFC0() override;

 private:
  std::unique_ptr<THIEditMulti> inner_side_;
  std::unique_ptr<THIPlotLines> cursor_line_;
  std::unique_ptr<THIPlotMouseValues> pointer_readout_;
  std::unique_ptr<THIHub> redraw_hub_;
  std::unique_ptr<THIMultiStrPart> cursor_splitter_;
  std::unique_ptr<THIMemory> origin_memory_;
  std::unique_ptr<THIFormatStr> cursor_formatter_;
  std::unique_ptr<THIMT_MultiData> pointer_splitter_;
  std::unique_ptr<THIChanelToIndex> button_router_;
  std::unique_ptr<THIIf_else> held_test_;
  std::unique_ptr<THIMemory> button_memory_;
  std::unique_ptr<THIIf_else> release_test_;
  std::unique_ptr<THIMemory> x_memory_;
};
