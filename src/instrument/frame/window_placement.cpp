#include "instrument/frame/window_placement.h"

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
  if (opening) Place();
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

// Beside the main window on the side with more room, the whole height of the screen. When
// neither side has room the main window goes to the screen's left edge first; when even that
// leaves too little (a small screen at a large scale) the window takes the screen and may lie
// over the main window. The frame's margins are known from an earlier showing, else none.
void WindowPlacement::Place() {
  const QRect screen = main_window_.screen()->availableGeometry();
  const QWindow* handle = window_.windowHandle();
  const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
  const QSize least = window_.minimumSize().grownBy(frame);
  QRect main = main_window_.frameGeometry();
  int right_room = screen.right() - main.right() - kGapToMainWindow;
  int left_room = main.left() - screen.left() - kGapToMainWindow;
  if (std::max(right_room, left_room) < least.width() &&
      screen.width() - main.width() - kGapToMainWindow >= least.width()) {
    main_window_.move(screen.left(), main_window_.pos().y());
    main.moveLeft(screen.left());
    right_room = screen.right() - main.right() - kGapToMainWindow;
    left_room = 0;
  }
  QRect area = right_room >= left_room
                   ? QRect(main.right() + 1 + kGapToMainWindow, screen.top(), right_room, screen.height())
                   : QRect(screen.left(), screen.top(), left_room, screen.height());
  if (area.width() < least.width()) area = screen;  // no room beside: share the screen
  window_.resize(std::max(window_.minimumWidth(), area.width() - frame.left() - frame.right()),
                 std::max(window_.minimumHeight(), area.height() - frame.top() - frame.bottom()));
  window_.move(area.topLeft());
}

void WindowPlacement::KeepOnScreen() {
  QRect frame = window_.frameGeometry();
  const QRect screen = window_.screen()->availableGeometry();
  // Sized before the window manager's frame was known, it may stand out by the frame.
  const int over_width = frame.width() - screen.width(), over_height = frame.height() - screen.height();
  if (over_width > 0 || over_height > 0) {
    window_.resize(std::max(window_.minimumWidth(), window_.width() - std::max(0, over_width)),
                   std::max(window_.minimumHeight(), window_.height() - std::max(0, over_height)));
    frame = window_.frameGeometry();
  }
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
