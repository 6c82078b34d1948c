// The driver's command lines, parsed through its verb table as the driver parses a script's
// lines, and through each verb's own argument reader; nothing is performed and no window is
// made. The first byte chooses: the rest as a line of bytes, or a verb's name followed by words
// that are often numbers at and beside the ends of the ranges. A line is refused with a reason
// or accepted without one; the table accepts exactly what the verb's reader accepts, and what a
// reader accepts of numbers is finite and within its documented range (README, "Ranges").
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "analysis/array/excitation_settings.h"
#include "analysis/array/physical_units.h"
#include "analysis/array/space_direction.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/figures/band_sweep.h"
#include "app/excitation_verbs.h"
#include "app/script_verbs.h"
#include "app/views_verbs.h"
#include "app/window_verbs.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& line) {
  std::fprintf(stderr, "script line: %s: \"%s\"\n", what, line.c_str());
  std::abort();
}

// Numbers at the ends of the ranges and just beyond them, and texts that are almost numbers.
const char* const kWords[] = {
    "0",     "-0",      "1",        "-1",        "0.001",   "0.0009999", "0.000001", "1e-6",  "9.99e-7",
    "2",     "2.0001",  "16",       "17",        "20",      "21",        "90",       "90.0001", "100",
    "100.1", "200",     "200.0001", "360",       "360.001", "-360",      "-360.001", "720",   "720.001",
    "2001",  "3600",    "3601",     "8192",      "8193",    "10000",     "10000.01", "1e4",   "1e6",
    "1e308", "-1e308",  "1e-320",   "5e-324",    "inf",     "-inf",      "nan",      "+3",    "1,5",
    "0x10",  "1e",      "",         "phase",     "delay",   "long",      "matrix",   "on",    "off",
    "uniform", "cosine", "hamming", "hann",      "taylor",  "chebyshev", "isotropic", "cos",  "table",
    "press", "move",    "release",  "wheel",     "left",    "right",     "middle",   "ctrl",  "line",
    "grid",  "f.csv",   "32767",    "-32768",    "1073741824", "99999999999",
};

std::string Word(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {
      char text[64];
      const auto end = std::to_chars(std::begin(text), std::end(text), input.ConsumeFloatingPoint<double>()).ptr;
      return std::string(text, end);
    }
    case 1: return std::to_string(input.ConsumeIntegral<int>());
    case 2: return input.ConsumeRandomLengthString(12);
    default: break;
  }
  return kWords[input.ConsumeIntegralInRange<size_t>(0, std::size(kWords) - 1)];
}

std::string MadeLine(FuzzedDataProvider& input) {
  const auto verbs = ScriptVerbs();
  std::string line(verbs[input.ConsumeIntegralInRange<size_t>(0, verbs.size() - 1)].name);
  for (int words = input.ConsumeIntegralInRange<int>(0, 9); words > 0; --words) line += " " + Word(input);
  return line;
}

bool In(const NumberRange& range, double value) { return std::isfinite(value) && range.Holds(value); }

bool InBeamRange(const BeamRange& range, const double (&axis)[3]) {
  return In(range.From, axis[0]) && In(range.To, axis[1]) && In(range.Step, axis[2]) && axis[0] <= axis[1];
}

// What each verb that takes numbers may accept of them; true for the others.
bool WithinRanges(const std::string& verb, ArgumentReader& words) {
  if (verb == "band") {
    const auto band = ReadBandSweep(words);
    return !band || (IsFrequencyInRange(band->from_ghz) && IsFrequencyInRange(band->to_ghz) &&
                     band->from_ghz <= band->to_ghz && band->step_ghz > 0 && std::isfinite(band->step_ghz) &&
                     *RangeCount(band->from_ghz, band->to_ghz, band->step_ghz) <= kMostBandFrequencies);
  }
  if (verb == "frequency") {
    const auto frequency = ReadFrequency(words);
    return !frequency || IsFrequencyInRange(frequency->ghz);
  }
  if (verb == "steer3d") {
    const auto beam = ReadSpaceDirection(words);
    return !beam || (In(kSpaceBeamTheta, beam->ThetaDeg) && In(kSpaceBeamPhi, beam->PhiDeg));
  }
  if (verb == "export-beams") {
    const auto beams = ReadBeamExport(words);
    return !beams || InBeamRange(kPlaneBeams, {beams->from_deg, beams->to_deg, beams->step_deg});
  }
  if (verb == "export-beams3d" || verb == "export-beams-uv") {
    const BeamGridRanges& ranges = verb == "export-beams3d" ? kThetaPhiBeams : kSineSpaceBeams;
    const auto beams = ReadGridBeamExport(words, ranges);
    return !beams || (InBeamRange(ranges.First, beams->first) && InBeamRange(ranges.Second, beams->second));
  }
  if (verb == "taper") {
    const auto taper = ReadTaper(words);
    if (!taper) return true;
    switch (taper->Kind) {
      case TaperKind::Cosine: return In(kCosinePowerRange, taper->Power) && In(kLevelBelowRange, taper->PedestalDb);
      case TaperKind::Taylor:
        return taper->NBar >= kFewestNBar && taper->NBar <= kMostNBar && In(kSidelobeRange, taper->SidelobeDb);
      case TaperKind::Chebyshev: return In(kSidelobeRange, taper->SidelobeDb);
      default: return true;
    }
  }
  if (verb == "shifter") {
    const auto shifter = ReadShifterBits(words);
    return !shifter || (shifter->bits >= 0 && shifter->bits <= kMostShifterBits);
  }
  if (verb == "attenuator") {
    const auto attenuator = ReadAttenuatorSteps(words);
    return !attenuator || (attenuator->bits >= 0 && attenuator->bits <= kMostAttenuatorBits &&
                           In(kAttenuatorStepRange, attenuator->step_db));
  }
  if (verb == "element") {
    const auto element = ReadElementChoice(words);
    const ElementPattern* pattern = element ? std::get_if<ElementPattern>(&*element) : nullptr;
    return pattern == nullptr || pattern->Kind != ElementKind::Cosine ||
           (In(kCosinePowerRange, pattern->Power) && In(kBoresightRange, pattern->BoresightDeg) &&
            In(kLevelBelowRange, pattern->BackDb));
  }
  if (verb == "readout") {
    const auto at = ReadFinitePlotValue(words);
    return !at || (std::isfinite(at->x) && std::isfinite(at->y));
  }
  if (verb == "ticks") {
    const auto ticks = ReadTickCount(words);
    return !ticks || (ticks->ticks >= 0 && ticks->ticks <= kMostTicks);
  }
  if (verb == "resize") {
    const auto size = ReadWindowSize(words);
    return !size || (size->width >= 1 && size->width <= kMostWindowSide && size->height >= 1 &&
                     size->height <= kMostWindowSide);
  }
  return true;
}

// The verb's own reader accepts the line exactly when the table does, with the same reason.
void CheckReader(const std::string& line, const ParsedLine& parsed) {
  const ScriptVerb* verb = FindScriptVerb(FirstWord(line));
  if (verb == nullptr) {
    if (parsed.command || parsed.error.empty()) Fail("an unknown verb passed", line);
    return;
  }
  ArgumentReader again(line, verb->usage);
  const bool accepted = verb->read(again).has_value();
  if (accepted != parsed.command.has_value() || again.Error() != parsed.error)
    Fail("the reader and the table disagree", line);
  ArgumentReader words(line, verb->usage);
  if (!WithinRanges(std::string(verb->name), words)) Fail("a number beyond its range accepted", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::string line = input.ConsumeBool() ? input.ConsumeRemainingBytesAsString() : MadeLine(input);
  line = line.substr(0, line.find('\n'));  // a script's lines as getline cuts them
  const ParsedLine parsed = ParseScriptLine(line);
  if (parsed.command && !parsed.error.empty()) Fail("a line accepted with a reason", line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line[0] == '#') {
    if (parsed.command || !parsed.error.empty()) Fail("a blank line or a comment was read", line);
    return 0;
  }
  if (!parsed.command && parsed.error.empty()) Fail("a line refused without a reason", line);
  CheckReader(line, parsed);
  return 0;
}
