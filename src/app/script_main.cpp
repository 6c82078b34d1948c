// tornavex-script: runs the program and acts on its window by the commands of a script.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/script_help.h"
#include "app/script_platform.h"
#include "app/script_session.h"
#include "app/script_verbs.h"
#include "core/heap_reuse.h"
#include "ui/qt_translations.h"

namespace {

constexpr int kScriptError = 2;

// Flushed on each call, so text already printed comes ahead of a later error on stderr when both
// streams go to the same place.
void Write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int Fail(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "tornavex-script: %s\n", why.c_str());
  return kScriptError;
}

// Stops at the first line that fails. What the command printed is written before its error, since
// a command may print and then fail. Blank and comment lines bring neither a command nor an error,
// but they are still counted, so the number in a message matches the line in the script.
int RunScript(std::istream& script, ScriptSession& session) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    const ParsedLine parsed = ParseScriptLine(line);
    std::string why = parsed.error;
    std::string out;
    if (why.empty() && parsed.command) why = session.Perform(*parsed.command, out);
    Write(out);
    if (!why.empty()) {
      std::fprintf(stderr, "line %d: %s\n", number, why.c_str());
      return kScriptError;
    }
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    Write(ScriptUsage());
    return EXIT_SUCCESS;
  }
  if (argc > 2) return Fail("too many arguments; see --help");
  std::ifstream file;
  if (argc == 2) {
    file.open(argv[1], std::ios::binary);
    if (!file) return Fail(std::string("cannot open script '") + argv[1] + "': " + std::strerror(errno));
  }
  // Must come before QApplication is constructed, since Qt picks its platform plugin there. A
  // value already set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  // Qt is told of the program's name alone, so it does not read the script's path as an option of
  // its own.
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  LoadQtTranslations(application);
  ScriptPlatform platform;
  InstallPlatform(&platform);
  int status = EXIT_SUCCESS;
  {
    ScriptSession session(platform);
    status = RunScript(argc == 2 ? static_cast<std::istream&>(file) : std::cin, session);
    // Reached after a failed script too. The platform is still installed here, while the windows
    // close and the timers go.
    session.Close();
  }
  InstallPlatform(nullptr);
  return status;
}
