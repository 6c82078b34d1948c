#include "plot/plot_widget.h"

#include "plot/thiplotter.h"

TPlotWidget::TPlotWidget(THIPlotter* plot, QWidget* parent) : QWidget(parent), plot_(plot) {
  // The whole window is covered by the copied picture; mouse moves count without a button too.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

void TPlotWidget::paintEvent(QPaintEvent*) {
  if (plot_ != nullptr) plot_->PaintEvent();
}

void TPlotWidget::resizeEvent(QResizeEvent*) {
  if (plot_ != nullptr) plot_->Resize();
}
