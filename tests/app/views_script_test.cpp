// The steering field, the pointer's readout and the views through the script driver.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "script_run.h"

namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t at = line.find(';'); at != std::string::npos; at = line.find(';', start)) {
    fields.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

class ViewsScriptTest : public ScriptFixture {};

// Steering to a whole degree by typing gives the table the rotation gives at that degree.
TEST_F(ViewsScriptTest, SteerEqualsTheRotationsStep) {
  const ScriptRun typed = Run("click clear\ngenerate line 8 0.5\nsteer 37\nprint table\nmetrics\n");
  const ScriptRun turned = Run("click clear\ngenerate line 8 0.5\nclick rotate\nticks 37\nprint table\nmetrics\n");
  EXPECT_EQ(typed.out, turned.out);
  EXPECT_EQ(NamedValues(typed.Lines())["steering_direction"], "37");
}

TEST_F(ViewsScriptTest, RefusedSteerEndsWithTheReason) {
  const ScriptRun run = runner_.Run("steer тридцать\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 1: refused: «тридцать» — не число"), std::string::npos) << run.err;
}

TEST_F(ViewsScriptTest, ReadoutGivesDirectionRadiusAndLevel) {
  // Two antennas half a wave apart, steered broadside: |cos(90 cos a)|.
  const ScriptRun run = Run("click clear\ntype left -0.25\ntype right 0\nenter right\ntype left 0.25\nenter right\n"
                            "steer 90\nreadout 0 4\nreadout 1 1.7320508075688772\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0], "direction=90");
  EXPECT_EQ(lines[1], "radius=10");
  EXPECT_EQ(lines[2], "level_db=0");
  EXPECT_EQ(lines[3], "direction=60");
  EXPECT_EQ(lines[5], "level_db=-3.0103");  // 20 lg cos 45
}

// Phase shifters: sin theta(f) = (f0 / f) sin theta0 from broadside (90 for a line along X);
// true time delay: no squint.
TEST_F(ViewsScriptTest, BandSquintsWithShiftersOnly) {
  const ScriptRun run = Run("click clear\ngenerate line 16 0.5\nsteer 60\nfrequency 10\n"
                            "band 8 12 2 phase\nband 8 12 2 delay\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 7u) << run.out;
  EXPECT_EQ(lines[0], "wavelength_mm=29.979246");
  for (int k = 0; k < 3; ++k) {
    const std::vector<std::string> shifters = Fields(lines[1 + k]), delay = Fields(lines[4 + k]);
    ASSERT_EQ(shifters.size(), 4u);
    const double f = std::stod(shifters[0]);
    const double expected = std::acos(10.0 / f * 0.5) * 180 / M_PI;
    EXPECT_NEAR(std::stod(shifters[1]), expected, 1e-4) << lines[1 + k];
    EXPECT_NEAR(std::stod(delay[1]), 60.0, 1e-6) << lines[4 + k];
    EXPECT_EQ(shifters[3], "0");
  }
}

TEST_F(ViewsScriptTest, Steer3dFindsTheGratingLobeAndSavesViews) {
  const ScriptRun run = Run("click clear\ngenerate grid 8 8 0.7 0.7\nsteer3d 0 0\nsteer3d 40 0\n"
                            "save-view sine-space map.png\nsave-view rect-db rect.svg\nsave-view polar-db polar.png\n"
                            "save-view squint squint.svg\nsave-view scan-loss loss.png\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 10u) << run.out;
  EXPECT_EQ(lines[4], "grating_lobes=0");  // d = 0.7 < 1 at broadside
  EXPECT_EQ(lines[9], "grating_lobes=1");  // d = 0.7 > 1 / (1 + sin 40) = 0.609
  EXPECT_EQ(runner_.FileBytes("map.png").substr(1, 3), "PNG");
  EXPECT_NE(runner_.FileBytes("rect.svg").find("<svg"), std::string::npos);
  EXPECT_NE(runner_.FileBytes("squint.svg").find("</svg>"), std::string::npos);
  EXPECT_FALSE(runner_.FileBytes("loss.png").empty());
  const ScriptRun unknown = runner_.Run("save-view nothing x.png\n");
  EXPECT_EQ(unknown.status, 2);
}

TEST_F(ViewsScriptTest, MalformedLinesAreRefused) {
  for (const char* line : {"readout 1", "steer3d 100 0", "frequency 0", "band 12 8 1 phase", "band 8 12 1 true",
                           "steer3d a b", "save-view polar-db", "pin now", "unpin 1", "view-figures all",
                           "antenna-mm 1 2", "antenna-mm -1 1 1", "antenna-mm x 1 1"}) {
    const ScriptRun run = runner_.Run(std::string(line) + "\n");
    EXPECT_EQ(run.status, 2) << line;
  }
}

// A layout in millimetres at 10 GHz opens in wavelengths; without the frequency it is refused.
TEST_F(ViewsScriptTest, LayoutInMillimetresOpensInWavelengths) {
  const auto write = [&](const char* name, const std::string& bytes) {
    QFile file(QString::fromStdString(runner_.PathOf(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  };
  write("mm.tvl", "# unit: mm\n# frequency: 10 GHz\nX;Y;Phase\n14.9896229;0;0\n-14.9896229;29.9792458;90\n");
  write("nofreq.tvl", "# unit: mm\n1;2\n");
  const ScriptRun run = Run("open mm.tvl\nprint table\nopen nofreq.tvl\nprint messages\nprint table\n");
  const Lines lines = run.Lines();
  ASSERT_GE(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "0.5;0;0");
  EXPECT_EQ(lines[1], "-0.5;1;90");
  EXPECT_NE(run.out.find("частота не указана"), std::string::npos) << run.out;
  EXPECT_EQ(lines.back(), "-0.5;1;90");  // the table stays as it was
}

// Eight antennas half a wave apart: |sin(8 psi / 2) / (8 sin(psi / 2))|, psi = pi (cos a - cos a0),
// halves the power at psi_h either side, so the beam is acos(cos a0 - psi_h / pi) -
// acos(cos a0 + psi_h / pi) wide. Pinned at broadside and steered to 60, the figures say both
// and their difference; unpinned, only the current one.
TEST_F(ViewsScriptTest, PinnedPatternComparedByItsFigures) {
  double low = 1e-9, high = 2 * M_PI / 8;
  for (int i = 0; i < 200; ++i) {
    const double psi = (low + high) / 2;
    (std::sin(4 * psi) / (8 * std::sin(psi / 2)) > M_SQRT1_2 ? low : high) = psi;
  }
  const auto beamwidth = [psi = low](double a0) {
    const double c = std::cos(a0 * M_PI / 180);
    return (std::acos(c - psi / M_PI) - std::acos(c + psi / M_PI)) * 180 / M_PI;
  };
  const ScriptRun run = Run("click clear\ngenerate line 8 0.5\nsteer 90\npin\nsteer 60\nview-figures\n"
                            "unpin\nview-figures\n");
  const Lines lines = run.Lines();
  const auto second = std::find(lines.begin() + 1, lines.end(), "frequency_ghz=10");
  ASSERT_NE(second, lines.end()) << run.out;
  std::map<std::string, std::string> pinned = NamedValues(Lines(lines.begin(), second));
  const std::map<std::string, std::string> unpinned = NamedValues(Lines(second, lines.end()));
  EXPECT_EQ(pinned["pinned_peak_direction"], "90.000000");
  EXPECT_NEAR(std::stod(pinned["peak_direction"]), 60, 1e-5);
  EXPECT_NEAR(std::stod(pinned["pinned_beamwidth_3db"]), beamwidth(90), 1e-4);
  EXPECT_NEAR(std::stod(pinned["beamwidth_3db"]), beamwidth(60), 1e-4);
  EXPECT_NEAR(std::stod(pinned["difference_beamwidth_3db"]), beamwidth(60) - beamwidth(90), 2e-4);
  EXPECT_EQ(unpinned.at("beamwidth_3db"), pinned["beamwidth_3db"]);
  for (const auto& [name, value] : unpinned) EXPECT_EQ(name.find("pinned"), std::string::npos) << name;
  EXPECT_EQ(unpinned.count("difference_beamwidth_3db"), 0u);
}

// 12.5 mm and -7.5 mm at 10 GHz (lambda = 29.9792458 mm) are 0.41695511899769 and
// -0.250173071398614 wavelengths; the pattern then waits for the next sweep, and undo takes
// the edit back as one change.
TEST_F(ViewsScriptTest, AntennaTypedInMillimetresThroughTheDriver) {
  const ScriptRun run = Run("aim 0 5\nfrequency 10\nantenna-mm 1 12,5 -7.5\nprint table\nmetrics\nundo\nprint table\n");
  const Lines lines = run.Lines();
  ASSERT_GE(lines.size(), 9u) << run.out;
  EXPECT_EQ(Lines(lines.begin() + 1, lines.begin() + 5),
            (Lines{"x_wavelengths=0.41695511899769", "x_mm=12.5", "y_wavelengths=-0.250173071398614", "y_mm=-7.5"}));
  EXPECT_EQ(lines[6], "0.41695511899769;-0.250173071398614;0");
  EXPECT_EQ(NamedValues(lines)["stale"], "1");
  EXPECT_EQ(lines[lines.size() - 2], "0;0;0");
  for (const auto& [script, reason] : {std::pair{"antenna-mm 0 abc 1\n", "line 1: refused: «abc» — не число миллиметров"},
                                       std::pair{"antenna-mm 3 1 1\n", "line 1: refused: Строки 4 нет в таблице антенн"}}) {
    const ScriptRun refused = runner_.Run(script);
    EXPECT_EQ(refused.status, 2) << script;
    EXPECT_NE(refused.err.find(reason), std::string::npos) << refused.err;
  }
}

}  // namespace
