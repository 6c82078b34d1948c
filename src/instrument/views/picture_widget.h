// Shows a view's picture laid out for the widget's size and font; the wheel zooms about the
// pointer, a drag with any button pans, a double click shows the whole picture again. While
// the widget is being resized the last picture is scaled; the new one is laid out once the size
// has settled.
#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "instrument/views/view_picture.h"

class PictureWidget : public QWidget {
 public:
  // `make` draws the picture for a frame when the widget is shown, after Invalidate and after
  // a resize.
  explicit PictureWidget(std::function<ViewPicture(const PictureFrame&)> make, QWidget* parent = nullptr);
  void Invalidate();
  double Zoom() const { return zoom_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::function<ViewPicture(const PictureFrame&)> make_;
  QTimer settle_;
  ViewPicture picture_;
  bool stale_ = true;
  double zoom_ = 1.0;
  QPointF offset_;  // pan, in widget pixels
  QPointF last_;
};
