// Tells the user that "Save" could not write its file, instead of passing over it silently.
#pragma once

#include "core/data.h"

class SaveFailureMessage {
 public:
  // Called with the whole sentence for the user (it names the file and the reason).
  void Show(TData& data);
};
