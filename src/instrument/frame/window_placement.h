// Where the instrument's window opens: beside the main window, never over it where the screen
// has room for both, as high as the screen and as wide as the room beside allows (no smaller
// than its minimum), with its whole frame, title bar too, on the screen.
//
// The window manager adds its frame and moves the window in its own time after showing, not
// always with an event: the frame is looked at every little while until it is known and has
// kept still a while, and put back on the screen whenever it sticks out.
#pragma once

#include <QObject>

class QTimer;
class QWidget;

class WindowPlacement final : public QObject {
 public:
  // Both windows outlive this.
  WindowPlacement(QWidget& window, QWidget& main_window);

  // Shows the window, placed as above when it opens; raises it when it is open.
  void Show();
  // Moves the whole frame onto the screen the window is on.
  void KeepOnScreen();
  // The window manager may still move or frame the window.
  bool Settling() const { return settling_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  void Look();
  void Settled();

  QWidget& window_;
  QWidget& main_window_;
  QTimer* look_ = nullptr;
  bool settling_ = false;
  int looks_ = 0;         // since showing
  int framed_looks_ = 0;  // since the frame was known
};
