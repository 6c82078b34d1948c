// The running program driven by script commands, as a person would act on its window.
#pragma once

#include <memory>
#include <string>

#include "app/script_command.h"
#include "app/synthetic_input.h"

class ScriptPlatform;
class TClassMainForm_3DC1500;
class Instrument;

class ScriptSession {
 public:
  explicit ScriptSession(ScriptPlatform& platform);
  ~ScriptSession();
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // Performs one command and appends what it prints to out; answers why it failed, or empty.
  std::string Perform(const ScriptCommand& command, std::string& out);
  // Closes the main window the normal way and frees the program.
  void Close();

 private:
  ScriptPlatform& platform_;
  std::unique_ptr<TClassMainForm_3DC1500> scheme_;
  std::unique_ptr<Instrument> instrument_;  // the application's windows beyond the scheme's
  SyntheticMouse mouse_;
};
