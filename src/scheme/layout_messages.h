// The boxes that say why a layout was not opened or not pasted; Russian, CP1251.
#pragma once

#include <string>
#include <system_error>

#include "analysis/layout_reader.h"
#include "core/data.h"

// A path as the boxes name it: as given, in the program's text.
TString DisplayName(const std::string& path);
TString UnreadableLayoutText(const TString& name, std::error_code error);
TString BadLayoutFileText(const TString& name, const TLayoutReading& reading);
TString BadClipboardText(const TLayoutReading& reading);
