/*
 * Builds the antenna table and the control panel that works on it, and wires both to the outer
 * element. Calls from outside arrive through inner_side_ and go on to the control panel, whose own
 * calls change the table or leave again through inner_side_. The table's contents are offered both
 * to the outside and to the control panel.
 */
#include "scheme/antenna_table_panel.h"

#include "core/cp1251.h"
#include "scheme/control_panel.h"
#include "scheme/element_settings.h"
#include "scheme/wiring.h"
#include "ui/thipanel.h"
#include "ui/thistringtable.h"

TClassChildPanel_251C200::TClassChildPanel_251C200(THIMultiElement* outer, void* parent_scheme,
                                                   void* parent_control)
    : parent_scheme_(static_cast<TClassMainForm_3DC1500*>(parent_scheme)) {
  const TFontRec font = ProgramFont();
  panel_ = std::make_unique<THIPanel>(static_cast<THIWin*>(parent_control));
  panel_->SetBounds(0, 0, 185, 292);
  panel_->SetAlign(TAlign::Left);
  panel_->SetColor(clBtnFace);
  panel_->SetFont(font);

  inner_side_ = std::make_unique<THIEditMulti>(3, 3);

  table_ = std::make_unique<THIStringTable>(panel_.get());
  table_->SetBounds(5, 105, 175, 185);
  table_->SetAlign(TAlign::Client);
  table_->SetColor(clWindow);
  table_->SetFont(font);
  table_->SetColumns(Cp1251FromUtf8("X=50\r\nY=50\r\nФаза=50"));
  table_->SetDelimiter(';');
  table_->SetGridLines(true);
  table_->SetRowSelect(true);
  table_->SetEditable(true);
  table_->Widget()->setObjectName("antennaTable");

  control_panel_ = PlaceContainer(panel_.get(), this, 5, 2);
  command_hub_ = NewHub(2);

  JoinSides(*inner_side_, outer);

  inner_side_->InputLinks[0] = CallIn(control_panel_, 0);
  // The numbers differ on the two sides: outer input 1, a row text, enters the control panel as 3,
  // while 0 and 2 keep their numbers.
  inner_side_->InputLinks[1] = CallIn(control_panel_, 3);
  inner_side_->InputLinks[2] = CallIn(control_panel_, 2);
  inner_side_->ValueLinks[0] = To<&THIStringTable::Matrix>(table_);
  inner_side_->ValueLinks[1] = To<&THIStringTable::Array>(table_);
  inner_side_->ValueLinks[2] = To<&THIStringTable::RowCount>(table_);
  control_panel_->CallOut[0] = CallOut(inner_side_, 0);
  control_panel_->CallOut[1] = To<&THIStringTable::AddRow>(table_);
  // One call has two effects, so it goes through the hub, which links it to outer output 3 and to
  // the table's Clear.
  control_panel_->CallOut[2] = To<&THIHub::Input>(command_hub_);
  control_panel_->CallOut[3] = CallOut(inner_side_, 1);
  control_panel_->CallOut[4] = CallOut(inner_side_, 2);
  // The control panel reads rows and their count from the table itself, the same sources the
  // outside gets.
  control_panel_->DataIn[0] = To<&THIStringTable::RowCount>(table_);
  control_panel_->DataIn[1] = To<&THIStringTable::Array>(table_);
  command_hub_->Output[0] = CallOut(inner_side_, 3);
  command_hub_->Output[1] = To<&THIStringTable::Clear>(table_);

  control_panel_->SetFactory(&MakeContainer<TClassChildPanel_251C2B0>);
  Panel = panel_.get();
}

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// their complete types to free them.
TClassChildPanel_251C200::~TClassChildPanel_251C200() = default;
