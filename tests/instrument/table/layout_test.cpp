// Layout files, the clipboard and deleting rows, on the whole program through its widgets.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QUrl>
#include <ostream>

#include "instrument/table/layout_actions.h"
#include "instrument/program_fixture.h"
#include "ui/row_editor.h"
#include "ui/table_selection.h"

namespace {

using RowTexts = std::vector<std::string>;
// The three antennas the tests start with, in the form Rows() returns: cells of a row joined by
// semicolons.
const RowTexts kDefaultRows = {"-0.6666;0;0", "0;0;0", "0.6666;0;0"};

// The tests act either through LayoutActions or through the real view, actions, key presses and
// drops, then read the result from the table rows, the antenna count, the plot and the recorded
// messages. Successful opening replaces the rows and resets the related state, while pasting
// appends. Input that is refused has to leave the rows alone and give one message with the reason.
// Files are written to the work folder by Write and read back by Bytes, with names in UTF-8 so
// that Cyrillic paths are covered too.
class LayoutTest : public ProgramTest {
 protected:
  LayoutActions& Layout() { return instrument_->Layout(); }
  std::string PathOf(const char* utf8_name) const {
    return QFile::encodeName(QDir(work_dir_.path()).filePath(QString::fromUtf8(utf8_name)))
        .toStdString();
  }
  std::string Write(const char* utf8_name, const std::string& bytes) const {
    const std::string path = PathOf(utf8_name);
    // The name may contain a folder, as in "мои расположения/круг 1.tvl", and QFile does not
    // create missing folders when it opens a file for writing.
    QDir().mkpath(QFileInfo(QFile::decodeName(path.c_str())).path());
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
  // Adds up the points of all series, so leftovers in any one of them change the total.
  int PlotPoints() const {
    const THIPlotter& plot = scheme_->PlotWindow();
    int points = 0;
    for (int i = 0; i < plot.SeriesCount(); ++i) points += plot.Series(i)->PointCount();
    return points;
  }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  std::string Clipboard() const { return FromQString(QGuiApplication::clipboard()->text()); }
  void SetClipboard(const char* utf8) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
  }
  QTableView* View() const { return Table().View(); }
};

TEST_F(LayoutTest, OpenReplacesTheRowsAsClearAndEnterWould) {
  // These four steps leave a pattern, a changed field, a plot and a running rotation behind.
  // Opening the file must undo all of them, as the checks below confirm one by one.
  Steer(30);
  Type("leftField", "5");
  Click("plotButton");
  Click("rotateButton");
  // The three lines use different styles: semicolons, a decimal comma with semicolons, and tabs.
  // "4,5;-6" has two fields, 4.5 and -6, and its missing phase becomes 0.
  ASSERT_TRUE(Layout().Open(Write("four.tvl", "1;2;3\n4,5;-6\n0.5\t0.25\t90\n")));
  EXPECT_EQ(Rows(), (RowTexts{"1;2;3", "4.5;-6;0", "0.5;0.25;90"}));
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("3  антенны"));
  EXPECT_EQ(Find<QLineEdit>("leftField")->text(), "0");
  EXPECT_FALSE(scheme_->RotationTimer().Enabled());
  EXPECT_TRUE(Pattern().empty());
  EXPECT_EQ(PlotPoints(), 4) << "only the invisible range points are back";
  EXPECT_TRUE(messages_.empty());
  Steer(0);
  EXPECT_EQ(Pattern().size(), 361u) << "the loaded rows steer like typed ones";
}

TEST_F(LayoutTest, OpensUtf8WithMarkCp1251AndAPathWithSpacesAndCyrillic) {
  // The first three bytes are the UTF-8 byte-order mark. The comment, the column titles and the
  // blank line must all be skipped, leaving a single antenna.
  const std::string marked = "\xEF\xBB\xBF# круг\r\nX;Y;Фаза\r\n\r\n1;0;0\r\n";
  ASSERT_TRUE(Layout().Open(Write("мои расположения/круг 1.tvl", marked)));
  EXPECT_EQ(Rows(), RowTexts{"1;0;0"});
  // These Cyrillic bytes do not form valid UTF-8, so the reader has to recognise the older
  // encoding without a mark. The title line is again skipped and the missing phase is 0.
  const std::string cp1251 = Cp1251FromUtf8("# из старой программы\nX\tY\tФаза\n2\t3\n");
  ASSERT_TRUE(Layout().Open(Write("старый.txt", cp1251)));
  EXPECT_EQ(Rows(), RowTexts{"2;3;0"});
}

struct BadFileCase {
  const char* name;
  const char* file;   // UTF-8 name in the work folder
  std::string bytes;  // written unless the case is about a missing file or a folder
  const char* says;   // UTF-8 part of the box
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class BadLayoutFile : public LayoutTest, public ::testing::WithParamInterface<BadFileCase> {};

// The table is steered and a field changed first, so that a partial load or an early Clear would
// be visible. The case then prepares its path, Open must fail, and everything set up before must
// still be there.
TEST_P(BadLayoutFile, LeavesTheTableAsItWasAndSaysWhy) {
  const BadFileCase& c = GetParam();
  Type("leftField", "5");
  Steer(10);
  const RowTexts steered = Rows();
  std::string path = PathOf(c.file);
  // The name of the case decides what is put on disk, not its bytes: "missing", "folder" and
  // "empty" all have empty bytes, but only "empty" needs a file of zero length.
  if (std::string(c.name) == "folder")
    QDir().mkpath(QFile::decodeName(path.c_str()));
  else if (std::string(c.name) != "missing")
    path = Write(c.file, c.bytes);
  EXPECT_FALSE(Layout().Open(path));
  EXPECT_EQ(Rows(), steered);
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("3  антенны"));
  EXPECT_EQ(Find<QLineEdit>("leftField")->text(), "5") << "no Clear ran";
  EXPECT_EQ(Pattern().size(), 361u);
  ASSERT_EQ(messages_.size(), 1u);
  const std::string& shown = messages_[0];
  EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
  // The message must also name the file, so the user can tell which one was refused.
  EXPECT_NE(shown.find(QFile::decodeName(path.c_str()).toStdString()), std::string::npos) << shown;
}

// Line numbers in the messages count every line, including comments and headers. In the last case
// one wavelength at 10000 GHz is 299.792458 / 10000 = 0.0299792458 mm. The 5000 mm in field 1 is
// about 166 782 wavelengths and passes; the 30000 mm in field 2 is about 1 000 692 and exceeds the
// limit, so the message points to field 2.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLayoutFile,
    ::testing::Values(
        BadFileCase{"missing", "нет такого.tvl", "", "такого файла нет"},
        BadFileCase{"folder", "папка", "", "это папка, а не файл"},
        BadFileCase{"empty", "empty.tvl", "", "нет ни одной антенны"},
        BadFileCase{"only_comments", "comments.tvl", "# x\n\n# y\n", "нет ни одной антенны"},
        BadFileCase{"seven_fields", "seven.tvl", "1;2\n3;4\n1;2;3;1;1;0;4\n", "Строка 3: «1;2;3;1;1;0;4»"},
        BadFileCase{"text_in_a_number", "text.tvl", "1;abc;3", "Поле 2 «abc» не число"},
        BadFileCase{"huge_number", "huge.tvl", "1;2\n1e400;0", "Поле 1 «1e400» слишком велико для расчёта"},
        BadFileCase{"cp1251_letters", "letters.tvl", "1;2\n\xE0\xE1\xE2;0",
                    "Поле 1 «абв» не число"},
        BadFileCase{"empty_field", "gap.tvl", "1;;3", "Поле 2 пустое"},
        // The unit and frequency headers: before the first antenna, once, in range, and the
        // position limit holds for the wavelengths the millimetres become.
        BadFileCase{"unit_after_the_antennas", "late.tvl", "1;2\n# unit: mm\n",
                    "Строка 2: «# unit: mm»\r\nЕдиницы и частоту указывают до первой антенны, а здесь антенны уже были."},
        BadFileCase{"a_second_frequency", "twice.tvl", "# frequency: 10 GHz\nX;Y\n# frequency: 12 GHz\n1;2\n",
                    "Строка 3: «# frequency: 12 GHz»\r\nЧастота уже указана в строке 1 — 10 ГГц; оставьте одну."},
        BadFileCase{"a_second_unit", "units.tvl", "# unit: mm\n# unit: lambda\n1;2\n",
                    "Строка 2: «# unit: lambda»\r\nЕдиницы уже указаны в строке 1 — другие; оставьте одни."},
        BadFileCase{"frequency_above_ten_terahertz", "fast.tvl", "# unit: mm\n# frequency: 1e6 GHz\n5000;0\n-5000;0\n",
                    "Строка 2: «# frequency: 1e6 GHz»\r\nЧастота вне пределов от 1 кГц до 10 ТГц (от 0.000001 до 10 000 ГГц)."},
        BadFileCase{"frequency_not_understood", "what.tvl", "# frequency: fast\n1;2\n",
                    "Строка 1: «# frequency: fast»\r\nЧастота не понята: нужно положительное число с МГц или ГГц."},
        BadFileCase{"unknown_unit", "inch.tvl", "# unit: inch\n1;2\n",
                    "Строка 1: «# unit: inch»\r\nНеизвестные единицы: допустимы мм или lambda."},
        BadFileCase{"millimetres_without_a_frequency", "nofreq.tvl", "# unit: mm\nX;Y\n1;2\n",
                    "Строка 3: «1;2»\r\nКоординаты в миллиметрах (строка 1), но частота не указана: нужна строка "
                    "«# frequency: 10 GHz» до первой антенны."},
        BadFileCase{"millimetres_beyond_a_million_wavelengths", "far.tvl",
                    "# unit: mm\n# frequency: 10000 GHz\n5000;-30000\n",
                    "Строка 3: «5000;-30000»\r\nПоле 2 «-30000» мм при частоте 10000 ГГц — вне пределов ±1 000 000 "
                    "длин волн."}));

// The headers apply wherever they stand before the first antenna, and the limit is that of the
// wavelengths: 1.1e6 mm at 1 GHz is 3669.2 wavelengths (1.1e6 / 299.792458).
TEST_F(LayoutTest, MillimetreLayoutsOpenInWavelengths) {
  // At 10 GHz one wavelength is 299.792458 / 10 = 29.9792458 mm. The first position therefore
  // becomes 1 and -14.9896229 becomes -0.5, while the phase of 90 is not converted.
  ASSERT_TRUE(Layout().Open(Write("mm.tvl", "X;Y\n# unit: mm\n# frequency: 10 GHz\n29.9792458;0;0\n0;-14.9896229;90\n")));
  EXPECT_EQ(Rows(), (RowTexts{"1;0;0", "0;-0.5;90"}));
  // As a bare number 1.1e6 would be over the limit of a million. It is accepted because the limit
  // is applied after the conversion.
  ASSERT_TRUE(Layout().Open(Write("far.tvl", "# unit: mm\n# frequency: 1 GHz\n1.1e6;0\n")));
  EXPECT_EQ(Rows(), (RowTexts{"3669.20504717967;0;0"}));
  EXPECT_TRUE(messages_.empty());
  ASSERT_TRUE(Layout().SaveAs(PathOf("saved.tvl")));
  EXPECT_EQ(Bytes(PathOf("saved.tvl")), "3669.20504717967;0;0\n") << "saved in wavelengths, as the table holds them";
}

// The clipboard is read as a layout file is, headers included.
TEST_F(LayoutTest, PasteHonoursTheUnitAndFrequencyHeaders) {
  // 2400 MHz is 2.4 GHz, and 299.792458 / 2.4 gives the 124.9135... mm used here, so the pasted
  // position is exactly one wavelength.
  ASSERT_TRUE(Layout().Paste("X\tY\n# unit: mm\n# frequency: 2400 MHz\n124.9135241666667\t0\n"));
  EXPECT_EQ(Rows().back(), "1;0;0");
  EXPECT_EQ(Rows().size(), 4u);
  EXPECT_FALSE(Layout().Paste("# unit: mm\n# frequency: 10000 GHz\n1;0\n30000;0\n"));
  EXPECT_FALSE(Layout().Paste("1;0\n# frequency: 10 GHz\n"));
  EXPECT_EQ(Rows().size(), 4u);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_NE(messages_[0].find("Строка 4: «30000;0»\r\nПоле 1 «30000» мм при частоте 10000 ГГц — вне пределов"),
            std::string::npos) << messages_[0];
  EXPECT_NE(messages_[1].find("Строка 2: «# frequency: 10 GHz»"), std::string::npos) << messages_[1];
  EXPECT_NE(messages_[1].find("Ничего не добавлено."), std::string::npos);
}

TEST_F(LayoutTest, SavedLayoutIsUtf8AndOpensAgain) {
  // The decimal comma is turned into a point on the way in, so the row is held, and later saved,
  // as 1.5.
  ASSERT_TRUE(Layout().Paste(Cp1251FromUtf8("X\tY\n1,5\t-2\n")));
  // Steering fills the phases with computed values, which makes the round trip stricter than the
  // typed numbers alone would.
  Steer(45);
  const RowTexts steered = Rows();
  const std::string path = PathOf("сохранено.tvl");
  ASSERT_TRUE(Layout().SaveAs(path));
  std::string expected;
  // The file is expected to hold the cell texts unchanged, one row per line, each line ending in a
  // single "\n" with no title line.
  for (const std::string& row : steered) expected += row + "\n";
  EXPECT_EQ(Bytes(path), expected);
  ASSERT_TRUE(Layout().Open(path));
  EXPECT_EQ(Rows(), steered);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LayoutTest, FailedSaveSaysWhy) {
  const std::string folder = PathOf("папка.tvl");
  QDir().mkpath(QFile::decodeName(folder.c_str()));
  // The parent folder does not exist. Saving must report that and not create it.
  const std::string nowhere = PathOf("нет папки/a.tvl");
  EXPECT_FALSE(Layout().SaveAs(folder));
  EXPECT_FALSE(Layout().SaveAs(nowhere));
  EXPECT_EQ(messages_,
            (std::vector<std::string>{
                "Tornavex: Не удалось сохранить расположение «" + folder + "»: это имя папки.",
                "Tornavex: Не удалось сохранить расположение «" + nowhere +
                    "»: папка не найдена."}));
  // A save that first removed whatever stood at the target path would fail this check.
  EXPECT_TRUE(QFileInfo(QFile::decodeName(folder.c_str())).isDir());
  EXPECT_EQ(Rows(), kDefaultRows);
}

TEST_F(LayoutTest, PasteAppendsAndABadLineAddsNothing) {
  // The separator is found line by line: the first line uses semicolons and the second uses tabs.
  ASSERT_TRUE(Layout().Paste("7;8\n9\t10\t11\n"));
  EXPECT_EQ(Rows().size(), 5u);
  EXPECT_EQ(Rows().back(), "9;10;11");
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("5  антенн"));
  // The first line is valid on its own, but one bad line rejects the whole paste.
  EXPECT_FALSE(Layout().Paste("1;2\nx;y;z;w\n"));
  EXPECT_EQ(Rows().size(), 5u);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Строка 2: «x;y;z;w»"), std::string::npos);
  EXPECT_NE(messages_[0].find("Ничего не добавлено."), std::string::npos);
}

TEST_F(LayoutTest, DeleteRowsFollowsWithTheCountAndLeavesThePlotToTheNextSteering) {
  Steer(0);
  const std::vector<TPointRec> before = Pattern();
  // Both indexes refer to the table as it was before the call: the first and last rows go, and the
  // middle one stays.
  Layout().DeleteRows({2, 0});
  EXPECT_EQ(Rows(), RowTexts{"0;0;0"});
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("1  антенна"));
  EXPECT_EQ(Pattern().size(), before.size()) << "a table change alone redraws nothing";
  Steer(0);
  // A single antenna radiates equally in every direction, so its distance from the centre should
  // be the full radius of 10 at any index; index 90 is taken as a sample.
  EXPECT_NEAR(std::hypot(Pattern()[90].X, Pattern()[90].Y), 10.0, 1e-9) << "one antenna: a circle";
}

TEST_F(LayoutTest, DeletingAroundOpenEditBoxesKeepsWhatWasTyped) {
  View()->setFocus();
  SelectRows(Table(), 2, 2);
  QTest::keyClick(View(), Qt::Key_Return);
  ASSERT_TRUE(Table().Editor().IsOpen());
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  // The new text is only in the edit box and has not been confirmed with Return.
  box->setText("9");
  // The typed 9 must be stored before the rows move up. The edited row goes from index 2 to index
  // 1, and writing the text afterwards at the old index would miss it.
  Layout().DeleteRows({0});
  EXPECT_FALSE(Table().Editor().IsOpen());
  EXPECT_EQ(Rows(), (RowTexts{"0;0;0", "9;0;0"}));
}

// --- the menu, the shortcuts and the drop, as a person reaches them ---

TEST_F(LayoutTest, RightButtonOnTheTableOffersTheCommands) {
  // The position is taken from a cell's rectangle in viewport coordinates, and the event goes to
  // the viewport for the same reason. The global position is what a real right click would also
  // carry.
  const QPoint at = View()->visualRect(Table().Model().index(1, 0)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, View()->viewport()->mapToGlobal(at));
  QApplication::sendEvent(View()->viewport(), &event);
  // The event has been handled when sendEvent returns, and the menu must still be open: it is
  // shown without blocking the caller.
  auto* menu = View()->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  std::vector<std::string> captions;
  for (QAction* action : menu->actions())
    captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Открыть расположение…", "Сохранить расположение…", "-",
                                      "Отменить", "Повторить", "-", "Копировать", "Вставить", "-", "Удалить строки", "-",
                                      "Добавить решётку…", "Характеристики",
                                      "Возбуждение и таблица лучей…", "Виды и частота…"}));
  // Closes the popup so that it does not stay open over the window.
  menu->hide();
  EXPECT_EQ(Action("openLayoutAction")->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(Action("saveLayoutAction")->shortcut(), QKeySequence("Ctrl+Shift+S"));
}

TEST_F(LayoutTest, CopyTakesTheSelectedRowsOrAllAsTabbedLines) {
  View()->setFocus();
  // No rows are selected here, so the shortcut copies the whole table.
  QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), "-0.6666\t0\t0\n0\t0\t0\n0.6666\t0\t0\n");
  // The range includes both ends: rows 1 and 2 are copied, and row 0 is not.
  SelectRows(Table(), 1, 2);
  Action("copyRowsAction")->trigger();
  EXPECT_EQ(Clipboard(), "0\t0\t0\n0.6666\t0\t0\n");
}

TEST_F(LayoutTest, CtrlVPastesIntoTheTableButAFieldKeepsItsOwnClipboard) {
  SetClipboard("X\tY\n3\t4\n");
  View()->setFocus();
  // The title line in the clipboard is skipped, and the two-field line gets a phase of 0.
  QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Rows().back(), "3;4;0");
  EXPECT_EQ(CountCaption(), Cp1251FromUtf8("4  антенны"));
  SetClipboard("2,5");
  QLineEdit* left = Find<QLineEdit>("leftField");
  left->setFocus();
  // The old text is selected so that the paste replaces it; otherwise the result would be mixed
  // with the "0" already there.
  left->selectAll();
  QTest::keyClick(left, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(left->text(), "2.5") << "pasted into the field and cleaned by its filter";
  // The same shortcut must not also reach the table: the row count is still the one from the first
  // paste.
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(LayoutTest, DroppingAFileAnywhereOnTheWindowOpensIt) {
  // An entry field takes dropped text: the file must not land in it as its address.
  QWidget* const targets[] = {Window(), Find<QLineEdit>("leftField")};
  const char* const files[] = {"5;6;7\n", "8;9\n"};
  // One row each time, because the second drop replaces what the first one loaded.
  const RowTexts expected[] = {{"5;6;7"}, {"8;9;0"}};
  for (int i = 0; i < 2; ++i) {
    const std::string path = Write(i == 0 ? "dropped.tvl" : "на поле.tvl", files[i]);
    // The drag and drop events only point to this object, so it has to outlive both.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QFile::decodeName(path.c_str()))});
    // Qt delivers a drop only to a target that accepted the drag entering it, so acceptance is
    // checked here as well as for the drop itself.
    QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(targets[i], &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(targets[i], &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Lets work queued by the drop finish before the rows are read.
    QApplication::processEvents();
    EXPECT_EQ(Rows(), expected[i]);
  }
  // The second drop was aimed at this field. A path inserted as text would be visible here instead
  // of the reset value.
  EXPECT_EQ(Find<QLineEdit>("leftField")->text(), "0");
}

}  // namespace
