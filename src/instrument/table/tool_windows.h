// How a window beyond the program's own offers itself: a command at the end of the antenna
// table's menu and a shortcut that works anywhere in the main window.
#pragma once

#include <QKeySequence>
#include <functional>

class AntennaTableMenu;
class QWidget;

struct ToolWindowOffer {
  const char* Name = "";         // the menu action's object name, for tests and the driver
  const char* CaptionUtf8 = "";  // the menu's text
  QKeySequence Keys;             // may be empty
  std::function<void()> Open;    // opens or raises the window
};

void OfferToolWindow(AntennaTableMenu& menu, QWidget* main_window, ToolWindowOffer offer);
