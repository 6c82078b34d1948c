// CP1251 is the program's text inside; UTF-8 and Unicode exist only at the edges.
#pragma once

#include <string>
#include <string_view>

#include "core/data.h"

char32_t UnicodeFromCp1251(unsigned char byte);
// Characters with no CP1251 form become '?'.
char Cp1251FromUnicode(char32_t code);

// The code point's UTF-8 bytes appended to `out`.
void AppendUtf8(std::string& out, char32_t code);

TString Cp1251FromUtf8(std::string_view utf8);
std::string Utf8FromCp1251(std::string_view text);
