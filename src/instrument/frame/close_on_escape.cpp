#include "instrument/frame/close_on_escape.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Closes its window on an Escape that came up to the window unanswered: an open list closes
// itself and keeps the key, a field passes it on.
class EscapeCloses final : public QObject {
 public:
  explicit EscapeCloses(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && QApplication::activePopupWidget() == nullptr) {
      window_.close();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
};

}  // namespace

void CloseOnEscape(QWidget& window) { new EscapeCloses(window); }
