// A private X server (Xvfb) and, on request, a window manager on it, for the tests that need
// what only a real X display does: frames drawn by a window manager.
#pragma once

#include <sys/types.h>

#include <string>

class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  // Starts Xvfb on a free display with a screen of that size ("1366x768") and points DISPLAY
  // at it; false when Xvfb cannot run.
  bool Start(const std::string& size = "1024x768");
  const std::string& Display() const { return display_; }
  // Starts openbox on the display and waits until it manages the screen; false when it is not
  // installed or does not start.
  bool StartWindowManager();
  void StopWindowManager();

 private:
  pid_t server_ = -1;
  pid_t window_manager_ = -1;
  std::string display_;
};
