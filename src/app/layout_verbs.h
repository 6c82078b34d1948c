// The driver's verbs that carry the table's rows in the layout format: layout files and the
// clipboard.
#pragma once

#include <optional>
#include <string>

#include "app/script_arguments.h"

struct DrivenProgram;

// The clipboard's text, "\t" and "\n" in the script standing for a tab and a line break.
std::optional<TextArgument> ReadClipboardText(ArgumentReader& words);

std::string Open(DrivenProgram& program, const FileArgument& file, std::string& out);
std::string SaveLayout(DrivenProgram& program, const FileArgument& file, std::string& out);
std::string Copy(DrivenProgram& program, const NoArguments&, std::string& out);
std::string Paste(DrivenProgram& program, const TextArgument& clipboard, std::string& out);
