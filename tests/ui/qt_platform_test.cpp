#include "ui/qt_platform.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/thiwin.h"

namespace {

class QtPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPlatform(&platform);
    EnableLinks();
  }
  void TearDown() override { InstallPlatform(nullptr); }
  QtPlatform platform;
};

TEST_F(QtPlatformTest, MessageHookReceivesInsteadOfABox) {
  std::vector<std::pair<TString, TString>> shown;
  platform.SetMessageHook(
      [&](const TString& caption, const TString& text) { shown.emplace_back(caption, text); });
  ShowDebugMessage("MathParse Exception");
  CurrentPlatform().ShowMessage("text", "Tornavex Info");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::pair<TString, TString>{"String-Debug", "MathParse Exception"}));
  EXPECT_EQ(shown[1], (std::pair<TString, TString>{"Tornavex Info", "text"}));
}

TEST_F(QtPlatformTest, TimerTicksThroughTheEventLoopOnlyWhileEnabled) {
  int ticks = 0;
  auto timer = platform.CreateTimer([](void* count) { ++*static_cast<int*>(count); }, &ticks);
  EXPECT_FALSE(timer->Enabled());
  timer->SetInterval(1);
  timer->SetEnabled(true);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(ticks, 0);  // nothing before the loop runs
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }));
  timer->SetEnabled(false);
  const int stopped_at = ticks;
  QTest::qWait(5);
  EXPECT_EQ(ticks, stopped_at);
}

// Asks the platform for the Ctrl state while a press is being handled, as the plot does.
class CtrlProbe : public THIWin {
 public:
  CtrlProbe() { AttachWidget(new QWidget); }
  std::vector<bool> CtrlAtPress;

 protected:
  void MouseDown(const TMouseRec& mouse) override {
    THIWin::MouseDown(mouse);
    CtrlAtPress.push_back(CurrentPlatform().CtrlDown());
  }
};

TEST_F(QtPlatformTest, CtrlStateDuringAPress) {
  CtrlProbe probe;
  QTest::mouseClick(probe.Widget(), Qt::LeftButton, Qt::ControlModifier);
  QTest::mouseClick(probe.Widget(), Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(probe.CtrlAtPress, (std::vector<bool>{true, false}));
}

TEST_F(QtPlatformTest, DpiComesFromTheScreen) { EXPECT_GT(platform.ScreenDpi(), 0); }

}  // namespace
