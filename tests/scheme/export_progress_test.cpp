// "Save" inside a progress the user may cancel: a cancelled save leaves "Circle.txt" whole.
#include <QFile>

#include "scheme/program_fixture.h"

namespace {

// The program's own port, but the user presses "Отмена" after a few rows of the export.
class CancellingPlatform final : public Platform {
 public:
  // Only a reference is kept, so the given platform must outlive this one.
  explicit CancellingPlatform(QtPlatform& qt) : qt_(qt) {}
  void ShowMessage(const TString& text, const TString& caption) override { qt_.ShowMessage(text, caption); }
  int ScreenDpi() override { return qt_.ScreenDpi(); }
  bool CtrlDown() override { return qt_.CtrlDown(); }
  std::unique_ptr<TimerPort> CreateTimer(TimerTick tick, void* owner) override {
    return qt_.CreateTimer(tick, owner);
  }
  // Steps count only inside a progress, and the call that reaches the limit is already refused:
  // with cancel_after at 10, the tenth call returns false. Later calls would still be counted, so
  // a final count of 10 shows that the work stopped asking at once.
  bool KeepWorking() override {
    if (in_progress && ++steps >= cancel_after) cancelled = true;
    return !cancelled;
  }
  void BeginProgress(const TString& text, int total) override {
    in_progress = true;
    cancelled = false;
    steps = 0;
    progress_text = text;
    progress_steps = total;
  }
  bool ProgressCancelled() override { return cancelled; }
  void EndProgress() override { in_progress = false; }

  // Out of reach for an export of 360 steps, so nothing is cancelled until a test lowers it.
  int cancel_after = 1 << 30;
  int steps = 0;
  bool in_progress = false;
  bool cancelled = false;
  TString progress_text;
  int progress_steps = 0;

 private:
  QtPlatform& qt_;
};

class ExportProgressTest : public ProgramTest {
 protected:
  void SetUp() override {
    // The base installs its own platform, so it has to run first or it would replace this one.
    ProgramTest::SetUp();
    InstallPlatform(&cancelling_);
  }
  // A file that can't be opened reads as empty, so callers must rule out emptiness before
  // comparing two results.
  QByteArray CircleBytes() const {
    QFile file(QDir(work_dir_.path()).filePath("Circle.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  CancellingPlatform cancelling_{platform_};
};

TEST_F(ExportProgressTest, SaveRunsInsideAProgressOfOneStepPerDirection) {
  Click("saveButton");
  EXPECT_EQ(cancelling_.progress_text, Cp1251FromUtf8("Сохранение «Circle.txt»…"));
  EXPECT_EQ(cancelling_.progress_steps, 360);
  EXPECT_EQ(cancelling_.steps, 360);
  EXPECT_FALSE(cancelling_.in_progress);
  EXPECT_EQ(ReadLines("Circle.txt").size(), 363u) << "the header, X, Y and 360 phase rows";
}

TEST_F(ExportProgressTest, CancelledSaveLeavesTheOldFileWholeAndTheNextSaveIsComplete) {
  Click("saveButton");
  const QByteArray whole = CircleBytes();
  ASSERT_FALSE(whole.isEmpty());
  Steer(40);
  cancelling_.cancel_after = 10;
  Click("saveButton");
  EXPECT_EQ(cancelling_.steps, 10) << "the export stopped where it was cancelled";
  EXPECT_EQ(CircleBytes(), whole);
  EXPECT_TRUE(messages_.empty());
  // BeginProgress resets the steps and the cancelled flag but not this limit, which would
  // otherwise stop the next save at step ten too.
  cancelling_.cancel_after = 1 << 30;
  Steer(0);
  Click("saveButton");
  EXPECT_EQ(CircleBytes(), whole) << "the same table saves the same bytes after a cancel";
}

}  // namespace
