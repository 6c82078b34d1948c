// The driver's excitation commands, parsed: taper, shifter, attenuator, element, antenna and
// export-beams (script_command.cpp's verb list sends them here).
#pragma once

#include <string>
#include <vector>

#include "app/script_command.h"

// words: the line cut at single spaces, the verb first. Fills command; answers why the line is
// malformed, or empty.
std::string ParseExcitationCommand(const std::vector<std::string>& words, const std::string& line,
                                   ScriptCommand& command);
