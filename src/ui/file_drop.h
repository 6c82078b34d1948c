// Files dropped anywhere on a window: the first local file of the drop is handed over by its
// path. Controls that take dropped text (the entry fields) would otherwise take the file's
// address as text, so the drop is caught before it reaches them; other drags pass untouched.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class FileDropTarget final : public QObject {
 public:
  // The path comes as the file system's bytes.
  using Receiver = std::function<void(const std::string& path)>;
  FileDropTarget(QWidget* window, Receiver receive);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  Receiver receive_;
};
