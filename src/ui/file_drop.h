// Files dropped on a window: the first local file of the drop is handed over by its path.
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QWidget;

class FileDropTarget final : public QObject {
 public:
  // The path comes as the file system's bytes.
  using Receiver = std::function<void(const std::string& path)>;
  FileDropTarget(QWidget* window, Receiver receive);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Receiver receive_;
};
