#include "instrument/frame/guide_window.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "instrument/program_fixture.h"

namespace {

class GuideWindowTest : public ProgramTest {
 protected:
  // F1 as a person presses it in the main window.
  QTextDocument* OpenGuide() {
    QTest::keyClick(Window(), Qt::Key_F1);
    auto* window = Window()->findChild<QWidget*>("guideWindow");
    if (window == nullptr || !window->isVisible()) {
      ADD_FAILURE() << "F1 showed no guide window";
      return nullptr;
    }
    auto* text = window->findChild<QTextBrowser*>("guideText");
    if (text == nullptr || text->document()->isEmpty()) {
      ADD_FAILURE() << "the guide built into the program did not load";
      return nullptr;
    }
    return text->document();
  }
};

// The guide built into the program is the one shown, whole: a resource that failed to load or a
// section lost or moved leaves a heading missing or out of place.
TEST_F(GuideWindowTest, F1ShowsEverySectionInItsOrder) {
  QTextDocument* guide = OpenGuide();
  ASSERT_NE(guide, nullptr);
  QStringList headings;
  for (QTextBlock block = guide->begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() == 2) headings << block.text();
  const QStringList sections = {"Главное окно",          "Строка меню",       "Окно «Инструмент Tornavex»",
                                "Все сочетания клавиш", "Первые пять минут", "Файлы и соглашения"};
  qsizetype after = -1;
  for (const QString& section : sections) {
    const qsizetype at = headings.indexOf(section, after + 1);
    EXPECT_GT(at, after) << section.toStdString() << " missing or out of order in: "
                         << headings.join(" | ").toStdString();
    if (at > after) after = at;
  }
}

// A table the reader did not take for one shows as lines of "|"; the controls' table must be a
// table, its rows in cells.
TEST_F(GuideWindowTest, TablesAreLaidOutAsTables) {
  QTextDocument* guide = OpenGuide();
  ASSERT_NE(guide, nullptr);
  bool ring_in_a_cell = false;
  for (QTextBlock block = guide->begin(); block.isValid(); block = block.next()) {
    EXPECT_FALSE(block.text().trimmed().startsWith('|')) << block.text().toStdString();
    if (block.text() == QStringLiteral("«Круг»")) ring_in_a_cell = QTextCursor(block).currentTable() != nullptr;
  }
  EXPECT_TRUE(ring_in_a_cell);
}

}  // namespace
