// Shows a view's picture laid out for the widget's size and font; the wheel zooms about the
// pointer, a drag with any button pans, a double click shows the whole picture again. While
// the widget is being resized the last picture is scaled; the new one is laid out once the size
// has settled. A picture prepared to be drawn away from the window's thread is drawn on a
// worker: the last one stays shown meanwhile, marked as the previous one, and a newer change
// overtakes the drawing in hand.
#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "instrument/views/view_picture.h"

class BackgroundWork;

struct PreparedPicture {
  std::function<ViewPicture()> Draw;  // holds what it draws from: runs on any thread
  bool Away = false;                  // drawn on a worker
};

class PictureWidget : public QWidget {
 public:
  // `prepare` takes what the picture is drawn from for a frame, on the window's thread, when
  // the widget is shown, after Invalidate and after a resize.
  explicit PictureWidget(std::function<PreparedPicture(const PictureFrame&)> prepare, QWidget* parent = nullptr);
  ~PictureWidget() override;
  void Invalidate();
  double Zoom() const { return zoom_; }
  bool Computing() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::function<PreparedPicture(const PictureFrame&)> prepare_;
  std::unique_ptr<BackgroundWork> work_;
  QTimer settle_;
  ViewPicture picture_;
  bool stale_ = true;
  double zoom_ = 1.0;
  QPointF offset_;  // pan, in widget pixels
  QPointF last_;
};
