// The entry fields' number filters: the first comma becomes a point and every byte that
// cannot be part of a decimal number is dropped. Two classes, one per field, alike.
#pragma once

#include "core/links.h"

// Shared by both filter classes.
TString FilterNumberText(TString text);

class ThiInlineCode_3E51BB0 {
 public:
  void Filter(TData& data);
  TLinkRec Filtered;
};

class ThiInlineCode_3E51C80 {
 public:
  void Filter(TData& data);
  TLinkRec Filtered;
};
