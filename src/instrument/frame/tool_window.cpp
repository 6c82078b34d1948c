/*
 * Makes a hidden top-level window with its Escape handling and placement attached, and gives a
 * plot of decibels over the full circle its colours, margins and scales.
 */
#include "instrument/frame/tool_window.h"

#include <QFontMetrics>
#include <QWidget>

#include "instrument/frame/close_on_escape.h"
#include "instrument/frame/window_placement.h"
#include "plot/thiplotter.h"
#include "scheme/element_settings.h"

std::unique_ptr<QWidget> NewToolWindow(QWidget& main_window, const char* object_name,
                                       const QString& title, WindowPlacement*& placement) {
  // The window has a Qt parent as well as the returned pointer; deleted through the pointer it
  // leaves its parent's list, so the pointer has to go before the main window does.
  auto window = std::make_unique<QWidget>(&main_window, Qt::Window);
  window->setObjectName(object_name);
  window->setWindowTitle(title);
  CloseOnEscape(*window);
  placement = new WindowPlacement(*window, main_window);
  return window;
}

void StyleDirectionDbPlot(THIPlotter& plot, const QFont& font, double lowest_db, double highest_db, int db_divisions) {
  constexpr int kLabelPadding = 6;
  constexpr uint32_t kDarkLabels = 0x303030;  // on the pale green, far more contrast than blue
  plot.SetColor(kPlotBackground);
  plot.GridColor = kSilver;
  plot.BorderColor = 0;
  plot.LabelColor = kDarkLabels;
  const QFontMetrics metrics(font);
  plot.LabelHeight = metrics.height();
  // The margins grow with the font: if "-40" is 24 pixels wide, the left one is 24 + 6 + 4 = 34.
  plot.MarginLeft = metrics.horizontalAdvance("-40") + kLabelPadding + 4;
  plot.MarginRight = metrics.horizontalAdvance("360") / 2 + kLabelPadding;
  plot.MarginTop = metrics.height() / 2 + kLabelPadding;
  plot.MarginBottom = metrics.height() + kLabelPadding;
  plot.MinY = lowest_db;
  plot.MaxY = highest_db;
  plot.MinX = 0.0;
  plot.MaxX = 360.0;
  plot.DivisionsX = 12;
  plot.DivisionsY = db_divisions;
}
