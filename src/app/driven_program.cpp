/*
 * Finds widgets and menu commands by object name below the main window, and gives the driver's
 * verbs their event and text helpers.
 */
#include "app/driven_program.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "scheme/program_door.h"
#include "ui/thimainform.h"

// Null when no widget has that name, so callers must check.
QWidget* DrivenProgram::Find(const char* name) const {
  return door.MainWindow().Widget()->findChild<QWidget*>(name);
}

std::string DrivenProgram::Trigger(const char* action) const {
  auto* found = door.MainWindow().Widget()->findChild<QAction*>(action);
  if (found == nullptr) return std::string("no menu command ") + action;
  found->trigger();
  return std::string();
}

void Settle() { QApplication::processEvents(); }

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }
