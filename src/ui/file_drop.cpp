#include "ui/file_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

QString FirstLocalFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return QString();
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return QString();
}

}  // namespace

FileDropTarget::FileDropTarget(QWidget* window, Receiver receive)
    : QObject(window), receive_(std::move(receive)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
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
      receive_(QFile::encodeName(path).toStdString());
      return true;
    }
    default:
      return false;
  }
}
