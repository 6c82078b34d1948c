// Every reader beyond the program's own network describes the same array: whatever setting is
// made, the characteristics, the excitation, the views, the readout, the metrics, the beam
// table and the saved pattern all tell of the model's drive and its radiated pattern.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

#include "analysis/array/array_model.h"
#include "analysis/figures/excitation_reading.h"
#include "analysis/figures/model_characteristics.h"
#include "analysis/figures/plane_curve.h"
#include "analysis/pattern/model_drive.h"
#include "instrument/readings/characteristics_source.h"
#include "instrument/characteristics/characteristics_text.h"
#include "instrument/characteristics/characteristics_pane.h"
#include "instrument/views/views_pane.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/readings/pattern_sources.h"
#include "instrument/program_fixture.h"
#include "instrument/views/steering_strip.h"

namespace {

// Setting holds a function taking the fixture, and the fixture's base takes Setting as its
// parameter, so one of the two has to be declared ahead.
class OneArrayTest;

// One change to make to the array before the readers are compared. The name becomes part of the
// test's name, so it keeps to letters, digits and underscores.
struct Setting {
  const char* name;
  std::function<void(OneArrayTest&)> apply;
};
// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Setting& setting) { return out << setting.name; }

// The accessors and Steer are public because the settings at the end of the file are lambdas
// outside the class, and they work on the array through these members.
class OneArrayTest : public ProgramTest, public ::testing::WithParamInterface<Setting> {
 public:
  ArrayModel& Array() const { return instrument_->Array(); }
  ExcitationPane& Excitation() const { return instrument_->Excitation(); }
  ViewsPane& Views() const { return instrument_->Views(); }
  using ProgramTest::Steer;
  bool SteerAbove(double theta, double phi) { return instrument_->SteerAbovePlane({theta, phi}); }

 protected:
  // A 4 x 4 grid half a wavelength apart, a little off the origin so no phase is trivial.
  void Grid() {
    // Antenna 4 * i + j stands at x = 0.5 * j - 0.7 and y = 0.5 * i - 0.8. Antenna 5, which one of
    // the settings turns off, is thus at (-0.2, -0.3), inside the grid.
    std::vector<std::string> rows;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) rows.push_back(std::to_string(0.5 * j - 0.7) + ";" + std::to_string(0.5 * i - 0.8) + ";0");
    // These pointers look into the strings of rows, so rows must be complete before they are taken
    // and must outlive the call.
    std::vector<const char*> texts;
    for (const std::string& row : rows) texts.push_back(row.c_str());
    ReplaceRows(texts);
    QApplication::processEvents();
  }
  // A missing label gives "?", so the comparison fails with a readable text instead of a null
  // pointer being followed.
  std::string CharacteristicsShown(const char* name) const {
    auto* label = instrument_->Characteristics().Widget()->findChild<QLabel*>(name);
    return label != nullptr ? label->text().toStdString() : std::string("?");
  }
  // Takes the rest of the first line that starts with the name, a colon and a space; the 2 skips
  // those two characters.
  std::string FigureLine(const QString& text, const QString& name) const {
    for (const QString& line : text.split('\n'))
      if (line.startsWith(name + ": ")) return line.mid(name.size() + 2).toStdString();
    return "?";
  }
};

TEST_P(OneArrayTest, EveryReaderDescribesTheModel) {
  Grid();
  Steer(40);
  instrument_->ShowCharacteristics();
  Excitation().Show();
  Views().Show();
  // The setting is applied with the three panes already shown, so the test covers their following
  // a change and not just their first filling.
  GetParam().apply(*this);
  QApplication::processEvents();
  QApplication::processEvents();

  // The model's own answer.
  const ModelDrive drive = DriveOf(Array());
  // The expected values below are computed from this drive, so a refused one ends the test here.
  ASSERT_TRUE(drive.Ok());
  const Characteristics reference = CharacteriseModel(drive, Array().Beam().Azimuth());
  ASSERT_TRUE(reference.Pattern);
  const PatternFigures& peak = *reference.Pattern;
  const ExcitedPattern radiated = RadiatedPattern(drive);

  // The characteristics pane (in front, as a person reads it) and the metrics.
  instrument_->ShowCharacteristics();
  QApplication::processEvents();
  for (const FigureRow& row : FigureRows(reference)) {
    if (std::string(row.Name) == "steeringValue") continue;
    EXPECT_EQ(CharacteristicsShown(row.Name), row.Value) << row.Caption;
  }
  const Characteristics read = ReadCharacteristics(scheme_->Door(), Array());
  ASSERT_TRUE(read.Pattern);
  EXPECT_EQ(read.Pattern->PeakDirection, peak.PeakDirection);

  // The excitation window: its drives and the radiated pattern's figures.
  const ExcitationReading excitation = Excitation().Read(true);
  ASSERT_EQ(excitation.Drive.Quantised.size(), drive.Quantised.size());
  for (size_t k = 0; k < drive.Quantised.size(); ++k) {
    EXPECT_EQ(excitation.Drive.Quantised[k].PhaseCode, drive.Quantised[k].PhaseCode) << k;
    EXPECT_EQ(excitation.Drive.Quantised[k].Amplitude, drive.Quantised[k].Amplitude) << k;
    EXPECT_EQ(excitation.Drive.Quantised[k].On, drive.Quantised[k].On) << k;
  }
  ASSERT_TRUE(excitation.Pattern);
  EXPECT_NEAR(excitation.Pattern->PeakDirection, peak.PeakDirection, 1e-6);

  // The views: their curve, their figures, their beam and their band at the design frequency.
  const PlaneCurve curve = PlaneCurveOf(Array());
  ASSERT_TRUE(curve.Figures);
  EXPECT_EQ(curve.Figures->PeakDirection, peak.PeakDirection);
  EXPECT_EQ(FigureLine(Views().FiguresText(), "peak_direction"), QString::number(peak.PeakDirection, 'f', 6).toStdString());
  EXPECT_EQ(Views().FrequencyGhz(), Array().FrequencyGhz());
  EXPECT_EQ(Views().Beam().PhiDeg, Array().Beam().PhiDeg);
  const double ghz = Array().FrequencyGhz();
  // A band that starts and ends at the design frequency is a single point, which must point where
  // the model's peak is.
  const std::vector<BandPoint> band = Views().Band(ghz, ghz, 1, BandSteering::PhaseShifters);
  ASSERT_EQ(band.size(), 1u);
  // The remainder brings the difference into -180 to 180, so 359.999999 and 0.000001 count as
  // 0.000002 degrees apart, not almost a full turn.
  EXPECT_NEAR(std::remainder(band[0].PointingDeg - peak.PeakDirection, 360.0), 0.0, 1e-5);

  // The readout at the peak: the pattern's radius there, 0 dB.
  const double a = peak.PeakDirection * std::numbers::pi / 180;
  // The pointer is put 5 units from the centre, towards the peak. The expected radius is taken at
  // the direction the reading reports, so rounding on the way through x and y does not matter.
  const PointerReading reading = instrument_->Steering().ReadAt(5 * std::cos(a), 5 * std::sin(a));
  ASSERT_TRUE(reading.Radius);
  EXPECT_NEAR(*reading.Radius, radiated.Radius(reading.DirectionDeg), 1e-12);
  ASSERT_TRUE(reading.LevelDb);
  EXPECT_NEAR(*reading.LevelDb, 0.0, 1e-6);

  // The saved pattern: the radiated pattern at whole degrees.
  const QString csv = QDir(work_dir_.path()).filePath("pattern.csv");
  ASSERT_TRUE(instrument_->Characteristics().SavePattern(csv));
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  // A header and the 361 directions from 0 to 360, both ends included. Direction d is therefore on
  // line d + 1: 45 degrees is lines[46].
  ASSERT_EQ(lines.size(), 362);
  for (int d = 0; d <= 360; d += 45)
    EXPECT_NEAR(lines[d + 1].split(',')[1].toDouble(), radiated.Radius(d), 1e-5) << d;

  // The beam table of the current beam gives the codes the drive has.
  const ArrayBeam& beam = Array().Beam();
  // Beams set in another way are left out of this comparison.
  if (beam.Setting == BeamSetting::Plane || beam.Setting == BeamSetting::Space) {
    // Either way the set holds one beam: the angle ranges for a beam above the plane begin and end
    // at the beam's own theta and phi.
    const BeamSet beams = beam.Setting == BeamSetting::Plane
                              ? PlaneBeams({beam.PlaneDirectionDeg})
                              : *ThetaPhiBeams(beam.ThetaDeg, beam.ThetaDeg, 1, beam.PhiDeg, beam.PhiDeg, 1, 10);
    const auto text = BuildBeamTable(drive.Positions, drive.Excitation, beams, BeamTableLayout::Matrix);
    ASSERT_TRUE(text);
    const QStringList table = QString::fromStdString(*text).split('\n', Qt::SkipEmptyParts);
    const QStringList codes = table.back().split(',');
    // A plane beam's row has one cell before the codes, a beam above the plane has two, so antenna
    // 5 is in cell 6 or cell 7.
    const int skip = beam.Setting == BeamSetting::Plane ? 1 : 2;
    for (size_t k = 0; k < drive.Quantised.size(); ++k) {
      const AntennaDrive& d = drive.Quantised[k];
      // An antenna that is off is written as -1. One that is on but has a negative code in the
      // drive is not compared.
      if (!d.On) {
        EXPECT_EQ(codes[skip + static_cast<int>(k)], "-1") << k;
      } else if (d.PhaseCode >= 0) {
        EXPECT_EQ(codes[skip + static_cast<int>(k)].toInt(), d.PhaseCode) << k;
      }
    }
  }
}

// The whole test runs once for each setting, starting with one that changes nothing and serves as
// the baseline. A new setting needs only an entry here.
INSTANTIATE_TEST_SUITE_P(
    Settings, OneArrayTest,
    ::testing::Values(
        Setting{"the_program_s_own", [](OneArrayTest&) {}},
        Setting{"taylor_taper", [](OneArrayTest& t) { t.Excitation().SetTaper({TaperKind::Taylor, 1, 0, 4, 30}); }},
        Setting{"shifter_bits", [](OneArrayTest& t) { t.Views().SetShifterBits(3); }},
        Setting{"attenuator",
                [](OneArrayTest& t) {
                  // The taper makes the amplitudes unequal; with uniform ones the attenuator would
                  // have nothing to round.
                  t.Excitation().SetTaper({TaperKind::Hann, 1, 0, 4, 30});
                  t.Excitation().SetAttenuator(3, 1.5);
                }},
        Setting{"element_pattern",
                [](OneArrayTest& t) {
                  // The element faces 60 degrees while the beam is steered to 40, so the radiated
                  // peak can move off the steering direction. The readers are therefore held to
                  // the model's peak, not to the angle asked for.
                  ElementPattern element;
                  element.Kind = ElementKind::Cosine;
                  element.Power = 2;
                  element.BoresightDeg = 60;
                  element.BackDb = 20;
                  t.Excitation().SetElement(element);
                }},
        Setting{"an_antenna_off", [](OneArrayTest& t) { t.Excitation().SetAntenna(5, {1.0, false, 0.0}); }},
        Setting{"frequency", [](OneArrayTest& t) { t.Views().SetFrequencyGhz(20); }},
        Setting{"another_in_plane_beam", [](OneArrayTest& t) { t.Steer(130); }},
        Setting{"a_beam_above_the_plane",
                [](OneArrayTest& t) {
                  // Shifter bits give the drive phase codes, so the beam table's comparison has
                  // real codes to check for a beam above the plane.
                  t.Excitation().SetShifterBits(5);
                  // A failed ASSERT leaves just this lambda; the test is marked as failed but its
                  // body still runs on.
                  ASSERT_TRUE(t.SteerAbove(30, 45));
                }}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

}  // namespace
