// The system clipboard's text, as the program's CP1251 text or as UTF-8.
#pragma once

#include <string>

#include "core/data.h"

void SetClipboardText(const TString& text);
TString ClipboardText();
// Every character as it is, for readers that want to see what CP1251 cannot hold.
void SetClipboardUtf8(const std::string& text);
std::string ClipboardUtf8();
