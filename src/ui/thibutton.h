// A push button that fires its value when clicked.
#pragma once

#include "ui/thiwin.h"

class QPushButton;

class THIButton : public THIWin {
 public:
  explicit THIButton(THIWin* parent);

  void SetCaption(const TString& caption);

  TData Data;        // fired, as a copy, with every click
  TLinkRec Clicked;

 private:
  QPushButton* button_;
};
