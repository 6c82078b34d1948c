// Shows a view's picture fitted to the widget; the wheel zooms about the pointer, a drag with
// any button pans, a double click shows the whole picture again.
#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>

#include "instrument/views/view_picture.h"

class PictureWidget : public QWidget {
 public:
  // `make` draws the picture when the widget is shown and after Invalidate.
  explicit PictureWidget(std::function<ViewPicture()> make, QWidget* parent = nullptr);
  void Invalidate();
  double Zoom() const { return zoom_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::function<ViewPicture()> make_;
  ViewPicture picture_;
  bool stale_ = true;
  double zoom_ = 1.0;
  QPointF offset_;  // pan, in widget pixels
  QPointF last_;
};
