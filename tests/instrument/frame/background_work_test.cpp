#include "instrument/frame/background_work.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A start while a computation runs returns at once (the first work here cannot end before it
// does), the running one is asked to stop, and only the newest result is delivered.
TEST(BackgroundWorkTest, ANewerStartNeverWaitsAndOnlyTheNewestIsDelivered) {
  QObject context;
  BackgroundWork work(context);
  std::atomic<bool> release{false}, first_asked_to_stop{false};
  std::vector<int> delivered;
  work.Start<int>(
      [&](std::stop_token stop) {
        while (!release.load()) QThread::msleep(1);
        first_asked_to_stop = stop.stop_requested();
        return 1;
      },
      [&](int value) { delivered.push_back(value); });
  work.Start<int>([](std::stop_token) { return 2; }, [&](int value) { delivered.push_back(value); });
  work.Start<int>([](std::stop_token) { return 3; }, [&](int value) { delivered.push_back(value); });
  EXPECT_TRUE(work.Running());
  release = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !work.Running(); }, 10000));
  EXPECT_TRUE(first_asked_to_stop);
  EXPECT_EQ(delivered, std::vector<int>{3});
}

// Stopped, or gone before its result arrives, a computation delivers nothing.
TEST(BackgroundWorkTest, AStoppedOrDestroyedWorkDeliversNothing) {
  QObject context;
  std::vector<int> delivered;
  {
    BackgroundWork work(context);
    work.Start<int>([](std::stop_token) { return 1; }, [&](int value) { delivered.push_back(value); });
    work.Stop();
    EXPECT_FALSE(work.Running());
    work.Start<int>([](std::stop_token) { return 2; }, [&](int value) { delivered.push_back(value); });
  }
  QTest::qWait(50);
  QCoreApplication::processEvents();
  EXPECT_TRUE(delivered.empty());
}

}  // namespace
