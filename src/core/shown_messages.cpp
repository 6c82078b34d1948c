/*
 * Keeps the caption and text pairs already shown in one list, which an action's end clears only
 * while no timer runs, and a timer start or changed input clears at once.
 */
#include "core/shown_messages.h"

#include <algorithm>

bool ShownMessages::FirstShowing(const TString& caption, const TString& text) {
  const bool seen = std::any_of(shown_.begin(), shown_.end(), [&](const auto& box) {
    return box.first == caption && box.second == text;
  });
  if (!seen) shown_.emplace_back(caption, text);
  return !seen;
}

void ShownMessages::ActionEnded() {
  if (running_timers_ == 0) shown_.clear();
}

void ShownMessages::TimerStarted(bool was_running) {
  // A restart passes was_running as true, so it empties the list without counting the same timer
  // twice.
  if (!was_running) ++running_timers_;
  shown_.clear();
}

void ShownMessages::TimerStopped(bool was_running) {
  if (was_running && running_timers_ > 0) --running_timers_;
}

void ShownMessages::InputChanged() { shown_.clear(); }
