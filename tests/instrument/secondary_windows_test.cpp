// The workbench of panes (characteristics, excitation, views): each pane opens it with that
// pane in front; Escape closes it wherever the focus is inside it, but closes only an open list
// when one is open; it opens whole on the screen.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

#include <functional>

#include "instrument/characteristics/characteristics_pane.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/frame/workbench.h"
#include "instrument/program_fixture.h"
#include "instrument/views/views_pane.h"

namespace {

struct PaneOf {
  const char* Name;
  Workbench::Pane Which;
  std::function<void(Instrument&)> Open;
  std::function<QWidget*(Instrument&)> Widget;
};

const PaneOf kPanes[] = {
    {"characteristics", Workbench::Pane::Characteristics, [](Instrument& i) { i.ShowCharacteristics(); },
     [](Instrument& i) { return i.Characteristics().Widget(); }},
    {"excitation", Workbench::Pane::Excitation, [](Instrument& i) { i.ShowExcitation(); },
     [](Instrument& i) { return i.Excitation().Widget(); }},
    {"views", Workbench::Pane::Views, [](Instrument& i) { i.ShowViews(); },
     [](Instrument& i) { return i.Views().Widget(); }},
};

// A field of its own, not the editor inside a spin box or a combo box.
QLineEdit* PlainField(const QWidget& window) {
  for (QLineEdit* field : window.findChildren<QLineEdit*>())
    if (qobject_cast<QAbstractSpinBox*>(field->parent()) == nullptr &&
        qobject_cast<QComboBox*>(field->parent()) == nullptr)
      return field;
  return nullptr;
}

class WorkbenchTest : public ProgramTest {
 protected:
  QWidget* Bench() const { return instrument_->Bench().Widget(); }
  QWidget* Open(const PaneOf& pane) {
    pane.Open(*instrument_);
    Bench()->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Bench(); })) << pane.Name;
    EXPECT_TRUE(instrument_->Bench().Showing(pane.Which)) << pane.Name;
    return pane.Widget(*instrument_);
  }
};

TEST_F(WorkbenchTest, EachPaneOpensItInFrontAndEscapeClosesIt) {
  for (const PaneOf& pane : kPanes) {
    QWidget* content = Open(pane);
    ASSERT_TRUE(content->isVisible()) << pane.Name;
    QTest::keyClick(Bench(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Bench()->isVisible()) << pane.Name;
    EXPECT_TRUE(Window()->isVisible()) << pane.Name << ": the main window stays";
  }
}

// With the focus in a field of a pane the key still closes it; the field keeps its text.
TEST_F(WorkbenchTest, EscapeInAFieldClosesTheWorkbench) {
  for (const PaneOf& pane : kPanes) {
    QWidget* content = Open(pane);
    QLineEdit* field = PlainField(*content);
    if (field == nullptr) continue;
    field->setFocus();
    field->setText("12");
    QTest::keyClick(field, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Bench()->isVisible()) << pane.Name;
    EXPECT_EQ(field->text(), "12") << pane.Name;
  }
}

// An open list takes Escape: the list closes, the workbench stays.
TEST_F(WorkbenchTest, EscapeOnAnOpenListClosesTheList) {
  for (const PaneOf& pane : kPanes) {
    QWidget* content = Open(pane);
    auto* list = content->findChild<QComboBox*>();
    if (list == nullptr) continue;
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); })) << pane.Name;
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(list->view()->isVisible()) << pane.Name;
    EXPECT_TRUE(Bench()->isVisible()) << pane.Name << ": only the list closed";
    Bench()->close();
  }
}

// It opens with its title bar on the screen, whatever the main window's place, and opened
// again after closing, again.
TEST_F(WorkbenchTest, OpensOnTheScreen) {
  const QRect screen = Window()->screen()->availableGeometry();
  for (const PaneOf& pane : kPanes) {
    for (int pass = 0; pass < 2; ++pass) {
      Window()->move(screen.right() - Window()->frameGeometry().width() - 10,
                     screen.bottom() - Window()->frameGeometry().height() - 10);
      Open(pane);
      EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(Bench()->frameGeometry().topLeft()); }))
          << pane.Name << " at " << Bench()->frameGeometry().x() << "," << Bench()->frameGeometry().y();
      Bench()->close();
    }
  }
}

}  // namespace
