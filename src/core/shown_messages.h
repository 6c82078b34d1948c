// Which message boxes the user has already seen. A failure that one user action repeats (a
// formula failing for every direction of a sweep), or that every tick of a running timer
// repeats, is shown once: the failure still takes its course each time, only the box is left
// out. The platform ports consult this before they show a box and tell it where actions end.
#pragma once

#include <utility>
#include <vector>

#include "core/data.h"

class ShownMessages {
 public:
  // Answers whether the box has not been shown yet in this action (or, while a timer runs,
  // since the timer started), and remembers it.
  bool FirstShowing(const TString& caption, const TString& text);

  // The user action has run to its end; unless a timer is running, every box may show again.
  void ActionEnded();
  // A timer has started, or started anew while it ran: what it repeats is shown anew once,
  // then not again until it stops, restarts or the input changes.
  void TimerStarted(bool was_running);
  void TimerStopped(bool was_running);
  // The user has changed the data the program works on.
  void InputChanged();

 private:
  std::vector<std::pair<TString, TString>> shown_;
  int running_timers_ = 0;
};
