// Long work that shows itself: the busy cursor and the end of a piece of work.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QThread>

#include "ui/work_indicator.h"

namespace {

bool WaitCursorShown() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// A piece of work that asks within its first 0.2 s shows nothing; once it has taken longer the
// cursor is busy until control is back in the message loop.
TEST(WorkIndicatorTest, BusyCursorAfterAFifthOfASecondUntilTheLoopTurns) {
  WorkIndicator work;
  EXPECT_TRUE(work.KeepWorking());
  EXPECT_FALSE(WaitCursorShown());
  QThread::msleep(250);
  EXPECT_TRUE(work.KeepWorking());
  EXPECT_TRUE(work.BusyCursorShown());
  EXPECT_TRUE(WaitCursorShown());
  QApplication::processEvents();
  EXPECT_FALSE(WaitCursorShown());
  EXPECT_TRUE(work.KeepWorking()) << "the next piece starts its own clock";
  EXPECT_FALSE(WaitCursorShown());
  QApplication::processEvents();
}

TEST(WorkIndicatorTest, AProgressHoldsThePieceOpenAndDropsTicksMeanwhile) {
  WorkIndicator work;
  work.BeginProgress("Saving", 10);
  EXPECT_TRUE(work.InsideWork());
  work.KeepWorking();
  QApplication::processEvents();  // as the progress's own loop would
  EXPECT_TRUE(work.InsideWork());
  EXPECT_FALSE(work.ProgressCancelled());
  work.EndProgress();
  EXPECT_FALSE(work.InsideWork());
  QApplication::processEvents();
}

}  // namespace
