/*
 * Turns a codebook into the text of its CSV files, and makes and recognises their names. Each text
 * opens with the key lines, followed by a column header and rows appended to one string. A chip's
 * table first turns the antenna slots round into a lookup by channel, then writes a row per beam
 * and channel; the load order follows from the beam count, page count and memory size alone. No
 * state is kept between calls and no file is touched here.
 */
#include "analysis/excitation/codebook_files.h"

#include <algorithm>

#include "analysis/excitation/file_numbers.h"

namespace {

constexpr std::string_view kChipPrefix = "chip_";
constexpr std::string_view kCsv = ".csv";

// chip_NN.csv with the chip's number padded to `width` digits.
std::string ChipFileNameOfWidth(int chip, size_t width) {
  const std::string digits = std::to_string(chip);
  // The sizes are unsigned, so the subtraction would wrap to a huge count for a number longer than
  // the width; the test gives no zeros then. Chip 7 at width 2 becomes chip_07.csv.
  return std::string(kChipPrefix) + std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits +
         std::string(kCsv);
}

void KeyLine(std::string& out, std::string_view key, std::string_view value) {
  out += "# ";
  out += key;
  out += ": ";
  out += value;
  out += '\n';
}

std::string Millionths(double value) {
  std::string text;
  AppendMillionths(text, value);
  return text;
}

// With both coordinates held at 30.5 and 85 the note reads "held at 30.5 GHz and 85 C, the edge of
// the measured range"; a coordinate that was not held is left out.
std::string CalibrationNote(const Codebook& book) {
  if (!book.Calibrated) return "none";
  const HeldCalibrationPoint& held = book.Calibration;
  if (!held.FrequencyHeld && !held.TemperatureHeld) return "measured";
  std::string note = "held at";
  if (held.FrequencyHeld) note += " " + Millionths(held.Used.FrequencyGhz) + " GHz";
  if (held.FrequencyHeld && held.TemperatureHeld) note += " and";
  if (held.TemperatureHeld) note += " " + Millionths(held.Used.TemperatureC) + " C";
  return note + ", the edge of the measured range";
}

// A null chip leaves out the "chip" line, which is how the files for the whole codebook share this
// with the chip files.
std::string KeyLines(const Codebook& book, const int* chip) {
  std::string out;
  KeyLine(out, "profile", book.Profile.Name);
  if (chip) KeyLine(out, "chip", std::to_string(*chip));
  KeyLine(out, "channels", std::to_string(book.Profile.Channels));
  KeyLine(out, "beam_memory", std::to_string(book.Profile.BeamMemory));
  KeyLine(out, "frequency_ghz", Millionths(book.Conditions.FrequencyGhz));
  KeyLine(out, "temperature_c", Millionths(book.Conditions.TemperatureC));
  KeyLine(out, "calibration", CalibrationNote(book));
  KeyLine(out, "beams", std::to_string(book.BeamCount()));
  KeyLine(out, "pages", std::to_string(book.Pages()));
  return out;
}

bool AllDigits(std::string_view text) {
  // all_of is true for an empty range, so emptiness has to be refused separately.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string CodebookKeyLines(const Codebook& book) { return KeyLines(book, nullptr); }

// Both branches write exactly two commas, which keeps the columns after the pointing in place.
void AppendPointing(std::string& out, const ArrayBeam& pointing) {
  if (pointing.Setting == BeamSetting::Plane) {
    AppendMillionths(out, pointing.PlaneDirectionDeg);
    out += ",,";
    return;
  }
  out += ',';
  AppendMillionths(out, pointing.ThetaDeg);
  out += ',';
  AppendMillionths(out, pointing.PhiDeg);
}

std::vector<std::string> ChipFileNames(const Codebook& book) {
  const std::vector<int> chips = book.Chips();
  // The width is taken from the last chip, so it fits them all only while Chips() is in ascending
  // order. A last chip of 120 gives width 3, and chip 7 is then chip_007.csv.
  const size_t width = std::max<size_t>(2, std::to_string(chips.empty() ? 0 : chips.back()).size());
  std::vector<std::string> names;
  names.reserve(chips.size());
  for (const int chip : chips) names.push_back(ChipFileNameOfWidth(chip, width));
  return names;
}

std::string ChipFileText(const Codebook& book, int chip) {
  const int channels = book.Profile.Channels;
  // Antenna index by channel, -1 where this chip's channel drives none. Slot channels index it
  // unchecked, so they must lie in 0..channels - 1.
  std::vector<long long> antenna_of(static_cast<size_t>(channels), -1);
  for (size_t k = 0; k < book.Antennas(); ++k)
    if (book.Slots[k].Chip == chip) antenna_of[static_cast<size_t>(book.Slots[k].Channel)] = static_cast<long long>(k);
  std::string out = KeyLines(book, &chip);
  out += "beam,page,index,direction,theta,phi,channel,antenna,phase_code,gain_code,on,realised_amplitude,"
         "realised_phase_deg\n";
  out.reserve(out.size() + book.BeamCount() * static_cast<size_t>(channels) * 64);
  // These columns are the same for every channel of a beam, so they are formatted once per beam
  // and copied into each row.
  std::string beam_columns;
  for (size_t b = 0; b < book.BeamCount(); ++b) {
    beam_columns.clear();
    AppendWhole(beam_columns, static_cast<long long>(b));
    beam_columns += ',';
    AppendWhole(beam_columns, book.PageOf(b));
    beam_columns += ',';
    AppendWhole(beam_columns, book.IndexOf(b));
    beam_columns += ',';
    AppendPointing(beam_columns, book.Beams[b]);
    beam_columns += ',';
    for (int channel = 0; channel < channels; ++channel) {
      const long long antenna = antenna_of[static_cast<size_t>(channel)];
      out += beam_columns;
      AppendWhole(out, channel);
      out += ',';
      const ChannelChoice& c = antenna >= 0 ? book.At(b, static_cast<size_t>(antenna)) : book.Unused;
      if (antenna >= 0) AppendWhole(out, antenna);
      out += ',';
      AppendWhole(out, c.PhaseCode);
      out += ',';
      AppendWhole(out, c.GainCode);
      out += c.On ? ",1," : ",0,";
      AppendMillionths(out, c.Amplitude);
      out += ',';
      AppendDegrees360(out, c.PhaseDeg);
      out += '\n';
    }
  }
  return out;
}

std::string LoadOrderText(const Codebook& book) {
  std::string out = CodebookKeyLines(book);
  out += "page,first_beam,last_beam,start_index,stop_index\n";
  const size_t memory = static_cast<size_t>(book.Profile.BeamMemory);
  for (int page = 0; page < book.Pages(); ++page) {
    const size_t first = static_cast<size_t>(page) * memory;
    // The last page may be partly filled: with 10 beams and a memory of 4, page 2 starts at beam 8
    // and ends at min(10, 12) - 1 = 9, giving stop index 1. This needs every page to hold at least
    // one beam.
    const size_t last = std::min(book.BeamCount(), first + memory) - 1;
    AppendWhole(out, page);
    out += ',';
    AppendWhole(out, static_cast<long long>(first));
    out += ',';
    AppendWhole(out, static_cast<long long>(last));
    out += ",0,";
    AppendWhole(out, static_cast<long long>(last - first));
    out += '\n';
  }
  return out;
}

bool IsCodebookFileName(std::string_view name) {
  if (name == kLoadOrderFileName || name == kSummaryFileName || name == kBeamFiguresFileName) return true;
  // The length test demands at least one character between prefix and suffix and keeps the substr
  // positions in range. The number of digits is not checked, so names padded to another width are
  // recognised too.
  if (name.size() <= kChipPrefix.size() + kCsv.size() || name.substr(0, kChipPrefix.size()) != kChipPrefix ||
      name.substr(name.size() - kCsv.size()) != kCsv)
    return false;
  return AllDigits(name.substr(kChipPrefix.size(), name.size() - kChipPrefix.size() - kCsv.size()));
}
