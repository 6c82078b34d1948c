#include "ui/qt_platform.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "ui/qt_text.h"
#include "ui/thimainform.h"

namespace {

constexpr int kDefaultDpi = 96;

class QtTimerPort final : public TimerPort {
 public:
  QtTimerPort(TimerTick tick, void* owner) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [tick, owner] { tick(owner); });
  }
  void SetInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
  void SetEnabled(bool enabled) override {
    if (enabled) timer_.start();
    else timer_.stop();
  }
  bool Enabled() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

void QtPlatform::ShowMessage(const TString& text, const TString& caption) {
  if (hook_) {
    hook_(caption, text);
    return;
  }
  THIMainForm* main = THIMainForm::Current();
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok,
                  main != nullptr ? main->Widget() : nullptr);
  box.exec();
}

int QtPlatform::ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDefaultDpi;
}

bool QtPlatform::CtrlDown() {
  return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
}

std::unique_ptr<TimerPort> QtPlatform::CreateTimer(TimerTick tick, void* owner) {
  return std::make_unique<QtTimerPort>(tick, owner);
}
