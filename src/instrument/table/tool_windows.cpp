#include "instrument/table/tool_windows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

#include "instrument/table/antenna_table_menu.h"

namespace {

// A line edit claims some Ctrl keys for itself (Ctrl+E moves to its end), which would keep a
// window's shortcut from working while the main window's X or Y field has the focus: for the
// shortcut's own keys the edit declines, and the shortcut comes first.
class ShortcutOverEdits : public QObject {
 public:
  ShortcutOverEdits(QKeySequence keys, QObject* parent) : QObject(parent), keys_(std::move(keys)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    if (QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) != keys_) return false;
    event->ignore();
    return true;
  }

 private:
  QKeySequence keys_;
};

}  // namespace

void OfferToolWindow(AntennaTableMenu& menu, QWidget* main_window, ToolWindowOffer offer) {
  menu.AddWindow(offer.Name, offer.CaptionUtf8, offer.Keys, offer.Open);
  if (offer.Keys.isEmpty()) return;
  // A child of the main window, which frees it.
  auto* shortcut = new QShortcut(offer.Keys, main_window);
  auto* over_edits = new ShortcutOverEdits(offer.Keys, shortcut);
  for (QLineEdit* edit : main_window->findChildren<QLineEdit*>()) edit->installEventFilter(over_edits);
  QObject::connect(shortcut, &QShortcut::activated, shortcut, [open = std::move(offer.Open)] { open(); });
}
