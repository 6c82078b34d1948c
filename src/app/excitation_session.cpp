/*
 * Performs parsed excitation commands on the excitation window and writes its state as text.
 * PerformExcitation turns a command into a taper, shifter, attenuator, element or antenna setting,
 * or an export, and answers a reason or an empty string. The two text functions read the window
 * instead: ExcitationLines gives a row for each antenna drive, and ExcitedMetricsText adds
 * excitation figures to the usual metrics. The command's values are indexed unchecked, so it must
 * have passed the parser.
 */
#include "app/excitation_session.h"

#include <cmath>

#include "app/metrics_text.h"
#include "core/data.h"
#include "instrument/characteristics_source.h"
#include "instrument/excitation_text.h"
#include "instrument/excitation_window.h"

namespace {

using Kind = ScriptCommand::Kind;

// As the metrics write their figures: six decimals, no "-0", no exponent.
std::string Written(double value) {
  // Infinities are named before the rounding. Further down, a value that rounds to minus zero is
  // replaced by plain 0.
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  const double rounded = std::round(value * 1e6) / 1e6;
  const TString text = RealToText(rounded == 0.0 ? 0.0 : rounded);
  return std::string(text.data(), text.size());
}

Taper TaperOf(const ScriptCommand& c) {
  // Stays as constructed for "uniform". The braces fill Taper's fields by position, so changing
  // their order in the struct would change these meanings. For "taylor" values[0] is the side lobe
  // level, as NBAR is in number.
  Taper taper;
  // A pedestal is below the centre whichever sign it is written with, as a level behind is.
  if (c.target == "cosine") taper = {TaperKind::Cosine, c.values[0], std::abs(c.values[1])};
  else if (c.target == "hamming") taper.Kind = TaperKind::Hamming;
  else if (c.target == "hann") taper.Kind = TaperKind::Hann;
  else if (c.target == "taylor") taper = {TaperKind::Taylor, 1.0, 0.0, c.number, c.values[0]};
  else if (c.target == "chebyshev") taper = {TaperKind::Chebyshev, 1.0, 0.0, 4, c.values[0]};
  return taper;
}

std::string Element(ExcitationWindow& window, const ScriptCommand& c) {
  if (c.target == "table") {
    // A table is loaded by the window itself, and the return keeps SetElement below from replacing
    // it with a plain pattern.
    const std::string why = window.LoadElementTable(c.text);
    return why.empty() ? why : "element table: " + why;
  }
  ElementPattern element;
  if (c.target == "cos") {
    element.Kind = ElementKind::Cosine;
    element.Power = c.values[0];
    element.BoresightDeg = c.values[1];
    element.BackDb = std::abs(c.values[2]);  // a level behind is below the peak, either sign
  }
  window.SetElement(element);
  return std::string();
}

std::string ExportBeams(ExcitationWindow& window, const ScriptCommand& c) {
  // The number of directions is limited before the export starts, so too long a range writes no
  // file.
  const auto directions = DirectionRange(c.values[0], c.values[1], c.values[2], kMostBeamTableLines);
  if (!directions) return "too many directions";
  const BeamExportResult result = window.ExportBeams(
      c.text, *directions, c.target == "long" ? BeamTableLayout::Long : BeamTableLayout::Matrix, false);
  return result.Written ? std::string() : "export-beams: " + result.Why;
}

// True when nothing here shapes the drive: a single antenna off, or an amplitude not exactly 1.0,
// is enough to make it false. ExcitedMetricsText then takes the excited pattern in place of the
// usual one.
bool Plain(const ArrayExcitation& e) {
  if (e.ArrayTaper.Kind != TaperKind::Uniform || e.ShifterBits > 0 || e.AttenuatorBits > 0 ||
      e.Element.Kind != ElementKind::Isotropic)
    return false;
  for (const AntennaExcitation& a : e.Antennas)
    if (!a.On || a.Amplitude != 1.0) return false;
  return true;
}

std::string Line(const char* name, const std::string& value) { return std::string(name) + "=" + value + "\n"; }

}  // namespace

std::string PerformExcitation(ExcitationWindow& window, const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::Taper: window.SetTaper(TaperOf(c)); break;
    case Kind::Shifter: window.SetShifterBits(c.number); break;
    case Kind::Attenuator: window.SetAttenuator(c.number, c.values[0]); break;
    case Kind::Element: return Element(window, c);
    case Kind::Antenna: {
      // The whole setting is read, changed in one field and written back, so the antenna's
      // amplitude survives switching it off and on.
      AntennaExcitation antenna = window.AntennaAt(c.number);
      antenna.On = c.target == "on";
      if (!window.SetAntenna(c.number, antenna)) return "no row " + std::to_string(c.number) + " in the table";
      break;
    }
    // The remaining kinds go to the export, which reads three values, so a caller must send just
    // the kinds of this group.
    default: return ExportBeams(window, c);
  }
  return std::string();
}

std::string ExcitationLines(const ExcitationWindow& window) {
  const ExcitationReading reading = window.Read(false);
  // A refusal is part of the text here, unlike in PerformExcitation, and no antenna rows follow
  // it.
  if (!reading.Plan.Ok()) return "refused: " + RefusalText(reading.Plan.Refusal) + "\n";
  std::string text;
  // The place of a figure in the row is its only label, so new ones belong at the end.
  for (const AntennaDrive& d : reading.Drives)
    text += Written(d.Amplitude) + ";" + Written(d.PhaseDeg) + ";" + std::to_string(d.PhaseCode) + ";" +
            Written(d.AttenuationDb) + ";" + std::to_string(d.AttenuatorCode) + ";" + (d.On ? "1" : "0") + "\n";
  return text;
}

std::string ExcitedMetricsText(const ProgramDoor& door, const ExcitationWindow& window) {
  Characteristics characteristics = ReadCharacteristics(door);
  const ExcitationReading reading = window.Read(true);
  // The figures of the pattern the antennas radiate, found by the same search.
  if (!Plain(reading.Excitation) && !characteristics.Stale) characteristics.Pattern = reading.Pattern;
  // Comes after the exchange of the pattern, so that the usual metrics describe it. Stale
  // characteristics keep their own pattern.
  std::string text = MetricsText(characteristics);
  const std::optional<ExcitationFigures>& f = reading.Figures;
  const std::string none = "none";
  // Without figures each of these lines still appears, with "none", so a reader finds the same
  // names.
  text += Line("directivity_dbi", f ? Written(f->SphereDirectivity.Dbi) : none);
  text += Line("taper_efficiency_db", f ? Written(f->TaperEfficiencyDb) : none);
  text += Line("quantisation_loss_db", f ? Written(f->QuantisationLossDb) : none);
  text += Line("pointing_error", f ? Written(f->PointingErrorDeg) : none);
  // A lobe level that is not finite prints as "none", where Written alone would give "-inf" for
  // minus infinity.
  text += Line("quantisation_lobe_db", f && std::isfinite(f->QuantisationLobeDb) ? Written(f->QuantisationLobeDb) : none);
  return text;
}
