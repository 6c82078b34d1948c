/*
 * Builds a plot's popup menu and carries out its commands. The optional switch sets equal axes on
 * the plot; saving asks for a path, writes the picture and shows a message on failure. The menu is
 * parent of the actions and context of their connections, so both end with it.
 */
#include "plot/plot_view_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "core/cp1251.h"
#include "core/platform.h"
#include "plot/plot_picture_file.h"
#include "plot/thiplotter.h"
#include "ui/file_dialogs.h"

namespace {

constexpr const char* kPictureFilter = "PNG (*.png);;SVG (*.svg)";

// The path saved to; empty when nothing was.
std::string AskAndSavePicture(THIPlotter& plot) {
  const std::string path = AskFileToSave(plot.Widget(), Cp1251FromUtf8("Сохранить рисунок"),
                                         Cp1251FromUtf8(kPictureFilter), "png");
  if (path.empty()) return path;
  const TFileRewriteResult result = SavePlotPicture(plot, path);
  if (result.Ok) return path;
  CurrentPlatform().ShowMessage(SaveFailureText(Cp1251FromUtf8(path), result), "Tornavex");
  return std::string();
}

}  // namespace

PlotViewMenu::PlotViewMenu(THIPlotter& plot, Axes axes) : menu_(new QMenu(plot.Widget())) {
  menu_->setObjectName("plotMenu");
  if (axes == Axes::MayBeEqual) {
    QAction* equal_axes = menu_->addAction(QString::fromUtf8("Равный масштаб осей"));
    equal_axes->setObjectName("equalAxesAction");
    equal_axes->setCheckable(true);
    // Set before connecting, so the initial state does not call SetEqualAxes.
    equal_axes->setChecked(plot.EqualAxes());
    QObject::connect(equal_axes, &QAction::toggled, menu_,
                     [&plot](bool on) { plot.SetEqualAxes(on); });
  }
  QAction* save = menu_->addAction(QString::fromUtf8("Сохранить рисунок…"));
  save->setObjectName("savePictureAction");
  QObject::connect(save, &QAction::triggered, menu_, [this, &plot] {
    const std::string path = AskAndSavePicture(plot);
    // Saved is read at each trigger, so it may be assigned after construction; a cancelled or
    // failed save leaves the path empty.
    if (!path.empty() && Saved) Saved(path);
  });

  QWidget* widget = plot.Widget();
  auto* opener = new QAction(menu_);
  opener->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  // The keys work only while the plot's widget itself has the focus.
  opener->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(opener, &QAction::triggered, menu_, [this, widget] {
    menu_->popup(widget->mapToGlobal(widget->rect().center()));
  });
  widget->addAction(opener);
}

// If the plot's widget went first, it deleted the menu; the pointer is then null and this does
// nothing.
PlotViewMenu::~PlotViewMenu() { delete menu_.data(); }
