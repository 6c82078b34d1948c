// A picture from the program's resources, shown at its own size.
#pragma once

#include "ui/thiwin.h"

class QLabel;

class THIImage : public THIWin {
 public:
  explicit THIImage(THIWin* parent);

  void SetBitmap(const TString& resource);  // a name in the program's resources

 private:
  QLabel* picture_;
};
