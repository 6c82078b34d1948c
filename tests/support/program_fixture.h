// The whole program on the offscreen platform, driven through its real widgets. The windows
// beyond the scheme's own are attached by a fixture that wants them, as the application does:
// after the scheme is built and before its network starts.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "elements/flow.h"
#include "plot/plot_series.h"
#include "plot/thiplotter.h"
#include "scheme/main_scheme.h"
#include "ui/qt_platform.h"
#include "ui/qt_text.h"
#include "ui/string_table_model.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

// Builds the scheme anew for each test, with a temporary directory as the current one, so files
// written under relative names land where ReadLines looks. Test helpers click and type into
// widgets found by object name, or feed the table and steering hub directly. Results are read back
// from the table model, the plotted series, messages_ and files.
class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work_dir_.isValid());
    old_dir_ = QDir::currentPath();
    QDir::setCurrent(work_dir_.path());
    // Hooked before the scheme exists, so a message raised during its construction is recorded
    // too.
    platform_.SetMessageHook([this](const TString& caption, const TString& text) {
      messages_.push_back(Utf8FromCp1251(caption) + ": " + Utf8FromCp1251(text));
    });
    InstallPlatform(&platform_);
    // A fresh process state, as at program start, even when tests share a process.
    DisableLinks();
    SetStartedFlag(false);
    scheme_ = std::make_unique<TClassMainForm_3DC1500>();
    AttachWindows();
    scheme_->MainWindow().StartNetwork();
    Window()->activateWindow();
    // Type relies on setFocus, which takes effect only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  // Undoes SetUp in reverse: attached windows go while the scheme they hang on still exists, and
  // the platform is uninstalled only after the scheme is gone.
  void TearDown() override {
    scheme_->MainWindow().Widget()->close();
    DetachWindows();
    scheme_.reset();
    InstallPlatform(nullptr);
    QDir::setCurrent(old_dir_);
  }

  virtual void AttachWindows() {}
  virtual void DetachWindows() {}

  QWidget* Window() const { return scheme_->MainWindow().Widget(); }
  // A missing name records a failure without stopping the test and returns null, which the helpers
  // here dereference.
  template <class T>
  T* Find(const char* name) const {
    T* widget = Window()->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // The cast is unchecked: "antennaTable" must belong to a THIStringTable.
  THIStringTable& Table() const {
    return *static_cast<THIStringTable*>(THIWin::FromWidget(Find<QWidget>("antennaTable")));
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const StringTableModel& model = Table().Model();
    for (int row = 0; row < model.RowCount(); ++row) rows.push_back(model.RowText(row));
    return rows;
  }
  std::string Phase(int row) const { return Table().Model().Cell(row, 2); }
  std::string CountCaption() const { return FromQString(Find<QLabel>("countLabel")->text()); }

  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // With the old text selected, the first key replaces it. An empty utf8_text sends no keys and
  // leaves the field unchanged. Return is not pressed; Enter does that.
  void Type(const char* field, const char* utf8_text) {
    QLineEdit* edit = Find<QLineEdit>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(utf8_text));
  }
  void Enter(const char* field) { QTest::keyClick(Find<QLineEdit>(field), Qt::Key_Return); }

  // A direction entered where the rotation timer's counter enters it.
  void Steer(int32_t degrees) {
    TData direction = MakeInteger(degrees);
    scheme_->SteeringHub().Input(direction);
  }
  void ReplaceRows(const std::vector<const char*>& rows) {
    Click("clearButton");
    for (const char* row : rows) {
      TData text = MakeString(row);
      Table().AddRow(text, 0);
    }
  }
  // The table as `count` antennas half a wavelength apart along X, from the origin.
  void ReplaceWithLine(int count) {
    // Texts is complete before any c_str() is taken, because growth could move the strings and
    // leave the pointers dangling. For count 3 the rows start with 0, 0.5 and 1, printed with six
    // decimals.
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k) texts.push_back(std::to_string(0.5 * k) + ";0;0");
    std::vector<const char*> rows;
    for (const std::string& text : texts) rows.push_back(text.c_str());
    ReplaceRows(rows);
  }
  // Returned by reference: copy it to compare the pattern before and after a change.
  const std::vector<TPointRec>& Pattern() const { return scheme_->PatternLine().Series().Points; }

  // Splits at CR LF and drops the separators: "a\r\nb\r\n" gives "a" and "b", with start ending at
  // 6, the file's size. An unterminated tail is not returned and fails the check. An empty file
  // gives no lines.
  std::vector<std::string> ReadLines(const char* file) const {
    QFile input(QDir(work_dir_.path()).filePath(file));
    EXPECT_TRUE(input.open(QIODevice::ReadOnly)) << file;
    const std::string bytes = input.readAll().toStdString();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", start)) {
      lines.push_back(bytes.substr(start, at - start));
      start = at + 2;
    }
    EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
    return lines;
  }

  QTemporaryDir work_dir_;
  QString old_dir_;
  QtPlatform platform_;
  std::vector<std::string> messages_;
  std::unique_ptr<TClassMainForm_3DC1500> scheme_;
};
