// Text operations on CP1251 byte strings.
#pragma once

#include "core/data.h"

// The delimiter is dropped with the token: "a;b" gives "a" and leaves "b". Without a delimiter,
// token gets the whole text and text stays unchanged.
void TakeToken(TString& text, char delimiter, TString& token);
int FindFrom(const TString& pattern, const TString& text, int from);  // 1-based, 0: none

using TReplaceFilter = bool (*)(void* object, int position);
// The filter gets the 1-based position in the text as already changed so far; false keeps that
// match.
void ReplaceAll(TString& text, const TString& pattern, const TString& replacement,
                TReplaceFilter filter = nullptr, void* filter_object = nullptr);
