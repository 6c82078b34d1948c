// The driver's verbs, one row each: its name, its forms and what it does for --help, and how
// a line's words become the verb's arguments bound to its action.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/script_arguments.h"
#include "app/script_command.h"

// Where --help lists a verb.
enum class VerbSection { Window, Plot, Table, Files, Excitation, Views, Print };

struct ScriptVerb {
  std::string_view name;
  VerbSection section;
  // The forms, a line each; a line that does not fit them is told "expected 'FORM | FORM'".
  std::string_view usage;
  // What it does, for --help; may run over several lines.
  std::string_view help;
  // Reads the arguments and binds them to the action: Bound<Read, Act>.
  std::optional<ScriptCommand> (*read)(ArgumentReader& words);
};

// Read: std::optional<Arguments>(ArgumentReader&), none when a check failed.
// Act: std::string(DrivenProgram&, const Arguments&, std::string& out), answering why it
// failed, or empty.
template <auto Read, auto Act>
std::optional<ScriptCommand> Bound(ArgumentReader& words) {
  auto arguments = Read(words);
  if (!arguments) return std::nullopt;
  return ScriptCommand{[arguments = std::move(*arguments)](DrivenProgram& program, std::string& out) {
    return Act(program, arguments, out);
  }};
}

// Every verb, sorted by name.
std::span<const ScriptVerb> ScriptVerbs();
const ScriptVerb* FindScriptVerb(std::string_view name);

ParsedLine ParseScriptLine(std::string line);
