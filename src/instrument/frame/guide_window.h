// The guide to the window, its gestures, shortcuts, files and conventions, in Russian as the
// program speaks (docs/user/guide.md, built into the program), shown in a window of its own.
#pragma once

#include <memory>

class QTextBrowser;
class QWidget;
class WindowPlacement;

class GuideWindow {
 public:
  explicit GuideWindow(QWidget& main_window);
  ~GuideWindow();
  void Show();
  QWidget* Widget() const { return window_.get(); }

 private:
  std::unique_ptr<QWidget> window_;
  QTextBrowser* text_ = nullptr;
  WindowPlacement* placement_ = nullptr;
};
