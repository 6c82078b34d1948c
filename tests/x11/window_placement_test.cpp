// The characteristics window under a real window manager: its whole frame, title bar too, on
// the screen, wherever the main window stands.
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "core/links.h"
#include "instrument/characteristics_window.h"
#include "instrument/instrument.h"
#include "scheme/main_scheme.h"
#include "ui/thimainform.h"
#include "x_server.h"

extern XServer* TheXServer;

namespace {

// The window manager and a loaded machine answer in their own time; a generous bound only
// stops a hung test.
constexpr int kPatienceMs = 20000;

template <class Condition>
bool Eventually(Condition condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition()) {
    if (waited.elapsed() > kPatienceMs) return false;
    QTest::qWait(20);
  }
  return true;
}

TEST(CharacteristicsPlacement, TheWholeFrameIsOnTheScreen) {
  if (!TheXServer->StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
  {
    DisableLinks();
    SetStartedFlag(false);
    TClassMainForm_3DC1500 scheme;
    Instrument instrument(scheme);
    scheme.MainWindow().StartNetwork();
    QWidget* main_window = scheme.MainWindow().Widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window, kPatienceMs));
    const QRect screen = main_window->screen()->availableGeometry();
    // Low on the screen and to the right: neither beside nor below has room.
    main_window->move(screen.right() - main_window->frameGeometry().width() - 10,
                      screen.bottom() - main_window->frameGeometry().height() - 10);
    QTest::qWait(200);
    instrument.ShowCharacteristics();
    QWidget* window = instrument.Characteristics().Widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kPatienceMs));
    ASSERT_TRUE(Eventually([&] { return !window->windowHandle()->frameMargins().isNull(); }))
        << "the window manager never framed the window";
    EXPECT_TRUE(Eventually([&] { return screen.contains(window->frameGeometry()); }))
        << "frame at " << window->frameGeometry().x() << "," << window->frameGeometry().y()
        << " size " << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_GE(window->frameGeometry().top(), screen.top()) << "the title bar";
    main_window->close();
  }
  TheXServer->StopWindowManager();
}

}  // namespace
