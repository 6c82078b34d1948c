#include "instrument/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int kGapToMainWindow = 12;
constexpr int kLookMs = 50;
// The frame is looked at this long after it is known: openbox moves a window after framing it.
constexpr int kFramedLooks = 2000 / kLookMs;
// Without a window manager no frame ever comes; a loaded machine may take seconds to frame.
constexpr int kMostLooks = 15000 / kLookMs;

}  // namespace

WindowPlacement::WindowPlacement(QWidget& window, QWidget& main_window)
    : QObject(&window), window_(window), main_window_(main_window) {
  window_.installEventFilter(this);
}

void WindowPlacement::Show() {
  const bool opening = !window_.isVisible();
  if (opening) {
    // The frame's margins are known from an earlier opening, else counted as none.
    const QRect screen = main_window_.screen()->availableGeometry();
    const QWindow* handle = window_.windowHandle();
    const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    window_.resize(std::min(window_.width(), screen.width() - frame.left() - frame.right()),
                   std::min(window_.height(), screen.height() - frame.top() - frame.bottom()));
  }
  window_.show();
  if (opening) {
    Place();
    settling_ = true;
    looks_ = 0;
    framed_looks_ = 0;
    if (look_ == nullptr) {
      look_ = new QTimer(this);
      look_->setInterval(kLookMs);
      QObject::connect(look_, &QTimer::timeout, this, [this] { Look(); });
    }
    look_->start();
  }
  window_.raise();
  window_.activateWindow();
}

// Beside the main window when the screen has room, else below it, and never off the screen.
void WindowPlacement::Place() {
  const QRect main = main_window_.frameGeometry();
  const QRect screen = main_window_.screen()->availableGeometry();
  const QSize size = window_.frameGeometry().size();
  QPoint at(main.right() + kGapToMainWindow, main.top());
  if (at.x() + size.width() > screen.right())
    at = QPoint(main.left(), main.bottom() + kGapToMainWindow);
  at.setX(
      std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())));
  at.setY(
      std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - size.height())));
  window_.move(at);
}

void WindowPlacement::KeepOnScreen() {
  const QRect frame = window_.frameGeometry();
  const QRect screen = window_.screen()->availableGeometry();
  const int x = std::clamp(frame.left(), screen.left(),
                           std::max(screen.left(), screen.right() + 1 - frame.width()));
  const int y = std::clamp(frame.top(), screen.top(),
                           std::max(screen.top(), screen.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) window_.move(x, y);
}

void WindowPlacement::Look() {
  if (!window_.isVisible()) return Settled();
  KeepOnScreen();
  const QWindow* handle = window_.windowHandle();
  const bool framed = handle != nullptr && !handle->frameMargins().isNull();
  if (framed) ++framed_looks_;
  if (framed_looks_ >= kFramedLooks || ++looks_ >= kMostLooks) Settled();
}

void WindowPlacement::Settled() {
  settling_ = false;
  if (look_ != nullptr) look_->stop();
}

// The frame arrives with the window manager's answers, after the window is shown.
bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && settling_ &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    KeepOnScreen();
  return QObject::eventFilter(watched, event);
}
