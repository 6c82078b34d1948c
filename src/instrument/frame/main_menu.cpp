/*
 * Builds the main window's menu bar and finds its entries again by path. Menus are created the
 * first time an entry names them, and entries are either new actions or ones the window already
 * has. Place is called after the menus are filled; it makes room above the window's content, and
 * an event filter then keeps the bar as wide as the window.
 */
#include "instrument/frame/main_menu.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "ui/thiwin.h"

namespace {

// Keeps the bar across the window's top as the window is resized.
class BarPlacement final : public QObject {
 public:
  // Being a child of the bar, the filter is deleted along with it.
  BarPlacement(QWidget& window, QMenuBar& bar) : QObject(&bar), window_(window), bar_(bar) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Resize)
      bar_.setGeometry(0, 0, window_.width(), bar_.sizeHint().height());
    // The resize is only observed, not consumed, so the window still handles it.
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  QMenuBar& bar_;
};

// Reduces a caption to its bare words, so that "&Открыть…" and "Открыть" compare equal.
QString WithoutEllipsis(QString text) {
  text.remove(QChar(0x2026));
  text.remove(QStringLiteral("..."));
  text.remove('&');
  return text.trimmed();
}

}  // namespace

MainMenu::MainMenu(QWidget& main_window) : window_(main_window), bar_(new QMenuBar(&main_window)) {
  bar_->setObjectName("mainMenuBar");
}

// Once the menus are in: an empty bar has no height.
void MainMenu::Place() {
  // A second call would add the bar's height to the margin and the window again.
  if (placed_) return;
  placed_ = true;
  const int height = bar_->sizeHint().height();
  // The window's aligned controls take the area below the bar; the window grows by it, outside
  // as well, so that its frame keeps the growth once a window manager has fitted it.
  const QMargins margins = window_.contentsMargins();
  window_.setContentsMargins(margins.left(), margins.top() + height, margins.right(), margins.bottom());
  if (THIWin* form = THIWin::FromWidget(&window_)) form->GrowBy(height);
  else window_.resize(window_.width(), window_.height() + height);
  bar_->setGeometry(0, 0, window_.width(), height);
  new BarPlacement(window_, *bar_);
  bar_->show();
}

// Titles are compared exactly, ampersand included: "&Файл" and "Файл" would become two menus. Find
// is more lenient.
QMenu* MainMenu::MenuNamed(const QString& title) {
  for (QAction* action : bar_->actions())
    if (action->menu() != nullptr && action->text() == title) return action->menu();
  return bar_->addMenu(title);
}

void MainMenu::AddExisting(const QString& menu, const char* action_name) {
  // When the window has no action of that name, findChild gives null and the overload below adds
  // nothing, not even the menu.
  AddExisting(menu, window_.findChild<QAction*>(action_name));
}

void MainMenu::AddExisting(const QString& menu, QAction* action) {
  if (action != nullptr) MenuNamed(menu)->addAction(action);
}

QAction* MainMenu::Add(const QString& menu, const char* name, const QString& caption, const QString& keys,
                       std::function<void()> run) {
  // The menu owns the action, so the returned pointer is valid only while the menu lives.
  auto* action = new QAction(caption, MenuNamed(menu));
  action->setObjectName(name);
  if (!keys.isEmpty()) {
    action->setShortcut(QKeySequence(keys));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  QObject::connect(action, &QAction::triggered, action, [run = std::move(run)] { run(); });
  MenuNamed(menu)->addAction(action);
  // The window carries the action too, so its shortcut belongs to the window and not just to the
  // menu.
  window_.addAction(action);
  return action;
}

void MainMenu::AddSeparator(const QString& menu) { MenuNamed(menu)->addSeparator(); }

QAction* MainMenu::Find(const QString& path) const {
  const QStringList parts = path.split('/');
  // A path is exactly "menu/entry". Nested submenus are not searched, and a caption containing a
  // slash cannot be found.
  if (parts.size() != 2) return nullptr;
  for (QAction* top : bar_->actions()) {
    if (top->menu() == nullptr || WithoutEllipsis(top->text()) != WithoutEllipsis(parts[0])) continue;
    for (QAction* entry : top->menu()->actions())
      if (!entry->isSeparator() && WithoutEllipsis(entry->text()) == WithoutEllipsis(parts[1])) return entry;
  }
  return nullptr;
}
