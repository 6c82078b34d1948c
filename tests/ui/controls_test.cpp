/*
 * Drives the edit, button, check box, label and image controls with simulated keys and clicks, or
 * with direct calls, and compares what they send with what their Qt widgets show. Values go in and
 * out as TData; events are tied to a Recorder, or to a filter that writes back into the control
 * that called it. Links are switched on before each test so that events get through.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/readers.h"
#include "recorder.h"
#include "ui/thibutton.h"
#include "ui/thicheckbox.h"
#include "ui/thiedit.h"
#include "ui/thiimage.h"
#include "ui/thilabel.h"
#include "ui/thipanel.h"

namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { EnableLinks(); }
  // The cast is not checked at run time; it relies on the edit's widget being a QLineEdit.
  QLineEdit* Line(THIEdit& edit) { return static_cast<QLineEdit*>(edit.Widget()); }
};

// Writes the text back with commas turned into points, as a number filter does.
struct CommaFilter {
  THIEdit* Edit;
  void Filter(TData& data) {
    TString text = AsString(data);
    for (char& c : text)
      if (c == ',') c = '.';
    TData out = MakeString(text);
    // This runs inside TextChanged, while the key press is still being handled. If the edit
    // reported this write as a change, the filter would call itself again.
    Edit->SetText(out, 0);
  }
};

TEST_F(ControlsTest, EditReportsTypingButNotItsOwnWrites) {
  THIEdit edit(nullptr);
  Recorder changed;
  edit.TextChanged = changed.Link();
  QTest::keyClicks(edit.Widget(), "12");
  EXPECT_EQ(changed.Strings(), (std::vector<TString>{"1", "12"}));

  // The caret goes to the middle because QLineEdit::setText alone would leave it at the end, at 4;
  // finding it at 1 afterwards shows that the edit put it back.
  Line(edit)->setCursorPosition(1);
  TData value = MakeString("abcd");
  edit.SetText(value, 0);
  EXPECT_EQ(Line(edit)->text(), "abcd");
  EXPECT_EQ(Line(edit)->cursorPosition(), 1);
  EXPECT_EQ(changed.Count(), 2u);
  EXPECT_TRUE(IsNull(value));  // the incoming value was read
}

TEST_F(ControlsTest, EditWrittenBackWhileTypingKeepsTheCaret) {
  THIEdit edit(nullptr);
  CommaFilter filter{&edit};
  edit.TextChanged = MakeLink<&CommaFilter::Filter>(0, &filter);
  // The filter writes after each of the three keys. Were the caret left at the start each time,
  // the next key would land in front and the field would end as "5.1".
  QTest::keyClicks(edit.Widget(), "1,5");
  EXPECT_EQ(Line(edit)->text(), "1.5");
  EXPECT_EQ(Line(edit)->cursorPosition(), 3);
}

TEST_F(ControlsTest, EditTakesTextsOfAnyLength) {
  THIEdit edit(nullptr);
  // A QLineEdit holds 32767 characters by default, so this length shows that the edit has raised
  // the limit and does not cut the text.
  TString long_text;
  for (int i = 0; i < 100000; ++i) long_text += "7";
  TData value = MakeString(long_text);
  edit.SetText(value, 0);
  TData text;
  edit.Text(text, 0);
  EXPECT_EQ(text.String.size(), long_text.size());
  // The write does not put the caret at the end, and the typed 8 has to be the last character.
  Line(edit)->end(false);
  QTest::keyClicks(edit.Widget(), "8");
  edit.Text(text, 0);
  long_text += "8";
  EXPECT_EQ(text.String, long_text);
}

TEST_F(ControlsTest, EditEnterIsConsumed) {
  THIEdit edit(nullptr);
  edit.SetInitialText("7");
  Recorder entered, keys;
  edit.EnterPressed = entered.Link();
  edit.onKeyDown = keys.Link();
  bool reached_field = false;
  // QLineEdit emits returnPressed when it handles the key itself, so silence here means the key
  // was taken before the field saw it.
  QObject::connect(Line(edit), &QLineEdit::returnPressed, [&] { reached_field = true; });
  QTest::keyClick(edit.Widget(), Qt::Key_Return);
  EXPECT_EQ(entered.Strings(), std::vector<TString>{"7"});
  EXPECT_EQ(keys.Last().Integer, 13);
  EXPECT_FALSE(reached_field);
}

TEST_F(ControlsTest, EditTextSelectAllAndFocus) {
  THIPanel panel(nullptr);
  THIEdit left(&panel), right(&panel);
  right.SetInitialText(Cp1251FromUtf8("Фаза"));
  TData text;
  right.Text(text, 0);
  EXPECT_EQ(text.Kind, data_str);
  EXPECT_EQ(text.String, Cp1251FromUtf8("Фаза"));

  right.SelectAll(text, 0);
  EXPECT_EQ(Line(right)->selectedText(), QString::fromUtf8("Фаза"));

  // A widget reports hasFocus only in the active window, so the panel is shown and activated
  // before Focus is tried.
  panel.Widget()->show();
  panel.Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel.Widget()));
  TData none;
  right.Focus(none, 0);
  EXPECT_TRUE(right.Widget()->hasFocus());
  left.Focus(none, 0);
  EXPECT_TRUE(left.Widget()->hasFocus());
}

TEST_F(ControlsTest, ButtonFiresACopyOfItsValue) {
  // Null and zero are both tried, since a button that mixed them up would send the wrong kind.
  const TData values[] = {TData{}, MakeInteger(0), MakeString("go")};
  for (const TData& value : values) {
    THIButton button(nullptr);
    button.Data = value;
    Recorder clicked;
    button.Clicked = clicked.Link();
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    // Last reads the back of the call list, which must not be empty, so a missing click has to
    // stop the test here.
    ASSERT_EQ(clicked.Count(), 1u);
    EXPECT_EQ(clicked.Last().Kind, value.Kind);
    EXPECT_EQ(AsString(clicked.Last()), AsString(value));
    // A receiver may use up the value it is handed, as SetText of the edit does, so the button
    // must keep its own.
    EXPECT_EQ(button.Data.Kind, value.Kind);
  }
}

TEST_F(ControlsTest, CheckBoxTogglesAndAnswers) {
  THICheckBox box(nullptr);
  box.SetCaption(Cp1251FromUtf8("Круг"));
  box.SetBounds(0, 0, 50, 20);
  Recorder toggled;
  box.Toggled = toggled.Link();
  TData state;
  box.Checked(state, 0);
  EXPECT_EQ(state.Integer, 0);
  for (const int32_t expected : {1, 0, 1}) {
    // The point lies near the left edge at half the height of 20, over the mark of the check box.
    QTest::mouseClick(box.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 10));
    ASSERT_FALSE(toggled.Calls.empty());
    EXPECT_EQ(toggled.Last().Integer, expected);
    box.Checked(state, 0);
    EXPECT_EQ(state.Kind, data_int);
    EXPECT_EQ(state.Integer, expected);
  }
  EXPECT_EQ(static_cast<QCheckBox*>(box.Widget())->text(), QString::fromUtf8("Круг"));
}

TEST_F(ControlsTest, LabelTakesTheIncomingText) {
  THILabel label(nullptr);
  label.SetInitialCaption("0");
  EXPECT_EQ(label.CaptionText(), "0");
  // The two spaces in a row must reach the screen unchanged.
  const TString count = Cp1251FromUtf8("3  антенны");
  TData value = MakeString(count);
  label.SetCaption(value, 0);
  EXPECT_EQ(label.CaptionText(), count);
  EXPECT_EQ(static_cast<QLabel*>(label.Widget())->text(), QString::fromUtf8("3  антенны"));
}

TEST_F(ControlsTest, ImageShowsTheResourceAtItsSize) {
  THIImage image(nullptr);
  image.SetBitmap("BITMAP0");
  const QPixmap picture = static_cast<QLabel*>(image.Widget())->pixmap();
  EXPECT_EQ(picture.size(), QSize(23, 15));
}

}  // namespace
