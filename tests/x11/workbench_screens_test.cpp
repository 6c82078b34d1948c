// The workbench on real screens under a window manager, each in a driver of its own: at
// 1366 x 768 it stands beside the main window and covers none of it; at twice the scale on the
// same screen every control of every pane can still be reached; on a 3840 x 2160 screen it
// takes the room beside the main window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "script_run.h"
#include "x_server.h"

extern XServer* TheXServer;

namespace {

struct Frame {
  int X = 0, Y = 0, W = 0, H = 0;
  int Right() const { return X + W; }
  int Bottom() const { return Y + H; }
  bool Meets(const Frame& other) const {
    return X < other.Right() && other.X < Right() && Y < other.Bottom() && other.Y < Bottom();
  }
};

// "TITLE: x,y,w,h" lines of `print windows`.
std::map<std::string, Frame> Windows(const std::string& out) {
  std::map<std::string, Frame> windows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.rfind(": ");
    if (colon == std::string::npos) continue;
    Frame f;
    if (std::sscanf(line.c_str() + colon + 2, "%d,%d,%d,%d", &f.X, &f.Y, &f.W, &f.H) == 4)
      windows[line.substr(0, colon)] = f;
  }
  return windows;
}

struct Screen {
  const char* Size;
  int Width, Height;  // in the program's own (logical) pixels
  const char* Scale;
};

class WorkbenchScreensTest : public ::testing::TestWithParam<Screen> {};

TEST_P(WorkbenchScreensTest, EveryPaneOnTheScreen) {
  const Screen& screen = GetParam();
  XServer server;
  ASSERT_TRUE(server.Start(screen.Size));
  if (!server.StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
  ScriptRunner runner;
  runner.SetEnvironment("QT_SCALE_FACTOR", screen.Scale);
  runner.SetEnvironment("QT_QPA_PLATFORM", "xcb");
  const ScriptRun run = runner.Run(
      "show characteristics\nprint reach\nshow excitation\nprint reach\nshow views\nprint reach\nprint windows\n");
  setenv("DISPLAY", TheXServer->Display().c_str(), 1);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  int reaches = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("controls=", 0) == 0) {
      ++reaches;
      EXPECT_NE(line.find(" unreachable=0"), std::string::npos) << screen.Size << " at " << screen.Scale << ": "
                                                                 << run.out;
    }
  EXPECT_EQ(reaches, 3);
  const std::map<std::string, Frame> windows = Windows(run.out);
  ASSERT_EQ(windows.count("Tornavex"), 1u) << run.out;
  ASSERT_EQ(windows.count("Инструмент Tornavex"), 1u) << run.out;
  const Frame main = windows.at("Tornavex"), bench = windows.at("Инструмент Tornavex");
  for (const Frame& f : {main, bench}) {
    EXPECT_GE(f.X, 0) << run.out;
    EXPECT_GE(f.Y, 0) << run.out;
    EXPECT_LE(f.Right(), screen.Width) << run.out;
    EXPECT_LE(f.Bottom(), screen.Height) << run.out;
  }
  if (std::string(screen.Scale) == "1") {
    EXPECT_FALSE(main.Meets(bench)) << "the main window is uncovered: " << run.out;
  }
  if (screen.Width >= 3000) {
    EXPECT_GT(bench.W, screen.Width / 2) << "the workbench takes the room: " << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WorkbenchScreensTest,
                         ::testing::Values(Screen{"1366x768", 1366, 768, "1"}, Screen{"1366x768", 683, 384, "2"},
                                           Screen{"3840x2160", 3840, 2160, "1"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.Size) + "_at_" + info.param.Scale;
                         });

}  // namespace
