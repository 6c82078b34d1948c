/*
 * Carries out the driver's steering and views commands on the instrument's windows.
 * PerformEngineerCommand picks the work by the command's kind; results are appended to out as
 * name=value lines, or as semicolon rows for a band, and the answer is the reason for a failure,
 * or empty. Steering is typed into the strip's field as a user would type it, and a readout moves
 * the synthetic mouse over the plot, while the other commands call the views directly.
 */
#include "app/engineer_commands.h"

#include <QApplication>
#include <QLineEdit>
#include <cmath>

#include "analysis/array/physical_units.h"
#include "analysis/figures/pattern_figures.h"
#include "app/synthetic_input.h"
#include "core/data.h"
#include "instrument/engineering_views.h"
#include "instrument/instrument.h"
#include "instrument/steering_strip.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"

namespace {

using Kind = ScriptCommand::Kind;

// Six decimals, as metrics writes its figures.
std::string Written(double value) {
  // A value such as -0.0000002 rounds to minus zero, which compares equal to 0.0 and is replaced
  // by it, so "-0" is not printed.
  const double rounded = std::round(value * 1e6) / 1e6;
  const TString text = RealToText(rounded == 0.0 ? 0.0 : rounded);
  return std::string(text.data(), text.size());
}

// Rounds before wrapping: 359.9999999 first becomes 360 and so prints just as 360 does. Rounding
// after the wrap could not bring it round again.
std::string Direction(double degrees) { return Written(WrapDegrees(std::round(degrees * 1e6) / 1e6)); }

std::string Line(const char* name, const std::string& value) { return std::string(name) + "=" + value + "\n"; }

std::string Steer(const Instrument& instrument, const ScriptCommand& command) {
  // The order matters: the field takes the focus, its old text is selected so that the typing
  // replaces it, and Return enters the new text. The events are then processed before the strip is
  // asked whether it refused.
  QLineEdit* field = instrument.Steering().Field();
  field->setFocus(Qt::MouseFocusReason);
  field->selectAll();
  TypeKeys(field, QString::fromUtf8(command.text));
  PressKey(field, Qt::Key_Return, QStringLiteral("\r"));
  QApplication::processEvents();
  if (instrument.Steering().Refused()) return "refused: " + instrument.Steering().Message().toStdString();
  return std::string();
}

std::string Readout(const ProgramDoor& door, const Instrument& instrument,
                    SyntheticMouse& mouse, const ScriptCommand& command, std::string& out) {
  const TPlotMap map = door.PlotWindow().Map();
  // The move shows the pointer on the plot as a user's would; the printed figures do not depend on
  // it.
  mouse.Move(door.PlotWindow().Widget(), QPoint(map.PixelX(command.x), map.PixelY(command.y)));
  QApplication::processEvents();
  // The pointer stands on a whole pixel; the reading is of the exact plot value asked for.
  const PointerReading reading = instrument.Steering().ReadAt(command.x, command.y);
  out += Line("direction", Direction(reading.DirectionDeg));
  out += Line("radius", reading.Radius ? Written(*reading.Radius) : "none");
  // A finite level prints as a number, a level that is there but not finite as "-inf", and a
  // missing one as "none".
  out += Line("level_db", reading.LevelDb && std::isfinite(*reading.LevelDb) ? Written(*reading.LevelDb)
                          : reading.LevelDb                                  ? "-inf"
                                                                             : "none");
  return std::string();
}

std::string Steer3d(const Instrument& instrument, const ScriptCommand& command, std::string& out) {
  // Written as a negated range so that a theta that is not a number is refused too; 0 and 90
  // themselves are allowed.
  if (!(command.x >= 0 && command.x <= 90)) return "theta must be from 0 to 90 degrees";
  const auto figures = instrument.Views().SteerSpace({command.x, command.y});
  out += Line("theta", Written(command.x)) + Line("phi", Written(command.y));
  out += Line("directivity_dbi", figures ? Written(figures->DirectivityDbi) : "none");
  out += Line("scan_loss_db", figures ? Written(figures->ScanLossDb) : "none");
  // The count needs both the figures and an array on a lattice; without either the line says
  // "none", which is not the same as 0 lobes.
  out += Line("grating_lobes", figures && figures->OnLattice ? std::to_string(figures->GratingLobes) : "none");
  return std::string();
}

std::string Band(const Instrument& instrument, const ScriptCommand& command, std::string& out) {
  // FROM may equal TO, which asks for a single frequency.
  if (!(command.x > 0) || !(command.step > 0) || command.y < command.x)
    return "the band needs 0 < FROM <= TO and STEP > 0";
  const std::vector<BandPoint> band = instrument.Views().Band(
      command.x, command.y, command.step,
      command.target == "delay" ? BandSteering::TimeDelay : BandSteering::PhaseShifters);
  if (band.empty()) return "no pattern across the band (no antennas, or more than 2001 frequencies)";
  // Done after the band has been worked out, so a band without a pattern leaves the window's own
  // band alone.
  instrument.Views().SetBand(command.x, command.y, command.step);
  for (const BandPoint& p : band)
    out += Written(p.FrequencyGhz) + ";" + Direction(p.PointingDeg) + ";" +
           (p.Beamwidth3db ? Written(*p.Beamwidth3db) : "none") + ";" + (p.Grating ? "1" : "0") + "\n";
  return std::string();
}

// The window's "name: value" lines as the driver's name=value lines.
std::string ViewFigures(const Instrument& instrument) {
  std::string out;
  for (const QString& line : instrument.Views().FiguresText().split('\n', Qt::SkipEmptyParts)) {
    // Splits at the first ": ", so "a: 1: 2" becomes "a=1: 2" and a value may hold the same mark.
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    out += (line.left(colon) + "=" + line.mid(colon + 2)).toStdString() + "\n";
  }
  return out;
}

std::string AntennaMm(const Instrument& instrument, const ScriptCommand& command, std::string& out) {
  EngineeringViews& views = instrument.Views();
  if (!views.MoveAntennaMm(command.number, QString::fromUtf8(command.fields[0]),
                           QString::fromUtf8(command.fields[1])))
    return "refused: " + views.StatusText().toStdString();
  // The cells are read back after the move, which must have succeeded, since the result is
  // dereferenced without a further check.
  const auto cells = views.PositionCells(command.number);
  const char* names[][2] = {{"x_wavelengths", "x_mm"}, {"y_wavelengths", "y_mm"}};
  for (int axis = 0; axis < 2; ++axis) {
    const TString& cell = (*cells)[axis];
    out += Line(names[axis][0], std::string(cell.data(), cell.size()));
    // Worked out from the wavelengths in the cell and not from the millimetres asked for, so the
    // printed figure shows what the table really holds, its rounding included.
    const double mm = MmFromWavelengths(TextToReal(cell.data(), cell.size()), views.FrequencyGhz());
    out += Line(names[axis][1], Written(mm));
  }
  return std::string();
}

}  // namespace

std::string PerformEngineerCommand(const ProgramDoor& door, const Instrument& instrument,
                                   SyntheticMouse& mouse, const ScriptCommand& command,
                                   std::string& out) {
  switch (command.kind) {
    case Kind::Steer: return Steer(instrument, command);
    case Kind::Readout: return Readout(door, instrument, mouse, command, out);
    case Kind::Steer3d: return Steer3d(instrument, command, out);
    case Kind::Frequency:
      // The view judges the frequency; the wavelength is printed after it has been accepted.
      if (!instrument.Views().SetFrequencyGhz(command.x)) return "the frequency must be above 0";
      out += Line("wavelength_mm", Written(WavelengthMm(command.x)));
      return std::string();
    case Kind::Band: return Band(instrument, command, out);
    case Kind::SaveView: {
      const std::optional<ViewName> view = ViewNamed(command.text);
      // The names are written out here by hand, so a view added to ViewNamed needs adding to this
      // text.
      if (!view) return "unknown view '" + command.text + "' (polar-db, rect-db, sine-space, squint, scan-loss, cuts)";
      if (!SavePicture(instrument.Views().Picture(*view), QString::fromUtf8(command.target)))
        return "cannot write " + command.target;
      return std::string();
    }
    case Kind::Pin: instrument.Views().Pin(); return std::string();
    case Kind::Unpin: instrument.Views().Unpin(); return std::string();
    case Kind::ViewFigures: out += ViewFigures(instrument); return std::string();
    case Kind::AntennaMm: return AntennaMm(instrument, command, out);
    // The other kinds of command fall through to the answer below, with nothing done.
    default: break;
  }
  return "not a views command";
}
