// Layout files, the clipboard and deleting rows through the driver, and the bad layouts a
// person may hand the program: each gives a clear box or loads correctly, never half.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "script_run.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kDefaultRows = {"-0.6666;0;0", "0;0;0", "0.6666;0;0"};

class LayoutScriptTest : public ScriptFixture {
 protected:
  // Puts a file where the script finds it by the same name, so it has to come before Run.
  // ASSERT_TRUE leaves just this helper, and the QFile closes itself on return, which flushes the
  // bytes before the script opens the file.
  void WriteFile(const std::string& name, const std::string& bytes) {
    const QString path = QString::fromStdString(runner_.PathOf(name));
    // QFile does not make folders, and one case names a file inside a folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    // The length is passed because the bytes may hold nulls, as the UTF-16 case does.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
};

TEST_F(LayoutScriptTest, OpenedLayoutReplacesTheTableAndSavesBackAsUtf8) {
  // One file mixes a comment, a header row, a decimal comma, both line endings, semicolons and
  // tabs. The row without a phase gets 0, and saving writes both rows alike, with points and
  // semicolons.
  WriteFile("array.tvl", "# a spreadsheet export\nX;Y;Фаза\n0,5;0\r\n-0.5\t0\t90\n");
  const ScriptRun run =
      Run("type left 3\nclick plot\nopen array.tvl\nprint table\nprint count\nprint fields\n"
          "print series\nsave-layout saved.tvl\nprint messages\n");
  // The 3 typed into the left field before opening is gone too: print fields shows 0 again.
  EXPECT_EQ(run.Lines(), (Lines{"0.5;0;0", "-0.5;0;90", "2  антенны", "left X|0", "right Y|0",
                                "ring 0", "points 12639424 4", "axis 32768 0", "axis 32768 0",
                                "points 0 0", "lines 255 0", "lines 16711680 0"}));
  EXPECT_EQ(runner_.FileBytes("saved.tvl"), "0.5;0;0\n-0.5;0;90\n");
}

// The steering before the file is not claimed for the file's phases; the figures are the
// file's own pattern.
TEST_F(LayoutScriptTest, AfterOpeningTheOldSteeringIsGone) {
  WriteFile("array.tvl", "0.5;0\n-0.5;0\n");
  const ScriptRun run = Run("aim 0 5\nmetrics\nopen array.tvl\nmetrics\naim 5 0\nmetrics\n");
  // Each metrics call prints its names once, so a name already in the last block starts the next
  // one. The vector begins with one empty block because blocks.back() needs an element.
  std::vector<std::map<std::string, std::string>> blocks(1);
  for (const std::string& line : run.Lines()) {
    const size_t equals = line.find('=');
    if (blocks.back().count(line.substr(0, equals))) blocks.emplace_back();
    blocks.back()[line.substr(0, equals)] = line.substr(equals + 1);
  }
  ASSERT_EQ(blocks.size(), 3u) << run.out;
  EXPECT_NE(blocks[0]["peak_direction"], "none");
  EXPECT_EQ(blocks[1]["steering_direction"], "none");
  EXPECT_NE(blocks[1]["peak_direction"], "none");
  EXPECT_EQ(blocks[1]["antennas"], "2");
  EXPECT_EQ(blocks[2]["steering_direction"], "0");
  EXPECT_EQ(blocks[2]["peak_direction"], "0");
  EXPECT_EQ(blocks[2]["stale"], "0");
}

// A cell typed after the sweep: the plot is out of date, the figures are the edited table's,
// and no steering is claimed for phases that no longer are one.
TEST_F(LayoutScriptTest, AfterEditingThePlotIsStale) {
  const ScriptRun run = Run("aim 0 5\nedit 0 0 -1.5\nmetrics\n");
  const Lines lines = run.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "stale=1"), lines.end()) << run.out;
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "peak_direction=none"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "steering_direction=none"), lines.end());
}

TEST_F(LayoutScriptTest, BadLineInAFileRecordsABoxAndKeepsTheTable) {
  // Two good lines come before the one with seven fields, and neither may reach the table. The
  // phases set by aim 5 0 must survive as well: 0.6666 × 360 = 239.976 degrees, positive for the
  // antenna at -0.6666.
  WriteFile("bad.tvl", "1;2\n3;4\n5;6;7;1;1;0;8\n");
  const ScriptRun run = Run("aim 5 0\nopen bad.tvl\nprint messages\nprint table\nprint count\n");
  EXPECT_EQ(run.Lines(),
            (Lines{"Tornavex: Расположение «bad.tvl» не открыто.\\nСтрока 3: «5;6;7;1;1;0;8»\\n"
                   "Нужны от двух до шести чисел (X, Y, фаза, амплитуда, вкл. 1 или 0, калибровка) "
                   "через «;», табуляцию или «,»; полей в строке: 7.\\nТаблица не изменена.",
                   "-0.6666;0;239.976", "0;0;0", "0.6666;0;-239.976", "3  антенны"}));
}

TEST_F(LayoutScriptTest, ClipboardCopiesTabbedRowsAndPastesAppending) {
  // With nothing selected copy takes the whole table; after select 0 1 it takes the first two
  // rows. The first paste skips its header and reads 1,5 as 1.5, giving 3 + 2 = 5 rows. In the
  // second, the good first line is dropped along with the bad one, so the count stays 5.
  const ScriptRun run =
      Run("copy\nselect 0 1\ncopy\npaste X\\tY\\n1,5\\t2\\n3;4;5\nprint table\nprint count\n"
          "paste 1;2\\n1;2;3;1;1;0;4\nprint messages\nprint count\n");
  EXPECT_EQ(run.Lines(),
            (Lines{"-0.6666\t0\t0", "0\t0\t0", "0.6666\t0\t0", "-0.6666\t0\t0", "0\t0\t0",
                   "-0.6666;0;0", "0;0;0", "0.6666;0;0", "1.5;2;0", "3;4;5", "5  антенн",
                   "Tornavex: Строки из буфера обмена не вставлены.\\nСтрока 2: «1;2;3;1;1;0;4»\\n"
                   "Нужны от двух до шести чисел (X, Y, фаза, амплитуда, вкл. 1 или 0, калибровка) "
                   "через «;», табуляцию или «,»; полей в строке: 7.\\nНичего не добавлено.",
                   "5  антенн"}));
}

TEST_F(LayoutScriptTest, DeleteRowsRemovesTheSelectionAndTheCountFollows) {
  // select 0 1 includes both ends, so the one row left moves up to row 0, which select 0 then
  // picks. The closing print pattern adds no line.
  const ScriptRun run =
      Run("delete-rows\nprint count\nselect 0 1\ndelete-rows\nprint table\nprint count\n"
          "select 0\ndelete-rows\nprint count\naim 5 0\nprint pattern\n");
  EXPECT_EQ(run.Lines(), (Lines{"3  антенны", "0.6666;0;0", "1  антенна", "0  антенн"}))
      << "nothing selected deletes nothing; an empty table sweeps no pattern";
}

TEST_F(LayoutScriptTest, MalformedLayoutCommandsStopTheScript) {
  // select 1 0 runs backwards, and select 3 is past the three start-up rows, numbered 0 to 2.
  for (const char* line :
       {"open", "save-layout", "select", "select 1 0", "select 3", "copy 1", "delete-rows now"}) {
    const ScriptRun run = runner_.Run(std::string("print count\n") + line + "\nprint count\n");
    EXPECT_EQ(run.status, 2) << line;
    // One count, not two: the line after the bad one must not run, while output printed before it
    // is kept.
    EXPECT_EQ(run.out, "3  антенны\n") << line;
    EXPECT_NE(run.err.find("line 2: "), std::string::npos) << line << ": " << run.err;
  }
}

// --- the bad-input list: each file opened in place of the default antennas ---

struct FileCase {
  const char* name;
  std::string file;   // as the script names it
  std::string bytes;  // written unless empty and `write` is false
  bool write;
  std::string count;  // the count label afterwards
  std::string says;   // part of the recorded box; empty: no box
};

// GoogleTest finds this by argument type; without it a case would be printed as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class BadLayoutInput : public LayoutScriptTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(BadLayoutInput, GivesAClearBoxOrLoadsWhole) {
  const FileCase& c = GetParam();
  if (c.write) WriteFile(c.file, c.bytes);
  // c.name is a char pointer, so one side has to be a std::string for the text to be compared and
  // not the addresses.
  if (c.name == std::string("directory"))
    QDir().mkpath(QString::fromStdString(runner_.PathOf(c.file)));
  // The count is printed first, so it is lines[0] whether or not a box was recorded, and the box
  // follows as lines[1].
  const ScriptRun run = Run("open " + c.file + "\nprint count\nprint messages\n");
  const Lines lines = run.Lines();
  ASSERT_FALSE(lines.empty()) << run.err;
  EXPECT_EQ(lines[0], c.count);
  if (c.says.empty()) {
    EXPECT_EQ(lines.size(), 1u) << run.out;
  } else {
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_NE(lines[1].find(c.says), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("Таблица не изменена."), std::string::npos) << lines[1];
  }
}

std::string ManyLines(int count) {
  std::string bytes = "X;Y;Phase\n";
  for (int i = 0; i < count; ++i)
    bytes +=
        std::to_string(i % 1000) + "," + std::to_string(i % 7) + ";-" + std::to_string(i) + "\n";
  return bytes;
}

const std::string kDefaultCount = "3  антенны";

// Some cases sit on either side of a limit: 100 000 rows load, 100 001 do not. For millimetres the
// wavelength decides: at 1 GHz it is 299.79 mm, so 1.1e6 mm is about 3669 wavelengths and loads;
// at 10000 GHz it is 0.02998 mm, and -30000 mm comes to about 1 000 692. The UTF-16 text gives its
// length, 10, because the literal holds nulls, and is split so that the escapes do not swallow the
// digits.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLayoutInput,
    ::testing::Values(
        FileCase{"empty", "empty.tvl", "", true, kDefaultCount, "нет ни одной антенны"},
        FileCase{"only_comments", "notes.tvl", "# one\n\n# two\n", true, kDefaultCount,
                 "нет ни одной антенны"},
        FileCase{"hundred_thousand_lines", "big.tvl", ManyLines(100000), true, "100000  антенн",
                 ""},
        FileCase{"seven_fields", "seven.tvl", "1;2;3;1;1;0;4\n", true, kDefaultCount, "полей в строке: 7"},
        FileCase{"text_in_a_number", "text.tvl", "1;2\nодин;2\n", true, kDefaultCount,
                 "Строка 2: «один;2»\\nПоле 1 «один» не число."},
        FileCase{"huge_number", "huge.tvl", "1e400;0\n", true, kDefaultCount,
                 "Поле 1 «1e400» слишком велико для расчёта."},
        FileCase{"one_row_too_many", "big2.tvl", ManyLines(100001), true, kDefaultCount,
                 "Строка 100002: «0,5;-100000»\\nАнтенн больше 100 000"},
        FileCase{"beyond_a_million_wavelengths", "far.tvl", "1e20;0\n", true, kDefaultCount,
                 "Поле 1 «1e20» вне пределов ±1 000 000 длин волн."},
        FileCase{"comma_separated", "sheet.csv", "X,Y,Phase\n0.5,-1,90\n\"1\",\"2\"\n", true,
                 "2  антенны", ""},
        FileCase{"utf16_with_mark", "wide.txt", std::string("\xFF\xFE" "1\0;\0" "2\0\n\0", 10),
                 true, "1  антенна", ""},
        FileCase{"pipe_device", "/dev/zero", "", false, kDefaultCount,
                 "«/dev/zero»: это не обычный файл"},
        FileCase{"cp1251_header", "old.txt", "\xD4\xE0\xE7\xE0;X\n1;2\n", true, "1  антенна", ""},
        FileCase{"cp1251_letters_in_a_number", "old2.txt", "1;2\n\xEC;1\n", true, kDefaultCount,
                 "Поле 1 «м» не число."},
        FileCase{"missing", "gone.tvl", "", false, kDefaultCount, "«gone.tvl»: такого файла нет"},
        FileCase{"directory", "folder", "", false, kDefaultCount, "«folder»: это папка, а не файл"},
        FileCase{"path_with_spaces_and_cyrillic", "мои файлы/круг из 2.tvl", "0;0\n1;1\n", true,
                 "2  антенны", ""},
        // Millimetres: the limit holds for the wavelengths, and the frequency has its range.
        FileCase{"millimetres_inside_the_limit", "mm.tvl", "# unit: mm\n# frequency: 1 GHz\n1.1e6;0\n-1.1e6;0\n",
                 true, "2  антенны", ""},
        FileCase{"millimetres_beyond_the_limit", "mm2.tvl", "# unit: mm\n# frequency: 10000 GHz\n-30000;0\n", true,
                 kDefaultCount, "Поле 1 «-30000» мм при частоте 10000 ГГц — вне пределов ±1 000 000 длин волн."},
        FileCase{"frequency_beyond_ten_terahertz", "mm3.tvl", "# unit: mm\n# frequency: 1e6 GHz\n5000;0\n-5000;0\n",
                 true, kDefaultCount, "Частота вне пределов от 1 кГц до 10 ТГц"},
        FileCase{"frequency_of_the_smallest_double", "mm4.tvl", "# unit: mm\n# frequency: 5e-324\n1;0\n", true,
                 kDefaultCount, "Частота вне пределов от 1 кГц до 10 ТГц"},
        FileCase{"unit_after_a_column_header", "mm5.tvl", "X;Y\n# unit: mm\n# frequency: 10 GHz\n29.9792458;0;0\n",
                 true, "1  антенна", ""},
        FileCase{"unit_after_the_antennas", "mm6.tvl", "29.9792458;0;0\n# unit: mm\n", true, kDefaultCount,
                 "Строка 2: «# unit: mm»\\nЕдиницы и частоту указывают до первой антенны"}));

// A millimetre layout opened and pasted lands in wavelengths; the figures are finite.
TEST_F(LayoutScriptTest, MillimetresOpenAndPasteInWavelengths) {
  // At 10 GHz a wavelength is 299.792458 / 10 = 29.9792458 mm, so the file gives X = 1. The pasted
  // text carries its own unit and frequency lines.
  WriteFile("mm.tvl", "X;Y\n# unit: mm\n# frequency: 10 GHz\n29.9792458;0;0\n");
  const ScriptRun run = Run("open mm.tvl\npaste # unit: mm\\n# frequency: 10 GHz\\n-29.9792458;0;0\nprint table\n");
  EXPECT_EQ(run.Lines(), (Lines{"1;0;0", "-1;0;0"})) << run.err;
}

}  // namespace

namespace {

// undo and redo go through the table's own steps; key presses at the focused widget reach the
// shortcuts and the table's menu as real keys do.
TEST_F(LayoutScriptTest, UndoRedoAndKeysAtTheTable) {
  // Clear, undo, redo and undo give 0, 3, 0 and 3. Del on rows 0 and 1 leaves one row, Ctrl+Z
  // brings back three, Ctrl+Shift+Z deletes the two again. The last part opens the menu by
  // keyboard and goes up five entries to the one that removes the selected row, so adding or
  // moving menu entries can change what Return picks here.
  const ScriptRun run =
      Run("click clear\nprint count\nundo\nprint count\nredo\nprint count\nundo\n"
          "select 0 1\nkey Del\nprint table\nkey Ctrl+Z\nprint count\nkey Ctrl+Shift+Z\nprint count\n"
          "select 0\nkey Shift+F10\nkey Up, Up, Up\nkey Up, Up\nkey Return\nprint count\n");
  EXPECT_EQ(run.Lines(), (Lines{"0  антенн", "3  антенны", "0  антенн", "0.6666;0;0",
                                "3  антенны", "1  антенна", "0  антенн"}));
}

TEST_F(LayoutScriptTest, AKeySequenceQtCannotReadEndsTheScript) {
  // Ctrl is a valid modifier, but Nothing names no key.
  const ScriptRun run = runner_.Run("key Ctrl+Nothing\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 1: "), std::string::npos) << run.err;
}

}  // namespace
