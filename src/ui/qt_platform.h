// The core's platform ports on Qt: message boxes, screen dpi, Ctrl state and timers.
#pragma once

#include <functional>

#include "core/platform.h"

class QtPlatform final : public Platform {
 public:
  // When set, receives each message instead of a modal box (a script driver records them).
  using MessageHook = std::function<void(const TString& caption, const TString& text)>;
  void SetMessageHook(MessageHook hook) { hook_ = std::move(hook); }

  void ShowMessage(const TString& text, const TString& caption) override;
  int ScreenDpi() override;
  bool CtrlDown() override;
  std::unique_ptr<TimerPort> CreateTimer(TimerTick tick, void* owner) override;

 private:
  MessageHook hook_;
};
