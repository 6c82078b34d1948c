/*
 * Turns the arguments of the driver's chip verbs into checked values and carries them out on the
 * codebook panel. The Read functions answer nullopt after telling the argument reader what is
 * wrong; the values they build go to the functions that act on the panel, which answer a one-line
 * reason, or an empty string on success, and append what they print to out. CodebookText differs:
 * it answers the printed text itself, a refusal included. Notes on the calibration are read from
 * the array model after the panel has been changed.
 */
#include "app/chip_verbs.h"

#include "analysis/excitation/file_numbers.h"
#include "app/driven_program.h"
#include "instrument/excitation/codebook_panel.h"
#include "instrument/excitation/codebook_text.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/instrument.h"

namespace {

// DrivenProgram holds the instrument by reference, so even a const program gives a panel that can
// be changed.
CodebookPanel& Panel(const DrivenProgram& program) { return program.instrument.Excitation().Codebook(); }
const ArrayModel& Model(const DrivenProgram& program) { return program.instrument.Array(); }

// A box's text as one line of the driver's: its line breaks become spaces.
std::string OneLine(std::string text) {
  // Pairs go first, so that "a\r\nb" becomes "a b" with one space and not two; the loop below then
  // takes the lone breaks.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, " ");
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// A note a line, each "note: ...", its own line breaks making lines of their own.
void AppendNotes(std::string& out, const std::string& note) {
  size_t start = 0;
  // For "a\r\nb" the first pass writes "note: a" and leaves start on the \n; the second finds end
  // equal to start and writes nothing, so the pair makes no blank note. An empty note adds
  // nothing.
  while (start < note.size()) {
    size_t end = note.find_first_of("\r\n", start);
    if (end == std::string::npos) end = note.size();
    if (end > start) out += "note: " + note.substr(start, end - start) + "\n";
    start = end + 1;
  }
}

// FILE or the one word that stands for no file.
std::optional<std::string> FileOrWord(ArgumentReader& words, const char* word) {
  // Nullopt means nothing was written, and the reader has been told; an empty string means the
  // word itself; otherwise the answer is the path. A file called just "auto" has to be given to
  // the map verb in a form such as "./auto".
  const std::string rest = words.Rest(0);
  if (rest.empty()) {
    words.Expected();
    return std::nullopt;
  }
  return rest == word ? std::string() : rest;
}

void AppendFigure(std::string& out, const char* name, const FigureOverBeams& figure) {
  const auto value = [](std::optional<double> v) {
    std::string text;
    if (v) AppendMillionths(text, *v);
    return text.empty() ? std::string("none") : text;
  };
  out += std::string(name) + "_worst=" + value(figure.Worst) + "\n";
  // WorstBeam has a meaning only together with Worst, so it is printed on the same condition.
  out += std::string(name) + "_worst_beam=" + (figure.Worst ? std::to_string(figure.WorstBeam) : "none") + "\n";
  out += std::string(name) + "_rms=" + value(figure.Rms) + "\n";
}

}  // namespace

std::optional<ChannelMapChoice> ReadChannelMapChoice(ArgumentReader& words) {
  const std::optional<std::string> path = FileOrWord(words, "auto");
  if (!path) return std::nullopt;
  return ChannelMapChoice{*path};
}

std::optional<CalibrationChoice> ReadCalibrationChoice(ArgumentReader& words) {
  const std::optional<std::string> path = FileOrWord(words, "none");
  if (!path) return std::nullopt;
  return CalibrationChoice{*path};
}

std::optional<ChipTemperature> ReadChipTemperature(ArgumentReader& words) {
  ChipTemperature temperature;
  if (!words.Need(1) || !words.FiniteReal(0, temperature.celsius)) return std::nullopt;
  // The limits themselves are allowed. The message spells them out as text, so it must change
  // together with the constants.
  if (temperature.celsius < kLeastChipTemperatureC || temperature.celsius > kMostChipTemperatureC) {
    words.Fail("C must be from -273 to 1000");
    return std::nullopt;
  }
  return temperature;
}

// DIR (which may hold spaces), then "plane" and three numbers or "space" and six.
std::optional<CodebookExport> ReadCodebookExport(ArgumentReader& words) {
  if (!words.NeedAtLeast(5)) return std::nullopt;
  // The kind is looked for from the end of the line, because the number of words in DIR is not
  // known.
  const size_t last = words.Count() - 1;
  const bool plane = words[last - 3] == "plane";
  // The count is tested first: with fewer than seven words last - 6 would wrap round, as size_t
  // has no negative values.
  const bool space = !plane && words.Count() >= 8 && words[last - 6] == "space";
  if (!plane && !space) {
    words.Expected();
    return std::nullopt;
  }
  const size_t kind = space ? last - 6 : last - 3;
  CodebookExport out;
  CodebookBeamRange& r = out.range;
  r.Setting = space ? BeamSetting::Space : BeamSetting::Plane;
  // The order is that of the written numbers. "plane" fills the first three and the loop stops at
  // the last word, so the Phi fields stay as they were constructed.
  double* numbers[] = {&r.From, &r.To, &r.Step, &r.PhiFrom, &r.PhiTo, &r.PhiStep};
  for (size_t k = 0; kind + 1 + k <= last; ++k)
    if (!words.FiniteReal(kind + 1 + k, *numbers[k])) return std::nullopt;
  // For "out dir plane -60 60 5" the tail is 4 spaces and 5+3+2+1 letters, 15 in all; the 22
  // characters less 15 leave "out dir".
  size_t tail = last - kind + 1;  // the spaces before the kind and the numbers
  for (size_t at = kind; at <= last; ++at) tail += words[at].size();
  const std::string rest = words.Rest(0);
  out.folder = rest.size() > tail ? rest.substr(0, rest.size() - tail) : std::string();
  if (out.folder.empty()) {
    words.Expected();
    return std::nullopt;
  }
  if (!(r.Step > 0) || (space && !(r.PhiStep > 0))) {
    words.Fail("a STEP must be above 0");
    return std::nullopt;
  }
  if (r.To < r.From || (space && r.PhiTo < r.PhiFrom)) {
    words.Fail("TO must not be below FROM");
    return std::nullopt;
  }
  // TO is already known not to be below FROM, so testing FROM against 0 and TO against 90 covers
  // both ends.
  if (space && (r.From < 0 || r.To > 90)) {
    words.Fail("THETA must be from 0 to 90");
    return std::nullopt;
  }
  return out;
}

std::string LoadChipProfile(DrivenProgram& program, const FileArgument& file, std::string&) {
  const std::string why = Panel(program).OpenProfile(file.path);
  return why.empty() ? why : "chip: " + OneLine(why);
}

std::string ChooseChannelMap(DrivenProgram& program, const ChannelMapChoice& choice, std::string&) {
  if (choice.path.empty()) {
    Panel(program).UseTableOrder();
    return std::string();
  }
  const std::string why = Panel(program).OpenChannelMap(choice.path);
  return why.empty() ? why : "chip-map: " + OneLine(why);
}

std::string ChooseCalibration(DrivenProgram& program, const CalibrationChoice& choice, std::string& out) {
  if (choice.path.empty()) {
    Panel(program).DropCalibration();
    return std::string();
  }
  const std::string why = Panel(program).OpenCalibration(choice.path);
  if (!why.empty()) return "calibration: " + OneLine(why);
  // Asked for after the file is open, as the note is about the calibration now held.
  AppendNotes(out, HeldCalibrationNote(Model(program)));
  return std::string();
}

std::string SetChipTemperature(DrivenProgram& program, const ChipTemperature& temperature, std::string& out) {
  // The temperature goes in first; the note is then read from the model as the change left it.
  Panel(program).SetTemperatureC(temperature.celsius);
  AppendNotes(out, HeldCalibrationNote(Model(program)));
  return std::string();
}

std::string ExportChipCodebook(DrivenProgram& program, const CodebookExport& codebook, std::string& out) {
  const CodebookExportResult result = Panel(program).Export(codebook.folder, codebook.range, false);
  // This comes before the first addition to out, so a failed export leaves out as it was.
  if (!result.Written) return "export-codebook: " + OneLine(result.Why);
  out += "chips=" + std::to_string(result.Chips) + "\nbeams=" + std::to_string(result.Beams) +
         "\npages=" + std::to_string(result.Pages) + "\n";
  const CodebookSummary& s = result.Summary;
  AppendFigure(out, "pointing_error_deg", s.PointingError);
  AppendFigure(out, "gain_loss_db", s.GainLoss);
  AppendFigure(out, "added_lobe_db", s.AddedLobe);
  AppendFigure(out, "rms_phase_error_deg", s.RmsPhaseError);
  AppendFigure(out, "rms_amplitude_error_db", s.RmsAmplitudeError);
  for (const std::string& note : result.Notes) AppendNotes(out, note);
  return std::string();
}

std::string CodebookText(DrivenProgram& program) {
  const ArrayModel& model = Model(program);
  const ModelCodebook codebook = CurrentBeamCodebook(model);
  if (!codebook.Ok()) return "refused: " + OneLine(ModelCodebookRefusal(codebook)) + "\n";
  std::string out;
  AppendNotes(out, MapStandingNote(model));
  AppendNotes(out, HeldCalibrationNote(model));
  return out + CodebookDriveLines(codebook.Book(), 0);
}
