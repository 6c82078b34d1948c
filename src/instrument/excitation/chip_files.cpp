/*
 * Loads the three kinds of chip file into the array model. Each Open function goes through the
 * same steps: FileText reads the bytes under a size limit, a parser checks them, and only then is
 * the model's setter called, so every early return leaves the model as it was. The parsers'
 * refusals come as CP1251 text and are converted to the UTF-8 the callers get.
 */
#include "instrument/excitation/chip_files.h"

#include <optional>

#include "analysis/array/array_model.h"
#include "analysis/excitation/channel_map.h"
#include "analysis/excitation/chip_calibration.h"
#include "analysis/excitation/chip_messages.h"
#include "analysis/excitation/chip_profile.h"
#include "core/cp1251.h"
#include "instrument/frame/file_bytes.h"
#include "instrument/table/layout_messages.h"

namespace {

// The file's bytes, or why there are none (UTF-8).
std::optional<std::string> FileText(const std::string& path_utf8, size_t most, std::string& why) {
  std::string text;
  bool too_big = false;
  const std::error_code error = ReadFilePieces(path_utf8, [&](std::string_view piece) {
    // The size is checked before the piece is appended, so the text never grows beyond the limit;
    // a file of exactly that size is still accepted.
    too_big = text.size() + piece.size() > most;
    if (!too_big) text.append(piece);
    return !too_big;
  });
  if (error) {
    why = "Не удалось открыть файл «" + path_utf8 + "»: " + Utf8FromCp1251(FileReadReason(error)) + ".";
    return std::nullopt;
  }
  if (too_big) {
    // The shift by 20 turns bytes into megabytes: 4 << 20 is reported as 4.
    why = "Файл «" + path_utf8 + "» больше " + std::to_string(most >> 20) + " МБ — для файла этого вида это слишком много.";
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::string OpenChipProfile(ArrayModel& model, const std::string& path_utf8) {
  std::string why;
  const std::optional<std::string> text = FileText(path_utf8, kMostProfileBytes, why);
  if (!text) return why;
  const ChipProfileReading reading = ReadChipProfile(*text);
  if (!reading.Ok()) return Utf8FromCp1251(ChipProfileRefusalText(DisplayName(path_utf8), reading.Problem));
  model.SetChipProfile(reading.Profile, path_utf8);
  return "";
}

// A channel beyond the chip is refused here when the chip is known, and by the codebook when a
// profile with fewer channels comes later.
std::string OpenChannelMap(ArrayModel& model, const std::string& path_utf8) {
  std::string why;
  const std::optional<std::string> text = FileText(path_utf8, kMostChannelMapBytes, why);
  if (!text) return why;
  const ChannelMapReading reading = ReadChannelMap(*text);
  if (!reading.Ok()) return Utf8FromCp1251(ChannelMapRefusalText(DisplayName(path_utf8), reading.Problem));
  const std::optional<ChipProfile>& profile = model.Chips().Profile;
  // With no profile loaded the limit comes from the map format; it is a count, hence one more than
  // the highest channel number.
  const int channels = profile ? profile->Channels : kMostMapChannel + 1;
  // This fit is a trial against the present table and chip. The model is given the rows as read,
  // not the assignment made here.
  const ChannelAssignment fitted = AssignChannels(reading.Rows, model.Antennas().size(), channels);
  if (!fitted.Ok()) return Utf8FromCp1251(ChannelMapRefusalText(DisplayName(path_utf8), fitted.Problem));
  model.SetChannelMapFile(reading.Rows, path_utf8);
  return "";
}

std::string OpenChipCalibration(ArrayModel& model, const std::string& path_utf8) {
  std::string why;
  const std::optional<std::string> text = FileText(path_utf8, kMostCalibrationBytes, why);
  if (!text) return why;
  const ChipCalibrationReading reading = ReadChipCalibration(*text);
  if (!reading.Ok()) return Utf8FromCp1251(CalibrationRefusalText(DisplayName(path_utf8), reading.Problem));
  model.SetChipCalibration(reading.Calibration, path_utf8);
  return "";
}
