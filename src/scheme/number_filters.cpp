#include "scheme/number_filters.h"

#include <utility>

TString FilterNumberText(TString text) {
  const size_t comma = text.find(',');
  if (comma != TString::npos) text.replace(comma, 1, ".", 1);
  TString result;
  result.reserve(text.size());
  for (const char c : std::as_const(text))
    if (c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9')) result += c;
  return result;
}

// Fired directly, not as a tail call: the field's change notification waits for it.
void ThiInlineCode_3E51BB0::Filter(TData& data) {
  FireString(Filtered, FilterNumberText(AsString(data)));
}

void ThiInlineCode_3E51C80::Filter(TData& data) {
  FireString(Filtered, FilterNumberText(AsString(data)));
}
