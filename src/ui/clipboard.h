// The system clipboard's text, as the program's CP1251 text.
#pragma once

#include "core/data.h"

void SetClipboardText(const TString& text);
TString ClipboardText();
