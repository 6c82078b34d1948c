// What the windows of their own (characteristics, excitation, views) share: Escape closes each,
// wherever the focus is inside it, and each opens whole on the screen beside the main window.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

#include <functional>

#include "instrument/characteristics/characteristics_pane.h"
#include "instrument/views/views_pane.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/program_fixture.h"

namespace {

struct SecondaryWindow {
  const char* Name;
  std::function<void(Instrument&)> Open;
  std::function<QWidget*(Instrument&)> Widget;
};

const SecondaryWindow kWindows[] = {
    {"characteristics", [](Instrument& i) { i.ShowCharacteristics(); },
     [](Instrument& i) { return i.Characteristics().Widget(); }},
    {"excitation", [](Instrument& i) { i.Excitation().Show(); },
     [](Instrument& i) { return i.Excitation().Widget(); }},
    {"views", [](Instrument& i) { i.ShowViews(); },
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

class SecondaryWindowsTest : public ProgramTest {
 protected:
  QWidget* Open(const SecondaryWindow& kind) {
    kind.Open(*instrument_);
    QWidget* window = kind.Widget(*instrument_);
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }))
        << kind.Name;
    return window;
  }
};

TEST_F(SecondaryWindowsTest, EscapeClosesEach) {
  for (const SecondaryWindow& kind : kWindows) {
    QWidget* window = Open(kind);
    ASSERT_TRUE(window->isVisible()) << kind.Name;
    QTest::keyClick(window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible()) << kind.Name;
    EXPECT_TRUE(Window()->isVisible()) << kind.Name << ": the main window stays";
  }
}

// With the focus in a field of the window the key still closes it; the field keeps its text.
TEST_F(SecondaryWindowsTest, EscapeInAFieldClosesTheWindow) {
  for (const SecondaryWindow& kind : kWindows) {
    QWidget* window = Open(kind);
    QLineEdit* field = PlainField(*window);
    if (field == nullptr) continue;
    field->setFocus();
    field->setText("12");
    QTest::keyClick(field, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible()) << kind.Name;
    EXPECT_EQ(field->text(), "12") << kind.Name;
  }
}

// Each opens with its title bar on the screen, whatever the main window's place, and opened
// again after closing, again. (The test screen is smaller than some windows' least size.)
TEST_F(SecondaryWindowsTest, OpensOnTheScreen) {
  const QRect screen = Window()->screen()->availableGeometry();
  for (const SecondaryWindow& kind : kWindows) {
    for (int pass = 0; pass < 2; ++pass) {
      Window()->move(screen.right() - Window()->frameGeometry().width() - 10,
                     screen.bottom() - Window()->frameGeometry().height() - 10);
      QWidget* window = Open(kind);
      EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(window->frameGeometry().topLeft()); }))
          << kind.Name << " at " << window->frameGeometry().x() << ","
          << window->frameGeometry().y();
      window->close();
    }
  }
}

}  // namespace
