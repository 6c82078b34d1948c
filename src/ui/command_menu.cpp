/*
 * Ties a popup menu to its owner widget and makes the commands reachable by shortcut as well.
 * Right clicks and the opening keys both end in PopupAt, while Add puts an action in the menu and,
 * if it has keys, in the area. The owner is the menu's Qt parent and may delete it first; the
 * QPointer members then become null.
 */
#include "ui/command_menu.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QWidget>

#include "ui/qt_text.h"

CommandMenu::CommandMenu(QWidget* owner, QWidget* area)
    : owner_(owner), area_(area), menu_(new QMenu(owner)) {
  owner->setContextMenuPolicy(Qt::CustomContextMenu);
  // With menu_ as the context, the connection ends with the menu, so the captured this is not used
  // after the destructor.
  QObject::connect(owner, &QWidget::customContextMenuRequested, menu_,
                   [this](QPoint at) { PopupAt(at); });
}

// A scroll area reports the point in its viewport's coordinates.
void CommandMenu::PopupAt(QPoint at) {
  auto* scroll_area = qobject_cast<QAbstractScrollArea*>(owner_.data());
  QWidget* origin = scroll_area != nullptr ? scroll_area->viewport() : owner_.data();
  menu_->popup(origin->mapToGlobal(at));
}

void CommandMenu::OpenOnKeys(const QList<QKeySequence>& keys) {
  auto* action = new QAction(menu_);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(action, &QAction::triggered, menu_, [this] {
    auto* view = qobject_cast<QAbstractItemView*>(owner_.data());
    const QRect item = view != nullptr ? view->visualRect(view->currentIndex()) : QRect();
    // Without an item view or a visible current item the rectangle is invalid, and the menu opens
    // at the top left corner.
    PopupAt(item.isValid() ? item.bottomLeft() : QPoint(0, 0));
  });
  owner_->addAction(action);
}

// The actions belong to the menu: deleting it takes them out of the area too.
CommandMenu::~CommandMenu() { delete menu_.data(); }

QAction* CommandMenu::Add(const char* name, const TString& caption, const QKeySequence& keys,
                          std::function<void()> run) {
  auto* action = new QAction(ToQString(caption), menu_);
  action->setObjectName(name);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(action, &QAction::triggered, menu_, [run = std::move(run)] { run(); });
  menu_->addAction(action);
  // A shortcut works only through widgets that hold the action, so one without keys has no need of
  // the area.
  if (area_ != nullptr && !keys.isEmpty()) area_->addAction(action);
  return action;
}

void CommandMenu::AddSeparator() { menu_->addSeparator(); }
