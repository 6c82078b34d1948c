#include "x_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

// A loaded machine may take long to start a program; the bound only stops a hung test.
constexpr int kWindowManagerPatienceMs = 60000;
constexpr int kLookMs = 20;

pid_t Spawn(std::vector<std::string> arguments) {
  const pid_t child = fork();
  if (child != 0) return child;
  // The children's chatter would only clutter the test output.
  if (freopen("/dev/null", "w", stdout) == nullptr || freopen("/dev/null", "w", stderr) == nullptr)
    _exit(127);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

void Stop(pid_t& child) {
  if (child <= 0) return;
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  child = -1;
}

}  // namespace

XServer::~XServer() {
  StopWindowManager();
  Stop(server_);
}

bool XServer::Start(const std::string& size) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  // -displayfd: the server picks a free display and writes its number once it accepts clients.
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", size + "x24",
                   "-nolisten", "tcp"});
  close(ends[1]);
  std::string number;
  char c = 0;
  while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  if (number.empty()) {
    Stop(server_);
    return false;
  }
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

bool XServer::StartWindowManager() {
  if (system("command -v openbox >/dev/null 2>&1") != 0) return false;
  // Windows mapped while openbox is still taking over the screen may never be shown: wait for
  // it to run its start-up command, which it runs once it manages the screen.
  char folder[] = "/tmp/tornavex-wm-XXXXXX";
  if (mkdtemp(folder) == nullptr) return false;
  const std::string ready = std::string(folder) + "/ready";
  window_manager_ = Spawn({"openbox", "--sm-disable", "--startup", "touch " + ready});
  bool started = false;
  for (int waited_ms = 0; window_manager_ > 0 && waited_ms < kWindowManagerPatienceMs;
       waited_ms += kLookMs) {
    if (access(ready.c_str(), F_OK) == 0) {
      started = true;
      break;
    }
    if (waitpid(window_manager_, nullptr, WNOHANG) == window_manager_) {
      window_manager_ = -1;
      break;
    }
    usleep(kLookMs * 1000);
  }
  unlink(ready.c_str());
  rmdir(folder);
  if (!started) StopWindowManager();
  return started;
}

void XServer::StopWindowManager() { Stop(window_manager_); }
