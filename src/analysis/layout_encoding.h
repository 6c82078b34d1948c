// The bytes of a layout file as the program's text. A file written by us, or by a current
// spreadsheet, is UTF-8 (perhaps with a byte-order mark); anything that is not valid UTF-8 is
// taken to be CP1251, as older Russian Windows programs write it.
#pragma once

#include <string_view>

#include "core/data.h"

bool IsValidUtf8(std::string_view bytes);
TString LayoutTextFromBytes(std::string_view bytes);
