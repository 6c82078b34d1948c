/*
 * Brings solver field files into the array, either one file as the common element or a list as a
 * new set of rows with a pattern each. Both ways read through the same cache, pick sources at a
 * frequency and build their results in local variables first. The model and the table are touched
 * only after the last check, which is why a refusal can simply return early. The note on the
 * element is put together from the model alone.
 */
#include "instrument/table/element_files.h"

#include <cmath>
#include <limits>
#include <map>

#include "analysis/array/array_model.h"
#include "analysis/array/physical_units.h"
#include "analysis/layout_files/element_file_messages.h"
#include "analysis/layout_files/field_file_limits.h"
#include "core/cp1251.h"
#include "instrument/table/layout_actions.h"

namespace {

std::string Refusal(const FieldFileProblem& problem) {
  return Utf8FromCp1251(std::string_view(FieldFileProblemText(problem)));
}

// The returned pointer aims at the blocks but shares ownership of the whole file, so the file
// lives as long as a source holds its blocks and nothing is copied.
std::shared_ptr<const std::vector<SphereField>> BlocksOf(const std::shared_ptr<const ElementFieldFile>& file) {
  return std::shared_ptr<const std::vector<SphereField>>(file, &file->Blocks);
}

// The frequency the list's antennas stand at: the common one nearest the array's.
double ListFrequencyHz(const ElementSet& set, double array_hz) {
  // With no common frequency the array's own comes back. On a tie the earlier one stays: for an
  // array at 10 GHz and a list of 9 and 11, the result is 9.
  double best = array_hz;
  double off = std::numeric_limits<double>::infinity();
  for (const double hz : set.CommonFrequenciesHz)
    if (std::abs(hz - array_hz) < off) best = hz, off = std::abs(hz - array_hz);
  return best;
}

std::string Wavelengths(double value) {
  // Rounded to six decimals, so 0.12345678 reads 0.123457.
  const TString text = RealToText(std::round(value * 1e6) / 1e6);
  return std::string(text.data(), text.size());
}

// The list's problem for one of its lines.
FieldFileProblem ListProblem(const std::string& list, const ListedElement& element, FieldFileFault fault,
                             double value) {
  FieldFileProblem problem;
  problem.Fault = fault;
  problem.File = list;
  problem.Line = element.Line;
  problem.LineText = element.Name;
  problem.Detail = Wavelengths(value);
  return problem;
}

}  // namespace

ElementFileOutcome ElementFiles::OpenElementFile(const std::string& path) {
  ElementFileOutcome outcome;
  const ElementFieldCache::Lookup lookup = cache_.Read(path);
  if (lookup.File == nullptr) {
    outcome.Unrecognised = lookup.Problem.Fault == FieldFileFault::Unrecognised;
    outcome.Refusal = Refusal(lookup.Problem);
    return outcome;
  }
  // Set before a source is picked, so a file refused below still reports its kind.
  outcome.Kind = lookup.File->Kind;
  auto source = PickElementSource(path, BlocksOf(lookup.File), model_.FrequencyGhz() * 1e9);
  if (source == nullptr) {
    FieldFileProblem problem;
    problem.Fault = FieldFileFault::BlocksDiffer;
    problem.File = path;
    outcome.Refusal = Refusal(problem);
    return outcome;
  }
  // Starts from a copy of the current element, so settings other than the kind and the source
  // carry over.
  ElementPattern element = model_.Feed().Element;
  element.Kind = ElementKind::File;
  element.Source = std::move(source);
  model_.SetElement(element);
  return outcome;
}

ElementFileOutcome ElementFiles::OpenElementList(const std::string& path) {
  ElementFileOutcome outcome;
  const ElementSetReading reading = ReadElementSet(path, cache_);
  if (!reading.Ok()) {
    outcome.Refusal = Refusal(reading.Problem);
    return outcome;
  }
  const ElementSet& set = *reading.Set;
  const double hz = ListFrequencyHz(set, model_.FrequencyGhz() * 1e9);
  // Hertz go in as gigahertz and millimetres come out as metres: at 10 GHz the wavelength is about
  // 0.03 m, so an antenna at 0.015 m stands at about 0.5.
  const double wavelength_m = WavelengthMm(hz / 1e9) / 1000.0;
  TLayoutRows rows;
  rows.reserve(set.Antennas.size());
  for (const ElementSetAntenna& antenna : set.Antennas) {
    const ListedElement& e = antenna.Element;
    const double x = e.XM / wavelength_m, y = e.YM / wavelength_m, z = e.ZM / wavelength_m;
    // The height is only checked; the row built below keeps x and y, with a phase of 0.
    if (std::abs(z) > kMostElementHeightWavelengths) {
      outcome.Refusal = Refusal(ListProblem(path, e, FieldFileFault::OutOfPlane, z));
      return outcome;
    }
    // Written as "not within the limit" so that a NaN is refused as well.
    for (const double v : {x, y})
      if (!(std::abs(v) <= kArrayPositionLimit)) {
        outcome.Refusal = Refusal(ListProblem(path, e, FieldFileFault::BeyondArray, v));
        return outcome;
      }
    rows.push_back(TLayoutRow{RealToText(x), RealToText(y), RealToText(0.0)});
  }
  // One source a distinct field, so that antennas sharing a file share its pattern.
  std::vector<std::string> names(set.Fields.size());
  // Walking backwards lets the earliest antenna write last, so a field used by antennas 0 and 2 is
  // named after the path of antenna 0.
  for (auto a = set.Antennas.rbegin(); a != set.Antennas.rend(); ++a) names[a->Field] = a->Element.Path;
  std::vector<std::shared_ptr<const ElementSource>> sources;
  for (size_t f = 0; f < set.Fields.size(); ++f) {
    auto source = PickElementSource(names[f], BlocksOf(set.Fields[f]), hz);
    if (source == nullptr) {
      FieldFileProblem problem;
      problem.Fault = FieldFileFault::NoCommonFrequency;
      problem.ListFile = path;
      outcome.Refusal = Refusal(problem);
      return outcome;
    }
    sources.push_back(std::move(source));
  }
  // Rows were added in the order of the list's antennas, so index k means the same antenna in
  // both.
  for (size_t k = 0; k < rows.size(); ++k) rows[k].Embedded = sources[set.Antennas[k].Field];
  // The batch stays open until the return and spans the frequency, the rows and the drives. The
  // rows must come before WriteDrives, which addresses antennas by row index.
  ArrayModel::Batch batch(model_);
  model_.SetFrequencyGhz(hz / 1e9);
  layout_.ReplaceRows(rows);
  layout_.WriteDrives(0, rows);
  return outcome;
}

std::string ElementNote(const ArrayModel& model) {
  const double hz = model.FrequencyGhz() * 1e9;
  const auto note = [hz](const ElementSource& source) {
    const TString picked = FrequencyPickedText(source.Picked, hz);
    const TString error = InterpolationErrorText(source.Error);
    return Utf8FromCp1251(std::string_view(picked)) + (error.empty() ? "" : " " + Utf8FromCp1251(std::string_view(error)));
  };
  std::string text;
  const ElementPattern& element = model.Feed().Element;
  if (element.Kind == ElementKind::File && element.Source != nullptr)
    text = element.Source->Name + ": " + note(*element.Source);
  // The embedded patterns: the worst grid among them speaks for all.
  const ElementSource* worst = nullptr;
  // The first embedded pattern is taken whatever its error, and later ones replace it only when
  // strictly worse. Antennas without a pattern of their own are passed over.
  for (const ModelAntenna& a : model.Antennas())
    if (a.Embedded != nullptr && (worst == nullptr || a.Embedded->Error.WorstDb > worst->Error.WorstDb))
      worst = a.Embedded.get();
  if (worst != nullptr) {
    if (!text.empty()) text += "\n";
    text += "Свои диаграммы у " + std::to_string(model.EmbeddedCount()) + " антенн. " + note(*worst);
  }
  return text;
}
