#include "ui/qt_platform.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "ui/caption_fit.h"
#include "ui/qt_text.h"
#include "ui/thimainform.h"

namespace {

constexpr int kDefaultDpi = 96;

// Tells the shown-message memory when it starts and stops, since a running timer repeats
// its work, failures included.
class QtTimerPort final : public TimerPort {
 public:
  // A tick that comes while long work runs the message loop inside itself is dropped, as a
  // tick that comes while the work holds the loop is. A tick that took longer than the
  // interval counts the next one from its end: overdue at once, it would leave the window no
  // turn to take the user's clicks between two ticks.
  QtTimerPort(TimerTick tick, void* owner, ShownMessages& shown, const WorkIndicator& work)
      : shown_(shown) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this, tick, owner, &work] {
      if (work.InsideWork()) return;
      QElapsedTimer took;
      took.start();
      tick(owner);
      if (timer_.isActive() && took.elapsed() >= timer_.interval()) timer_.start();
    });
  }
  ~QtTimerPort() override { SetEnabled(false); }
  void SetInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
  void SetEnabled(bool enabled) override {
    const bool was_running = timer_.isActive();
    if (enabled) {
      timer_.start();
      shown_.TimerStarted(was_running);
    } else {
      timer_.stop();
      shown_.TimerStopped(was_running);
    }
  }
  bool Enabled() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  ShownMessages& shown_;
};

}  // namespace

void QtPlatform::ShowMessage(const TString& text, const TString& caption) {
  if (!AdmitMessage(caption, text)) return;
  if (hook_) {
    hook_(caption, text);
    return;
  }
  THIMainForm* main = THIMainForm::Current();
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok,
                  main != nullptr ? main->Widget() : nullptr);
  FitCaption(box);
  ++open_boxes_;
  box.exec();
  --open_boxes_;
  EndActionLater();
}

bool QtPlatform::AdmitMessage(const TString& caption, const TString& text) {
  if (!shown_.FirstShowing(caption, text)) return false;
  EndActionLater();
  return true;
}

// A user action ends when control is back in the message loop. The loop of a modal box runs
// posted calls too, so a call that finds a box open does nothing; closing the box posts anew.
void QtPlatform::EndActionLater() {
  if (end_pending_) return;
  end_pending_ = true;
  QMetaObject::invokeMethod(
      &context_,
      [this] {
        end_pending_ = false;
        if (open_boxes_ == 0) shown_.ActionEnded();
      },
      Qt::QueuedConnection);
}

int QtPlatform::ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDefaultDpi;
}

bool QtPlatform::CtrlDown() {
  return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
}

std::unique_ptr<TimerPort> QtPlatform::CreateTimer(TimerTick tick, void* owner) {
  return std::make_unique<QtTimerPort>(tick, owner, shown_, work_);
}

void QtPlatform::BeginProgress(const TString& text, int steps) {
  work_.BeginProgress(ToQString(text), steps);
}
