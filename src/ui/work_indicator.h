// Long work that shows itself: a busy cursor once a piece of work has taken about 0.2 s, and,
// for a progress (a save), a bar with "Отмена" once it has taken a second. The work asks
// between its steps; the piece ends when control is back in the message loop.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;

class WorkIndicator {
 public:
  WorkIndicator();
  ~WorkIndicator();
  WorkIndicator(const WorkIndicator&) = delete;
  WorkIndicator& operator=(const WorkIndicator&) = delete;

  bool KeepWorking();
  void BeginProgress(const QString& text, int steps);
  bool ProgressCancelled() const { return cancelled_; }
  void EndProgress();
  // While a progress shows its bar, the message loop runs inside the work: a timer's tick
  // that comes then must be dropped, or it would run the network inside itself.
  bool InsideWork() const { return in_progress_; }
  bool BusyCursorShown() const { return busy_cursor_; }

 private:
  void EndLater();
  void End();
  void ShowProgress();

  QElapsedTimer clock_;
  bool busy_cursor_ = false;
  bool end_pending_ = false;
  bool in_progress_ = false;
  bool cancelled_ = false;
  int steps_ = 0;
  int done_ = 0;
  QString text_;
  QPointer<QProgressDialog> dialog_;
  QObject context_;
};
