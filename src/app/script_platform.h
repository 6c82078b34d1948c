// The platform of the script driver: Qt underneath, with message boxes answered at once and
// recorded, a Ctrl key the script holds, and timers whose handled ticks are counted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/qt_platform.h"

class ScriptPlatform final : public Platform {
 public:
  struct TimerState {
    TimerTick Tick = nullptr;
    void* Owner = nullptr;
    long HandledTicks = 0;
    const TimerPort* Port = nullptr;
    const bool* TimePasses = nullptr;
  };

  // Records what the Qt port would show: repeated boxes are left out the same way.
  void ShowMessage(const TString& text, const TString& caption) override;
  int ScreenDpi() override { return qt_.ScreenDpi(); }
  bool CtrlDown() override { return ctrl_down_; }
  std::unique_ptr<TimerPort> CreateTimer(TimerTick tick, void* owner) override;
  void InputChanged() override { qt_.InputChanged(); }
  // A script never waits on a dialog: the answer it gave, or a cancel.
  std::optional<std::string> AnswerFileDialog() override;
  void SetFileAnswer(std::optional<std::string> path) { file_answer_ = std::move(path); }
  // How many file dialogs were answered since the last call.
  int TakeDialogsAnswered();

  void SetCtrlDown(bool down) { ctrl_down_ = down; }
  // Timer ticks are handled only while a command lets time pass (ticks, wait-rotation), so a
  // script sees exactly the ticks it asked for however loaded the machine is.
  void SetTimePasses(bool passes) { time_passes_ = passes; }
  // Each message as "CAPTION: TEXT" in UTF-8, since the last call.
  std::vector<std::string> TakeMessages();

  // The timer created for the owner (an element), or none.
  const TimerState* TimerOf(const void* owner) const;
  void ForgetTimer(const void* owner) { timers_.erase(owner); }

 private:
  QtPlatform qt_;
  bool ctrl_down_ = false;
  bool time_passes_ = false;
  std::vector<std::string> messages_;
  std::map<const void*, TimerState> timers_;
  std::optional<std::string> file_answer_;
  int dialogs_answered_ = 0;
};
