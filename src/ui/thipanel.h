// A plain panel that holds other visual elements.
#pragma once

#include "ui/thiwin.h"

class THIPanel : public THIWin {
 public:
  explicit THIPanel(THIWin* parent);
};
