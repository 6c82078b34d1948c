/*
 * Checks the main form's life from settings through start to close, on real Qt widgets. Settings
 * are made first, StartNetwork then turns links on, fires the start event and shows the window
 * unless it was made invisible. Closing first pulls an answer from CanClose, and an accepted close
 * fires CloseEvent and leaves links off. Recorder, ValueSource and StartWatch stand at the ends of
 * the links to count calls, supply answers and note visibility.
 */
#include "ui/thimainform.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "recorder.h"
#include "ui/qt_text.h"
#include "ui/thibutton.h"

namespace {

// The links switch is shared by the whole process and some tests leave it off, so it is turned on
// both before and after each test.
class THIMainFormTest : public ::testing::Test {
 protected:
  void SetUp() override { EnableLinks(); }
  void TearDown() override { EnableLinks(); }
};

// Records whether the window was already visible when the start event arrived.
struct StartWatch {
  THIMainForm* Form = nullptr;
  std::vector<bool> VisibleAtStart;
  void Started(TData&) { VisibleAtStart.push_back(Form->Widget()->isVisible()); }
};

TEST_F(THIMainFormTest, SettingsAreApplied) {
  THIMainForm form;
  form.SetBounds(0, 0, 519, 330);
  form.SetCaption("Tornavex");
  form.SetColor(clBtnFace);
  form.SetFont(MakeFontRec("MS Sans Serif", 8, 0, 0, 1));
  form.SetIcon("DUZA");
  form.StartNetwork();
  QWidget* window = form.Widget();
  EXPECT_EQ(window->size(), QSize(519, 330));
  EXPECT_EQ(window->pos(), QPoint(0, 0));
  EXPECT_EQ(window->windowTitle(), "Tornavex");
  // The caption also becomes the application's name, not just the window's title.
  EXPECT_EQ(QApplication::applicationName(), "Tornavex");
  EXPECT_FALSE(window->windowIcon().pixmap(16).isNull());
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(240, 240, 240));
  EXPECT_EQ(window->font().pointSize(), 8);
  EXPECT_EQ(THIMainForm::Current(), &form);
}

// No window manager frames an offscreen window, whatever frame the platform pretends: as on a
// bare X display, the inside is the whole size. Under a real window manager the frame is part
// of the size (tests/x11).
TEST_F(THIMainFormTest, WithoutAWindowManagerTheInsideIsTheWholeSize) {
  for (const int border_style : {2, 0}) {
    THIMainForm form;
    form.SetBorderStyle(border_style);
    form.SetBounds(0, 0, 519, 330);
    form.StartNetwork();
    QWidget* window = form.Widget();
    EXPECT_EQ(window->size(), QSize(519, 330)) << border_style;
    // Bounds set after the start must resize the live window as well.
    form.SetBounds(0, 0, 400, 300);
    EXPECT_EQ(window->size(), QSize(400, 300)) << border_style;
  }
}

TEST_F(THIMainFormTest, StartEventRunsBeforeTheWindowIsShown) {
  DisableLinks();  // as while the scheme is built
  THIMainForm form;
  StartWatch watch{&form, {}};
  form.StartEvent = MakeLink<&StartWatch::Started>(0, &watch);
  EXPECT_FALSE(form.Widget()->isVisible());
  form.StartNetwork();
  EXPECT_TRUE(LinksEnabled());
  // One false entry proves two things: the event fired exactly once, and the window was still
  // hidden then.
  EXPECT_EQ(watch.VisibleAtStart, std::vector<bool>{false});
  EXPECT_TRUE(form.Widget()->isVisible());
}

TEST_F(THIMainFormTest, InvisibleFormStaysHiddenAtStart) {
  THIMainForm form;
  form.SetVisible(false);
  form.StartNetwork();
  EXPECT_FALSE(form.Widget()->isVisible());
}

// Zero lets the form close, as does an unlinked CanClose; a nonzero answer of either sign refuses.
// A refused close fires no CloseEvent and leaves the window visible with links on.
TEST_F(THIMainFormTest, CloseAnswer) {
  const struct {
    bool Linked;
    int32_t Answer;
    bool Closes;
  } cases[] = {{false, 0, true}, {true, 0, true}, {true, 1, false}, {true, -1, false}};
  for (const auto& c : cases) {
    // An accepted close in the previous case left links off.
    EnableLinks();
    THIMainForm form;
    form.StartNetwork();
    ValueSource answer{MakeInteger(c.Answer)};
    Recorder closed;
    if (c.Linked) form.CanClose = answer.Link();
    form.CloseEvent = closed.Link();
    EXPECT_EQ(form.Widget()->close(), c.Closes) << c.Answer;
    EXPECT_EQ(closed.Count(), c.Closes ? 1u : 0u);
    EXPECT_EQ(LinksEnabled(), !c.Closes);
    EXPECT_EQ(form.Widget()->isVisible(), !c.Closes);
  }
}

TEST_F(THIMainFormTest, NothingFiresOnceTheCloseHasBegun) {
  THIMainForm form;
  THIButton button(&form);
  Recorder clicked;
  button.Clicked = clicked.Link();
  form.StartNetwork();
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  // Proves the link works, so an unchanged count after the close means the click was dropped
  // rather than never connected.
  ASSERT_EQ(clicked.Count(), 1u);
  form.Widget()->close();
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  EXPECT_EQ(clicked.Count(), 1u);
}

}  // namespace
