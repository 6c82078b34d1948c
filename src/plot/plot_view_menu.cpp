#include "plot/plot_view_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "plot/thiplotter.h"

PlotViewMenu::PlotViewMenu(THIPlotter& plot) : menu_(new QMenu(plot.Widget())) {
  menu_->setObjectName("plotMenu");
  QAction* equal_axes = menu_->addAction(QString::fromUtf8("Равный масштаб осей"));
  equal_axes->setObjectName("equalAxesAction");
  equal_axes->setCheckable(true);
  equal_axes->setChecked(plot.EqualAxes());
  QObject::connect(equal_axes, &QAction::toggled, menu_,
                   [&plot](bool on) { plot.SetEqualAxes(on); });

  QWidget* widget = plot.Widget();
  auto* opener = new QAction(menu_);
  opener->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  opener->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(opener, &QAction::triggered, menu_, [this, widget] {
    menu_->popup(widget->mapToGlobal(widget->rect().center()));
  });
  widget->addAction(opener);
}

PlotViewMenu::~PlotViewMenu() { delete menu_.data(); }
