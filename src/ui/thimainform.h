// The main window: the top-level visual element that starts the network and ends it.
#pragma once

#include "ui/thiwin.h"

class THIMainForm : public THIWin {
 public:
  THIMainForm();
  ~THIMainForm() override;

  // The main window while one exists.
  static THIMainForm* Current();

  // Settings; the caption is also the application's name.
  void SetCaption(const TString& caption);
  void SetBorderStyle(int style);  // 0 no frame, 1 fixed size, 2 sizeable
  void SetIcon(const TString& resource);  // a name in the program's resources
  void SetOpacity(uint8_t opacity);

  // Turns the link switch on and runs the start list.
  void StartNetwork();
  // Runs the message loop until the main window has closed.
  int RunMessageLoop();

  TLinkRec StartEvent;  // null, once, just before the window is shown
  TLinkRec CloseEvent;  // null, when the window is about to close
  TLinkRec CanClose;    // data point: non-zero refuses the close

 private:
  friend class MainWindowWidget;
  static void Start(void* form);
  // Answers whether the window may close; when it may, the network is already silenced.
  bool CloseRequested();
};
