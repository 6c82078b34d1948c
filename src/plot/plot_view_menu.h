// The plot window's own menu, for how the picture is shown and to save it. It opens from the
// keyboard (Shift+F10 or the menu key while the plot has the focus): every mouse button on the
// plot already steers.
#pragma once

#include <QMenu>
#include <QPointer>
#include <functional>
#include <string>

class QAction;
class THIPlotter;

class PlotViewMenu {
 public:
  // Equal axes suit a plot whose two axes measure the same thing (a polar pattern).
  enum class Axes { MayBeEqual, Unlike };

  explicit PlotViewMenu(THIPlotter& plot, Axes axes = Axes::MayBeEqual);
  // Told the path of each picture saved, for a note of what was written.
  std::function<void(const std::string& path)> Saved;
  ~PlotViewMenu();
  PlotViewMenu(const PlotViewMenu&) = delete;
  PlotViewMenu& operator=(const PlotViewMenu&) = delete;

  QMenu* Menu() const { return menu_; }

 private:
  QPointer<QMenu> menu_;  // a child of the plot's widget
};
