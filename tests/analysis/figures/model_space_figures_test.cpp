#include "analysis/figures/model_space_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "analysis/analytic_fields.h"
#include "analysis/array_model_fields.h"
#include "analysis/dipole_array.h"
#include "analysis/layout_files/element_field_file.h"
#include "analysis/layout_files/field_file_texts.h"
#include "analysis/pattern/model_drive.h"
#include "analysis/planar_grids.h"

namespace {

using analytic::Db;
using analytic::kDegree;
using dipole_array::DipoleArray;
using dipole_array::Steered;
constexpr double kPi = std::numbers::pi;

SphereField Read(const std::string& text) {
  const ElementFieldReading reading = ReadElementFieldBytes(text, "dipole");
  EXPECT_TRUE(reading.Ok()) << reading.Problem.Line << " " << static_cast<int>(reading.Problem.Fault);
  return reading.File->Blocks.front();
}

struct FileCase {
  const char* Name;
  std::string (*Text)(double step);
  double Step;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.Name << "_" << c.Step; }

std::string FfdText(double step) { return field_texts::Ffd(analytic::ShortDipoleX, {step}, {{1e10, 1.0}}); }
std::string CstText(double step) { return field_texts::Cst(analytic::ShortDipoleX, {step}, {}); }
std::string FfeText(double step) { return field_texts::Ffe(analytic::ShortDipoleX, {step}, {{1e10, 1.0}}, false); }
std::string CsvText(double step) {
  return field_texts::Csv(analytic::ShortDipoleX, {step}, field_texts::CsvStyle::ReIm);
}

class DipoleArrayFiles : public ::testing::TestWithParam<FileCase> {
 protected:
  // An 8 x 8 array at lambda/2 whose element is the file's.
  void SetUp() override {
    positions_ = Grid(8, 8, 0.5, 0.5);
    model_fields::Place(model_, positions_);
    model_fields::UseFile(model_, model_fields::Source(Read(GetParam().Text(GetParam().Step))));
  }
  std::vector<PlanePoint> positions_;
  ArrayModel model_;
};

// The beam's directivity integrated over the sphere is the closed form's within 0.01 dB at the
// normal and steered, and so is the scan loss between them.
TEST_P(DipoleArrayFiles, TheBeamsDirectivityIsTheClosedForms) {
  const ModelDrive drive = DriveOf(model_);
  for (const auto& [theta, phi] : {std::pair{0.0, 0.0}, std::pair{30.0, 0.0}, std::pair{45.0, 60.0}}) {
    const std::optional<SpaceBeamFigures> figures = MeasureModelSpaceBeam(drive, {theta, phi});
    ASSERT_TRUE(figures);
    const DipoleArray exact = Steered(positions_, theta, phi);
    EXPECT_NEAR(figures->DirectivityDbi, exact.DirectivityDb(theta, phi), 0.01) << theta << " " << phi;
    EXPECT_NEAR(figures->ScanLossDb, Steered(positions_, 0, 0).DirectivityDb(0, 0) - exact.DirectivityDb(theta, phi),
                0.01);
  }
}

// The table's own phases steer to 30 deg; in every direction within 30 dB of the peak the
// level, the field and the directivity are the closed form's.
TEST_P(DipoleArrayFiles, ThePatternIsTheClosedFormsWithin30DbOfThePeak) {
  const DipoleArray exact = Steered(positions_, 30, 0);
  ArrayModel::Batch batch(model_);
  for (size_t k = 0; k < positions_.size(); ++k)
    model_.SetRowCells(static_cast<int>(k), model_fields::Cell(positions_[k].X), model_fields::Cell(positions_[k].Y),
                       model_fields::Cell(std::arg(exact.Weight(k)) / kDegree));
  const ModelDrive drive = DriveOf(model_);
  double peak = 0;
  for (double t = 0; t <= 90; t += 0.05) peak = std::max(peak, exact.Field(t, 0).Power());
  const SpaceElementPattern pattern = SpacePatternOf(drive, drive.Quantised);
  const std::optional<ShownPeak> found = FindShownPeak(pattern);
  ASSERT_TRUE(found);
  const RadiatedPower power = IntegrateRadiatedPower(pattern.Array());
  std::mt19937 random(3);
  std::uniform_real_distribution<double> mu(0.0, 1.0), phi(-180.0, 180.0);
  for (int i = 0; i < 2000; ++i) {
    const double t = std::acos(mu(random)) / kDegree, p = phi(random);
    const double exact_db = Db(exact.Field(t, p).Power() / peak);
    if (exact_db < -30) continue;
    EXPECT_NEAR(Db(pattern.Power(t, p) / found->Power), exact_db, 0.05) << t << " " << p;
    EXPECT_NEAR(*ShownDirectivityDbi(pattern, power, t, p), exact.DirectivityDb(t, p), 0.05) << t << " " << p;
  }
  // The driver's reading of one direction is the same.
  const std::optional<PointFigures> point = MeasurePoint(drive, 20, 10);
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->LevelDb, Db(exact.Field(20, 10).Power() / peak), 0.05);
  EXPECT_NEAR(*point->DirectivityDbi, exact.DirectivityDb(20, 10), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DipoleArrayFiles,
                         ::testing::Values(FileCase{"ffd", FfdText, 1.0}, FileCase{"ffd", FfdText, 2.0},
                                           FileCase{"cst", CstText, 2.0}, FileCase{"ffe", FfeText, 2.0},
                                           FileCase{"csv", CsvText, 1.0}));

// One antenna with a solver's element: the array's directivity is the element's own closed form.
TEST(ModelSpaceFiguresTest, OneAntennasDirectivityIsItsElementsClosedForm) {
  struct Case {
    analytic::Field Field;
    double StopDeg;
    double Directivity;
  };
  const Case cases[] = {{analytic::ShortDipoleX, 180.0, 1.5},
                        {analytic::HalfWaveDipoleX, 180.0, analytic::HalfWaveDipoleDirectivity()},
                        {analytic::CosinePower(2), 90.0, 2 * (2 * 2 + 1)},
                        {analytic::CosinePower(6), 90.0, 2 * (2 * 6 + 1)}};
  for (const Case& c : cases)
    for (const double step : {1.0, 2.0}) {
      ArrayModel model;
      model_fields::Place(model, {{0, 0}});
      model_fields::UseFile(model, model_fields::Source(analytic::Sampled(c.Field, step, c.StopDeg)));
      const ModelDrive drive = DriveOf(model);
      const SpaceElementPattern pattern = SpacePatternOf(drive, drive.Quantised);
      const std::optional<ShownPeak> peak = FindShownPeak(pattern);
      ASSERT_TRUE(peak);
      const std::optional<PointFigures> point = MeasurePoint(drive, peak->Direction.ThetaDeg, peak->Direction.PhiDeg);
      ASSERT_TRUE(point);
      EXPECT_NEAR(*point->DirectivityDbi, Db(c.Directivity), 0.01) << c.Directivity << " at " << step;
      EXPECT_NEAR(point->LevelDb, 0.0, 1e-9);
    }
}

// Ludwig-3 reference X: the short dipole's co-polar part is cos theta cos^2 phi + sin^2 phi,
// its cross-polar part sin phi cos phi (cos theta - 1); the array's highest cross-polar level
// below its co-polar peak is found on the closed form by a fine search.
TEST(ModelSpaceFiguresTest, TheCrossPolarFigureIsTheClosedForms) {
  const std::vector<PlanePoint> positions = Grid(8, 8, 0.5, 0.5);
  const DipoleArray exact = Steered(positions, 30, 0);
  ArrayModel model;
  model_fields::Place(model, positions);
  {
    ArrayModel::Batch batch(model);
    for (size_t k = 0; k < positions.size(); ++k)
      model.SetRowCells(static_cast<int>(k), model_fields::Cell(positions[k].X), model_fields::Cell(positions[k].Y),
                        model_fields::Cell(std::arg(exact.Weight(k)) / kDegree));
  }
  model_fields::UseFile(model, model_fields::Source(analytic::Sampled(analytic::ShortDipoleX, 1.0)));
  model.SetPolarisation(Polarisation::CoX);
  const CrossPolarFigures figures = ModelCrossPolar(DriveOf(model));
  ASSERT_TRUE(figures.Found);
  double co = 0, cross = 0;
  SphereDirection at;
  for (double t = 0; t <= 90; t += 0.25)
    for (double p = 0; p < 360; p += 0.25) {
      const Ludwig3Field l = Ludwig3(exact.Field(t, p), p, PolarisationReference::X);
      co = std::max(co, std::norm(l.Co));
      if (std::norm(l.Cross) > cross) cross = std::norm(l.Cross), at = {t, p};
    }
  // The fine grid's best, climbed on the closed form.
  for (double step = 0.25; step > 1e-5; step /= 2)
    for (bool moved = true; moved;) {
      moved = false;
      for (const auto& [dt, dp] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const SphereDirection next{std::clamp(at.ThetaDeg + dt * step, 0.0, 90.0), at.PhiDeg + dp * step};
        const double c = std::norm(Ludwig3(exact.Field(next.ThetaDeg, next.PhiDeg), next.PhiDeg,
                                           PolarisationReference::X).Cross);
        if (c > cross) cross = c, at = next, moved = true;
      }
    }
  EXPECT_NEAR(figures.CrossDb, Db(cross / co), 0.05);
}

// A 4 x 4 list whose elements differ a little each (scale and phase): the array's field is the
// sum of its parts, each referenced to its own antenna, and antennas without a pattern of
// their own take the array's element.
TEST(ModelSpaceFiguresTest, EmbeddedPatternsGiveTheSumOfTheirParts) {
  const std::vector<PlanePoint> positions = Grid(4, 4, 0.6, 0.5);
  std::vector<analytic::Field> parts;
  for (size_t k = 0; k < positions.size(); ++k) {
    const std::complex<double> own = std::polar(1.0 + 0.04 * k, 0.1 * k);
    const double tilt = 0.02 * k;
    parts.push_back([own, tilt](double t, double p) {
      const FieldVector e = analytic::ShortDipoleX(t, p);
      return FieldVector{own * e.Theta, own * (e.Phi + tilt * std::cos(t * kDegree))};
    });
  }
  ArrayModel model;
  model_fields::Place(model, positions);
  std::vector<std::shared_ptr<const ElementSource>> sources;
  for (const analytic::Field& f : parts) sources.push_back(model_fields::Source(analytic::Sampled(f, 1.0)));
  sources.back() = nullptr;  // the last antenna takes the array's element
  model_fields::UseFile(model, model_fields::Source(analytic::Sampled(parts.back(), 1.0)));
  ASSERT_TRUE(model.SetEmbedded(0, sources));
  const ModelDrive drive = DriveOf(model);
  ASSERT_TRUE(drive.PerAntenna);
  const SpaceElementPattern pattern = SpacePatternOf(drive, drive.Quantised);
  const ExcitedPattern plane = RadiatedPattern(drive);
  const auto sum = [&](double t, double p) {
    FieldVector e{};
    const double u = std::sin(t * kDegree) * std::cos(p * kDegree), v = std::sin(t * kDegree) * std::sin(p * kDegree);
    for (size_t k = 0; k < positions.size(); ++k)
      e += std::polar(1.0, 2 * kPi * (positions[k].X * u + positions[k].Y * v)) * parts[k](t, p);
    return e;
  };
  double peak = 0;
  for (double t = 0; t <= 90; t += 1)
    for (double p = 0; p < 360; p += 1) peak = std::max(peak, sum(t, p).Power());
  std::mt19937 random(11);
  std::uniform_real_distribution<double> mu(0.0, 1.0), phi(-180.0, 180.0);
  for (int i = 0; i < 300; ++i) {
    const double t = std::acos(mu(random)) / kDegree, p = phi(random);
    const double exact = sum(t, p).Power();
    if (Db(exact / peak) < -30) continue;
    EXPECT_NEAR(Db(pattern.Field(t, p).Power() / exact), 0.0, 0.05) << t << " " << p;
  }
  // In the plane the radius is the sum over the largest peak, scaled as the sweep's.
  double largest = 0;
  for (const analytic::Field& f : parts)
    for (double t = 0; t <= 180; t += 1)
      for (double p = 0; p < 360; p += 1) largest = std::max(largest, std::sqrt(f(t, p).Power()));
  for (double a = 0; a < 360; a += 7) {
    const double exact = std::sqrt(sum(90, a).Power());
    if (Db(exact * exact / peak) < -30) continue;
    EXPECT_NEAR(Db(std::pow(plane.Radius(a) / (10.0 / 16 * exact / largest), 2)), 0.0, 0.05) << a;
  }
}

}  // namespace
