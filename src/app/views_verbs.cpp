/*
 * Carries out the verbs on the views, the steering field and the array's field, and prints their
 * results as name=value lines. The readers check number formats and ranges while the script line
 * is parsed; texts that a window judges for itself are passed on as typed, and its refusal becomes
 * the command's error. A figure that cannot be given is printed as "none", so a successful command
 * prints the same names whether or not a value exists. Most verbs go through the instrument's
 * views pane, whose frequency, band and pinned pattern last from one command to the next.
 */
#include "app/views_verbs.h"

#include <QApplication>
#include <QLineEdit>
#include <cmath>

#include "analysis/array/physical_units.h"
#include "analysis/figures/model_space_figures.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/pattern/model_drive.h"
#include "app/driven_program.h"
#include "app/metrics_text.h"
#include "app/synthetic_input.h"
#include "core/data.h"
#include "instrument/views/views_pane.h"
#include "instrument/instrument.h"
#include "instrument/views/steering_strip.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"

namespace {

// To 1e-6 degrees, in 0..360.
std::string Direction(double degrees) { return WrittenFigure(WrapDegrees(std::round(degrees * 1e6) / 1e6)); }

ViewsPane& Views(const DrivenProgram& program) { return program.instrument.Views(); }

// Made to stand in the readers' chains of checks: a value in range leaves the reader untouched,
// and one outside it records a message that begins with the argument's name, such as FROM_GHZ.
bool InFrequencyRange(ArgumentReader& words, double ghz, const char* name) {
  return IsFrequencyInRange(ghz) || words.Fail(std::string(name) + " must be from 0.000001 to 10000");
}

}  // namespace

std::optional<SpaceDirection> ReadSpaceDirection(ArgumentReader& words) {
  SpaceDirection beam;
  // The checks run from left to right and stop at the first that fails, so a range is tested only
  // after both numbers have been read, and the script is told of the first fault alone.
  if (!words.Need(2) || !words.FiniteReal(0, beam.ThetaDeg) || !words.FiniteReal(1, beam.PhiDeg) ||
      !words.Within(beam.ThetaDeg, kSpaceBeamTheta, "THETA") || !words.Within(beam.PhiDeg, kSpaceBeamPhi, "PHI"))
    return std::nullopt;
  return beam;
}

std::optional<FrequencyGhz> ReadFrequency(ArgumentReader& words) {
  FrequencyGhz frequency;
  if (!words.Need(1) || !words.FiniteReal(0, frequency.ghz) || !InFrequencyRange(words, frequency.ghz, "GHZ"))
    return std::nullopt;
  return frequency;
}

std::optional<BandSweep> ReadBandSweep(ArgumentReader& words) {
  BandSweep band;
  if (!words.Need(4) || !words.FiniteReal(0, band.from_ghz) || !words.FiniteReal(1, band.to_ghz) ||
      !words.FiniteReal(2, band.step_ghz) || !words.OneOf(3, {"phase", "delay"}) ||
      !InFrequencyRange(words, band.from_ghz, "FROM_GHZ") || !InFrequencyRange(words, band.to_ghz, "TO_GHZ"))
    return std::nullopt;
  // The comma records the reason in the reader and then yields the empty result. Equal ends are
  // allowed and make a band of one frequency.
  if (band.to_ghz < band.from_ghz) return words.Fail("TO_GHZ must not be below FROM_GHZ"), std::nullopt;
  if (!(band.step_ghz > 0)) return words.Fail("STEP_GHZ must be above 0"), std::nullopt;
  // Only whether the range can be made matters here; the range itself is not kept. The step has
  // been found to be above 0 by this point.
  if (!DirectionRange(band.from_ghz, band.to_ghz, band.step_ghz, kMostBandFrequencies))
    return words.Fail("at most " + std::to_string(kMostBandFrequencies) + " frequencies"), std::nullopt;
  // OneOf has let through only "phase" and "delay", so whatever is not "delay" means phase
  // shifters.
  band.steering = words[3] == "delay" ? BandSteering::TimeDelay : BandSteering::PhaseShifters;
  return band;
}

std::optional<SavedView> ReadSavedView(ArgumentReader& words) {
  if (!words.NeedAtLeast(2)) return std::nullopt;
  // The view's name is not checked here but in SaveView, so a wrong name fails when the command
  // runs. The path is the rest of the line from the second word on.
  return SavedView{words[0], words.Rest(1)};
}

std::optional<AntennaMillimetres> ReadAntennaMillimetres(ArgumentReader& words) {
  AntennaMillimetres antenna;
  if (!words.Need(3) || !words.Integer(0, antenna.row, 0)) return std::nullopt;
  // X and Y stay as text, because the views pane reads them and may refuse them with a reason of
  // its own.
  antenna.x_mm = words[1];
  antenna.y_mm = words[2];
  return antenna;
}

std::string Steer(DrivenProgram& program, const TextArgument& direction, std::string&) {
  SteeringStrip& steering = program.instrument.Steering();
  QLineEdit* field = steering.Field();
  field->setFocus(Qt::MouseFocusReason);
  field->selectAll();
  TypeKeys(field, QString::fromUtf8(direction.text));
  PressKey(field, Qt::Key_Return, QStringLiteral("\r"));
  // Lets Qt handle what the keys have queued before the strip is asked whether it refused the
  // text.
  QApplication::processEvents();
  if (steering.Refused()) return "refused: " + steering.Message().toStdString();
  return std::string();
}

std::string Readout(DrivenProgram& program, const PlotValue& at, std::string& out) {
  const TPlotMap map = program.door.PlotWindow().Map();
  program.mouse.Move(program.door.PlotWindow().Widget(), QPoint(map.PixelX(at.x), map.PixelY(at.y)));
  QApplication::processEvents();
  // The pointer stands on a whole pixel; the reading is of the exact plot value asked for.
  const PointerReading reading = program.instrument.Steering().ReadAt(at.x, at.y);
  // The radius and the level can each be missing on their own, but the direction is always
  // printed.
  out += FigureLine("direction", Direction(reading.DirectionDeg));
  out += FigureLine("radius", reading.Radius ? WrittenFigure(*reading.Radius) : "none");
  // A zero of the sum is written as the metrics write the depth of one.
  out += FigureLine("level_db", reading.LevelDb ? WrittenFigure(std::max(*reading.LevelDb, kDeepestWrittenDb)) : "none");
  return std::string();
}

std::string SteerSpace(DrivenProgram& program, const SpaceDirection& beam, std::string& out) {
  const auto figures = Views(program).SteerSpace(beam);
  out += FigureLine("theta", WrittenFigure(beam.ThetaDeg)) + FigureLine("phi", WrittenFigure(beam.PhiDeg));
  out += FigureLine("directivity_dbi", figures ? WrittenFigure(figures->DirectivityDbi) : "none");
  out += FigureLine("scan_loss_db", figures ? WrittenFigure(figures->ScanLossDb) : "none");
  // There are three cases. Without figures the count is "none"; with figures and no refusal it is
  // a number; with a refusal it is "none" and a refused= line gives the reason. The command
  // succeeds in all three, since the other figures may still hold.
  const bool counted = figures && figures->GratingRefused.empty();
  out += FigureLine("grating_lobes", counted ? std::to_string(figures->GratingLobes) : "none");
  if (figures && !counted) out += FigureLine("refused", figures->GratingRefused);
  return std::string();
}

// Levels below the shown component's peak over the upper half; the field in its own unit.
std::string Pattern3d(DrivenProgram& program, const SpaceDirection& direction, std::string& out) {
  // Written as a negated range so that NaN is refused too: both comparisons are false for it.
  if (!(direction.ThetaDeg >= 0 && direction.ThetaDeg <= 180)) return "theta must be from 0 to 180 degrees";
  if (!std::isfinite(direction.PhiDeg)) return "phi must be a finite number";
  const auto figures = MeasurePoint(DriveOf(program.instrument.Array()), direction.ThetaDeg, direction.PhiDeg);
  const auto written = [](const std::optional<double>& value) { return value ? WrittenFigure(*value) : "none"; };
  // Sets a floor under the level, so that minus infinity, the level of a zero field, is written as
  // -300. A level of -45 passes unchanged.
  const auto level = [](double db) { return WrittenFigure(std::max(db, -300.0)); };
  const auto complex = [](std::complex<double> value) {
    return WrittenFigure(value.real()) + "," + WrittenFigure(value.imag());
  };
  out += FigureLine("theta", WrittenFigure(direction.ThetaDeg)) + FigureLine("phi", WrittenFigure(direction.PhiDeg));
  // "none" can come about in two ways: the point gave no figures at all, or it did but without
  // this one. Gain and directivity are therefore tested twice, while the levels and the field
  // exist whenever the figures do.
  out += FigureLine("gain_dbi", figures ? written(figures->GainDbi) : "none");
  out += FigureLine("directivity_dbi", figures ? written(figures->DirectivityDbi) : "none");
  out += FigureLine("level_db", figures ? level(figures->LevelDb) : "none");
  out += FigureLine("co_db", figures ? level(figures->CoDb) : "none");
  out += FigureLine("cross_db", figures ? level(figures->CrossDb) : "none");
  out += FigureLine("etheta", figures ? complex(figures->Field.Theta) : "none");
  out += FigureLine("ephi", figures ? complex(figures->Field.Phi) : "none");
  return std::string();
}

std::string SetFrequency(DrivenProgram& program, const FrequencyGhz& frequency, std::string& out) {
  // The reader has already tested the range, but the pane has the last word; when it refuses, no
  // wavelength is printed.
  if (!Views(program).SetFrequencyGhz(frequency.ghz)) return "the frequency must be from 0.000001 to 10000 GHz";
  out += FigureLine("wavelength_mm", WrittenFigure(WavelengthMm(frequency.ghz)));
  return std::string();
}

std::string Band(DrivenProgram& program, const BandSweep& band, std::string& out) {
  ViewsPane& views = Views(program);
  // Asked before the sweep is computed. SetBand below is reached only once there are points to
  // print, so a refused or empty sweep does not hand its band to the pane.
  if (const std::string refused = views.BandRefusal(band.from_ghz, band.to_ghz, band.step_ghz); !refused.empty())
    return "band: " + refused;
  const std::vector<BandPoint> points = views.Band(band.from_ghz, band.to_ghz, band.step_ghz, band.steering);
  if (points.empty()) return "no pattern across the band (no antennas)";
  views.SetBand(band.from_ghz, band.to_ghz, band.step_ghz);
  for (const BandPoint& p : points)
    out += WrittenFigure(p.FrequencyGhz) + ";" + Direction(p.PointingDeg) + ";" +
           (p.Beamwidth3db ? WrittenFigure(*p.Beamwidth3db) : "none") + ";" + (p.Grating ? "1" : "0") + "\n";
  return std::string();
}

std::string SaveView(DrivenProgram& program, const SavedView& picture, std::string&) {
  // The name is looked up before any picture is made, so an unknown view does not touch the file.
  const std::optional<ViewName> view = ViewNamed(picture.view);
  if (!view)
    return "unknown view '" + picture.view + "' (polar-db, rect-db, sine-space, squint, scan-loss, cuts)";
  if (!SavePicture(Views(program).Picture(*view), QString::fromUtf8(picture.path)))
    return "cannot write " + picture.path;
  return std::string();
}

std::string Pin(DrivenProgram& program, const NoArguments&, std::string&) {
  Views(program).Pin();
  return std::string();
}

std::string Unpin(DrivenProgram& program, const NoArguments&, std::string&) {
  Views(program).Unpin();
  return std::string();
}

// The window's "name: value" lines as the driver's name=value lines.
std::string ViewFigures(DrivenProgram& program, const NoArguments&, std::string& out) {
  // Empty parts are skipped because a blank line has no name and value to print.
  for (const QString& line : Views(program).FiguresText().split('\n', Qt::SkipEmptyParts)) {
    // Splits at the first colon followed by a space, so a value may hold another: "a: b: c"
    // becomes "a=b: c". The 2 added below steps over the colon and the space. Each line of the
    // figures has to contain such a pair.
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    out += (line.left(colon) + "=" + line.mid(colon + 2)).toStdString() + "\n";
  }
  return std::string();
}

std::string MoveAntennaMm(DrivenProgram& program, const AntennaMillimetres& antenna, std::string& out) {
  ViewsPane& views = Views(program);
  if (!views.MoveAntennaMm(antenna.row, QString::fromUtf8(antenna.x_mm), QString::fromUtf8(antenna.y_mm)))
    return "refused: " + views.StatusText().toStdString();
  // Read after the move has been accepted, so these are the texts now in the table, with x at
  // index 0 and y at index 1.
  const auto cells = views.PositionCells(antenna.row);
  const char* names[][2] = {{"x_wavelengths", "x_mm"}, {"y_wavelengths", "y_mm"}};
  for (int axis = 0; axis < 2; ++axis) {
    const TString& cell = (*cells)[axis];
    out += FigureLine(names[axis][0], std::string(cell.data(), cell.size()));
    // Worked out from the cell's text and not repeated from the input, so any rounding in the cell
    // shows. At 10 GHz a wavelength is about 29.979 mm, and a cell of 0.5 reads back as about
    // 14.99 mm.
    const double mm = MmFromWavelengths(TextToReal(cell.data(), cell.size()), views.FrequencyGhz());
    out += FigureLine(names[axis][1], WrittenFigure(mm));
  }
  return std::string();
}
