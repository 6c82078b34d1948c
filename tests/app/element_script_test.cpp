// The driver with solver element files: every reader of the array (steer3d, pattern3d,
// view-figures, metrics, the overlay) takes the element, and agrees with the closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "analysis/analytic_fields.h"
#include "analysis/dipole_array.h"
#include "analysis/layout_files/field_file_texts.h"
#include "analysis/planar_grids.h"
#include "script_run.h"

namespace {

using dipole_array::Steered;

class ElementScriptTest : public ScriptFixture {
 protected:
  void SetUp() override {
    field_texts::WriteFile(runner_.PathOf("dipole.ffd"),
                           field_texts::Ffd(analytic::ShortDipoleX, {2.0}, {{1e10, 1.0}}));
  }
  static double Number(const std::map<std::string, std::string>& figures, const char* name) {
    const auto found = figures.find(name);
    EXPECT_NE(found, figures.end()) << name;
    return found == figures.end() ? 0.0 : std::stod(found->second);
  }
  // An 8 x 8 array of short dipoles along X at lambda/2, steered to 30 deg from the normal.
  static constexpr const char* kArray =
      "click clear\ngenerate grid 8 8 0.5 0.5\nelement file dipole.ffd\nsteer3d 30 0\n";
};

TEST_F(ElementScriptTest, EveryReaderOfTheBeamGivesTheClosedFormsDirectivity) {
  const double exact = Steered(Grid(8, 8, 0.5, 0.5), 30, 0).DirectivityDb(30, 0);
  const auto steered = Run(kArray).Named();
  EXPECT_EQ(steered.at("kind"), "ffd");
  EXPECT_EQ(steered.at("interpolation_warning"), "none");
  EXPECT_NEAR(Number(steered, "directivity_dbi"), exact, 0.01);
  const auto point = Run(std::string(kArray) + "pattern3d 30 0\n").Named();
  const auto views = Run(std::string(kArray) + "view-figures\n").Named();
  // The first directivity_dbi= is steer3d's; pattern3d's follows it.
  const ScriptRun run = Run(std::string(kArray) + "pattern3d 30 0\n");
  std::vector<double> directivities;
  for (const std::string& line : run.Lines())
    if (line.starts_with("directivity_dbi=")) directivities.push_back(std::stod(line.substr(16)));
  ASSERT_EQ(directivities.size(), 2u);
  EXPECT_EQ(directivities[0], directivities[1]);
  EXPECT_EQ(point.at("gain_dbi"), "none");
  EXPECT_EQ(point.at("ephi"), "0,0");
  EXPECT_EQ(point.at("cross_db"), "-300");
  EXPECT_NEAR(Number(views, "beam_directivity_dbi"), exact, 0.01);
  EXPECT_EQ(views.at("element"), "file");
  // The peak leans from 30 deg towards the normal, where the dipole is strongest.
  EXPECT_LT(Number(views, "beam_peak_theta"), 30.0);
}

// In the array's plane the element shapes the pattern the characteristics and the overlay
// read: the dipole along X has no field along X there.
TEST_F(ElementScriptTest, ThePlanesPatternCarriesTheElement) {
  const auto figures = Run(std::string(kArray) + "metrics\nprint overlay\n").Named();
  EXPECT_EQ(figures.at("overlay"), "1");
  EXPECT_NEAR(Number(figures, "largest_radius"), Number(figures, "peak"), 1e-3 * Number(figures, "peak"));
  // Above the plane metrics' directivity is the beam's, as every reader's, the element in.
  EXPECT_NEAR(Number(figures, "directivity_dbi"), Steered(Grid(8, 8, 0.5, 0.5), 30, 0).DirectivityDb(30, 0), 0.01);
  const auto isotropic = Run("click clear\ngenerate grid 8 8 0.5 0.5\nsteer3d 30 0\nmetrics\n").Named();
  EXPECT_NE(isotropic.at("peak_direction"), figures.at("peak_direction"));
}

TEST_F(ElementScriptTest, ACoarseGridIsSaidSo) {
  field_texts::WriteFile(runner_.PathOf("coarse.ffd"),
                         field_texts::Ffd(analytic::CosinePower(12), {15.0, 180.0}, {{1e10, 1.0}}));
  const auto figures = Run("element file coarse.ffd\n").Named();
  EXPECT_GT(Number(figures, "interpolation_error_db"), 0.05);
  EXPECT_NE(figures.at("interpolation_warning").find("погрешность интерполяции"), std::string::npos);
}

// A refused file names itself, its line and why, and the array keeps its element.
TEST_F(ElementScriptTest, ARefusedFileEndsTheScriptNamingTheLine) {
  std::string text = field_texts::Ffd(analytic::ShortDipoleX, {10.0}, {{1e10, 1.0}});
  text.resize(text.size() / 2);
  field_texts::WriteFile(runner_.PathOf("cut.ffd"), text);
  const ScriptRun run = runner_.Run("element file cut.ffd\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("element file: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("cut.ffd"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("обрывается"), std::string::npos) << run.err;
  const ScriptRun missing = runner_.Run("element files nowhere.txt\n");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("element files: "), std::string::npos) << missing.err;
}

// The list opens as the array: its antennas, its files' frequency.
TEST_F(ElementScriptTest, AListOpensAsTheArray) {
  std::string list = "name,x,y,z,file\n# unit: mm\n";
  for (int k = 0; k < 4; ++k)
    list += "a" + std::to_string(k) + "," + std::to_string(15 * k) + ",0,0,dipole.ffd\n";
  field_texts::WriteFile(runner_.PathOf("list.csv"), list);
  const auto figures = Run("frequency 12\nelement files list.csv\nprint count\nview-figures\n").Named();
  EXPECT_EQ(figures.at("antennas"), "4");
  EXPECT_EQ(figures.at("fields"), "1");
  EXPECT_EQ(figures.at("frequency_ghz"), "10");
  EXPECT_EQ(figures.at("element"), "embedded");
}

}  // namespace
