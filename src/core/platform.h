// Ports to the window system. The core knows only these interfaces; the window layer
// implements them on Qt and tests install recording fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/data.h"

class TimerPort {
 public:
  virtual ~TimerPort() = default;
  virtual void SetInterval(int milliseconds) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
};

using TimerTick = void (*)(void* owner);

class Platform {
 public:
  virtual ~Platform() = default;
  // Modal; returns when the user has closed it. Texts are CP1251.
  virtual void ShowMessage(const TString& text, const TString& caption) = 0;
  virtual int ScreenDpi() = 0;
  virtual bool CtrlDown() = 0;
  // A timer delivering ticks through the message loop; created disabled.
  virtual std::unique_ptr<TimerPort> CreateTimer(TimerTick tick, void* owner) = 0;
  // The user has changed the data the program works on (the antenna table): a port that
  // leaves out repeated message boxes shows them again.
  virtual void InputChanged() {}
  // Long work asks between its steps whether to go on; a port shows that the program is busy
  // (after about 0.2 s) and, within a progress, how far it is, with a way to cancel. False
  // once the user has cancelled the progress.
  virtual bool KeepWorking() { return true; }
  // A piece of work of about `steps` calls of KeepWorking that the user may cancel, nothing
  // being lost by it; texts are CP1251. Answers from the end whether the user cancelled.
  virtual void BeginProgress(const TString& text, int steps) { (void)text, (void)steps; }
  virtual bool ProgressCancelled() { return false; }
  virtual void EndProgress() {}
  // A file dialog answered without asking (the file system's bytes; empty: cancelled); none:
  // the dialog asks the person.
  virtual std::optional<std::string> AnswerFileDialog() { return std::nullopt; }
};

// The installed platform; a silent one (96 dpi, timers that never tick) until one is set.
Platform& CurrentPlatform();
void InstallPlatform(Platform* platform);  // nullptr restores the silent one

// A modal message box captioned "String-Debug", owned by the main window when one exists.
void ShowDebugMessage(const TString& text);
