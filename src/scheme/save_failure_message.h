// Tells the user that "Save" could not write its file, instead of passing over it silently.
#pragma once

#include "core/data.h"

class SaveFailureMessage {
 public:
  // Called with "'<file>': <reason>".
  void Show(TData& data);
};
