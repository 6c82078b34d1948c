// Steering above the plane writes the phases into the table, as the program's own steering
// writes the in-plane ones, and becomes the model's beam.
#include <cmath>
#include <numbers>

#include "analysis/array/array_model.h"
#include "instrument/program_fixture.h"
#include "ui/string_table_model.h"

namespace {

class SpaceSteeringTest : public ProgramTest {
 protected:
  std::vector<std::string> Phases() const {
    std::vector<std::string> phases;
    for (int row = 0; row < Table().Model().RowCount(); ++row) phases.push_back(Phase(row));
    return phases;
  }
  // An 8 x 8 grid half a wavelength apart, with positions that are no round numbers.
  void Grid() {
    std::vector<std::string> rows;
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j)
        rows.push_back(std::to_string(0.5 * i - 1.73) + ";" + std::to_string(0.5 * j + 0.31) + ";0");
    std::vector<const char*> texts;
    for (const std::string& row : rows) texts.push_back(row.c_str());
    ReplaceRows(texts);
    QCoreApplication::processEvents();
  }
};

// theta0 = 90 is the plane: the same bits as the program's own steering at that azimuth.
TEST_F(SpaceSteeringTest, ThetaNinetyIsTheInPlaneSteeringBitForBit) {
  Grid();
  for (const int azimuth : {0, 37, 90, 200, 359}) {
    Steer(azimuth);
    const std::vector<std::string> steered = Phases();
    Steer((azimuth + 90) % 360);
    ASSERT_NE(Phases(), steered);
    ASSERT_TRUE(instrument_->SteerAbovePlane({90.0, static_cast<double>(azimuth)}));
    EXPECT_EQ(Phases(), steered) << azimuth;
  }
}

TEST_F(SpaceSteeringTest, PhasesFollowTheClosedFormAndTheBeamIsTheModels) {
  Grid();
  const ArrayModel& array = instrument_->Array();
  Steer(10);
  QCoreApplication::processEvents();
  EXPECT_EQ(array.Beam(), ArrayBeam::InPlane(10));
  ASSERT_TRUE(instrument_->SteerAbovePlane({30.0, 45.0}));
  EXPECT_EQ(array.Beam(), ArrayBeam::Above(30, 45));
  const double s = std::sin(30 * std::numbers::pi / 180);
  const double u = s * std::cos(45 * std::numbers::pi / 180);
  const double v = s * std::sin(45 * std::numbers::pi / 180);
  for (int row = 0; row < array.Rows(); ++row) {
    const ModelAntenna& a = array.Antennas()[row];
    const double t = -(a.Position.X * u + a.Position.Y * v) * 360;
    EXPECT_NEAR(a.PhaseDeg, std::fmod(t, 360.0), 1e-9) << row;
  }
  QCoreApplication::processEvents();  // a repaint of the plot steers nothing
  EXPECT_EQ(array.Beam(), ArrayBeam::Above(30, 45));
  Steer(11);
  EXPECT_EQ(array.Beam(), ArrayBeam::InPlane(11)) << "the program's steering takes the beam back";
}

TEST_F(SpaceSteeringTest, OutOfRangeDirectionsWriteNothing) {
  Grid();
  Steer(10);
  const std::vector<std::string> steered = Phases();
  for (const SpaceDirection bad : {SpaceDirection{-1, 0}, SpaceDirection{90.5, 0},
                                   SpaceDirection{std::nan(""), 0}, SpaceDirection{30, INFINITY}})
    EXPECT_FALSE(instrument_->SteerAbovePlane(bad));
  EXPECT_EQ(Phases(), steered);
}

// A phase typed by hand makes the beam typed; the next steering takes it back.
TEST_F(SpaceSteeringTest, APhaseTypedByHandMakesTheBeamTyped) {
  Steer(30);
  QCoreApplication::processEvents();
  ASSERT_EQ(instrument_->Array().Beam().Setting, BeamSetting::Plane);
  Table().TypeCell(0, 2, MakeString("12").String);
  EXPECT_EQ(instrument_->Array().Beam().Setting, BeamSetting::Typed);
  QCoreApplication::processEvents();
  Steer(30);
  EXPECT_EQ(instrument_->Array().Beam(), ArrayBeam::InPlane(30));
}

}  // namespace
