// Ports to the window system. The core knows only these interfaces; the window layer
// implements them on Qt and tests install recording fakes.
#pragma once

#include <cstdint>
#include <memory>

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
};

// The installed platform; a silent one (96 dpi, timers that never tick) until one is set.
Platform& CurrentPlatform();
void InstallPlatform(Platform* platform);  // nullptr restores the silent one

// A modal message box captioned "String-Debug", owned by the main window when one exists.
void ShowDebugMessage(const TString& text);
