// A check box that reports its new state when the user toggles it.
#pragma once

#include "ui/thiwin.h"

class QCheckBox;

class THICheckBox : public THIWin {
 public:
  explicit THICheckBox(THIWin* parent);

  void SetCaption(const TString& caption);
  void SetInitialChecked(bool checked);

  void Checked(TData& data, uint16_t index);  // value point: 1 or 0

  TLinkRec Toggled;  // 1 checked, 0 unchecked

 private:
  QCheckBox* box_;
};
