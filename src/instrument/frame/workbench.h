// The instrument's one window beside the program's: the characteristics, the excitation and the
// views as tabs, each in a scroll area so that every control can be reached on a small screen
// (at twice the scale on 1366 x 768), its plots taking whatever room a large screen gives. It
// opens beside the main window and never over it where the screen has room for both (the main
// window is moved to the screen's edge when that makes the room), and fills the height.
// Escape closes it, unless a list is open: then Escape closes the list. A status line under the
// tabs tells what was saved and other passing notes.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QTabWidget;
class QTimer;
class QWidget;
class WindowPlacement;

class Workbench {
 public:
  enum class Pane { Characteristics, Excitation, Views };

  explicit Workbench(QWidget& main_window);
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  // The pane's content; `shown` runs whenever the pane comes into view. The workbench owns it.
  void AddPane(Pane pane, QWidget* content, const QString& caption, std::function<void()> shown);
  // Opens the workbench (or raises it) with the pane in front.
  void Show(Pane pane);
  WindowPlacement& Placement() const { return *placement_; }
  // The workbench is open with the pane in front.
  bool Showing(Pane pane) const;

  QWidget* Widget() const { return window_.get(); }
  QWidget* Content(Pane pane) const;
  // A note in the status line, for a while.
  void Note(const QString& text);
  QString StatusText() const;

 private:
  struct Entry {
    Pane Which;
    QWidget* Content;
    QScrollArea* Scroll;
    std::function<void()> Shown;
  };
  const Entry* Find(Pane pane) const;

  QWidget& main_window_;
  std::unique_ptr<QWidget> window_;
  QTabWidget* tabs_ = nullptr;
  QLabel* status_ = nullptr;
  QTimer* note_timer_ = nullptr;
  std::vector<Entry> panes_;
  WindowPlacement* placement_ = nullptr;  // a child of the window
};
