/*
 * Checks the menu bar of the running program from two sides: where the controls lie under it, and
 * what its menus hold. The layout test measures the bar and expects controls at fixed places
 * shifted down by that height. The entries test compares the top menus as a whole ordered list,
 * then looks entries up by path through the MainMenu object and compares their shortcuts.
 */
#include "instrument/frame/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "instrument/program_fixture.h"

namespace {

class MainMenuTest : public ProgramTest {
 protected:
  QMenuBar* Bar() const { return Window()->findChild<QMenuBar*>("mainMenuBar"); }
  QPoint InWindow(const char* name) const {
    QWidget* widget = Find<QWidget>(name);
    return widget->mapTo(Window(), QPoint(0, 0));
  }
};

// The program's window grows by the bar: every control keeps its size and its place in the
// area below the bar, as it was laid out without it.
TEST_F(MainMenuTest, TheProgramsControlsSitBelowTheBarWhereTheyWere) {
  QMenuBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  // QRect::bottom() is the last row inside the rectangle, so the first row under the bar is one
  // further. With a bar 22 pixels high at the top, below is 22 and saveButton is expected at (10,
  // 92).
  const int below = bar->geometry().bottom() + 1;
  EXPECT_GT(below, 10);
  EXPECT_EQ(bar->width(), Window()->width());
  const struct {
    const char* name;
    QPoint at;  // in the program's own layout, without the bar
  } controls[] = {
      {"leftCaption", {5, 5}},   {"ringCheckBox", {125, 5}}, {"leftField", {5, 25}},
      {"saveButton", {10, 70}},  {"plotButton", {120, 70}},
  };
  for (const auto& c : controls) EXPECT_EQ(InWindow(c.name), c.at + QPoint(0, below)) << c.name;
  EXPECT_GE(InWindow("antennaTable").y(), below);
}

TEST_F(MainMenuTest, EveryMenuHasItsEntriesWithTheirShortcuts) {
  QStringList menus;
  for (QAction* top : Bar()->actions()) menus << top->text();
  EXPECT_EQ(menus, (QStringList{"Файл", "Правка", "Решётка", "Инструмент", "Справка"}));
  const struct {
    const char* path;
    const char* keys;
  } entries[] = {
      {"Файл/Открыть расположение", "Ctrl+O"},
      {"Файл/Сохранить расположение", "Ctrl+Shift+S"},
      {"Правка/Отменить", "Ctrl+Z"},
      {"Правка/Повторить", "Ctrl+Shift+Z"},
      {"Правка/Копировать", "Ctrl+C"},
      {"Правка/Вставить", "Ctrl+V"},
      {"Инструмент/Характеристики", "Ctrl+I"},
      {"Инструмент/Возбуждение и таблица лучей", "Ctrl+E"},
  };
  MainMenu& menu = instrument_->Menu();
  // A path is the menu's title, a slash and the entry's text, so renaming either breaks the
  // lookup.
  for (const auto& e : entries) {
    QAction* action = menu.Find(QString::fromUtf8(e.path));
    ASSERT_NE(action, nullptr) << e.path;
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(e.keys))) << e.path;
  }
}

}  // namespace
