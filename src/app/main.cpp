// The entry point: the information switch, or the whole program with an optional layout file.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/info_switch.h"
#include "core/heap_reuse.h"
#include "instrument/instrument.h"
#include "instrument/table/layout_actions.h"
#include "scheme/main_scheme.h"
#include "ui/qt_platform.h"
#include "ui/qt_translations.h"
#include "ui/thimainform.h"

namespace {

// Qt aborts when it cannot reach a display; say what is wrong instead.
bool DisplayReachable() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  // Read before Qt takes its own switches out of the command line.
  const std::vector<const char*> arguments(argv, argv + argc);
  if (!DisplayReachable()) {
    std::fputs(
        "tornavex: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
        "Start it on a desktop, under xvfb-run, or with QT_QPA_PLATFORM=offscreen.\n",
        stderr);
    return EXIT_FAILURE;
  }
  QApplication application(argc, argv);
  LoadQtTranslations(application);
  QtPlatform platform;
  InstallPlatform(&platform);

  if (ShowInfoIfAsked(static_cast<int>(arguments.size()), arguments.data(), platform)) {
    InstallPlatform(nullptr);
    return EXIT_SUCCESS;
  }

  auto scheme = std::make_unique<TClassMainForm_3DC1500>();
  auto instrument = std::make_unique<Instrument>(scheme->Door());
  scheme->MainWindow().StartNetwork();
  // "tornavex FILE" opens a layout in place of the start-up antennas. Qt has taken its own
  // switches out of argv by now, so argv[1] is the person's first argument.
  if (argc > 1) instrument->Layout().Open(argv[1]);
  scheme->MainWindow().RunMessageLoop();
  instrument.reset();
  scheme.reset();
  InstallPlatform(nullptr);
  return EXIT_SUCCESS;
}
