// The phase table export: a header, the X and Y rows and one phase row for every whole
// direction 0..359, fired line by line to the main scheme's list.
#pragma once

#include "core/columns/column_plan.h"

#include <memory>

#include "core/containers.h"

// Declarations are enough for the unique_ptr members, because the constructor and destructor are
// defined in the source file, where the types are complete.
class THIArrayEnum;
class THIMultiStrData;
class THIHub;
class THIStrCatDelim;
class THIMemory;
class THIFormatStr;
class THIDoData;
class THIFor;
class THIMath;
class THIMultiStrPart;
class THIMathParse;

class TClassMultiElement_4FAF540 : public TClassMultiBase {
 public:
  // Takes the same three parameters as the plot cursor's constructor, since both classes are built
  // through MakeContainer.
  TClassMultiElement_4FAF540(THIMultiElement* outer, void* parent_scheme, void* parent_control);
  ~TClassMultiElement_4FAF540() override;

  // The element kinds the antenna walk may run as columns; none: item by item.
  void RunWalksAsColumns(const TColumnCatalog* catalog);

 private:
  std::unique_ptr<THIEditMulti> inner_side_;
  // Walks the antennas once per export, for the header, X and Y rows; antenna_walker_ walks them
  // again for each direction.
  std::unique_ptr<THIArrayEnum> column_walker_;
  std::unique_ptr<THIMultiStrData> xy_splitter_;
  std::unique_ptr<THIHub> start_hub_;
  std::unique_ptr<THIStrCatDelim> x_joiner_;
  std::unique_ptr<THIStrCatDelim> y_joiner_;
  std::unique_ptr<THIMemory> x_row_memory_;
  std::unique_ptr<THIMemory> y_row_memory_;
  std::unique_ptr<THIFormatStr> header_formatter_;
  std::unique_ptr<THIMemory> header_memory_;
  std::unique_ptr<THIHub> column_hub_;
  std::unique_ptr<THIHub> reset_hub_;
  std::unique_ptr<THIDoData> header_sender_;
  std::unique_ptr<THIDoData> x_row_sender_;
  std::unique_ptr<THIDoData> y_row_sender_;
  std::unique_ptr<THIHub> finish_hub_;
  std::unique_ptr<THIFor> direction_loop_;
  std::unique_ptr<THIArrayEnum> antenna_walker_;
  std::unique_ptr<THIMath> cosine_;
  std::unique_ptr<THIMath> sine_;
  std::unique_ptr<THIMultiStrPart> row_splitter_;
  std::unique_ptr<THIMathParse> phase_formula_;
  std::unique_ptr<THIHub> direction_hub_;
  // Starts each row as the bare direction, then grows by one phase per antenna.
  std::unique_ptr<THIMemory> phase_row_memory_;
  std::unique_ptr<THIFormatStr> phase_row_formatter_;
  std::unique_ptr<THIDoData> phase_row_sender_;
};
