// "Save" with a progress bar: the phase table's export runs inside a progress the user may
// cancel; a cancelled export writes nothing, so "Circle.txt" keeps its old bytes whole.
#pragma once

#include "core/links.h"

class ExportProgress {
 public:
  // Event points.
  TLinkRec Export;  // the export's start
  TLinkRec Save;    // the list's save, passed on only when the export ran to its end

  // Method points.
  void Start(TData& data);
  void SaveIfWhole(TData& data);
};
