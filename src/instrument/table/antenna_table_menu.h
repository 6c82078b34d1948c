// The antenna table's commands: its right-button menu (also on Shift+F10 and the menu key), their
// shortcuts anywhere in the main window, and layout files dropped on the main window.
#pragma once

#include <QKeySequence>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/data.h"
#include "ui/file_drop.h"

class CommandMenu;
class LayoutActions;
class QWidget;
class TableHistory;
class THIStringTable;

class AntennaTableMenu {
 public:
  AntennaTableMenu(LayoutActions& layout, TableHistory& history, THIStringTable& table,
                   QWidget* window);
  ~AntennaTableMenu();
  AntennaTableMenu(const AntennaTableMenu&) = delete;
  AntennaTableMenu& operator=(const AntennaTableMenu&) = delete;

  // A window offered from outside the scheme (tool_windows.h), at the end of the menu; the
  // menu shows its shortcut, which the main window itself handles.
  void AddWindow(const char* name, const char* caption_utf8, const QKeySequence& keys,
                 std::function<void()> open);

 private:
  void OpenLayout();
  void SaveLayout();
  void CopyRows();
  void PasteRows();
  void DeleteRows();
  void Undo();
  void Redo();

  LayoutActions& layout_;
  TableHistory& history_;
  THIStringTable& table_;
  QWidget* window_;
  std::unique_ptr<CommandMenu> menu_;
  QPointer<FileDropTarget> drop_target_;  // a child of the window
};
