/*
 * Picks file drags and drops out of the whole application's events when they land on one window or
 * a widget inside it. A drag without a local file goes on to the widget under it; one with a file
 * is accepted and stops here. On the drop the path is posted through the event loop, so the
 * receiver runs after the drop event is finished.
 */
#include "ui/file_drop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

QString FirstLocalFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return QString();
  // Links that are not local are skipped: a web link followed by a local file gives the file.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return QString();
}

}  // namespace

FileDropTarget::FileDropTarget(QWidget* window, Receiver receive)
    : QObject(window), window_(window), receive_(std::move(receive)) {
  window->setAcceptDrops(true);
  // The filter sits on the application because one on the window would not see events sent to its
  // child widgets.
  QCoreApplication::instance()->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // window() gives the top-level widget, so a dialog opened over window_ does not match. The
  // QPointer turns null once the window is destroyed.
  if (widget == nullptr || window_ == nullptr || widget->window() != window_) return false;
  switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (FirstLocalFile(drag->mimeData()).isEmpty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = FirstLocalFile(drop->mimeData());
      if (path.isEmpty()) return false;
      drop->acceptProposedAction();
      // After the drop has returned: the drag's source is not kept waiting while a box about
      // a bad file is open.
      QMetaObject::invokeMethod(
          this, [this, file = QFile::encodeName(path).toStdString()] { receive_(file); },
          Qt::QueuedConnection);
      return true;
    }
    default:
      return false;
  }
}
