#include "app/layout_verbs.h"

#include "app/driven_program.h"
#include "instrument/instrument.h"
#include "instrument/table/layout_actions.h"
#include "ui/clipboard.h"

std::optional<TextArgument> ReadClipboardText(ArgumentReader& words) {
  return TextArgument{Unescaped(words.Rest(0))};
}

// The files come as the menu's dialogs would hand them over.
std::string Open(DrivenProgram& program, const FileArgument& file, std::string&) {
  program.instrument.Layout().Open(file.path);
  return std::string();
}

std::string SaveLayout(DrivenProgram& program, const FileArgument& file, std::string&) {
  program.instrument.Layout().SaveAs(file.path);
  return std::string();
}

// The menu's own commands, so the clipboard is the real one.
std::string Copy(DrivenProgram& program, const NoArguments&, std::string& out) {
  const std::string why = program.Trigger("copyRowsAction");
  out += ClipboardUtf8();
  return why;
}

std::string Paste(DrivenProgram& program, const TextArgument& clipboard, std::string&) {
  SetClipboardUtf8(clipboard.text);
  return program.Trigger("pasteRowsAction");
}
