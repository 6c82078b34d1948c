// The workbench and the guide under a real window manager:
// the whole frame, title bar too, on the screen, wherever the main window stands.
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

#include "core/links.h"
#include "instrument/frame/workbench.h"
#include "instrument/views/views_pane.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/instrument.h"
#include "instrument/frame/window_placement.h"
#include "scheme/main_scheme.h"
#include "ui/thimainform.h"
#include "x_server.h"

extern XServer* TheXServer;

namespace {

// The window manager and a loaded machine answer in their own time; every wait is for a
// condition, and a generous bound only stops a hung test.
constexpr int kPatienceMs = 60000;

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

const WindowPlacement* PlacementOf(const QWidget& window) {
  for (const QObject* child : window.children())
    if (const auto* placement = dynamic_cast<const WindowPlacement*>(child)) return placement;
  return nullptr;
}

std::string Where(const QRect& frame) {
  return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " size " +
         std::to_string(frame.width()) + "x" + std::to_string(frame.height());
}

// Opens the window with the main window low on the screen and to the right, where neither
// beside nor below has room, and checks its frame once the window manager has settled it.
void ExpectTheWholeFrameOnTheScreen(const std::function<void(Instrument&)>& open,
                                    const std::function<QWidget*(Instrument&)>& widget) {
  if (!TheXServer->StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
  {
    DisableLinks();
    SetStartedFlag(false);
    TClassMainForm_3DC1500 scheme;
    Instrument instrument(scheme.Door());
    scheme.MainWindow().StartNetwork();
    QWidget* main_window = scheme.MainWindow().Widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window, kPatienceMs));
    ASSERT_TRUE(Eventually([&] { return !main_window->windowHandle()->frameMargins().isNull(); }))
        << "the window manager never framed the main window";
    const QRect screen = main_window->screen()->availableGeometry();
    const QPoint low_right(screen.right() - main_window->frameGeometry().width() - 10,
                           screen.bottom() - main_window->frameGeometry().height() - 10);
    main_window->move(low_right);
    ASSERT_TRUE(Eventually([&] { return main_window->frameGeometry().topLeft() == low_right; }))
        << "the main window stays at " << Where(main_window->frameGeometry());
    open(instrument);
    QWidget* window = widget(instrument);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kPatienceMs));
    ASSERT_TRUE(Eventually([&] { return !window->windowHandle()->frameMargins().isNull(); }))
        << "the window manager never framed the window";
    const WindowPlacement* placement = PlacementOf(*window);
    ASSERT_NE(placement, nullptr);
    ASSERT_TRUE(Eventually([&] { return !placement->Settling(); }));
    EXPECT_TRUE(Eventually([&] { return screen.contains(window->frameGeometry()); }))
        << "frame at " << Where(window->frameGeometry());
    EXPECT_GE(window->frameGeometry().top(), screen.top()) << "the title bar";
    window->close();
    main_window->close();
  }
  TheXServer->StopWindowManager();
}

TEST(WorkbenchPlacement, TheWholeFrameIsOnTheScreen) {
  ExpectTheWholeFrameOnTheScreen([](Instrument& i) { i.ShowCharacteristics(); },
                                 [](Instrument& i) { return i.Bench().Widget(); });
}

TEST(GuidePlacement, TheWholeFrameIsOnTheScreen) {
  ExpectTheWholeFrameOnTheScreen([](Instrument& i) { i.ShowGuide(); }, [](Instrument& i) {
    return i.Bench().Widget()->parentWidget()->findChild<QWidget*>("guideWindow");
  });
}

}  // namespace
