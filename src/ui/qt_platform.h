// The core's platform ports on Qt: message boxes, screen dpi, Ctrl state, timers, and long
// work shown by the cursor and a progress bar.
#pragma once

#include <QObject>
#include <functional>

#include "core/platform.h"
#include "core/shown_messages.h"
#include "ui/work_indicator.h"

class QtPlatform final : public Platform {
 public:
  // When set, receives each message instead of a modal box (a script driver records them).
  using MessageHook = std::function<void(const TString& caption, const TString& text)>;
  void SetMessageHook(MessageHook hook) { hook_ = std::move(hook); }

  // A box that repeats one already shown in the same user action (or, while a timer runs, in
  // the same run) is left out.
  void ShowMessage(const TString& text, const TString& caption) override;
  int ScreenDpi() override;
  bool CtrlDown() override;
  std::unique_ptr<TimerPort> CreateTimer(TimerTick tick, void* owner) override;
  void InputChanged() override { shown_.InputChanged(); }
  bool KeepWorking() override { return work_.KeepWorking(); }
  void BeginProgress(const TString& text, int steps) override;
  bool ProgressCancelled() override { return work_.ProgressCancelled(); }
  void EndProgress() override { work_.EndProgress(); }
  const WorkIndicator& Work() const { return work_; }

  // Answers whether a box is to be shown, and remembers it; for ports that show boxes their
  // own way on top of this one.
  bool AdmitMessage(const TString& caption, const TString& text);

 private:
  void EndActionLater();

  MessageHook hook_;
  ShownMessages shown_;
  WorkIndicator work_;
  QObject context_;  // receives the posted end of an action; gone with the platform
  int open_boxes_ = 0;
  bool end_pending_ = false;
};
