// tornavex-profile sweep|sweep-items|tick|export N [ROUNDS]: the work of the benchmark's figure
// (sweep-items: the sweep with every walk item by item, for comparison), repeated
// ROUNDS times after one warm-up, for counting instructions under callgrind. Only the calls of
// ProfiledRounds count when it runs as bench/count_instructions.sh runs it:
//   valgrind --tool=callgrind --toggle-collect='*ProfiledRounds*' ...
// Run with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "core/heap_reuse.h"
#include "core/platform.h"
#include "network_runner.h"
#include "scheme/main_scheme.h"
#include "ui/qt_platform.h"

namespace {

constexpr int kDirection = 30;

// Kept out of line under its own name, so that callgrind can collect exactly these calls.
[[gnu::noinline]] void ProfiledRounds(const std::function<void()>& work, int rounds) {
  for (int i = 0; i < rounds; ++i) work();
}

int Usage() {
  std::fprintf(stderr, "usage: tornavex-profile sweep|sweep-items|tick|export N [ROUNDS]\n");
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  if (argc < 3) return Usage();
  const std::string what = argv[1];
  const int count = std::atoi(argv[2]);
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 1;
  if (count <= 0 || rounds <= 0) return Usage();

  QApplication application(argc, argv);
  QtPlatform platform;
  InstallPlatform(&platform);
  QTemporaryDir folder;
  if (!EnterTemporaryFolder(folder)) return EXIT_FAILURE;

  int status = EXIT_SUCCESS;
  {
    NetworkRunner network;
    network.BuildRing(count);
    std::function<void()> work;
    int direction = kDirection;
    // One thread: the profiler counts the thread that runs the rounds, and the work is the same.
    network.Scheme().SetColumnThreads(1);
    if (what == "sweep-items") network.Scheme().RunWalksAsColumns(false);
    if (what == "sweep" || what == "sweep-items")  // a degree further each round, as the rotation
      work = [&network, &direction] { network.SteerAndSweep(direction = (direction + 1) % 360); };
    else if (what == "tick")
      work = [&network] { network.Tick(); };
    else if (what == "export")
      work = [&network] { network.Export(); };
    if (work && network.RowCount() == count) {
      work();
      network.SettleEvents();
      ProfiledRounds(work, rounds);
      std::printf("%s N=%d rounds=%d\n", what.c_str(), count, rounds);
    } else {
      status = Usage();
    }
  }
  InstallPlatform(nullptr);
  return status;
}
