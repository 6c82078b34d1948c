// Bad input and faults end to end: after each, the program must still answer and keep its data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "script_run.h"

namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
const std::string kDefaultRows[] = {"-0.6666;0;0", "0;0;0", "0.6666;0;0"};
const std::string kFailureMessage =
    "String-Debug: Ошибка вычисления в элементе MathParser\\nОбнаружена в позиции ";

double SteeringPhase(double x, double degrees) {
  return std::fmod(-x * std::cos(degrees * kPi / 180.0) * 360.0, 360.0);
}

double PhaseOfRow(const std::string& row) { return std::stod(row.substr(row.rfind(';') + 1)); }

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

Lines SplitCrLf(const std::string& bytes) {
  Lines lines;
  size_t start = 0;
  for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

Lines WithPrefix(const Lines& lines, const std::string& prefix) {
  Lines found;
  for (const std::string& line : lines)
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  return found;
}

class BadInputTest : public ScriptFixture {};

// --- cells edited to bad texts ---

struct CellCase {
  const char* name;
  std::string typed;
  std::string stored;      // the cell as printed (UTF-8)
  std::string exported;    // the same cell in Circle.txt (CP1251)
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class BadCellTest : public BadInputTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(BadCellTest, NeighboursSteeringAndSaveSurvive) {
  const CellCase& c = GetParam();
  const ScriptRun run = Run("edit 1 0 " + c.typed + "\nprint table\naim 5 0\nclick save\nprint table\nprint count\n");
  const std::string edited = c.stored + ";0;0";
  // The bad X reads as 0 or makes its formula fail; either way its phase cell stays "0".
  EXPECT_EQ(run.Lines(),
            (Lines{kDefaultRows[0], edited, kDefaultRows[2], "-0.6666;0;239.976", edited,
                   "0.6666;0;-239.976", "3  антенны"}));
  const Lines file = SplitCrLf(runner_.FileBytes("Circle.txt"));
  ASSERT_EQ(file.size(), 363u);
  EXPECT_EQ(file[1], ";-0.6666;" + c.exported + ";0.6666");
  // A failing antenna leaves its field out of the row; the others are still there.
  EXPECT_EQ(file[3].substr(0, 10), "0;239.976;");
  EXPECT_EQ(file[3].substr(file[3].size() - 9), ";-239.976");
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BadCellTest,
    ::testing::Values(
        CellCase{"Garbage", "#!garbage", "#!garbage", "#!garbage"},
        CellCase{"Overflow", "1e999", "1e999", "1e999"},
        CellCase{"OutsideCp1251", "中€✓ж", "?€?ж", "?\x88?\xE6"},
        CellCase{"HundredThousandCharacters", std::string(100000, '7'), std::string(100000, '7'),
                 std::string(100000, '7')}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// --- fields typed with what is not a number ---

TEST_F(BadInputTest, FieldsKeepOnlyNumberCharacters) {
  const struct {
    const char* left;
    const char* right;
    const char* left_shown;
    const char* right_shown;
  } cases[] = {
      {"12a3", "x7y", "123", "7"},
      {"5 м", "абв", "5", ""},
      // Typed key by key, each comma meets the filter while it is the first one.
      {"1,5,7", "-0,6666", "1.5.7", "-0.6666"},
      {"--5", "+-1.2.3e5", "--5", "-1.2.35"},
  };
  for (const auto& c : cases) {
    const ScriptRun run = Run(std::string("type left ") + c.left + "\ntype right " + c.right +
                              "\nprint fields\nenter right\nprint table\nprint count\n");
    EXPECT_EQ(run.Lines(),
              (Lines{std::string("left X|") + c.left_shown, std::string("right Y|") + c.right_shown,
                     "ring 0", kDefaultRows[0], kDefaultRows[1], kDefaultRows[2],
                     std::string(c.left_shown) + ";" + c.right_shown + ";0", "4  антенны"}))
        << c.left << " / " << c.right;
  }
}

// --- ring counts ---

TEST_F(BadInputTest, RingCountsOutOfTheOrdinary) {
  const struct {
    const char* count;
    const char* label;
    int added;
    int failures;
  } cases[] = {
      {"0", "3  антенны", 0, 1},        // the step divides by zero
      {"1", "4  антенны", 1, 0},        // lands very far out on the X axis
      {"-5", "3  антенны", 0, 0},
      {"5.5", "8  антенн", 5, 0},       // step and radius use 5.5, five antennas
      {"100000", "100003  антенны", 100000, 0},
  };
  for (const auto& c : cases) {
    const ScriptRun run = Run(std::string("ring on\ntype left ") + c.count +
                              "\ntype right 1\nenter right\nprint messages\nprint count\nprint table\n");
    const Lines lines = run.Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(c.failures + 1 + 3 + c.added)) << c.count;
    EXPECT_EQ(WithPrefix(lines, kFailureMessage).size(), static_cast<size_t>(c.failures)) << c.count;
    EXPECT_EQ(lines[c.failures], c.label) << c.count;
    EXPECT_EQ((Lines{lines[c.failures + 1], lines[c.failures + 2], lines[c.failures + 3]}),
              (Lines{kDefaultRows[0], kDefaultRows[1], kDefaultRows[2]}));
    if (c.added == 0) continue;
    const double n = std::stod(c.count);
    const double radius = 1.0 / 2 / std::sin(kPi / n);
    const std::string& first = lines[c.failures + 4];
    EXPECT_NEAR(std::stod(first), radius, std::abs(radius) * 1e-12) << first;
    EXPECT_EQ(first.substr(first.find(';')), ";0;0") << c.count;
    const std::string& last = lines.back();
    const double angle = (c.added - 1) * 2 * kPi / n;
    EXPECT_NEAR(std::stod(last), std::cos(angle) * radius, std::abs(radius) * 1e-9) << last;
  }
}

// --- formulas that fail while steering ---

// The failures themselves are as many as ever (the steering once and the path phase in each of
// the 361 directions for 1e999; 359 for 1e308, whose cosine product does not overflow at 90 and
// 270 degrees), but a box repeated within one user action, or within one run of the rotation,
// is left out: each action shows the steering's box and the path formula's box once.
TEST_F(BadInputTest, FailingFormulaShowsItsMessageAndTheProgramGoesOn) {
  const struct {
    const char* cell;
    const char* action;
    double degrees;
    size_t failures;
  } cases[] = {
      {"1e999", "aim 5 0", 0, 2},
      {"1e308", "aim 5 0", 0, 2},
      {"1e999", "aim 5 0\naim 5 0", 0, 2 + 2},  // two clicks, two actions
      {"1e999", "click rotate\nticks 3", 3, 2},
      // While the rotation runs, a click repeats nothing already shown by its ticks.
      {"1e999", "click rotate\nticks 3\naim 5 0", 0, 2},
      // A change of the table, or the rotation started again, shows the failures anew.
      {"1e999", "click rotate\nticks 2\nedit 0 1 0.0\nticks 1", 3, 2 + 2},
      {"1e999", "click rotate\nticks 2\nclick rotate\nticks 1", 3, 2 + 2},
  };
  for (const auto& c : cases) {
    const ScriptRun run = Run(std::string("edit 1 0 ") + c.cell + "\n" + c.action +
                              "\nprint messages\nprint table\nprint count\n");
    const Lines lines = run.Lines();
    ASSERT_EQ(lines.size(), c.failures + 4) << c.cell << " " << c.action;
    EXPECT_EQ(WithPrefix(lines, kFailureMessage).size(), c.failures) << c.cell << " " << c.action;
    EXPECT_NEAR(PhaseOfRow(lines[c.failures]), SteeringPhase(-0.6666, c.degrees), 1e-9);
    EXPECT_EQ(lines[c.failures + 1], std::string(c.cell) + ";0;0");
    EXPECT_NEAR(PhaseOfRow(lines[c.failures + 2]), SteeringPhase(0.6666, c.degrees), 1e-9);
    EXPECT_EQ(lines[c.failures + 3], "3  антенны");
  }
}

// --- "Save" where the file cannot be written, and where it can in a way the user must keep ---

TEST_F(BadInputTest, SaveThatCannotWriteSaysSoAndKeepsTheOldFile) {
  const struct {
    bool old_file_is_folder;  // else a file with its write bits off
    const char* message;      // as printed: a line break shows as \n
  } cases[] = {
      {false, "Tornavex: Не удалось сохранить файл 'Circle.txt': нет доступа.\\nПрежний файл не изменён."},
      {true, "Tornavex: Не удалось сохранить файл 'Circle.txt': это имя папки."},
  };
  const fs::path table = runner_.PathOf("Circle.txt");
  for (const auto& c : cases) {
    fs::remove_all(table);
    Run("click save\n");
    if (c.old_file_is_folder) {
      fs::remove(table);
      fs::create_directory(table);
    } else {
      ASSERT_EQ(::chmod(table.c_str(), 0444), 0);
    }
    const std::string before = runner_.FileBytes("Circle.txt");
    const ScriptRun run = Run("edit 0 0 5\nclick save\nprint messages\nprint count\n");
    ::chmod(table.c_str(), 0755);
    EXPECT_EQ(run.Lines(), (Lines{c.message, "3  антенны"})) << run.out;
    EXPECT_EQ(runner_.FileBytes("Circle.txt"), before);
    const QStringList left = QDir(QString::fromStdString(runner_.PathOf(".")))
                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{"Circle.txt", "script.txt"})) << "no temporary file stays behind";
  }
}

// A symbolic link, a private mode, a second name and the user's own files all survive a save.
TEST_F(BadInputTest, SaveRewritesTheUsersFileAndChangesNothingElse) {
  Run("click save\n");
  const std::string exported = runner_.FileBytes("Circle.txt");
  ASSERT_EQ(SplitCrLf(exported).size(), 363u);
  const fs::path folder = runner_.PathOf(".");
  const fs::path table = folder / "Circle.txt";
  enum Setup { link_to_private_file, second_name, read_only_folder };
  for (const Setup setup : {link_to_private_file, second_name, read_only_folder}) {
    fs::remove(table);
    fs::remove_all(folder / "tables");
    fs::create_directory(folder / "tables");
    const fs::path kept = folder / "tables" / "phases.txt";  // the file behind the table's name
    std::ofstream(kept, std::ios::binary) << "old";
    std::ofstream(folder / "Circle.txt.saving", std::ios::binary) << "the user's own";
    if (setup == link_to_private_file) {
      fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
      fs::create_symlink("tables/phases.txt", table);
    } else {
      fs::create_hard_link(kept, table);
    }
    if (setup == read_only_folder) {
      ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    const ScriptRun run = Run("click save\nprint messages\n");
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(run.out, "") << "no message: the save succeeded (" << setup << ")";
    EXPECT_EQ(runner_.FileBytes("tables/phases.txt"), exported) << setup;
    EXPECT_EQ(runner_.FileBytes("Circle.txt"), exported) << setup;
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(table)), setup == link_to_private_file) << setup;
    if (setup == link_to_private_file) {
      EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(runner_.FileBytes("Circle.txt.saving"), "the user's own") << setup;
    const QStringList left = QDir(QString::fromStdString(folder.string()))
                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{"Circle.txt", "Circle.txt.saving", "script.txt", "tables"})) << setup;
  }
}

// --- the plot pushed to its limits ---

TEST_F(BadInputTest, PlotRangeStaysFinite) {
  const std::string drag_out = Repeat("plot press -10 -10 middle\nplot move 10 10\nplot release 10 10 middle\n", 50);
  const std::string drag_back = Repeat("plot press 10 10 middle\nplot move -10 -10\nplot release -10 -10 middle\n", 50);
  const struct {
    const char* name;
    std::string script;
    const char* final_range;  // empty: only finite
  } cases[] = {
      {"no plot area", "aim 5 0\nresize 190 40\nprint range\nplot move 1 1\nplot wheel 1\n"
                       "plot press 0 0 middle\nplot move 1 1\nplot release 1 1 middle\n"
                       "plot press 0 0 left ctrl\nplot move 1 -1\nplot release 1 -1 left\nprint range\n"
                       "aim 1 1\nresize 1 1\nprint range\nresize 600 400\nprint range\n"
                       "plot press 0 0 left ctrl\nplot release 0 0 left\nprint range\n",
       "-10;10;-10;10"},
      {"200 notches in and out", "plot move 3 3\n" + Repeat("plot wheel 1\nprint range\n", 200) +
                                     Repeat("plot wheel -1\nprint range\n", 200), ""},
      {"200 notches at once", "plot move 3 3\nplot wheel 200\nprint range\nplot wheel -200\nprint range\n", ""},
      {"pan far and back", drag_out + "print range\n" + drag_back + "print range\n", "-10;10;-10;10"},
      {"zero-size Ctrl box", "aim 5 0\nplot move 0 0\nplot wheel 3\nprint range\n"
                             "plot press 2 2 left ctrl\nplot release 2 2 left\nprint range\n",
       "-10;10;-10;10"},
  };
  for (const auto& c : cases) {
    const ScriptRun run = Run(c.script + "save-plot plot.png\nprint count\n");
    Lines lines = run.Lines();
    ASSERT_GE(lines.size(), 2u) << c.name;
    EXPECT_EQ(lines.back(), "3  антенны") << c.name;
    lines.pop_back();
    for (const std::string& range : lines) {
      const QStringList limits = QString::fromStdString(range).split(';');
      ASSERT_EQ(limits.size(), 4) << c.name << ": " << range;
      for (const QString& limit : limits) {
        bool ok = false;
        EXPECT_TRUE(std::isfinite(limit.toDouble(&ok)) && ok) << c.name << ": " << range;
      }
    }
    if (*c.final_range != '\0') {
      EXPECT_EQ(lines.back(), c.final_range) << c.name;
    }
  }
}

// --- rotation interrupted ---

TEST_F(BadInputTest, ClearAndRotateDuringARotation) {
  const ScriptRun run = Run(
      "click rotate\nticks 5\nclick clear\nclick rotate\nclick clear\nclick rotate\nclick rotate\n"
      "click clear\nclick clear\nprint table\nprint count\n"
      "type left 0.5\nenter left\ntype right 0\nenter right\nclick rotate\nticks 2\n"
      "click rotate\nclick rotate\nticks 1\nprint table\nprint count\nprint messages\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0], "0  антенн");
  // Clear sets the direction back to 0; starting again while running keeps counting.
  EXPECT_NEAR(PhaseOfRow(lines[1]), SteeringPhase(0.5, 3), 1e-9);
  EXPECT_EQ(lines[2], "1  антенна");
}

TEST_F(BadInputTest, ScriptEndingDuringARotationClosesNormally) {
  for (const char* script : {"click rotate\n", "click rotate\nticks 2\n",
                             "click rotate\nticks 1\nedit 1 0 1e999\n"}) {
    const ScriptRun run = Run(script);
    EXPECT_EQ(run.out, "") << script;
  }
}

}  // namespace
