/*
 * Runs the Qt platform object behind the free functions and CurrentPlatform, and checks its
 * message boxes, timers, Ctrl state and screen resolution. Messages go to a hook when one is set,
 * otherwise to a real modal box. Repeated messages are held back until the user action ends, or,
 * while a timer runs, until a timer is started again or the input changes. Several tests therefore
 * run the event loop by hand, since that is what ends an action and makes timers tick.
 */
#include "ui/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

#include "ui/thiwin.h"

namespace {

class QtPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPlatform(&platform);
    EnableLinks();
  }
  // The installed pointer leads to a member of the fixture, so it is taken back before that member
  // is destroyed.
  void TearDown() override { InstallPlatform(nullptr); }
  QtPlatform platform;
};

TEST_F(QtPlatformTest, MessageHookReceivesInsteadOfABox) {
  std::vector<std::pair<TString, TString>> shown;
  platform.SetMessageHook(
      [&](const TString& caption, const TString& text) { shown.emplace_back(caption, text); });
  ShowDebugMessage("MathParse Exception");
  // ShowMessage takes the text first and the caption second, while the hook receives the caption
  // first.
  CurrentPlatform().ShowMessage("text", "Tornavex Info");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::pair<TString, TString>{"String-Debug", "MathParse Exception"}));
  EXPECT_EQ(shown[1], (std::pair<TString, TString>{"Tornavex Info", "text"}));
}

// What the hook receives: each message as "CAPTION: TEXT".
class ShownBoxes {
 public:
  // The hook captures this object's address, so the object must stay in place for as long as
  // messages can be shown.
  explicit ShownBoxes(QtPlatform& platform) {
    platform.SetMessageHook([this](const TString& caption, const TString& text) {
      TString line = caption;
      line += ": ";
      line += text;
      shown.push_back(line);
    });
  }
  // Empties the list as it hands it over, so each check sees only the messages since the last one.
  std::vector<TString> Take() { return std::exchange(shown, {}); }
  std::vector<TString> shown;
};

void EndTheAction() { QCoreApplication::processEvents(); }

TEST_F(QtPlatformTest, ARepeatedBoxIsShownOncePerUserAction) {
  ShownBoxes boxes(platform);
  // A and B alternate, so remembering only the latest message would let all six through; two are
  // expected.
  for (int i = 0; i < 3; ++i) {
    ShowDebugMessage("A");
    ShowDebugMessage("B");
  }
  EXPECT_EQ(boxes.Take(), (std::vector<TString>{"String-Debug: A", "String-Debug: B"}));
  EndTheAction();
  ShowDebugMessage("A");
  EXPECT_EQ(boxes.Take(), (std::vector<TString>{"String-Debug: A"}));
}

TEST_F(QtPlatformTest, WhileATimerRunsABoxIsShownOnceUntilTheTimerRestartsOrTheInputChanges) {
  ShownBoxes boxes(platform);
  auto timer = platform.CreateTimer([](void*) {}, nullptr);
  timer->SetInterval(1000000);  // it never ticks here; running is what counts
  // Each step builds on the state left by the one before, so their order matters. Stopping the
  // timer shows nothing by itself, because the action is still going on; once that ends with no
  // timer running, the box may appear again.
  const struct {
    std::function<void()> before;
    size_t shown;
  } steps[] = {
      {[&] { timer->SetEnabled(true); }, 1},
      {[] { EndTheAction(); }, 0},
      {[&] { timer->SetEnabled(true); }, 1},  // started again while it ran
      {[&] { platform.InputChanged(); }, 1},
      {[&] { timer->SetEnabled(false); }, 0},
      {[] { EndTheAction(); }, 1},
  };
  for (const auto& step : steps) {
    step.before();
    ShowDebugMessage("A");
    EXPECT_EQ(boxes.Take().size(), step.shown) << &step - steps;
  }
}

// The loop of an open box runs posted calls too; that must not end the action that showed it.
TEST_F(QtPlatformTest, ARealBoxClosedByTheUserIsNotShownAgainInTheSameAction) {
  int opened = 0;
  QTimer closer;
  // With an interval of 0 the timer fires as soon as a loop is free, including the loop of the box
  // itself. It must be started beforehand, because the call that shows the box does not return
  // until the box is closed.
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++opened;
      EXPECT_EQ(box->windowTitle(), "String-Debug");
      box->button(QMessageBox::Ok)->click();
    }
  });
  closer.start();
  ShowDebugMessage("A");
  ShowDebugMessage("A");
  EXPECT_EQ(opened, 1);
  EndTheAction();
  ShowDebugMessage("A");
  EXPECT_EQ(opened, 2);
}

TEST_F(QtPlatformTest, TimerTicksThroughTheEventLoopOnlyWhileEnabled) {
  int ticks = 0;
  // The callback gets the counter's address, so ticks is declared first and outlives the timer.
  auto timer = platform.CreateTimer([](void* count) { ++*static_cast<int*>(count); }, &ticks);
  EXPECT_FALSE(timer->Enabled());
  timer->SetInterval(1);
  timer->SetEnabled(true);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(ticks, 0);  // nothing before the loop runs
  // Waiting for two ticks shows that the timer repeats and is not a single shot.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }));
  timer->SetEnabled(false);
  const int stopped_at = ticks;
  // Five milliseconds would leave room for several ticks at an interval of 1.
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
  // Ctrl is only a modifier of the simulated click and no key is held, so the answer has to follow
  // the event being handled.
  QTest::mouseClick(probe.Widget(), Qt::LeftButton, Qt::ControlModifier);
  QTest::mouseClick(probe.Widget(), Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(probe.CtrlAtPress, (std::vector<bool>{true, false}));
}

TEST_F(QtPlatformTest, DpiComesFromTheScreen) { EXPECT_GT(platform.ScreenDpi(), 0); }

}  // namespace
