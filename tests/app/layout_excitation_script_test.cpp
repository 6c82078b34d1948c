// Each antenna's own drive carried by layout files and the clipboard, through the driver: the
// table keeps its three columns, the excitation takes the rest, and what is saved or copied
// opens or pastes to the same numbers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "script_run.h"

namespace {

using Lines = std::vector<std::string>;

// Odd values as the program writes them: a third, a denormal, the largest amplitude a layout
// takes, negative zero, a calibration a hair under a turn and the lowest one, an antenna off.
const std::string kDriven =
    "-0.5;0;0;0.3333333333333333;1;12.345678901234567\n"
    "0;0;90;0.1;0;-0\n"
    "0.5;0;180;5e-324;1;359.99999999999994\n"
    "1;0;270;1e+06;1;-360\n";

class LayoutExcitationScriptTest : public ScriptFixture {
 protected:
  void WriteFile(const std::string& name, const std::string& bytes) {
    QFile file(QString::fromStdString(runner_.PathOf(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // The lines of `print excitation` alone: those with five ";".
  static Lines Excitation(const ScriptRun& run) {
    Lines lines;
    for (const std::string& line : run.Lines())
      if (std::count(line.begin(), line.end(), ';') == 5) lines.push_back(line);
    return lines;
  }
};

TEST_F(LayoutExcitationScriptTest, SavedDrivesOpenToTheSameNumbersAndBytes) {
  WriteFile("driven.tvl", kDriven);
  const ScriptRun first = Run("open driven.tvl\nprint table\nprint excitation\nsave-layout saved.tvl\nprint messages\n");
  const Lines lines = first.Lines();
  ASSERT_GE(lines.size(), 4u) << first.out;
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"-0.5;0;0", "0;0;90", "0.5;0;180", "1;0;270"}))
      << "the table keeps its three columns";
  EXPECT_EQ(runner_.FileBytes("saved.tvl"), kDriven);

  const ScriptRun second = Run("open saved.tvl\nprint excitation\nsave-layout again.tvl\n");
  EXPECT_EQ(Excitation(second), Excitation(first));
  EXPECT_EQ(runner_.FileBytes("again.tvl"), kDriven);
  const Lines drives = Excitation(first);
  ASSERT_EQ(drives.size(), 4u) << first.out;
  EXPECT_EQ(drives[1].substr(drives[1].size() - 2), ";0") << "the second antenna is off";
}

// Typed as a person or a spreadsheet writes them, the drives save as the program writes
// numbers, and that file opens to the same drives.
TEST_F(LayoutExcitationScriptTest, TypedDrivesSaveInTheProgramsOwnWriting) {
  WriteFile("typed.csv", "X,Y,Phase,Amplitude,On,Calibration\n0,0,0,\"0,25\",1.0,+1e1\n1,0,0,,0,\n");
  const ScriptRun run = Run("open typed.csv\nprint excitation\nsave-layout saved.tvl\nprint messages\n");
  EXPECT_EQ(runner_.FileBytes("saved.tvl"), "0;0;0;0.25;1;10\n1;0;0;1;0;0\n") << run.out;
  const ScriptRun again = Run("open saved.tvl\nprint excitation\n");
  EXPECT_EQ(Excitation(again), Excitation(run));
}

TEST_F(LayoutExcitationScriptTest, PlainFilesOpenAsBeforeAndLeaveTheDrivesDefault) {
  WriteFile("plain.tvl", "0;0;0\n0.5;0;45\n");
  const ScriptRun run = Run("antenna 1 off\nsave-layout off.tvl\nopen plain.tvl\nprint table\n"
                            "save-layout saved.tvl\nprint messages\n");
  EXPECT_EQ(runner_.FileBytes("off.tvl"), "-0.6666;0;0;1;1;0\n0;0;0;1;0;0\n0.6666;0;0;1;1;0\n");
  EXPECT_EQ(run.Lines(), (Lines{"0;0;0", "0.5;0;45"}));
  EXPECT_EQ(runner_.FileBytes("saved.tvl"), "0;0;0\n0.5;0;45\n")
      << "a file without drives sets every antenna to the default drive";
}

TEST_F(LayoutExcitationScriptTest, CopiedDrivesPasteToTheSameNumbers) {
  WriteFile("driven.tvl", kDriven);
  const ScriptRun run = Run(
      "open driven.tvl\nselect 1 2\ncopy\npaste 0;0;90;0.1;0;-0\\t\\n0.5\\t0\\t180\\t5e-324\\t1\\t359.99999999999994\\n\n"
      "select 4 5\ncopy\nprint count\nprint excitation\n");
  const Lines lines = run.Lines();
  ASSERT_GE(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "0\t0\t90\t0.1\t0\t-0");
  EXPECT_EQ(lines[1], "0.5\t0\t180\t5e-324\t1\t359.99999999999994");
  EXPECT_EQ(lines[2], "0\t0\t90\t0.1\t0\t-0") << "pasted, then copied again";
  EXPECT_EQ(lines[3], "0.5\t0\t180\t5e-324\t1\t359.99999999999994");
  const Lines drives = Excitation(run);
  ASSERT_EQ(drives.size(), 6u) << run.out;
  EXPECT_EQ(drives[4], drives[1]);
  EXPECT_EQ(drives[5], drives[2]);
}

// Beyond the drives' ranges a weight would overflow the sums (1e160 squared already does) or
// the phase would be noise: such a file opens nothing, with the field and the range.
TEST_F(LayoutExcitationScriptTest, DrivesBeyondTheirRangesAreRefused) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"0;0;0;1e308", "Поле 4 «1e308»: амплитуда не может быть больше 1 000 000."},
      {"0;0;0;1e160", "Поле 4 «1e160»: амплитуда не может быть больше 1 000 000."},
      {"0;0;0;1000000.5", "Поле 4 «1000000.5»: амплитуда не может быть больше 1 000 000."},
      {"0;0;0;1;1;360.5", "Поле 6 «360.5»: калибровка вне пределов ±360°."},
      {"0;0;0;1;1;-1e300", "Поле 6 «-1e300»: калибровка вне пределов ±360°."},
  };
  for (const auto& c : cases) {
    WriteFile("beyond.tvl", std::string(c.line) + "\n");
    const ScriptRun run = Run("open beyond.tvl\nprint messages\nprint count\n");
    ASSERT_EQ(run.Lines().size(), 2u) << run.out;
    EXPECT_NE(run.Lines()[0].find(c.why), std::string::npos) << run.Lines()[0];
    EXPECT_EQ(run.Lines()[1], "3  антенны") << c.line;
  }
}

// A calibration a hair under a turn is written 0, never 360; an antenna a denormal below the
// strongest is that many dB down, finite; one of amplitude 0 is driven as off.
TEST_F(LayoutExcitationScriptTest, ExtremeDrivesStayFiniteEverywhere) {
  WriteFile("extreme.tvl", "0;0;0;5e-324;1;359.99999999999994\n1;0;0;1000000;1;0\n2;0;0;0;1;0\n");
  const ScriptRun run = Run("open extreme.tvl\nattenuator 4 1\nprint excitation\nexport-beams b.csv 0 0 1 long\n"
                            "export-beams m.csv 0 0 1 matrix\nmetrics\n");
  const Lines drives = Excitation(run);
  ASSERT_EQ(drives.size(), 3u) << run.out;
  EXPECT_EQ(drives[0], "177827.941004;0;-1;15;15;1") << "the deepest state, 15 steps of 1 dB";
  EXPECT_EQ(drives[2], "0;0;-1;0;0;0");
  const std::string table = runner_.FileBytes("b.csv");
  EXPECT_NE(table.find("\n0,0,0,0,0,-1,"), std::string::npos) << table;
  for (const std::string& text : {run.out, table, runner_.FileBytes("m.csv")}) {
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("INF"), std::string::npos) << text;
    EXPECT_EQ(text.find("NAN"), std::string::npos) << text;
    EXPECT_EQ(text.find("360"), std::string::npos) << text;
  }
}

TEST_F(LayoutExcitationScriptTest, BadDrivesAreRefusedWithTheirReason) {
  WriteFile("negative.tvl", "0;0;0;-1\n");
  WriteFile("state.tvl", "0;0;0;1;2\n");
  const ScriptRun run = Run("open negative.tvl\nopen state.tvl\nprint messages\nprint count\n");
  EXPECT_EQ(run.Lines(),
            (Lines{"Tornavex: Расположение «negative.tvl» не открыто.\\nСтрока 1: «0;0;0;-1»\\n"
                   "Поле 4 «-1»: амплитуда не может быть меньше нуля.\\nТаблица не изменена.",
                   "Tornavex: Расположение «state.tvl» не открыто.\\nСтрока 1: «0;0;0;1;2»\\n"
                   "Поле 5 «2»: антенна включена (1) или выключена (0).\\nТаблица не изменена.",
                   "3  антенны"}));
}

}  // namespace

namespace {

// Kept by row, the drives follow their antennas when rows above them are deleted.
TEST_F(LayoutExcitationScriptTest, DrivesFollowTheirAntennasPastDeletedRows) {
  WriteFile("driven.tvl", "0;0;0;1;1;0\n1;0;0;0.5;1;30\n2;0;0;1;0;0\n3;0;0;0.25;1;0\n");
  const ScriptRun run = Run("open driven.tvl\nselect 0 0\ndelete-rows\nselect 1 1\ndelete-rows\n"
                            "save-layout saved.tvl\nprint messages\n");
  EXPECT_EQ(runner_.FileBytes("saved.tvl"), "1;0;0;0.5;1;30\n3;0;0;0.25;1;0\n") << run.out;
}

}  // namespace
