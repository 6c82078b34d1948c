// The driver's excitation commands on the running program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "script_run.h"

namespace {

// Runs short driver scripts and checks the figures, tables or error text that come back. Most
// tests prefix their script with kSixteenAt70, so they share one known array. Steering directions
// count from the array's own line, so 70 is 20 degrees off the broadside at 90.
class ExcitationScriptTest : public ScriptFixture {
 protected:
  // A missing name records a failure and returns 0.0, so the test goes on instead of dereferencing
  // end(). std::stod throws on a text value such as "none", so figures that may hold one are
  // compared as strings.
  static double Number(const std::map<std::string, std::string>& figures, const char* name) {
    const auto found = figures.find(name);
    EXPECT_NE(found, figures.end()) << name;
    return found == figures.end() ? 0.0 : std::stod(found->second);
  }
  // Sixteen antennas half a wavelength apart along X, steered 20 degrees off broadside.
  static constexpr const char* kSixteenAt70 = "click clear\ngenerate line 16 0.5\nclick rotate\nticks 70\n";
};

// The match is by exact substring, so rewording the help breaks it. The last two entries are names
// of figures, not commands.
TEST_F(ExcitationScriptTest, HelpListsTheCommands) {
  const ScriptRun run = runner_.RunWithArguments({"--help"});
  for (const char* command : {"taper chebyshev SLL_DB", "taper taylor NBAR SLL_DB", "shifter BITS",
                              "attenuator BITS STEP_DB", "element table FILE", "antenna ROW on|off",
                              "print excitation", "export-beams FILE FROM TO STEP long|matrix",
                              "directivity_dbi", "quantisation_lobe_db"})
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

TEST_F(ExcitationScriptTest, DefaultsKeepTodaysPatternAndAddTheSphere) {
  const ScriptRun run = Run(std::string(kSixteenAt70) + "metrics\n");
  const auto figures = run.Named();
  EXPECT_EQ(figures.at("steering_direction"), "70");
  // At half-wavelength spacing the cross terms between isotropic antennas vanish over the sphere,
  // so directivity equals the antenna count whatever the steering: 10 log10(16) = 12.041 dBi.
  EXPECT_NEAR(Number(figures, "directivity_dbi"), 12.041, 5e-4);
  EXPECT_EQ(figures.at("taper_efficiency_db"), "0");
  EXPECT_EQ(figures.at("quantisation_loss_db"), "0");
  EXPECT_EQ(figures.at("pointing_error"), "0");
  EXPECT_EQ(figures.at("quantisation_lobe_db"), "none");
}

TEST_F(ExcitationScriptTest, ShifterBitsLoseAsExpected) {
  // Indexed by bits - 3. For 3 bits the step is 45 degrees, and an error spread evenly over ±22.5
  // degrees costs about 0.22 dB.
  const double expected[] = {0.22, 0.05, 0.01};
  for (int bits = 3; bits <= 5; ++bits) {
    const ScriptRun run = Run(std::string(kSixteenAt70) + "shifter " + std::to_string(bits) + "\nmetrics\n");
    const auto figures = run.Named();
    EXPECT_NEAR(Number(figures, "quantisation_loss_db"), expected[bits - 3], 0.005) << bits;
    // A missing figure would read as 0.0 and fail here too, since 0 is not below -10.
    EXPECT_LT(Number(figures, "quantisation_lobe_db"), -10) << bits;
    EXPECT_NE(figures.at("peak_direction"), "none");
  }
}

TEST_F(ExcitationScriptTest, TaylorTaperAndItsDrive) {
  const ScriptRun run = Run(std::string(kSixteenAt70) +
                            "taper taylor 4 30\nattenuator 5 0.5\nshifter 4\nantenna 2 off\nprint excitation\nmetrics\n");
  const auto figures = run.Named();
  // |sum w|^2 / (N sum w^2) of the Taylor weights with the third one 0: one antenna is off.
  EXPECT_NEAR(Number(figures, "taper_efficiency_db"), -0.960015, 1e-6);
  // The metrics lines have the form name=value, so the lines without "=" are the drive table, one
  // per antenna.
  std::vector<std::string> drive;
  for (const std::string& line : run.Lines())
    if (line.find('=') == std::string::npos) drive.push_back(line);
  ASSERT_EQ(drive.size(), 16u);
  // Searching back from size - 3 skips the last ";" and stops at the one before the attenuator
  // code, which relies on the on/off field being one character. Code 24 of 0.5 dB steps gives the
  // 12 dB.
  EXPECT_EQ(drive[0].substr(drive[0].rfind(';', drive[0].size() - 3)), ";24;1");  // edge: 12 dB
  // Rows count from 0, so "antenna 2 off" silences the third line.
  EXPECT_EQ(drive[2].back(), '0');
  EXPECT_EQ(std::count(drive[5].begin(), drive[5].end(), ';'), 5);
}

// A pedestal written as a negative level is the same pedestal.
TEST_F(ExcitationScriptTest, CosinePedestalEitherSign) {
  const std::string line = std::string(kSixteenAt70);
  const auto below = Run(line + "taper cosine 2 20\nmetrics\n").Named();
  const auto negative = Run(line + "taper cosine 2 -20\nmetrics\n").Named();
  // Compared as text, so both signs must print identically. The next check rules out a pedestal
  // that was ignored both times, where uniform weights would give 0 dB twice.
  EXPECT_EQ(below.at("taper_efficiency_db"), negative.at("taper_efficiency_db"));
  EXPECT_LT(Number(below, "taper_efficiency_db"), -0.3);
}

// The first file name contains a space and must still be read as one name. The long layout has a
// header and a line per direction and antenna, 360 * 16; the matrix has a header and a row per
// direction, (10 + 10) / 2.5 + 1 = 9.
TEST_F(ExcitationScriptTest, BeamTablesInBothLayouts) {
  Run(std::string(kSixteenAt70) +
      "shifter 6\nexport-beams long beams.csv 0 359 1 long\nexport-beams matrix.csv -10 10 2.5 matrix\n");
  const std::string long_table = runner_.FileBytes("long beams.csv");
  EXPECT_EQ(std::count(long_table.begin(), long_table.end(), '\n'), 1 + 360 * 16);
  EXPECT_EQ(long_table.substr(0, long_table.find('\n')),
            "direction,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on");
  const std::string matrix = runner_.FileBytes("matrix.csv");
  EXPECT_EQ(std::count(matrix.begin(), matrix.end(), '\n'), 1 + 9);
  EXPECT_EQ(matrix.substr(matrix.find('\n') + 1, 4), "-10,");
}

// `element table` on a pipe returns at once with the reason, as `open` does; a folder is named
// as one; a table beyond the levels' range changes nothing and the figures stay finite.
TEST_F(ExcitationScriptTest, ElementTableOpensLikeALayoutFile) {
  // A plain open for reading on a pipe with no writer blocks, so a driver that did not check the
  // file's kind would hang here.
  ASSERT_EQ(::mkfifo(runner_.PathOf("pipe").c_str(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(runner_.PathOf("folder"))));
  // Returns nothing because ASSERT_TRUE needs a void function. The QFile closes on leaving, so the
  // bytes are on disk before a script reads them.
  const auto write = [&](const char* name, const std::string& bytes) {
    QFile file(QString::fromStdString(runner_.PathOf(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  };
  // Starts with a UTF-8 byte order mark, which the reader must skip. The literal is split after
  // \xBF because the "0" that follows would otherwise join the hex escape.
  write("marked.txt", "\xEF\xBB\xBF" "0;0\n90;-6\n180;-20\n270;-6\n");
  write("loud.txt", "0;0\n90;99999\n");
  const struct {
    const char* file;
    const char* why;
  } refused[] = {
      {"pipe", "element table: Не удалось открыть файл pipe: это не обычный файл (канал, устройство или сокет)."},
      {"folder", "element table: Не удалось открыть файл folder: это папка, а не файл."},
      {"loud.txt", "element table: Строка 2: уровень вне пределов от −200 до +100 дБ."},
  };
  for (const auto& c : refused) {
    const ScriptRun run = runner_.Run(std::string("element table ") + c.file + "\n");
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
  }
  const ScriptRun run = Run(std::string(kSixteenAt70) + "element table marked.txt\nmetrics\n");
  const auto figures = run.Named();
  // std::stod accepts "inf" and "nan" without throwing, so the value itself has to be tested.
  EXPECT_TRUE(std::isfinite(Number(figures, "directivity_db"))) << run.out;
  EXPECT_EQ(run.out.find("INF"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("NAN"), std::string::npos) << run.out;
}

// A single script line without its newline, and a fragment the error output must contain.
struct BadLine {
  const char* line;
  const char* why;
};

class ExcitationBadLineTest : public ExcitationScriptTest, public ::testing::WithParamInterface<BadLine> {};

// Each line runs as a whole script, with no array generated before it.
TEST_P(ExcitationBadLineTest, EndsTheScriptWithTheReason) {
  const ScriptRun run = runner_.Run(std::string(GetParam().line) + "\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().why), std::string::npos) << run.err;
}

// Covers values just outside a range (17 bits where 16 is the limit, NBAR 1 where 2 is the least),
// missing arguments, unknown words, an absent row and a reversed FROM and TO. The fragments are
// short, so the rest of a message can change freely.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExcitationBadLineTest,
    ::testing::Values(BadLine{"taper taylor 1 30", "from 2 to 20"}, BadLine{"taper chebyshev", "expected"},
                      BadLine{"taper chebyshev -30", "above 0"}, BadLine{"taper gauss", "unexpected"},
                      BadLine{"shifter 17", "from 0 to 16"}, BadLine{"attenuator 4 0", "above 0"},
                      BadLine{"element cos 1 90", "expected"}, BadLine{"element table missing.txt", "element table"},
                      BadLine{"antenna 99 off", "no row 99"}, BadLine{"antenna 1 maybe", "unexpected"},
                      BadLine{"export-beams b.csv 10 0 1 long", "TO must not"},
                      BadLine{"export-beams b.csv 0 10 1 wide", "unexpected"},
                      BadLine{"export-beams b.csv 0 359 0.0001 long", "STEP must be from 0.001 to 360"}));

}  // namespace
