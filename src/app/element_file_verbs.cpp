/*
 * Opens a solver's field file, or a list of them, through the instrument's element files and
 * prints what was taken as name=value lines. A single file is described from the feed's element
 * source; a list is summed up by walking the model's antennas, counting the different fields and
 * describing the one with the largest interpolation error. A refusal is returned as one line and
 * prints nothing.
 */
#include "app/element_file_verbs.h"

#include <algorithm>

#include "analysis/array/array_model.h"
#include "analysis/layout_files/element_file_messages.h"
#include "app/driven_program.h"
#include "app/excitation_verbs.h"
#include "app/metrics_text.h"
#include "core/cp1251.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/instrument.h"
#include "instrument/table/element_files.h"

namespace {

// The words of these three functions are part of the driver's output, so changing one changes what
// scripts read. The switches have no default, which lets a compiler warn of an enumerator left
// out; the last return serves values outside the enumeration.
const char* KindName(FieldFileKind kind) {
  switch (kind) {
    case FieldFileKind::Ffd: return "ffd";
    case FieldFileKind::CstFarfield: return "cst";
    case FieldFileKind::Ffe: return "ffe";
    case FieldFileKind::Csv: return "csv";
  }
  return "ffd";
}

const char* ScaleName(FieldScale scale) {
  switch (scale) {
    case FieldScale::Relative: return "relative";
    case FieldScale::Directivity: return "directivity";
    case FieldScale::Gain: return "gain";
    case FieldScale::RealisedGain: return "realised_gain";
  }
  return "relative";
}

const char* PickName(FrequencyPicked how) {
  switch (how) {
    case FrequencyPicked::NotKnown: return "not_known";
    case FrequencyPicked::Exact: return "exact";
    case FrequencyPicked::Nearest: return "nearest";
    case FrequencyPicked::BelowBand: return "below_band";
    case FrequencyPicked::AboveBand: return "above_band";
    case FrequencyPicked::Interpolated: return "interpolated";
  }
  return "exact";
}

// The box's lines joined, so that the reason stays one line of the driver's output.
std::string OneLine(std::string text) {
  // Each pass removes one pair, so the loop ends. Pairs go before the single \n, so that a pair
  // gives one space.
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

void PrintSource(const ElementSource& source, double array_hz, std::string& out) {
  const SphereField& field = source.Field();
  out += FigureLine("scale", ScaleName(field.Scale()));
  out += FigureLine("frequency", PickName(source.Picked.How));
  out += FigureLine("field_frequency_ghz", WrittenFigure(field.FrequencyHz() / 1e9));
  // The messages are held in code page 1251 and the driver's output is UTF-8, hence the conversion
  // here and for the warning.
  out += FigureLine("frequency_note", Utf8FromCp1251(std::string_view(FrequencyPickedText(source.Picked, array_hz))));
  out += FigureLine("interpolation_error_db", WrittenFigure(source.Error.WorstDb));
  const TString warning = InterpolationErrorText(source.Error);
  // Without a warning the line is still printed, with "none", so the set of names stays the same.
  out += FigureLine("interpolation_warning",
                    warning.empty() ? std::string("none") : Utf8FromCp1251(std::string_view(warning)));
}

}  // namespace

std::string OpenSolverElement(DrivenProgram& program, const SolverElementFile& file, std::string& out) {
  ElementFiles& files = program.instrument.Elements();
  const ElementFileOutcome outcome = file.list ? files.OpenElementList(file.path) : files.OpenElementFile(file.path);
  // Stands before the check of the outcome, so the excitation pane is refreshed after a refusal
  // too.
  program.instrument.Excitation().Refresh();
  if (!outcome.Ok()) return (file.list ? "element files: " : "element file: ") + OneLine(outcome.Refusal);
  const ArrayModel& model = program.instrument.Array();
  const double array_hz = model.FrequencyGhz() * 1e9;
  if (!file.list) {
    out += FigureLine("kind", KindName(outcome.Kind));
    // Source is dereferenced here, so the return on a refusal must stay ahead of this line.
    PrintSource(*model.Feed().Element.Source, array_hz, out);
    return std::string();
  }
  // The worst grid of the list speaks for all its files.
  const ElementSource* worst = nullptr;
  size_t fields = 0;
  // Antennas may share one field, so fields are told apart by address: four antennas on two shared
  // sources give fields=2. The pointers are borrowed from the model, which must not change while
  // they are in use.
  std::vector<const ElementSource*> seen;
  for (const ModelAntenna& a : model.Antennas()) {
    if (a.Embedded == nullptr) continue;
    if (std::find(seen.begin(), seen.end(), a.Embedded.get()) == seen.end()) seen.push_back(a.Embedded.get()), ++fields;
    // The comparison is strict, so of equal errors the first antenna's source is kept.
    if (worst == nullptr || a.Embedded->Error.WorstDb > worst->Error.WorstDb) worst = a.Embedded.get();
  }
  out += FigureLine("antennas", std::to_string(model.EmbeddedCount()));
  out += FigureLine("fields", std::to_string(fields));
  out += FigureLine("frequency_ghz", WrittenFigure(model.FrequencyGhz()));
  // With no embedded field there is no source to describe, and the output ends after the three
  // lines above.
  if (worst != nullptr) PrintSource(*worst, array_hz, out);
  return std::string();
}
