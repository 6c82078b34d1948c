// What --help prints: how the driver runs, its verbs by section from their rows, and the
// figures "metrics" prints.
#pragma once

#include <string>

std::string ScriptUsage();
