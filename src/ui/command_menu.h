// Commands offered on a widget's right button and, with their shortcuts, anywhere inside an
// area of the window (the widget and the controls around it).
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <functional>

#include "core/data.h"

class QAction;
class QWidget;

class CommandMenu {
 public:
  // The menu opens over `owner`; the shortcuts work while the focus is inside `area`.
  CommandMenu(QWidget* owner, QWidget* area);
  ~CommandMenu();
  CommandMenu(const CommandMenu&) = delete;
  CommandMenu& operator=(const CommandMenu&) = delete;

  // A widget with its own meaning for a key (an edit box and Ctrl+C) keeps it.
  QAction* Add(const char* name, const TString& caption, const QKeySequence& keys,
               std::function<void()> run);
  void AddSeparator();
  // Keys that open the menu while the focus is in the owner, under its current item.
  void OpenOnKeys(const QList<QKeySequence>& keys);
  QMenu* Menu() const { return menu_; }

 private:
  void PopupAt(QPoint at);

  QPointer<QWidget> owner_;
  QPointer<QWidget> area_;
  QPointer<QMenu> menu_;
};
