/*
 * Drives THIWin windows with hand-made Qt events and compares what comes out: widget geometry, the
 * values sent over the links, and the mouse records seen by the virtual handlers. A Recorder
 * plugged into an event link catches the outgoing value, while TestWin catches the record, so one
 * event can be checked at both ends. Links are switched on and off for the whole program, so the
 * fixture turns them on before each of its tests.
 */
#include "ui/thiwin.h"

#include <QTest>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "recorder.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace {

class TestWin : public THIWin {
 public:
  // The parent reaches only the QWidget; the THIWin base is default-constructed. Parent and child
  // are thus tied through Qt's widget tree.
  explicit TestWin(THIWin* parent = nullptr) { AttachWidget(new QWidget(ParentWidget(parent))); }
  std::vector<TMouseRec> Downs, Wheels;

 protected:
  void MouseDown(const TMouseRec& mouse) override {
    THIWin::MouseDown(mouse);
    Downs.push_back(mouse);
  }
  void MouseWheel(const TMouseRec& mouse) override {
    THIWin::MouseWheel(mouse);
    Wheels.push_back(mouse);
  }
};

class THIWinTest : public ::testing::Test {
 protected:
  void SetUp() override { EnableLinks(); }
};

TEST_F(THIWinTest, AlignedChildrenShareTheParentInCreationOrderClientLast) {
  TestWin parent;
  parent.SetBounds(0, 0, 185, 292);
  TestWin client(&parent), top(&parent), left(&parent);
  client.SetAlign(TAlign::Client);
  // Alignment overrides the odd position and width but keeps the height: 95 stays, -5 becomes 0
  // and 180 becomes 185. Left then gets 292 - 95 = 197 in height, and client the remaining 185 -
  // 40 = 145 in width, although it was created and aligned first.
  top.SetBounds(0, -5, 180, 95);
  top.SetAlign(TAlign::Top);
  left.SetBounds(0, 0, 40, 10);
  left.SetAlign(TAlign::Left);
  EXPECT_EQ(top.Widget()->geometry(), QRect(0, 0, 185, 95));
  EXPECT_EQ(left.Widget()->geometry(), QRect(0, 95, 40, 197));
  EXPECT_EQ(client.Widget()->geometry(), QRect(40, 95, 145, 197));

  // Qt holds back the resize event of a hidden widget until it is shown, so the parent is shown
  // before it is resized.
  parent.Widget()->show();
  parent.Widget()->resize(300, 400);  // alignment follows the parent's size
  EXPECT_EQ(top.Widget()->geometry(), QRect(0, 0, 300, 95));
  EXPECT_EQ(client.Widget()->geometry(), QRect(40, 95, 260, 305));
}

TEST_F(THIWinTest, HiddenChildTakesNoSpace) {
  TestWin parent;
  parent.SetBounds(0, 0, 100, 100);
  TestWin top(&parent), client(&parent);
  top.SetBounds(0, 0, 100, 30);
  top.SetAlign(TAlign::Top);
  client.SetAlign(TAlign::Client);
  // Hiding comes after both alignments, so it must itself trigger a new layout that gives the 30
  // rows back to client. The parent is never shown: the child's own setting counts, not whether it
  // is on screen.
  top.SetVisible(false);
  EXPECT_EQ(client.Widget()->geometry(), QRect(0, 0, 100, 100));
}

struct ButtonCase {
  Qt::MouseButton Button;
  // The link value counts buttons from 0, whereas the record's Button counts from 1; the middle
  // button is 2 in one and 3 in the other.
  int32_t Fired;
  uint8_t RecButton;
  uint32_t Flag;
};

class THIWinMouseTest : public THIWinTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(THIWinMouseTest, PressAndReleaseFireTheButtonNumber) {
  const ButtonCase& c = GetParam();
  TestWin win;
  win.SetBounds(0, 0, 100, 100);
  Recorder down, up;
  win.onMouseDown = down.Link();
  win.onMouseUp = up.Link();
  // Sent by hand so that no button state is left over from other tests.
  const QPointF at(12, 34);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, c.Button, c.Button, Qt::ControlModifier);
  // Qt reports the buttons still held after the event, so a release has none, and the number sent
  // to onMouseUp has to come from the button that changed.
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, c.Button, {}, Qt::NoModifier);
  QCoreApplication::sendEvent(win.Widget(), &press);
  QCoreApplication::sendEvent(win.Widget(), &release);
  ASSERT_EQ(down.Count(), 1u);
  ASSERT_EQ(up.Count(), 1u);
  EXPECT_EQ(down.Last().Integer, c.Fired);
  EXPECT_EQ(up.Last().Integer, c.Fired);
  ASSERT_EQ(win.Downs.size(), 1u);
  EXPECT_EQ(win.Downs[0].Button, c.RecButton);
  EXPECT_EQ(win.Downs[0].Keys, c.Flag | mk_control);
  EXPECT_EQ(win.Downs[0].X, 12);
  EXPECT_EQ(win.Downs[0].Y, 34);
}

INSTANTIATE_TEST_SUITE_P(Buttons, THIWinMouseTest,
                         ::testing::Values(ButtonCase{Qt::LeftButton, 0, 1, mk_left},
                                           ButtonCase{Qt::RightButton, 1, 2, mk_right},
                                           ButtonCase{Qt::MiddleButton, 2, 3, mk_middle}));

TEST_F(THIWinTest, WheelCarriesTheSignedDeltaInTheHighBits) {
  TestWin win;
  Recorder wheel;
  win.onMouseWheel = wheel.Link();
  for (const int delta : {120, -120}) {
    QWheelEvent event(QPointF(5, 6), QPointF(5, 6), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win.Widget(), &event);
    EXPECT_EQ(wheel.Last().Integer, delta);
    // The delta fills the upper 16 bits and the key flags the lower ones. For -120 the upper half
    // is 0xFF88, so Keys is compared as a signed number.
    EXPECT_EQ(static_cast<int32_t>(win.Wheels.back().Keys), delta * 65536 + int(mk_shift));
  }
}

// Only the vertical wheel makes a wheel message; a tilted wheel keeps its vertical part.
TEST_F(THIWinTest, SidewaysWheelIsNoWheelMessage) {
  TestWin win;
  Recorder wheel;
  win.onMouseWheel = wheel.Link();
  const struct {
    QPoint angle;
    // Zero stands for no message at all, which also covers the event with both angles zero.
    int fired;
  } cases[] = {{{120, 0}, 0}, {{-240, 0}, 0}, {{0, 0}, 0}, {{120, -120}, -120}, {{-30, 240}, 240}};
  for (const auto& c : cases) {
    // Wheels keeps growing over the cases, so each case looks only at the difference.
    const size_t before = win.Wheels.size();
    QWheelEvent event(QPointF(5, 6), QPointF(5, 6), QPoint(), c.angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win.Widget(), &event);
    EXPECT_EQ(win.Wheels.size() - before, c.fired != 0 ? 1u : 0u)
        << c.angle.x() << "," << c.angle.y();
    if (c.fired != 0) {
      EXPECT_EQ(wheel.Last().Integer, c.fired);
      EXPECT_EQ(static_cast<int32_t>(win.Wheels.back().Keys), c.fired * 65536);
    }
  }
  // Two of the five cases have a vertical part. The total also catches a link call made in a
  // silent case, which the loop doesn't look at.
  EXPECT_EQ(wheel.Count(), 2u);
}

TEST_F(THIWinTest, KeysFireCodeThenCharacter) {
  TestWin win;
  Recorder down, up, typed;
  win.onKeyDown = down.Link();
  win.onKeyUp = up.Link();
  win.onChar = typed.Link();
  QTest::keyClick(win.Widget(), Qt::Key_A);
  QTest::keyClick(win.Widget(), Qt::Key_Return);
  ASSERT_EQ(down.Count(), 2u);
  // The key code is the capital letter even without Shift, while the character link gets the typed
  // "a".
  EXPECT_EQ(down.Calls[0].Value.Integer, 'A');
  EXPECT_EQ(down.Calls[1].Value.Integer, vk_return);
  EXPECT_EQ(up.Calls[0].Value.Integer, 'A');
  EXPECT_EQ(typed.Strings()[0], "a");
}

TEST_F(THIWinTest, NothingFiresWhileTheLinksAreOff) {
  TestWin win;
  Recorder down;
  win.onMouseDown = down.Link();
  DisableLinks();
  QTest::mouseClick(win.Widget(), Qt::LeftButton);
  // Switched back on before the check, so the global switch is restored whatever the outcome.
  EnableLinks();
  EXPECT_EQ(down.Count(), 0u);
}

TEST_F(THIWinTest, ColourIsReadWithRedInTheLowByte) {
  TestWin win;
  // The added 1 makes red (0xC1) differ from blue (0xC0); with equal bytes, a swapped order would
  // go unnoticed.
  win.SetColor(0xC0DCC0 | 0x01);  // red 193, green 220, blue 192
  EXPECT_EQ(win.Widget()->palette().color(QPalette::Window), QColor(193, 220, 192));
  EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
}

TEST_F(THIWinTest, FontSizeAndStyleAreApplied) {
  TestWin win;
  // The colour has red in its low byte here too, so 0x0000FF gives red text.
  win.SetFont(MakeFontRec("MS Sans Serif", 10, 1, 0x0000FF, 1));
  EXPECT_EQ(win.Widget()->font().pointSize(), 10);
  EXPECT_TRUE(win.Widget()->font().bold());
  EXPECT_EQ(win.Widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(KeyCodes, WindowsVirtualKeys) {
  // Both Enter keys share code 13, and a key without a code here, such as Eacute, gives 0.
  const std::pair<int, int> cases[] = {
      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Escape, 27}, {Qt::Key_Up, 38},
      {Qt::Key_Down, 40},   {Qt::Key_Tab, 9},    {Qt::Key_Z, 'Z'},     {Qt::Key_7, '7'},
      {Qt::Key_F1, 112},    {Qt::Key_Eacute, 0},
  };
  for (const auto& [key, code] : cases) EXPECT_EQ(VirtualKeyCode(key), code) << key;
}

}  // namespace
