// The main window's menu bar: every command of the program and of the instrument, each with
// its shortcut, under Файл, Правка, Решётка, Инструмент and Справка. The commands are those a
// person already has (the table's menu, the buttons, the plot's menu, the instrument's panes):
// the bar offers them again, it does not make them anew, so a shortcut never means two things.
// The main window grows by the bar's height; its own controls keep their sizes and places in
// the area below it.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class MainMenu {
 public:
  explicit MainMenu(QWidget& main_window);

  // An action some other menu already holds, found by its object name in the main window.
  void AddExisting(const QString& menu, const char* action_name);
  void AddExisting(const QString& menu, QAction* action);
  // A new command: `name` its object name, `keys` may be empty.
  QAction* Add(const QString& menu, const char* name, const QString& caption, const QString& keys,
               std::function<void()> run);
  void AddSeparator(const QString& menu);
  // Puts the bar across the window's top, the window growing by its height: once, after the
  // menus are added.
  void Place();

  QMenuBar* Bar() const { return bar_; }
  // The action at "Menu/Entry" by their texts (the ellipsis may be left out); none if absent.
  QAction* Find(const QString& path) const;

 private:
  QMenu* MenuNamed(const QString& title);

  QWidget& window_;
  QMenuBar* bar_;  // a child of the window
  bool placed_ = false;
};
