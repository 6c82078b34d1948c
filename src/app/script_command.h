// One line of a driver script, read and checked before it is performed: its verb's action
// bound to the line's arguments.
#pragma once

#include <functional>
#include <optional>
#include <string>

struct DrivenProgram;

struct ScriptCommand {
  // Appends what the command prints to out; answers why it failed, or empty.
  std::function<std::string(DrivenProgram& program, std::string& out)> perform;
};

struct ParsedLine {
  std::optional<ScriptCommand> command;  // none: a blank line, a comment, or an error
  std::string error;                     // why the line is malformed
};
