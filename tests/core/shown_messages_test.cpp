/*
 * Checks when a message box is shown and when it is left out as a repeat. Scenarios run as lists
 * of steps against one ShownMessages, which remembers boxes by caption and text. Without a timer
 * the memory lasts until the action ends; with a timer running it outlives actions until the timer
 * restarts or the input changes.
 */
#include "core/shown_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of a scenario: a box asked for ("A", "B": texts under one caption), or an event.
struct Step {
  enum Kind { Box, ActionEnded, TimerStarted, TimerRestarted, TimerStopped, InputChanged } kind;
  const char* text = "";
  bool shown = false;  // for Box: whether it is to be shown
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

class ShownMessagesTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(ShownMessagesTest, RepeatedBoxesAreLeftOut) {
  ShownMessages shown;
  int at = 0;
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::Box:
        // The step number counts from 0 and finds the failing entry in the scenario's list.
        EXPECT_EQ(shown.FirstShowing("String-Debug", step.text), step.shown) << "step " << at;
        break;
      case Step::ActionEnded: shown.ActionEnded(); break;
      case Step::TimerStarted: shown.TimerStarted(false); break;
      // The flag tells a restart from a first start; after a restart, boxes already shown may
      // appear again.
      case Step::TimerRestarted: shown.TimerStarted(true); break;
      case Step::TimerStopped: shown.TimerStopped(true); break;
      case Step::InputChanged: shown.InputChanged(); break;
    }
    ++at;
  }
}

const Step kEnd{Step::ActionEnded};

// Two cases are easy to miss. A change of input forgets boxes at once, even in the middle of an
// action. Stopping the timer does not: "A" stays hidden for the rest of that action and returns in
// the next.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ShownMessagesTest,
    ::testing::Values(
        Scenario{"OncePerTextInOneAction",
                 {{Step::Box, "A", true}, {Step::Box, "B", true}, {Step::Box, "A", false},
                  {Step::Box, "B", false}, kEnd, {Step::Box, "A", true}}},
        Scenario{"NotAgainWhileATimerRuns",
                 {{Step::TimerStarted}, {Step::Box, "A", true}, kEnd, {Step::Box, "A", false},
                  kEnd, {Step::Box, "B", true}, {Step::Box, "A", false}}},
        Scenario{"AgainWhenTheTimerRestarts",
                 {{Step::TimerStarted}, {Step::Box, "A", true}, kEnd, {Step::TimerRestarted},
                  {Step::Box, "A", true}, kEnd, {Step::Box, "A", false}}},
        Scenario{"AgainWhenTheInputChanges",
                 {{Step::TimerStarted}, {Step::Box, "A", true}, kEnd, {Step::InputChanged},
                  {Step::Box, "A", true}, {Step::InputChanged}, {Step::Box, "A", true}}},
        Scenario{"EachActionOnItsOwnOnceTheTimerStops",
                 {{Step::TimerStarted}, {Step::Box, "A", true}, kEnd, {Step::TimerStopped},
                  {Step::Box, "A", false}, kEnd, {Step::Box, "A", true}}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The same text under another caption is a new box, so the second call is true and only the third
// is a repeat.
TEST(ShownMessages, CaptionAndTextTogetherNameABox) {
  ShownMessages shown;
  EXPECT_TRUE(shown.FirstShowing("String-Debug", "A"));
  EXPECT_TRUE(shown.FirstShowing("Tornavex", "A"));
  EXPECT_FALSE(shown.FirstShowing("Tornavex", "A"));
}

}  // namespace
