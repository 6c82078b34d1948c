// The entry point: the information switch, or the whole program.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/cp1251.h"
#include "scheme/main_scheme.h"
#include "ui/qt_platform.h"
#include "ui/thimainform.h"

namespace {

// Qt aborts when it cannot reach a display; say what is wrong instead.
bool DisplayReachable() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  // Read before Qt takes its own switches out of the command line.
  const bool info_only = argc > 1 && std::strcmp(argv[1], "/ih") == 0;
  if (!DisplayReachable()) {
    std::fputs(
        "tornavex: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
        "Start it on a desktop, under xvfb-run, or with QT_QPA_PLATFORM=offscreen.\n",
        stderr);
    return EXIT_FAILURE;
  }
  QApplication application(argc, argv);
  QtPlatform platform;
  InstallPlatform(&platform);

  if (info_only) {
    platform.ShowMessage(Cp1251FromUtf8("Сделано в Tornavex."), "Tornavex Info");
    InstallPlatform(nullptr);
    return EXIT_SUCCESS;
  }

  auto scheme = std::make_unique<TClassMainForm_3DC1500>();
  scheme->MainWindow().StartNetwork();
  scheme->MainWindow().RunMessageLoop();
  scheme.reset();
  InstallPlatform(nullptr);
  return EXIT_SUCCESS;
}
