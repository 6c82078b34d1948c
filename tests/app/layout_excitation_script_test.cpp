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

// Odd values as the program writes them: a third, a denormal, the largest double, negative
// zero, a calibration a hair under a turn, an antenna off.
const std::string kDriven =
    "-0.5;0;0;0.3333333333333333;1;12.345678901234567\n"
    "0;0;90;0.1;0;-0\n"
    "0.5;0;180;5e-324;1;359.99999999999994\n"
    "1;0;270;1.7976931348623157e+308;1;-720.5\n";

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
