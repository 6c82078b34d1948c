// Every example of the driver's output that README.md shows, run and compared. Each case holds
// the commands as the README gives them and what the README shows them print or write; the
// README must hold both word for word (whitespace and line breaks aside), and the driver must
// print or write what is shown, so neither can change without the other.
#include <gtest/gtest.h>

#include <QFile>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "script_run.h"

namespace {

// Runs of blanks and line breaks as one space: the README wraps its sentences and indents its
// blocks.
std::string Flowed(const std::string& text) {
  std::string flowed;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (flowed.empty() || flowed.back() == ' ')) continue;
    flowed += blank ? ' ' : c;
  }
  while (!flowed.empty() && flowed.back() == ' ') flowed.pop_back();
  return flowed;
}

const std::string& Readme() {
  static const std::string text = [] {
    std::ifstream file(TORNAVEX_README);
    return Flowed(std::string(std::istreambuf_iterator<char>(file), {}));
  }();
  return text;
}

// The text as a whole in the README: not the start of a longer number or word there.
void ExpectInReadme(const std::string& text) {
  const std::string wanted = Flowed(text);
  const auto part_of_a_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.'; };
  bool found = false;
  for (size_t at = Readme().find(wanted); !found && at != std::string::npos; at = Readme().find(wanted, at + 1)) {
    const size_t end = at + wanted.size();
    found = (at == 0 || !part_of_a_word(Readme()[at - 1]) || !part_of_a_word(wanted.front())) &&
            (end == Readme().size() || !part_of_a_word(Readme()[end]) || !part_of_a_word(wanted.back()));
  }
  EXPECT_TRUE(found) << "the README does not show:\n" << text;
}

// What the README shows of an output: whole lines of it, in order, one after the other.
void ExpectLines(const std::string& output, const std::string& shown) {
  EXPECT_NE(("\n" + output).find("\n" + shown + "\n"), std::string::npos)
      << "the output does not hold:\n" << shown << "\nbut:\n" << output;
}

struct Example {
  std::string name;
  std::string commands;            // as the README gives them, a line each
  std::vector<std::string> readme;  // texts the README must hold besides the commands
  std::vector<std::string> shown;   // the output's lines as the README shows them
  std::string file;                 // the output is this file the commands write, not what they print
  bool shown_as_is = true;          // false: the README shows them in other words (`readme` holds them)
};

void PrintTo(const Example& e, std::ostream* out) { *out << e.name; }

class ReadmeExamplesTest : public ::testing::TestWithParam<Example> {};

TEST_P(ReadmeExamplesTest, PrintWhatTheReadmeShows) {
  const Example& e = GetParam();
  // The commands as lines of a script block, or inside a printf's text.
  std::istringstream lines(e.commands);
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(Readme().find(Flowed(line)), std::string::npos) << "the README does not give:\n" << line;
  for (const std::string& text : e.readme) ExpectInReadme(text);
  ScriptRunner runner;
  const ScriptRun run = runner.Run(e.commands);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string output = e.file.empty() ? run.out : runner.FileBytes(e.file);
  for (const std::string& shown : e.shown) {
    if (e.shown_as_is) ExpectInReadme(shown);
    ExpectLines(output, shown);
  }
}

const std::string kFourAntennas =
    "# four.tvx: four antennas on a line, half a wavelength apart, steered towards 30 degrees\n"
    "click clear\n"
    "type left -0.75\ntype right 0\nenter right\n"
    "type left -0.25\ntype right 0\nenter right\n"
    "type left 0.25\ntype right 0\nenter right\n"
    "type left 0.75\ntype right 0\nenter right\n"
    "aim 8.66 5\nprint table\nprint pattern\nmetrics\nsave-plot pattern.png\nclick save\n";

const std::string kBeamTables =
    "shifter 3\ntaper hamming\nattenuator 2 3\nantenna 2 off\nexport-beams long.csv 0 0 1 long\n"
    "export-beams matrix.csv 0 0 1 matrix\nshifter 0\nexport-beams-uv uv.csv -1 1 1 -1 1 1 long\n";

INSTANTIATE_TEST_SUITE_P(
    Readme, ReadmeExamplesTest,
    ::testing::Values(
        // The whole job in one file: its metrics, shown between backquotes.
        Example{"FourAntennasOnALine", kFourAntennas, {"./build/src/tornavex-script four.tvx > four.txt"},
                {"peak_direction=29.92891", "peak=10", "equal_lobes=180,330.07109", "grating_warning=1",
                 "antennas=4", "refused=none"},
                "", true},
        // "Save" after starting: Circle.txt's first lines (in CP1251: "Ант").
        Example{"CircleTxtOfTheStartUpAntennas", "click save\n",
                {";Ант0;Ант1;Ант2", ";-0.6666;0;0.6666", ";0;0;0", "0;239.976;0;-239.976"},
                {";\xC0\xED\xF2" "0;\xC0\xED\xF2" "1;\xC0\xED\xF2" "2\r", ";-0.6666;0;0.6666\r", ";0;0;0\r",
                 "0;239.976;0;-239.976\r"},
                "Circle.txt", false},
        Example{"SixteenAntennasWithThreeBitShifters",
                "click clear\ngenerate line 16 0.5\nclick rotate\nticks 70\nshifter 3\nmetrics\n",
                {"printf 'click clear\\ngenerate line 16 0.5\\nclick rotate\\nticks 70\\nshifter 3\\nmetrics\\n'"},
                {"directivity_dbi=11.821459", "quantisation_loss_db=0.219741"}, "", true},
        Example{"LongBeamTable", kBeamTables,
                {"`shifter 3`, `taper hamming`, `attenuator 2 3` and `antenna 2 off`",
                 "`export-beams long.csv 0 0 1 long`"},
                {"direction,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on\n"
                 "0,0,-0.6666,0,225,5,0.354813,9,3,1\n0,1,0,0,0,0,1,0,0,1\n0,2,0.6666,0,135,3,0,0,0,0"},
                "long.csv"},
        Example{"MatrixBeamTable", kBeamTables, {"`export-beams matrix.csv 0 0 1 matrix`"},
                {"direction,p0,p1,p2,a0,a1,a2\n0,5,0,-1,3,0,-1"}, "matrix.csv"},
        Example{"SineSpaceBeamTable", kBeamTables, {"`export-beams-uv uv.csv -1 1 1 -1 1 1 long`"},
                {"# beams: 5 written, 4 skipped outside the visible circle\n"
                 "theta,phi,u,v,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on\n"
                 "90,180,-1,0,0,-0.6666,0,120.024,-1,0.354813,9,3,1"},
                "uv.csv"},
        // The views' commands, each with what it prints in its comment.
        Example{"ViewsCommands", "steer3d 40 0\nprint beam\nfrequency 10\n",
                {"# beam=space, theta=40, phi=0, u=…, v=…", "# wavelength_mm=29.979246"},
                {"beam=space\ntheta=40\nphi=0", "wavelength_mm=29.979246"}, "", false}),
    [](const ::testing::TestParamInfo<Example>& info) { return info.param.name; });

// The messages the README quotes, each as the program gives it.
TEST(ReadmeMessagesTest, AsTheProgramGivesThem) {
  ScriptRunner runner;
  {
    std::ofstream(runner.PathOf("far.tvl")) << "# unit: mm\n# frequency: 10000 GHz\n30000;0;0\n";
    const ScriptRun run = runner.Run("open far.tvl\nprint messages\n");
    const std::string message = "Поле 1 «30000» мм при частоте 10000 ГГц — вне пределов ±1 000 000 длин волн.";
    ExpectInReadme(message);
    EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
  }
  {
    std::ofstream(runner.PathOf("loud.txt")) << "0;0\n90;99999\n";
    const ScriptRun run = runner.Run("element table loud.txt\n");
    const std::string message = "Строка 2: уровень вне пределов от −200 до +100 дБ.";
    ExpectInReadme(message);
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
  {
    const ScriptRun run = runner.Run("paste -1000000;0;0\\n1000000;0;0\nselect 0 2\ndelete-rows\nmetrics\n");
    const std::string message =
        "Характеристики диаграммы: расчёт отклонён — отсчётов диаграммы нужно 125 663 708, предел 16 777 216 (2^24).";
    ExpectInReadme(message);
    EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
  }
}

}  // namespace
