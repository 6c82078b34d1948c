// The door for windows built outside the program's networks: each offers itself once and gets
// a command at the end of the antenna table's menu and a shortcut that works anywhere in the
// main window. The scheme never learns what the windows are.
#pragma once

#include <QKeySequence>
#include <functional>

class TClassMainForm_3DC1500;

struct ToolWindowOffer {
  const char* Name = "";         // the menu action's object name, for tests and the driver
  const char* CaptionUtf8 = "";  // the menu's text
  QKeySequence Keys;             // may be empty
  std::function<void()> Open;    // opens or raises the window
};

void OfferToolWindow(TClassMainForm_3DC1500& scheme, ToolWindowOffer offer);
