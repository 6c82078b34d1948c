// The program's only command-line switch.
#pragma once

#include "core/platform.h"

// Exactly "/ih" as the first argument shows the information box (no owner window) and
// answers true: the program then ends. Anything else answers false.
bool ShowInfoIfAsked(int argc, const char* const* argv, Platform& platform);
