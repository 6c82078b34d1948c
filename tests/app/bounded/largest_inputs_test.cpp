// Every computation whose size a person sets, driven with the largest inputs the driver accepts
// and with the first it refuses, in a driver whose address space is capped at the work budget
// and the program's own needs: each run ends normally, with its result or with the budget's
// reason naming the limit, and never with an abort.
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "script_run.h"

namespace {

// The program at rest takes about 250 MB of address space (libraries, threads' stacks, fonts);
// above it the budget's 512 MB and room for the table, the plot and the windows.
constexpr size_t kAddressSpaceCap = size_t{1024} << 20;

using Named = std::map<std::string, std::string>;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class LargestInputsTest : public ::testing::Test {
 protected:
  LargestInputsTest() {
    runner_.CapAddressSpace(kAddressSpaceCap);
    // One heap arena a thread would reserve 64 MB of address space each, of which nothing is used.
    runner_.SetEnvironment("MALLOC_ARENA_MAX", "2");
  }

  // Ends normally with `status`; its output and its reason.
  ScriptRun Run(const std::string& script, int status = 0) {
    ScriptRun run = runner_.Run(script);
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_FALSE(Has(run.err, "terminate") || Has(run.err, "bad_alloc")) << run.err;
    return run;
  }

  // Two antennas `distance` wavelengths apart on the X axis.
  std::string Pair(double distance) {
    const std::string name = "pair.tvl";
    std::ofstream(runner_.PathOf(name)) << -distance / 2 << ";0;0\n" << distance / 2 << ";0;0\n";
    return "open " + name + "\n";
  }

  // `count` antennas scattered over 120 x 120 wavelengths, no two sharing an X or a Y.
  std::string Scattered(int count) {
    const std::string name = "scattered.tvl";
    std::ofstream file(runner_.PathOf(name));
    std::mt19937 random(1);
    std::uniform_real_distribution<double> at(-60.0, 60.0);
    file.precision(9);
    for (int k = 0; k < count; ++k) file << at(random) << ";" << at(random) << ";0\n";
    return "open " + name + "\n";
  }

  ScriptRunner runner_;
};

// The search round the plane keeps an expansion per sample: its memory ends the reach at about
// 59 300 wavelengths.
TEST_F(LargestInputsTest, TheCharacteristicsAtTheWidestApertureTheyTake) {
  const Named widest = Run(Pair(59000) + "steer 30\nmetrics\n").Named();
  EXPECT_EQ(widest.at("too_wide"), "0");
  EXPECT_EQ(widest.at("refused"), "none");
  EXPECT_EQ(widest.at("peak"), "10");
  const Named wider = Run(Pair(60000) + "steer 30\nmetrics\n").Named();
  EXPECT_EQ(wider.at("too_wide"), "1");
  EXPECT_EQ(wider.at("peak"), "none");
  EXPECT_TRUE(Has(wider.at("refused"), "Характеристики диаграммы: расчёт отклонён")) << wider.at("refused");
  EXPECT_TRUE(Has(wider.at("refused"), "предел 512 МБ")) << wider.at("refused");
}

// Two antennas 150 000 wavelengths apart, quantised: the excitation's figures still come (the
// characteristics do not); a million apart, neither does, and neither takes gigabytes.
TEST_F(LargestInputsTest, TheExcitationFiguresOfAntennasFarApart) {
  const Named far = Run(Pair(150000) + "steer 30\nshifter 3\nmetrics\n").Named();
  EXPECT_EQ(far.at("directivity_dbi"), "3.0103");
  EXPECT_NE(far.at("quantisation_lobe_db"), "none");
  EXPECT_NE(far.at("pointing_error"), "none");
  EXPECT_FALSE(Has(far.at("refused"), "Показатели возбуждения")) << far.at("refused");
  const Named farther = Run(Pair(2e6) + "steer 0\nshifter 3\nmetrics\n").Named();
  EXPECT_EQ(farther.at("too_wide"), "1");
  EXPECT_EQ(farther.at("directivity_dbi"), "none");
  EXPECT_TRUE(Has(farther.at("refused"), "Показатели возбуждения: расчёт отклонён — отсчётов диаграммы нужно"))
      << farther.at("refused");
  EXPECT_TRUE(Has(farther.at("refused"), "предел 16 777 216 (2^24)")) << farther.at("refused");
}

// The views' curve samples ten times finer than a lobe; saved as a picture it is drawn by a few
// samples a pixel.
TEST_F(LargestInputsTest, TheViewsCurveAtItsMostSamples) {
  const ScriptRun longest = Run(Pair(350000) + "steer 30\nview-figures\nsave-view polar-db p.png\n");
  EXPECT_TRUE(Has(longest.Named().at("refused"), "Характеристики диаграммы")) << longest.out;
  EXPECT_FALSE(Has(longest.Named().at("refused"), "Диаграмма в плоскости")) << longest.out;
  EXPECT_TRUE(QFile::exists(QString::fromStdString(runner_.PathOf("p.png"))));
  const ScriptRun longer = Run(Pair(380000) + "steer 30\nview-figures\n");
  EXPECT_TRUE(Has(longer.Named().at("refused"), "Диаграмма в плоскости: расчёт отклонён")) << longer.out;
}

// A band is the characteristics' search at every frequency, each for its own aperture: the
// widest frequency the memory holds is taken and the next refused; its samples are those of all
// its frequencies, and one band's too many is refused with the reason and status 2.
TEST_F(LargestInputsTest, TheBandAtItsMostSamples) {
  const ScriptRun widest = Run(Pair(10000) + "steer 30\nband 59 59 1 phase\n");  // 59 000 wavelengths
  ASSERT_EQ(widest.Lines().size(), 1u) << widest.out;
  EXPECT_EQ(widest.Lines()[0].substr(0, 3), "59;");
  const ScriptRun wider = Run(Pair(10000) + "steer 30\nband 60 60 1 phase\n", 2);
  EXPECT_TRUE(Has(wider.err, "line 3: band: Полоса частот: расчёт отклонён — рабочей памяти нужно")) << wider.err;
  const ScriptRun over = Run(Pair(1000) + "steer 30\nband 10 12.4 0.01 phase\n", 2);
  EXPECT_TRUE(Has(over.err, "line 3: band: Полоса частот: расчёт отклонён — отсчётов диаграммы нужно 16 959 814, "
                            "предел 16 777 216 (2^24)."))
      << over.err;
  const ScriptRun longest = Run("generate line 16 0.5\nsteer 30\nband 8 12 0.002 delay\nband 0.000001 10000 9999.999999 phase\n");
  ASSERT_EQ(longest.Lines().size(), 2001u + 2u);
  EXPECT_EQ(longest.Lines()[2001].substr(0, 9), "0.000001;");
  EXPECT_EQ(longest.Lines()[2002].substr(0, 6), "10000;");
  EXPECT_EQ(longest.out.find("nan"), std::string::npos);
  EXPECT_EQ(longest.out.find("inf"), std::string::npos);
}

// A beam table is written as it is made: 4096 beams of a 64 x 64 grid fill the budget's lines;
// one beam more is refused and the file written before stays as it was.
TEST_F(LargestInputsTest, BeamTablesOfTheBudgetsLines) {
  const std::string grid = "click clear\ngenerate grid 64 64 0.5 0.5\nsteer 30\nshifter 3\n";
  Run(grid + "export-beams t.csv 0 4.095 0.001 matrix\n");
  const std::string written = runner_.FileBytes("t.csv");
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + 4096);
  const ScriptRun over = Run(grid + "export-beams t.csv 0 4.096 0.001 matrix\n", 2);
  EXPECT_TRUE(Has(over.err, "export-beams: Таблица лучей: расчёт отклонён — строк таблицы (лучей × антенн) нужно "
                            "16 781 312, предел 16 777 216 (2^24)."))
      << over.err;
  EXPECT_TRUE(runner_.FileBytes("t.csv") == written) << "the refused table leaves the file alone";
  const ScriptRun space = Run(grid + "export-beams3d t.csv 0 90 0.001 -360 720 0.001 long\n", 2);
  EXPECT_TRUE(Has(space.err, "export-beams3d: Таблица лучей: расчёт отклонён")) << space.err;
  const ScriptRun sine = Run("export-beams-uv t.csv -1 1 0.000001 -1 1 0.000001 matrix\n", 2);
  EXPECT_TRUE(Has(sine.err, "export-beams-uv: Таблица лучей: расчёт отклонён")) << sine.err;
  EXPECT_TRUE(runner_.FileBytes("t.csv") == written);
}

// Scattered antennas have their grating lobes counted on a map a tenth of a lobe fine, whose
// memory grows with the antennas: 20 000 are counted, 30 000 refused with the reason.
TEST_F(LargestInputsTest, TheGratingMapOfScatteredAntennas) {
  const Named counted = Run(Scattered(20000) + "steer3d 30 0\n").Named();
  EXPECT_EQ(counted.at("grating_lobes"), "0");
  EXPECT_EQ(counted.count("refused"), 0u);
  const Named refused = Run(Scattered(30000) + "steer3d 30 0\n").Named();
  EXPECT_EQ(refused.at("grating_lobes"), "none");
  EXPECT_NE(refused.at("directivity_dbi"), "none");
  EXPECT_TRUE(Has(refused.at("refused"), "Решёточные лепестки: расчёт отклонён — рабочей памяти нужно"))
      << refused.at("refused");
}

// The views' sine-space map of 85 000 scattered antennas is drawn; of 90 000 its picture says
// why it is not.
TEST_F(LargestInputsTest, TheViewsMapOfScatteredAntennas) {
  Run(Scattered(85000) + "save-view sine-space drawn.png\n");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(runner_.PathOf("drawn.png"))));
  Run(Scattered(90000) + "save-view sine-space refused.png\n");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(runner_.PathOf("refused.png"))));
}

// The directivity over the sphere of the largest table: every pair up to 8192 antennas, a fixed
// sample of pairs above, so 99 856 antennas cost what 8192 do.
TEST_F(LargestInputsTest, TheDirectivityOfTheLargestTable) {
  const Named beam = Run("click clear\ngenerate grid 316 316 0.5 0.5\nsteer3d 30 0\n").Named();
  ASSERT_NE(beam.at("directivity_dbi"), "none");
  // Isotropic antennas radiate both ways from the plane: 2 pi A / lambda^2 at the normal, A the
  // grid's 158 x 158 wavelengths, times cos 30 steered (Hansen ch. 2); the sampled pairs' own
  // error is some tenths of a dB.
  EXPECT_NEAR(std::stod(beam.at("directivity_dbi")), 10 * std::log10(2 * 3.14159265 * 158 * 158 * std::cos(0.5235988)),
              0.5);
  EXPECT_EQ(beam.at("grating_lobes"), "0");
}

}  // namespace
