#include "ui/work_indicator.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>

#include "ui/thimainform.h"

namespace {
constexpr qint64 kBusyAfterMs = 200;
constexpr qint64 kProgressAfterMs = 1000;
}  // namespace

WorkIndicator::WorkIndicator() = default;

WorkIndicator::~WorkIndicator() {
  delete dialog_.data();
  if (busy_cursor_) QApplication::restoreOverrideCursor();
}

bool WorkIndicator::KeepWorking() {
  if (!clock_.isValid()) {
    clock_.start();
    EndLater();
  }
  const qint64 elapsed = clock_.elapsed();
  if (!busy_cursor_ && elapsed >= kBusyAfterMs) {
    busy_cursor_ = true;
    // The platform sends the change to the window system at once; nothing here may run the
    // message loop, or a tick or a click would run the network inside itself.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  if (in_progress_) {
    ++done_;
    if (elapsed >= kProgressAfterMs && !cancelled_) ShowProgress();
  }
  return !cancelled_;
}

void WorkIndicator::BeginProgress(const QString& text, int steps) {
  in_progress_ = true;
  cancelled_ = false;
  text_ = text;
  steps_ = steps;
  done_ = 0;
}

void WorkIndicator::EndProgress() {
  in_progress_ = false;
  delete dialog_.data();
}

// The dialog is modal, so the message loop run here for its bar and its button takes no input
// meant for the main window.
void WorkIndicator::ShowProgress() {
  if (dialog_ == nullptr) {
    THIMainForm* main = THIMainForm::Current();
    dialog_ = new QProgressDialog(text_, QString::fromUtf8("Отмена"), 0, steps_,
                                  main != nullptr ? main->Widget() : nullptr);
    dialog_->setObjectName("progressDialog");
    dialog_->setWindowTitle("Tornavex");
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->show();
  }
  dialog_->setValue(std::min(done_, steps_));
  QCoreApplication::processEvents();
  if (dialog_ != nullptr && dialog_->wasCanceled()) cancelled_ = true;
}

void WorkIndicator::EndLater() {
  if (end_pending_) return;
  end_pending_ = true;
  QMetaObject::invokeMethod(&context_, [this] { End(); }, Qt::QueuedConnection);
}

// Posted calls run inside the progress's own message loop too; the piece of work is not over
// until the progress is.
void WorkIndicator::End() {
  end_pending_ = false;
  if (in_progress_) {
    EndLater();
    return;
  }
  clock_.invalidate();
  if (!busy_cursor_) return;
  busy_cursor_ = false;
  QApplication::restoreOverrideCursor();
}
