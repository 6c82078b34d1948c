// The plot window's own child window: it reports size and paint to its element.
#pragma once

#include <QWidget>

class THIPlotter;

class TPlotWidget final : public QWidget {
 public:
  TPlotWidget(THIPlotter* plot, QWidget* parent);
  void Detach() { plot_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  THIPlotter* plot_;
};
