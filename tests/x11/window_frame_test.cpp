// The main window's size is its outer size: under a window manager the frame is part of it.
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "ui/thimainform.h"
#include "x_server.h"

extern XServer* TheXServer;

namespace {

// The window manager answers in its own time; a generous bound only stops a hung test.
template <class Condition>
bool Eventually(Condition condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition()) {
    if (waited.elapsed() > 20000) return false;
    QTest::qWait(20);
  }
  return true;
}

TEST(WindowFrame, WithoutAWindowManagerTheInsideIsTheWholeSize) {
  THIMainForm form;
  form.SetBounds(0, 0, 519, 330);
  form.StartNetwork();
  QWidget* window = form.Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->size(), QSize(519, 330));
  EXPECT_EQ(window->frameGeometry().size(), QSize(519, 330));
}

TEST(WindowFrame, UnderAWindowManagerTheFrameIsTheOuterSize) {
  if (!TheXServer->StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
  THIMainForm form;
  form.SetBounds(0, 0, 519, 330);
  form.StartNetwork();
  QWidget* window = form.Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_TRUE(Eventually([&] { return !window->windowHandle()->frameMargins().isNull(); }))
      << "the window manager never framed the window";
  EXPECT_TRUE(Eventually([&] { return window->frameGeometry().size() == QSize(519, 330); }))
      << "outer size " << window->frameGeometry().width() << "x"
      << window->frameGeometry().height();
  EXPECT_EQ(window->size(), QSize(519, 330).shrunkBy(window->windowHandle()->frameMargins()));
  form.SetBounds(0, 0, 400, 300);  // a later size is the outer one too
  EXPECT_TRUE(Eventually([&] { return window->frameGeometry().size() == QSize(400, 300); }));
  TheXServer->StopWindowManager();
}

}  // namespace
