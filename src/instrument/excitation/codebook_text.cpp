/*
 * Puts the chip setup, the reasons for a missing codebook and a beam's figures into words, as
 * UTF-8. The functions keep no state and read only what they are given, so they can be called in
 * any order. Several messages come from the analysis code in CP1251 and are converted on the way
 * out. Where there may be nothing to say, an empty string says so, and a caller can use that to
 * decide whether to show the text at all.
 */
#include "instrument/excitation/codebook_text.h"

#include <cmath>
#include <cstdio>

#include "analysis/excitation/chip_calibration.h"
#include "analysis/excitation/chip_messages.h"
#include "analysis/excitation/file_numbers.h"
#include "core/cp1251.h"
#include "instrument/excitation/excitation_text.h"

namespace {

// Longer lists are cut here and the remainder is counted: twenty antennas give eight numbers and
// then " и ещё 12".
constexpr size_t kAntennasNamed = 8;

// "5, 6, 7 и ещё 12"
std::string AntennaList(const std::vector<int>& antennas) {
  std::string text;
  for (size_t i = 0; i < antennas.size() && i < kAntennasNamed; ++i)
    text += (i > 0 ? ", " : "") + std::to_string(antennas[i]);
  if (antennas.size() > kAntennasNamed) text += " и ещё " + std::to_string(antennas.size() - kAntennasNamed);
  return text;
}

// A file as the pane names it: its name without the folders.
std::string FileName(const std::string& path) {
  // Only '/' separates folders here: "maps/a.csv" becomes «a.csv», and a path without a slash is
  // kept whole.
  const size_t slash = path.rfind('/');
  return "«" + (slash == std::string::npos ? path : path.substr(slash + 1)) + "»";
}

std::string Fixed(double value, int decimals, const char* unit) {
  // Infinity and NaN become the word for "none", without a unit.
  if (!std::isfinite(value)) return "нет";
  char text[64];
  // Negative zero compares equal to zero, so it is printed as 0.0 without a minus sign.
  std::snprintf(text, sizeof text, "%.*f", decimals, value == 0 ? 0.0 : value);
  return std::string(text) + unit;
}

}  // namespace

// Faults of the setup are answered inside the switch. None leaves it, and the answer then comes
// from the outcome of the build itself.
std::string ModelCodebookRefusal(const ModelCodebook& codebook) {
  switch (codebook.Fault) {
    case ChipSetupFault::None: break;
    case ChipSetupFault::NoProfile: return "Профиль микросхемы не открыт.";
    case ChipSetupFault::NoMap:
      return "Каналы не назначены: откройте карту каналов или выберите порядок таблицы.";
    case ChipSetupFault::UnwiredAntennas:
      return "Антеннам " + AntennaList(codebook.Unwired) +
             " не назначен канал: их не было в таблице, когда читалась карта каналов. Прочтите карту заново "
             "или выберите порядок таблицы.";
    case ChipSetupFault::AutoRefused:
      // The table's own order involves no map file, so the name handed over is empty.
      return Utf8FromCp1251(ChannelMapRefusalText(TString(), codebook.Problem));
    case ChipSetupFault::FaultyRow:
      return "Строка " + std::to_string(codebook.Row + 1) + " таблицы (антенна " + std::to_string(codebook.Row) +
             ") — не антенна: X или Y не число.";
    case ChipSetupFault::TaperRefused: return RefusalText(codebook.Taper);
    case ChipSetupFault::NotSteered:
      return "Фазы таблицы — не поворот луча (заданы вручную или луч ещё не поворачивали): поверните решётку.";
  }
  return Utf8FromCp1251(CodebookRefusalText(codebook.Build));
}

std::string MapStandingNote(const ArrayModel& model) {
  const MapStanding standing = ChannelMapStanding(model);
  // Only a map read from a file can fall out of step with the table in this sense; the table's own
  // order gets no note.
  if (!standing.FromFile || standing.Matches) return "";
  std::string note = "Карта каналов " + FileName(model.Chips().MapName) +
                     " больше не совпадает с таблицей: строки менялись после её чтения. Каналы остались у своих "
                     "антенн, номера антенн — нынешние номера таблицы.";
  // The antennas left without a channel are added only when there are some; the map can fail to
  // match even with every antenna wired.
  if (!standing.Unwired.empty()) note += " Без канала: антенны " + AntennaList(standing.Unwired) + ".";
  return note;
}

std::string HeldCalibrationNote(const ArrayModel& model) {
  const ChipSetup& chips = model.Chips();
  if (!chips.Calibration) return "";
  const CalibrationPoint wanted{model.FrequencyGhz(), chips.TemperatureC};
  // The text is made from two points, the wanted one and the one HoldWithinMeasured() gives for
  // it, so both must come from the same calibration.
  return Utf8FromCp1251(HeldCalibrationText(*chips.Calibration, HoldWithinMeasured(*chips.Calibration, wanted), wanted));
}

std::string ChipSetupText(const ArrayModel& model) {
  const ChipSetup& chips = model.Chips();
  std::string text = "Профиль: ";
  if (chips.Profile) {
    const ChipProfile& p = *chips.Profile;
    // Phase is told by its bit count when ideal, else by the number of states listed. Gain is
    // tested for continuous first, then for ideal steps, and only then counted by states: 5 bits
    // with a step of 0.5 read "5 бит по 0.50 дБ".
    text += FileName(chips.ProfileName) + ", «" + p.Name + "»: " + std::to_string(p.Channels) + " кан., память " +
            std::to_string(p.BeamMemory) + " лучей, фаза " +
            (p.IdealPhase() ? std::to_string(p.PhaseBits) + " бит" : std::to_string(p.PhaseStates.size()) + " измер.") +
            ", усиление " +
            (p.ContinuousGain() ? std::string("плавно")
             : p.IdealGain()    ? std::to_string(p.GainBits) + " бит по " + Fixed(p.GainStepDb, 2, " дБ")
                                : std::to_string(p.GainStates.size()) + " измер.");
  } else {
    text += "не открыт";
  }
  text += "\nКаналы: ";
  switch (chips.Map) {
    case ChannelMapKind::None: text += "не назначены"; break;
    case ChannelMapKind::Auto: text += "по порядку таблицы"; break;
    case ChannelMapKind::File: text += "карта " + FileName(chips.MapName); break;
  }
  text += "\nКалибровка: " + (chips.Calibration ? FileName(chips.CalibrationName) : std::string("нет"));
  text += "\nТемпература: " + Fixed(chips.TemperatureC, 1, " °C");
  return text;
}

std::string CodebookDriveLines(const Codebook& book, size_t beam) {
  std::string out;
  // A beam number past the end gives an empty text instead of reading outside the book.
  if (beam >= book.BeamCount()) return out;
  for (size_t k = 0; k < book.Antennas(); ++k) {
    const ChannelChoice& c = book.At(beam, k);
    AppendWhole(out, static_cast<long long>(k));
    out += ';';
    AppendWhole(out, book.Slots[k].Chip);
    out += ';';
    AppendWhole(out, book.Slots[k].Channel);
    out += ';';
    AppendWhole(out, c.PhaseCode);
    out += ';';
    AppendWhole(out, c.GainCode);
    out += ';';
    AppendMillionths(out, c.Amplitude);
    out += ';';
    AppendDegrees360(out, c.PhaseDeg);
    out += '\n';
  }
  return out;
}

std::vector<CodebookFigureRow> CodebookFigureRows(const std::optional<BeamFigures>& figures) {
  // Null both when there are no figures and when the figures carry no pattern. The two RMS rows
  // test figures alone, so they keep their values for a beam without a pattern; the added lobe can
  // also be missing by itself.
  const BeamPatternFigures* pattern = figures && figures->Pattern ? &*figures->Pattern : nullptr;
  const std::string none = "нет";
  // The rows and their order are the same whatever the figures hold; CodebookPanel matches its
  // labels to them by position, so a row must not be left out when its value is missing.
  return {
      {"codebookPointingError", "Ошибка направления луча",
       pattern ? Fixed(pattern->PointingErrorDeg, 3, "°") : none},
      {"codebookGainLoss", "Потеря усиления", pattern ? Fixed(pattern->GainLossDb, 3, " дБ") : none},
      {"codebookAddedLobe", "Наибольший лепесток от состояний",
       pattern && pattern->AddedLobeDb ? Fixed(*pattern->AddedLobeDb, 1, " дБ") : none},
      {"codebookPhaseError", "СКО фазы", figures ? Fixed(figures->RmsPhaseErrorDeg, 3, "°") : none},
      {"codebookAmplitudeError", "СКО амплитуды", figures ? Fixed(figures->RmsAmplitudeErrorDb, 3, " дБ") : none},
  };
}
