/*
 * Cuts, searches and replaces within byte strings; ReplaceAll walks the text through FindFrom,
 * whose 1-based positions leave 0 free to mean no match.
 */
#include "core/text.h"

void TakeToken(TString& text, char delimiter, TString& token) {
  const size_t at = text.find(delimiter);
  if (at == TString::npos) {
    token = text;
    return;
  }
  token.assign(text, 0, at);
  text.erase(0, at + 1);
}

int FindFrom(const TString& pattern, const TString& text, int from) {
  // An empty pattern counts as not found, which also keeps ReplaceAll from looping on it.
  if (pattern.empty()) return 0;
  const size_t start = from > 1 ? static_cast<size_t>(from - 1) : 0;
  if (start >= text.size()) return 0;
  const size_t at = text.find(pattern, start);
  return at == TString::npos ? 0 : static_cast<int>(at) + 1;
}

void ReplaceAll(TString& text, const TString& pattern, const TString& replacement,
                TReplaceFilter filter, void* filter_object) {
  int pos = FindFrom(pattern, text, 1);
  while (pos > 0) {
    if (filter == nullptr || filter(filter_object, pos)) {
      text.replace(static_cast<size_t>(pos - 1), pattern.size(), replacement);
      // Going on behind the inserted text keeps a replacement from being matched again: "a" to
      // "aa" turns "aa" into "aaaa" and ends.
      pos += static_cast<int>(replacement.size());
    } else {
      pos += 1;
    }
    pos = FindFrom(pattern, text, pos);
  }
}
