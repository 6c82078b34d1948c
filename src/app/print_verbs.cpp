/*
 * Writes the state of the driven program as text for the script. A "print" word is looked up among
 * the rows of kPrinted while the line is read, and the row found is kept in the PrintChoice; Print
 * later calls that row's function and appends its text to out. Metrics does not go through the
 * table: it joins the pattern's characteristics with the excitation's figures and picks, figure by
 * figure, which reading supplies them. Print and Metrics answer with an empty string, as neither
 * has a failure of its own to report; a missing or refused result is told in the printed text.
 */
#include "app/print_verbs.h"

#include "analysis/figures/model_space_figures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <string_view>

#include "app/chip_verbs.h"
#include "app/driven_program.h"
#include "app/metrics_text.h"
#include "app/script_platform.h"
#include "app/workbench_verbs.h"
#include "core/cp1251.h"
#include "elements/flow.h"
#include "analysis/array/array_model.h"
#include "analysis/figures/excitation_reading.h"
#include "instrument/readings/characteristics_source.h"
#include "instrument/excitation/excitation_text.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/instrument.h"
#include "instrument/views/plot_overlay.h"
#include "plot/plot_series.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"
#include "ui/string_table_model.h"
#include "ui/thimainform.h"
#include "ui/thistringtable.h"

// One thing "print" can print.
struct PrintedThing {
  std::string_view name;
  // Print appends the returned text unchanged, so a printer supplies its own line breaks.
  std::string (*print)(DrivenProgram& program);
};

namespace {

// For plot values such as pattern points and ranges; figures go through Written or WrittenFigure
// instead, so the two kinds may be formatted differently.
std::string Real(double value) { return AsString(MakeReal(value)); }

// As the metrics write their figures, and an infinite one as "inf" or "-inf".
std::string Written(double value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return WrittenFigure(value);
}

// The cast is unchecked: label must be the name of a widget that really is a QLabel.
std::string Text(const DrivenProgram& program, const char* label) {
  return Utf8(static_cast<QLabel*>(program.Find(label))->text());
}

// The first match wins, so the order of the tests would matter if one of these classes derived
// from another. A series of none of the three kinds is still listed, as "series".
const char* SeriesKind(TSeries* series) {
  if (dynamic_cast<TLineSeries*>(series) != nullptr) return "lines";
  if (dynamic_cast<TPointSeries*>(series) != nullptr) return "points";
  if (dynamic_cast<TAxisSeries*>(series) != nullptr) return "axis";
  return "series";
}

// The resident set size from /proc, in kB; 0 where the system has no /proc.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kilobytes = 0;
  // Reads the first word of each line as its key. If the file could not be opened, the first read
  // fails and the loop is never entered.
  while (status >> key) {
    // A line such as "VmRSS:   20480 kB" gives 20480; the spaces are skipped by the stream and the
    // unit is left unread.
    if (key == "VmRSS:") return (status >> kilobytes) ? kilobytes : 0;
    // Drops the rest of the line, so that a value is not taken for the next key.
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return 0;
}

// The excitation window asks nothing of an ordinary pattern: every antenna on at full
// amplitude, no taper, no quantisers, isotropic antennas.
std::string TableRows(DrivenProgram& program) {
  // The model's row text is in code page 1251, while the driver's output is UTF-8, hence the
  // conversion of each row.
  const StringTableModel& model = program.door.AntennaTable().Model();
  std::string out;
  for (int row = 0; row < model.RowCount(); ++row) out += Utf8FromCp1251(model.RowText(row)) + "\n";
  return out;
}

std::string Count(DrivenProgram& program) { return Text(program, "countLabel") + "\n"; }

std::string Fields(DrivenProgram& program) {
  std::string out;
  // The side is both the line's label and the start of the widget names: "left" leads to
  // "leftCaption" and "leftField". Renaming those widgets breaks the lookup at run time, not at
  // compile time.
  for (const std::string side : {"left", "right"}) {
    const std::string caption = Text(program, (side + "Caption").c_str());
    const auto* field = static_cast<QLineEdit*>(program.Find((side + "Field").c_str()));
    out += side + " " + caption + "|" + Utf8(field->text()) + "\n";
  }
  out += static_cast<QCheckBox*>(program.Find("ringCheckBox"))->isChecked() ? "ring 1\n" : "ring 0\n";
  return out;
}

std::string Pattern(DrivenProgram& program) {
  std::string out;
  for (const TPointRec& point : program.door.PatternPoints()) out += Real(point.X) + ";" + Real(point.Y) + "\n";
  return out;
}

std::string Series(DrivenProgram& program) {
  const THIPlotter& plot = program.door.PlotWindow();
  std::string out;
  // One line per series, in the plot's order: kind, colour as a decimal number, number of points,
  // as in "points 255 12".
  for (int index = 0; index < plot.SeriesCount(); ++index) {
    TSeries* series = plot.Series(index);
    out += std::string(SeriesKind(series)) + " " + std::to_string(series->SeriesColor) + " " +
           std::to_string(series->PointCount()) + "\n";
  }
  return out;
}

std::string Range(DrivenProgram& program) {
  const THIPlotter& plot = program.door.PlotWindow();
  // The order is lowest X, highest X, lowest Y, highest Y.
  return Real(plot.RangeMinX()) + ";" + Real(plot.RangeMaxX()) + ";" + Real(plot.RangeMinY()) + ";" +
         Real(plot.RangeMaxY()) + "\n";
}

std::string Messages(DrivenProgram& program) {
  std::string out;
  for (const std::string& message : program.platform.TakeMessages()) out += message + "\n";
  return out;
}

// The program argument is unused because the figure is that of the whole process, driver included.
std::string Memory(DrivenProgram&) { return "rss_kb=" + std::to_string(ResidentKilobytes()) + "\n"; }

std::string Window(DrivenProgram& program) {
  // Runs before either size is read, so both describe the window after settling. The outer size
  // includes the window's frame, the inner one does not.
  Settle();
  const QWidget* window = program.door.MainWindow().Widget();
  const QSize outer = window->frameGeometry().size();
  return "outer=" + std::to_string(outer.width()) + "x" + std::to_string(outer.height()) +
         " inner=" + std::to_string(window->width()) + "x" + std::to_string(window->height()) + "\n";
}

// A line per antenna: amplitude;phase;phase_code;attenuation_db;attenuator_code;on.
// Phases lie in [0, 360): one that rounds to 360 is written 0.
std::string Excitation(DrivenProgram& program) {
  const ModelDrive drive = DriveOf(program.instrument.Array());
  // A refused plan gives this single line in place of the antenna rows, so a reader of the output
  // must check for "refused:" first.
  if (!drive.Ok()) return "refused: " + RefusalText(drive.Plan.Refusal) + "\n";
  // Compares the written text, not the number, because the rounding happens in the writing: a
  // phase just under 360 is numerically in range and can still come out as "360".
  const auto phase = [](double degrees) {
    const std::string text = Written(degrees);
    return text == "360" ? std::string("0") : text;
  };
  std::string text;
  for (const AntennaDrive& d : drive.Quantised)
    text += Written(d.Amplitude) + ";" + phase(d.PhaseDeg) + ";" + std::to_string(d.PhaseCode) + ";" +
            Written(d.AttenuationDb) + ";" + std::to_string(d.AttenuatorCode) + ";" + (d.On ? "1" : "0") + "\n";
  return text;
}

// The model's beam: how it was set and where it points; u, v its direction cosines.
std::string Beam(DrivenProgram& program) {
  const ArrayBeam& beam = program.instrument.Array().Beam();
  const SinePoint at = ToSineSpace({beam.ThetaDeg, beam.PhiDeg});
  // A plane beam is described by its direction in the plane, a space beam by theta and phi; both
  // add u and v. The other two settings print no direction at all.
  switch (beam.Setting) {
    case BeamSetting::None: return "beam=none\n";
    case BeamSetting::Typed: return "beam=typed\n";
    case BeamSetting::Plane:
      return "beam=plane\nplane_direction=" + WrittenFigure(beam.PlaneDirectionDeg) + "\nu=" + WrittenFigure(at.U) +
             "\nv=" + WrittenFigure(at.V) + "\n";
    case BeamSetting::Space:
      return "beam=space\ntheta=" + WrittenFigure(beam.ThetaDeg) + "\nphi=" + WrittenFigure(beam.PhiDeg) +
             "\nu=" + WrittenFigure(at.U) + "\nv=" + WrittenFigure(at.V) + "\n";
  }
  // Reached only if Setting holds a value outside the four cases, each of which returns.
  return "beam=none\n";
}

// The pattern the instrument draws over the main plot, once it is computed.
std::string Overlay(DrivenProgram& program) {
  PlotOverlay& overlay = program.instrument.Overlay();
  // Must come before Shown and Points, so that they are asked about the settled overlay.
  overlay.Settle();
  if (!overlay.Shown()) return "overlay=0\n";
  // Below any possible radius, so the first point is taken even at radius 0. Later points must be
  // strictly larger, so the first of several equal ones gives the direction.
  double most = -1.0;
  PlanePoint at;
  for (const PlanePoint& p : overlay.Points())
    if (std::hypot(p.X, p.Y) > most) {
      most = std::hypot(p.X, p.Y);
      at = p;
    }
  // atan2 answers between -180 and 180 degrees: a point at (0, -2) gives -90, which WrapDegrees
  // then brings into the range used for directions.
  const double direction = WrapDegrees(std::atan2(at.Y, at.X) * 180.0 / std::numbers::pi);
  return "overlay=1\npoints=" + std::to_string(overlay.Points().size()) + "\nlargest_radius=" + WrittenFigure(most) +
         "\nlargest_direction=" + WrittenFigure(direction) + "\ncaption=" + Utf8(overlay.Caption()) + "\n";
}

// In the order "print" names them when it is given none of them.
constexpr PrintedThing kPrinted[] = {
    {"table", TableRows}, {"count", Count},       {"fields", Fields},   {"pattern", Pattern},
    {"series", Series},   {"range", Range},       {"messages", Messages}, {"memory", Memory},
    {"window", Window},   {"excitation", Excitation}, {"beam", Beam},         {"overlay", Overlay},
    {"windows", WindowsText}, {"reach", ReachText}, {"codebook", CodebookText},
};

// "print table|count|...", as a line naming none of them is told.
std::string PrintForm() {
  // Built from the table, so a new row shows up in the message without further work. The first
  // name gets the "print " prefix and later ones a bar: "print table|count|fields...".
  std::string form;
  for (const PrintedThing& thing : kPrinted) form += (form.empty() ? "print " : "|") + std::string(thing.name);
  return form;
}

}  // namespace

std::optional<PrintChoice> ReadPrintChoice(ArgumentReader& words) {
  // PrintForm's string is a temporary, but it lives until the whole condition is evaluated, and
  // Expected copies it into the error.
  if (!words.Need(1, PrintForm())) return std::nullopt;
  // The choice keeps the address of a row. That stays valid until the command is performed because
  // the table has static storage.
  for (const PrintedThing& thing : kPrinted)
    if (words[0] == thing.name) return PrintChoice{&thing};
  words.Fail("unexpected '" + words[0] + "'");
  return std::nullopt;
}

std::string Print(DrivenProgram& program, const PrintChoice& choice, std::string& out) {
  out += choice.what->print(program);
  return std::string();
}

// Whichever branches are taken, the same six excitation lines follow the characteristics in the
// same order, with "none" for a missing value, so a script can rely on the names being there.
std::string Metrics(DrivenProgram& program, const NoArguments&, std::string& out) {
  const ArrayModel& array = program.instrument.Array();
  const Characteristics characteristics = ReadCharacteristics(program.door, array);
  out += MetricsText(characteristics);
  const ExcitationReading reading = ReadExcitation(array, true);
  const std::optional<ExcitationFigures>& f = reading.Figures;
  const std::string none = "none";
  // With an element the directivity is integrated over the sphere at the pattern's own peak.
  const ModelDrive& drive = reading.Drive;
  const std::optional<SpaceExcitationFigures>& space = reading.Space;
  // Tested first: when space figures exist they take precedence, whether or not the antennas have
  // an element pattern.
  if (space) {
    // Above the plane the figures are those at the beam; the in-plane ones describe a cut.
    out += FigureLine("directivity_dbi", Written(space->DirectivityDbi));
  } else if (!drive.ArrayFactorAlone()) {
    const auto& pattern = characteristics.Pattern;
    // Either step may yield nothing: without a pattern no point is measured, and a measured point
    // may lack a directivity. Both end as "none".
    const auto point = pattern ? MeasurePoint(drive, 90.0, pattern->PeakDirection) : std::nullopt;
    out += FigureLine("directivity_dbi", point && point->DirectivityDbi ? Written(*point->DirectivityDbi) : none);
  } else {
    out += FigureLine("directivity_dbi", f ? Written(f->SphereDirectivity.Dbi) : none);
  }
  // Comes from the in-plane reading even when space figures are present, so it can be "none"
  // beside space values that are not.
  out += FigureLine("taper_efficiency_db", f ? Written(f->TaperEfficiencyDb) : none);
  if (space) {
    out += FigureLine("quantisation_loss_db", Written(space->QuantisationLossDb));
    out += FigureLine("pointing_error", Written(space->PointingErrorDeg));
    out += FigureLine("quantisation_lobe_db", space->QuantisationLobeDb ? Written(*space->QuantisationLobeDb) : none);
  } else {
    out += FigureLine("quantisation_loss_db", f ? Written(f->QuantisationLossDb) : none);
    out += FigureLine("pointing_error", f ? Written(f->PointingErrorDeg) : none);
    // Here a missing lobe shows as a value that is not finite, where the space figures use an
    // empty optional. Without the isfinite test Written would print "-inf" or "inf" instead of
    // "none".
    out += FigureLine("quantisation_lobe_db",
                      f && std::isfinite(f->QuantisationLobeDb) ? Written(f->QuantisationLobeDb) : none);
  }
  // Each computation the work budget refused, once.
  std::string refused = characteristics.Refused;
  // The two readings can be refused for the same reason, which is then written once; differing
  // reasons are joined by a space.
  if (!reading.Refused.empty() && reading.Refused != characteristics.Refused)
    refused += (refused.empty() ? "" : " ") + reading.Refused;
  out += FigureLine("refused", refused.empty() ? none : refused);
  return std::string();
}
