// Runs the tests that need a real X display on a private Xvfb, on Qt's X11 platform.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

#include "x_server.h"

XServer* TheXServer = nullptr;

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  XServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "Xvfb could not start: the X11 tests need it (apt-get install xvfb)\n");
    return 1;
  }
  TheXServer = &server;
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
