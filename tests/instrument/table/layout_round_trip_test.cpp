// What the table saves or copies opens or pastes to the same numbers, or is refused with the
// table and the old file as they were: cells typed into the table, files of other programs,
// pastes, and files that are not files.
#include <sys/stat.h>

#include <QClipboard>
#include <QFileDialog>
#include <QTimer>
#include <ostream>

#include "analysis/layout_files/layout_number.h"
#include "instrument/table/layout_actions.h"
#include "instrument/program_fixture.h"
#include "ui/row_editor.h"

namespace {

using RowTexts = std::vector<std::string>;

// The tests drive the whole program through its table, clipboard and layout actions, and compare
// what comes back with what was there before. Write and PathOf place files in the work folder,
// Bytes reads them back, and SetCell puts text into the table. Tests of refusals also check that
// the rows are unchanged and that exactly one message was shown, so a silent failure or a second
// box fails them. The two parameterised classes reuse these helpers for lists of cells and of
// paths.
class LayoutRoundTrip : public ProgramTest {
 protected:
  LayoutActions& Layout() { return instrument_->Layout(); }
  std::string PathOf(const char* name) const {
    // Paths travel as encoded bytes in a std::string. Every QFile built from one goes through
    // decodeName, the reverse step, so Cyrillic names survive.
    return QFile::encodeName(QDir(work_dir_.path()).filePath(QString::fromUtf8(name)))
        .toStdString();
  }
  std::string Write(const char* name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    QFile file(QFile::decodeName(path.c_str()));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  std::string Bytes(const std::string& path) const {
    QFile file(QFile::decodeName(path.c_str()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
  }
  // Writes to the model directly, without the cell editor, so a test can store text such as "--1"
  // or a tab exactly as given.
  void SetCell(int row, int column, const TString& text) {
    Table().Model().SetCell(row, column, text);
  }
  void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};

struct CellCase {
  const char* name;
  const char* cell;  // UTF-8, put into row 2, column `column`
  int column;
  const char* says;  // UTF-8 part of the box; empty when the save goes through
};

// GoogleTest finds this overload by its argument type and prints the case's name for the parameter
// in its reports.
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class TypedCell : public LayoutRoundTrip, public ::testing::WithParamInterface<CellCase> {};

TEST_P(TypedCell, SavesAndOpensToTheSamePatternOrIsRefused) {
  const CellCase& c = GetParam();
  // Cells hold CP1251 text. A character with no place in that code page turns into a question
  // mark, which is why the typographic minus is reported as «?0.5».
  SetCell(1, c.column, Cp1251FromUtf8(c.cell));
  // The pattern has to be computed with the tested cell in place, so the cell is set before
  // steering. It is set again afterwards for the cases in column 2, whose text the steering has
  // replaced.
  Steer(30);
  SetCell(1, c.column, Cp1251FromUtf8(c.cell));  // the steering writes the phases
  messages_.clear();  // a number too large for the formulas has already said so
  const RowTexts table = Rows();
  const std::vector<TPointRec> pattern = Pattern();
  // A valid older file at the target path shows both outcomes: a refused save must leave "5;6;7"
  // alone, and a good one must replace it.
  const std::string path = Write("old.tvl", "5;6;7\n");
  const bool saved = Layout().SaveAs(path);
  if (*c.says != '\0') {
    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes(path), "5;6;7\n") << "the old file stays";
    EXPECT_EQ(Rows(), table);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(c.says), std::string::npos) << messages_[0];
    // The tested cell is in row index 1, and the message counts rows from one, hence row 2.
    EXPECT_NE(messages_[0].find("Строка 2, столбец"), std::string::npos) << messages_[0];
    EXPECT_NE(messages_[0].find("файл не изменён"), std::string::npos) << messages_[0];
    return;
  }
  ASSERT_TRUE(saved) << (messages_.empty() ? "" : messages_[0]);
  // Emptying the table first makes sure that the rows compared below come from the file.
  Click("clearButton");
  ASSERT_TRUE(Layout().Open(path));
  EXPECT_TRUE(messages_.empty());
  // Opening a layout leaves no pattern, so the same steering is repeated to get one to compare.
  Steer(30);
  ASSERT_EQ(Pattern().size(), pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The comparison is exact, with no tolerance: a digit lost in saving or reading a position
    // would show up here.
    EXPECT_EQ(Pattern()[i].X, pattern[i].X) << i;
    EXPECT_EQ(Pattern()[i].Y, pattern[i].Y) << i;
  }
  // The text must match as well as the value, so "25e-2" has to come back as "25e-2" and not as
  // "0.25".
  EXPECT_EQ(Rows(), table);
}

// An empty last field marks a cell that must save and reopen. The exponent 4294967295 is 2^32 - 1,
// which a 32-bit counter could not hold as a signed number; the cell is still a valid, vanishingly
// small number. The two large values fail for different reasons: 1e20 is a finite double but lies
// beyond the position limit of 1 000 000 wavelengths, while 1e400 does not fit a double at all.
INSTANTIATE_TEST_SUITE_P(
    Cells, TypedCell,
    ::testing::Values(
        CellCase{"number", "0.25", 0, ""}, CellCase{"exponent", "25e-2", 1, ""},
        CellCase{"wrapping_exponent", "1e-4294967295", 0, ""},
        CellCase{"comment_mark", "#5", 0, "столбец «X»: «#5» не число"},
        CellCase{"decimal_comma", "0,25", 0, "«0,25» не число"},
        CellCase{"spaces", " 0.25 ", 1, "столбец «Y»: « 0.25 » не число"},
        CellCase{"sign_alone", "-", 0, "«-» не число"},
        CellCase{"two_points", "1.2.3", 0, "«1.2.3» не число"},
        CellCase{"minus_inside", "1-2", 0, "«1-2» не число"},
        CellCase{"two_signs", "--1", 0, "«--1» не число"},
        CellCase{"empty_position", "", 0, "столбец «X»: ячейка пустая"},
        CellCase{"text_after", "0.25x2", 0, "«0.25x2» не число"},
        CellCase{"word", "Фаза", 2, "столбец «Фаза»: «Фаза» не число"},
        CellCase{"typographic_minus", "−0.5", 0, "«?0.5» не число"},
        CellCase{"semicolon", "1;2", 0, "«1;2» не число"},
        CellCase{"tab", "1\t2", 0, "«1<U+0009>2» не число"},
        CellCase{"far_away", "1e20", 0, "«1e20» вне пределов ±1 000 000 длин волн"},
        CellCase{"infinite", "1e400", 1, "«1e400» слишком велико"}));

// The phase of the second row is emptied after the steering wrote it, so the table and the
// reopened file differ only there: "" became "0", the same number.
TEST_F(LayoutRoundTrip, AnEmptyPhaseIsSavedAsNoPhase) {
  SetCell(1, 2, "");
  const std::string path = PathOf("no phase.tvl");
  ASSERT_TRUE(Layout().SaveAs(path));
  // The emptied phase leaves out its field together with the separator, giving "0;0". Opening a
  // two-field line fills the phase with 0.
  EXPECT_EQ(Bytes(path), "-0.6666;0;0\n0;0\n0.6666;0;0\n");
  ASSERT_TRUE(Layout().Open(path));
  EXPECT_EQ(Rows(), (RowTexts{"-0.6666;0;0", "0;0;0", "0.6666;0;0"}));
}

TEST_F(LayoutRoundTrip, SaveWhileACellIsEditedSavesWhatTheEditorShows) {
  Table().Editor().Open(1, 0);
  ASSERT_TRUE(Table().Editor().IsOpen());
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  // The text is only in the edit box at this point; the model still holds the old value until the
  // editor is closed or committed.
  box->setText("0.75");
  const std::string path = PathOf("edited.tvl");
  // The shortcut opens a modal dialog that keeps control until it is closed. The timer is
  // therefore started before the key press, and its callback runs inside the dialog's own event
  // loop.
  QTimer::singleShot(0, [&path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QFile::decodeName(path.c_str()));
    // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
  // By the time this call returns the dialog has been accepted and the file written, so the bytes
  // can be read on the next line.
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Bytes(path), "-0.6666;0;0\n0.75;0;0\n0.6666;0;0\n");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LayoutRoundTrip, CopyWhileACellIsEditedCopiesWhatTheEditorShows) {
  Table().Editor().Open(2, 1);
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  box->setText("4");
  // The copy has to take in the open edit box first: column 1 of the last row must read 4,
  // although nobody pressed Return.
  Find<QAction>("copyRowsAction")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "0.6666\t4\t0\n")
      << "the edited row is the selected one";
}

TEST_F(LayoutRoundTrip, CopiedRowsPasteToTheSameNumbers) {
  Steer(75);
  // Both cells are set after the steering, which would otherwise overwrite the emptied phase and
  // use the tiny position in its calculation.
  SetCell(0, 0, "1e-4294967295");
  SetCell(1, 2, "");
  const RowTexts before = Rows();
  Find<QAction>("copyRowsAction")->trigger();
  // Pasting appends to the table, so it is cleared first; the three rows found below are then the
  // pasted ones.
  Click("clearButton");
  Find<QAction>("pasteRowsAction")->trigger();
  EXPECT_TRUE(messages_.empty());
  const StringTableModel& model = Table().Model();
  ASSERT_EQ(model.RowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    // Empty parts are kept by split, so a row ending in ";" still gives three fields and copied[2]
    // exists for the emptied phase.
    const QStringList copied = QString::fromStdString(before[static_cast<size_t>(row)]).split(';');
    for (int column = 0; column < 3; ++column) {
      // Values are compared as numbers because the texts may differ: the empty phase is pasted
      // back as "0".
      const TData was = MakeString(copied[column].toStdString());
      const TData is = MakeString(model.Cell(row, column));
      EXPECT_EQ(AsReal(is), AsReal(was)) << row << ", " << column;
    }
  }
  EXPECT_EQ(Rows()[0], before[0]);
  EXPECT_EQ(Rows()[1], "0;0;0") << "the empty phase came back as the same number";
  EXPECT_EQ(Rows()[2], before[2]);
}

TEST_F(LayoutRoundTrip, PastedTextIsReadAsAFileIs) {
  // A byte-order mark, a typographic minus and a spreadsheet's empty phase column.
  SetClipboard(QString::fromUtf8("\xEF\xBB\xBF−0.5\t1\t\n2\t3\t\n"));
  Find<QAction>("pasteRowsAction")->trigger();
  // The text after << is evaluated only when the check fails, so messages_[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(Rows().size(), 5u);
  EXPECT_EQ(Rows()[3], "-0.5;1;0");
  EXPECT_EQ(Rows()[4], "2;3;0");
  // A zero-width space follows the 3. It cannot be seen, so the message must spell it as <U+200B>.
  // The first line is valid but must not be added either, which keeps the count at 5.
  SetClipboard(QString::fromUtf8("1\t2\n3\u200B\t4\n"));
  Find<QAction>("pasteRowsAction")->trigger();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Поле 1 «3<U+200B>» не число"), std::string::npos) << messages_[0];
  EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(LayoutRoundTrip, PasteBeyondTheRowLimitAddsNothing) {
  std::string text;
  // The loop adds two lines fewer than the limit: 99 998 for a limit of 100 000. With the three
  // rows already in the table that makes 100 001, just one too many.
  for (size_t i = 0; i + 2 < kLayoutRowLimit; ++i) text += "1;2\n";
  EXPECT_FALSE(Layout().Paste(text));
  EXPECT_EQ(Rows().size(), 3u);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("в таблице 3 антенн, вставляется 99 998, а всего их может быть не "
                              "больше 100 000"),
            std::string::npos)
      << messages_[0];
}

// For the device cases the name is itself the path to open; "fifo" and "folder" are keywords for
// which the test creates something in the work folder.
struct NotAFileCase {
  const char* name;
  const char* says;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.name; }

class NotAFile : public LayoutRoundTrip, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotAFile, IsRefusedAtOnce) {
  const NotAFileCase& c = GetParam();
  std::string path = c.name;
  if (path == "fifo") {
    path = PathOf("pipe");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The path
    // must be refused by its kind before anything tries to read it, or the test would hang.
    // /dev/zero is similar: reading it never reaches an end.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  } else if (path == "folder") {
    path = PathOf("folder");
    QDir().mkpath(QFile::decodeName(path.c_str()));
  }
  const RowTexts before = Rows();
  EXPECT_FALSE(Layout().Open(path));
  EXPECT_EQ(Rows(), before);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(c.says), std::string::npos) << messages_[0];
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NotAFile,
    ::testing::Values(NotAFileCase{"fifo", "это не обычный файл"},
                      NotAFileCase{"/dev/zero", "это не обычный файл"},
                      NotAFileCase{"/dev/null", "это не обычный файл"},
                      NotAFileCase{"folder", "это папка, а не файл"}));

TEST_F(LayoutRoundTrip, BoxesCutLongFieldsAndCountLinesAsAPersonDoes) {
  const std::string path =
      Write("long.tvl", "1;2\r\r\n3;4\r\r\n" + std::string(5000, 'x') + ";1\r\r\n");
  EXPECT_FALSE(Layout().Open(path));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Строка 3:"), std::string::npos) << messages_[0];
  // Of the 5000 characters the message quotes the first 60 and then an ellipsis, which keeps the
  // whole box under 400 bytes.
  EXPECT_NE(messages_[0].find("Поле 1 «" + std::string(60, 'x') + "…» не число"),
            std::string::npos);
  EXPECT_LT(messages_[0].size(), 400u);
}

}  // namespace
