// A line of static text.
#pragma once

#include "ui/thiwin.h"

// A caption element that keeps its text in a QLabel, set directly or from incoming data.
class QLabel;

class THILabel : public THIWin {
 public:
  explicit THILabel(THIWin* parent);

  void SetInitialCaption(const TString& caption);
  TString CaptionText() const;

  void SetCaption(TData& data, uint16_t index);

 private:
  QLabel* label_;
};
