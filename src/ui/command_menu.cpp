#include "ui/command_menu.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QWidget>

#include "ui/qt_text.h"

CommandMenu::CommandMenu(QWidget* owner, QWidget* area) : area_(area), menu_(new QMenu(owner)) {
  owner->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(owner, &QWidget::customContextMenuRequested, menu_, [owner, this](QPoint at) {
    // A scroll area reports the point in its viewport's coordinates.
    auto* scroll_area = qobject_cast<QAbstractScrollArea*>(owner);
    QWidget* origin = scroll_area != nullptr ? scroll_area->viewport() : owner;
    menu_->popup(origin->mapToGlobal(at));
  });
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
  if (area_ != nullptr && !keys.isEmpty()) area_->addAction(action);
  return action;
}

void CommandMenu::AddSeparator() { menu_->addSeparator(); }
