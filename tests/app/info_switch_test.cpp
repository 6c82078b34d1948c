/*
 * Calls ShowInfoIfAsked with made-up command lines and a platform double that records message
 * boxes instead of showing them. Both the returned answer and the recorded box are checked, so
 * returning true without a box fails, and so does a box shown alongside false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/info_switch.h"
#include "core/cp1251.h"

namespace {

struct RecordingPlatform final : Platform {
  std::vector<std::string> shown;
  void ShowMessage(const TString& text, const TString& caption) override {
    shown.push_back(Utf8FromCp1251(caption) + ": " + Utf8FromCp1251(text));
  }
  int ScreenDpi() override { return 96; }
  bool CtrlDown() override { return false; }
  std::unique_ptr<TimerPort> CreateTimer(TimerTick, void*) override { return nullptr; }
};

TEST(InfoSwitch, OnlyTheExactFirstArgumentShowsTheBox) {
  const struct {
    std::vector<const char*> arguments;
    bool shows;
  } cases[] = {
      {{"tornavex", "/ih"}, true},          {{"tornavex", "/ih", "more"}, true},
      {{"tornavex"}, false},                {{"tornavex", "/IH"}, false},
      {{"tornavex", "/ih2"}, false},        {{"tornavex", "x", "/ih"}, false},
  };
  for (const auto& c : cases) {
    RecordingPlatform platform;
    // The vector has no closing null pointer as main's argv has, so the callee must go by the
    // count: with {"tornavex"} even arguments[1] is out of range.
    EXPECT_EQ(ShowInfoIfAsked(static_cast<int>(c.arguments.size()), c.arguments.data(), platform),
              c.shows);
    if (c.shows)
      EXPECT_EQ(platform.shown, std::vector<std::string>{"Tornavex Info: Сделано в Tornavex."});
    else
      EXPECT_TRUE(platform.shown.empty());
  }
}

}  // namespace
