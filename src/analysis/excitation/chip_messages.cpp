/*
 * Words the Russian messages, in CP1251, for a chip profile, channel map, calibration, codebook or
 * codebook folder that was refused or failed. For the three files, a public function builds an
 * opening, a reason function for that kind of file explains the fault, and Refusal joins them with
 * the line concerned. Each reason function takes its own faults first and leaves the rest to
 * CommonReason, because a fault such as FieldCount reads differently from file to file. The
 * numbers and strings in ChipFileProblem change meaning with the fault, so each case must match
 * what the reader stored for it.
 */
#include "analysis/excitation/chip_messages.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/excitation/channel_map.h"
#include "analysis/excitation/chip_file_text.h"
#include "analysis/excitation/chip_profile.h"
#include "core/cp1251.h"
#include "core/file_rewrite.h"

namespace {

// Counted in CP1251 characters of the source text; the codes that Quoted writes for unprintable
// ones can make the result longer.
constexpr size_t kShownLength = 60;

// Literals and file text are UTF-8 while a TString here holds CP1251, so anything beyond ASCII
// must pass through Text before it is joined. Plain ASCII pieces such as "." are the same in both
// and are added directly.
TString Text(const char* utf8) { return Cp1251FromUtf8(utf8); }
TString Text(const std::string& utf8) { return Cp1251FromUtf8(utf8); }

// 100000 as "100 000".
TString Grouped(long long number) {
  const std::string digits = std::to_string(number < 0 ? -number : number);
  TString grouped = number < 0 ? TString("-") : TString();
  for (size_t at = 0; at < digits.size(); ++at) {
    // A space goes where a multiple of three digits remains: in 1048576 before the second and
    // fifth digits, giving "1 048 576". The test for the first position keeps 100 from starting
    // with a space.
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ' ';
    grouped += digits[at];
  }
  return grouped;
}

// A real to a millionth, trailing zeros dropped, with the file's decimal point.
TString Real(double value) {
  if (!std::isfinite(value)) return TString("?");
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value,
                                          std::chars_format::fixed, 6);
  // A value too long for the buffer, such as 1e300 written out in full, also ends as "?".
  if (error != std::errc()) return TString("?");
  // Six decimals are always written, so the point stops the loop before it reaches zeros of the
  // whole part: "100.000000" becomes "100." and then "100", and "2.500000" becomes "2.5".
  const char* last = end;
  while (last[-1] == '0') --last;
  if (last[-1] == '.') --last;
  return TString(std::string_view(buffer, static_cast<size_t>(last - buffer)));
}

// Least and Most are doubles even for whole-number fields. An integer bound is grouped, 4095 as "4
// 095", while a real one is not, 1000 as "1000".
TString Bound(double value, bool integer) {
  return integer ? Grouped(static_cast<long long>(value)) : Real(value);
}

// A file's text as a box shows it: cut to a line's width, characters one cannot see by code.
TString Quoted(const std::string& utf8) {
  // Converted before the cut, so that one byte is one character and the cut cannot split a letter.
  const TString text = Cp1251FromUtf8(utf8);
  TString shown;
  for (const char c : std::string_view(text).substr(0, kShownLength)) {
    // Where char is signed, Cyrillic letters are negative and would fail the test against 0x20, so
    // Russian text would come out as codes.
    const auto byte = static_cast<unsigned char>(c);
    // Besides control characters this catches the no-break space (A0), the soft hyphen (AD) and
    // 98, which CP1251 leaves unassigned. A tab shows as "<U+0009>".
    if (byte >= 0x20 && byte != 0x7F && byte != 0xA0 && byte != 0xAD && byte != 0x98) {
      shown += c;
      continue;
    }
    char code[16];
    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(UnicodeFromCp1251(byte)));
    shown += code;
  }
  if (text.size() > kShownLength) shown += Text("…");
  return Text("«") + shown + Text("»");
}

TString Field(const ChipFileProblem& p) { return Quoted(p.Field); }

// The form a profile's line takes, for a line with too few or too many words.
const char* ProfileForm(const std::string& key) {
  if (key == "channels") return "channels: N";
  if (key == "beam-memory") return "beam-memory: N";
  if (key == "phase") return "phase: B bits";
  if (key == "gain") return "gain: B bits STEP dB";
  if (key == "phase-state") return "phase-state CODE PHASE_DEG [GAIN_DB]";
  if (key == "gain-state") return "gain-state CODE ATTENUATION_DB [PHASE_DEG]";
  // Any key not listed above gets this form too, so a new kind of line needs its own entry.
  return "off-state CODE";
}

// For the text "5000" in the whole-number column chip with the range 0 to 4095, the message quotes
// 5000, gives the limits as "0" and "4 095" and ends with the column in brackets. An empty field
// is described in words, as empty quotes would be easy to miss.
TString NumberReason(const ChipFileProblem& p) {
  const TString value = p.FieldText.empty() ? Text("пустое поле") : Quoted(p.FieldText);
  if (p.Fault == ChipFileFault::NotANumber)
    return value + (p.Integer ? Text(" — не целое число") : Text(" — не число")) + Text(" (") + Field(p) + ").";
  return value + Text(" вне пределов от ") + Bound(p.Least, p.Integer) + Text(" до ") + Bound(p.Most, p.Integer) +
         Text(" (") + Field(p) + ").";
}

TString CommonReason(const ChipFileProblem& p) {
  switch (p.Fault) {
    case ChipFileFault::NotANumber:
    case ChipFileFault::OutOfRange: return NumberReason(p);
    case ChipFileFault::LongLine:
      return Text("Строка длиннее ") + Grouped(static_cast<long long>(kLongestChipFileLine)) + Text(" байт.");
    case ChipFileFault::UnknownColumn: return Text("Столбца ") + Field(p) + Text(" нет в этом файле.");
    case ChipFileFault::RepeatedColumn: return Text("Столбец ") + Field(p) + Text(" назван дважды.");
    case ChipFileFault::MissingColumn: return Text("Нет столбца ") + Field(p) + ".";
    // An empty reason means that neither the file's own function nor this one has words for the
    // fault; a new fault needs a case in one of them.
    default: return TString();
  }
}

TString SetKind(const std::string& field) {
  // A test of the beginning only, so "phase" and "phase-state" both count as phase; anything else
  // is taken as gain.
  return field.rfind("phase", 0) == 0 ? Text("фазовые состояния") : Text("состояния усиления");
}

TString ProfileReason(const ChipFileProblem& p) {
  // Built for every fault, but it means something only where OtherLine was set, so only the cases
  // about a clash with an earlier line use it.
  const TString other = Text(" (строка ") + std::to_string(p.OtherLine) + ")";
  switch (p.Fault) {
    case ChipFileFault::NoHeader: return Text("Первая строка профиля должна быть «# Tornavex chip profile».");
    case ChipFileFault::UnknownLine:
      return Field(p) + Text(" — не строка профиля. В профиле есть name:, channels:, beam-memory:, phase:, ") +
             Text("gain: и строки phase-state, gain-state, off-state.");
    case ChipFileFault::RepeatedKey: return Field(p) + Text(" уже задано") + other + ".";
    case ChipFileFault::MissingKey:
      // Phase and gain can each be given in two ways, by an ideal line or by measured states, so
      // the message names both.
      if (p.Field == "phase") return Text("Нет строки «phase: B bits» и нет строк phase-state.");
      if (p.Field == "gain") return Text("Нет строки «gain: B bits STEP dB» и нет строк gain-state.");
      return Text("Нет строки «") + Text(p.Field) + Text(":».");
    case ChipFileFault::MixedStates:
      return Text("Измеренные ") + SetKind(p.Field) + Text(" не задаются вместе с идеальными") + other + ".";
    case ChipFileFault::RepeatedCode: return Text("Код ") + Quoted(p.FieldText) + Text(" уже задан") + other + ".";
    case ChipFileFault::TooFewStates:
      return Text("Измеренных состояний должно быть от ") + Grouped(kFewestMeasuredStates) + Text(" до ") +
             Grouped(kMostMeasuredStates) + Text(" (") + SetKind(p.Field) + ").";
    case ChipFileFault::TooManyStates:
      return Text("Измеренных состояний больше ") + Grouped(kMostMeasuredStates) + Text(" (") + SetKind(p.Field) + ").";
    case ChipFileFault::OffStateClash:
      return Text("Код выключения ") + Quoted(p.FieldText) + Text(" уже отдан состоянию усиления") +
             (p.OtherLine > 0 ? other : TString()) + ".";
    case ChipFileFault::BadName:
      return Text("Имя — от 1 до ") + Grouped(static_cast<long long>(kLongestChipName)) +
             Text(" байт UTF-8 без управляющих символов.");
    // FieldText is the word that was expected here, not the one the file held.
    case ChipFileFault::BadWord: return Text("Здесь нужно слово «") + Text(p.FieldText) + Text("».");
    // For a profile, Field is the key whose form is shown; for a map or calibration the same fault
    // carries the number of fields found.
    case ChipFileFault::FieldCount: return Text("Строка пишется так: «") + Text(ProfileForm(p.Field)) + Text("».");
    default: return CommonReason(p);
  }
}

TString Slot(int chip, int channel) {
  return Text("канал ") + std::to_string(channel) + Text(" микросхемы ") + std::to_string(chip);
}

TString MapReason(const ChipFileProblem& p) {
  const TString other = Text(" в строке ") + std::to_string(p.OtherLine);
  switch (p.Fault) {
    case ChipFileFault::FieldCount:
      return Text("Нужны три поля: антенна, микросхема, канал; полей в строке: ") + Text(p.Field) + ".";
    case ChipFileFault::RepeatedAntenna:
      return Text("Антенне ") + Grouped(p.Antenna) + Text(" канал уже назначен") + other + ".";
    case ChipFileFault::RepeatedChannel:
      return Text("Этот ") + Slot(p.Chip, p.Channel) + Text(" уже отдан антенне") + other + ".";
    case ChipFileFault::AntennaBeyondTable:
      // Most is the number of antennas in the table, not the largest index: with 64, the valid
      // numbers are 0 to 63.
      return Text("Антенны ") + Grouped(p.Antenna) + Text(" нет: в таблице ") + Grouped(static_cast<long long>(p.Most)) +
             Text(" антенн, номера от 0.");
    // Here Most is the chip's channel count, so the highest valid channel is one less.
    case ChipFileFault::ChannelBeyondChip:
      return Text("У микросхемы ") + Grouped(static_cast<long long>(p.Most)) + Text(" каналов (номера от 0), канала ") +
             std::to_string(p.Channel) + Text(" у неё нет.");
    case ChipFileFault::TooManyRows: return Text("Строк больше ") + Grouped(static_cast<long long>(kMostMapRows)) + ".";
    default: return CommonReason(p);
  }
}

// For temperatures, not phases: the unit added is degrees Celsius.
TString Degrees(double t) { return Real(t) + Text(" °C"); }
TString Gigahertz(double f) { return Real(f) + Text(" ГГц"); }

TString CalibrationReason(const ChipFileProblem& p) {
  switch (p.Fault) {
    case ChipFileFault::FieldCount:
      return Text("Полей в строке: ") + Text(p.Field) + Text(", а столбцов в заголовке — иное число.");
    case ChipFileFault::TooManyRows:
      return Text("Строк больше ") + Grouped(static_cast<long long>(kMostCalibrationRows)) + ".";
    case ChipFileFault::TooManyValues:
      return Text("Разных значений в столбце ") + Field(p) + Text(" больше ") +
             Grouped(static_cast<long long>(kMostCalibrationValues)) + ".";
    case ChipFileFault::RepeatedPoint:
      return Text("Эта точка (микросхема, канал, частота, температура) уже задана в строке ") +
             std::to_string(p.OtherLine) + ".";
    // A missing row has no line of its own, so the message points at the channel's first row.
    // Frequency and temperature are each named only when their flag is set, and the "and" between
    // them only when both are.
    case ChipFileFault::GridHole: {
      TString at;
      if (p.ByFrequency) at += Text(" на частоте ") + Gigahertz(p.FrequencyGhz);
      if (p.ByFrequency && p.ByTemperature) at += Text(" и");
      if (p.ByTemperature) at += Text(" при температуре ") + Degrees(p.TemperatureC);
      return Text("Для канала ") + std::to_string(p.Channel) + Text(" микросхемы ") + std::to_string(p.Chip) +
             Text(" (первая его строка здесь) нет строки") + at +
             Text(". Строки должны покрывать каждую частоту и температуру файла для каждого канала.");
    }
    default: return CommonReason(p);
  }
}

// Without a line number the reason follows the opening after a colon. With one, the opening ends
// in a full stop, then come the line number, the quoted line if there is any text, and the reason
// on a line of its own.
TString Refusal(const TString& opening, const ChipFileProblem& p, const TString& reason) {
  if (p.Line <= 0) return opening + Text(":\r\n") + reason;
  TString text = opening + Text(".\r\nСтрока ") + std::to_string(p.Line);
  if (!p.LineText.empty()) text += ": " + Quoted(p.LineText);
  return text + "\r\n" + reason;
}

}  // namespace

TString ChipProfileRefusalText(const TString& name, const ChipFileProblem& problem) {
  // The name is already a TString and goes in as it stands; passing it through Text would convert
  // it a second time.
  return Refusal(Text("Профиль микросхемы «") + name + Text("» не открыт"), problem, ProfileReason(problem));
}

TString ChannelMapRefusalText(const TString& name, const ChipFileProblem& problem) {
  // An empty name stands for channels assigned automatically, so no file is mentioned.
  const TString opening = name.empty() ? Text("Каналы не назначены автоматически")
                                       : Text("Карта каналов «") + name + Text("» не принята");
  // The three faults handled here concern the map as a whole, so they bypass Refusal and show no
  // line.
  switch (problem.Fault) {
    case ChipFileFault::NothingRead: return opening + Text(": в ней нет ни одной строки.");
    // Antennas are numbered from 0 but table rows from 1: antenna 9 is shown with row 10.
    case ChipFileFault::AntennaWithoutChannel:
      return opening + Text(": антенне ") + Grouped(problem.Antenna) + Text(" таблицы (строка ") +
             Grouped(problem.Antenna + 1) + Text(") не назначен канал.");
    // For this fault Antenna holds how many antennas need channels, not the number of one.
    case ChipFileFault::TooManyChips:
      return opening + Text(": для ") + Grouped(problem.Antenna) + Text(" антенн нужно больше ") + Grouped(kMostChips) +
             Text(" микросхем.");
    default: return Refusal(opening, problem, MapReason(problem));
  }
}

TString CalibrationRefusalText(const TString& name, const ChipFileProblem& problem) {
  const TString opening = Text("Калибровка «") + name + Text("» не открыта");
  if (problem.Fault == ChipFileFault::NothingRead) return opening + Text(": в ней нет ни одной строки.");
  if (problem.Fault == ChipFileFault::MissingColumn && problem.Line == 0)
    return opening + Text(": нет строки заголовка (chip,channel,phase_deg,gain_db[,frequency_ghz][,temperature_c]).");
  return Refusal(opening, problem, CalibrationReason(problem));
}

// Empty when neither value was held. The first and last measured values are shown as the limits,
// so the lists must be ascending, and not empty when their flag is set. Measured from 24 to 30 GHz
// with 40 wanted, the text gives that range, then 40, then the 30 used instead.
TString HeldCalibrationText(const ChipCalibration& calibration, const HeldCalibrationPoint& held,
                            CalibrationPoint wanted) {
  TString text;
  if (held.FrequencyHeld)
    text += Text("Калибровка измерена на частотах от ") + Gigahertz(calibration.FrequenciesGhz.front()) +
            Text(" до ") + Gigahertz(calibration.FrequenciesGhz.back()) + Text("; для ") +
            Gigahertz(wanted.FrequencyGhz) + Text(" взяты значения при ") + Gigahertz(held.Used.FrequencyGhz) + ".";
  if (held.TemperatureHeld) {
    if (!text.empty()) text += "\r\n";
    text += Text("Калибровка измерена при температурах от ") + Degrees(calibration.TemperaturesC.front()) +
            Text(" до ") + Degrees(calibration.TemperaturesC.back()) + Text("; для ") + Degrees(wanted.TemperatureC) +
            Text(" взяты значения при ") + Degrees(held.Used.TemperatureC) + ".";
  }
  return text;
}

TString CodebookRefusalText(const CodebookBuild& build) {
  const TString opening = Text("Кодовая книга не построена: ");
  // Worded in the genitive, which the two sentences below need; Slot() gives the nominative and
  // would not fit them.
  const TString slot = Text("канала ") + std::to_string(build.Slot.Channel) + Text(" микросхемы ") +
                       std::to_string(build.Slot.Chip);
  // There is no default, so a compiler that checks enum switches can point out a fault added
  // without a message.
  switch (build.Fault) {
    case CodebookFault::NoAntennas: return opening + Text("в таблице нет антенн.");
    case CodebookFault::NoBeams: return opening + Text("не задано ни одного луча.");
    case CodebookFault::TooManyChoices:
      return opening + Text("лучей, умноженных на антенны, больше ") +
             Grouped(static_cast<long long>(kMostCodebookChoices)) + ".";
    case CodebookFault::SlotsMismatch: return opening + Text("каналы назначены не каждой антенне таблицы.");
    case CodebookFault::ChannelBeyondChip:
      return opening + Text("у микросхемы нет ") + slot + Text(" (каналов в профиле меньше).");
    case CodebookFault::Uncalibrated: return opening + Text("в калибровке нет строк для ") + slot + ".";
    case CodebookFault::BadSteering:
      return opening + Text("фазы луча ") + Grouped(static_cast<long long>(build.Beam)) +
             Text(" заданы не для каждой антенны или не конечны.");
    case CodebookFault::Cancelled: return opening + Text("расчёт прерван.");
    case CodebookFault::None: break;
  }
  // Reached for None: a build without a fault has no refusal text.
  return TString();
}

TString CodebookFolderFailureText(const TString& folder, const TFolderRewriteResult& result) {
  TString reason;
  // A foreign file is reported ahead of a cancellation or a file error. Name goes through Quoted,
  // which reads it as UTF-8, while folder is inserted unchanged and must already be CP1251.
  if (result.Stranger)
    reason = Text("в ней есть ") + Quoted(result.Name) +
             Text(", а это не файл кодовой книги; выберите пустую или новую папку");
  else if (result.Cancelled)
    reason = Text("запись прервана");
  else
    reason = FileErrorReason(result.Error) + (result.Name.empty() ? TString() : Text(" (файл ") + Quoted(result.Name) + ")");
  TString text = Text("Кодовая книга не записана в папку «") + folder + Text("»: ") + reason + ".";
  // Said only when the result confirms it; otherwise the message makes no statement about the
  // earlier files.
  if (result.OldFolderKept) text += Text("\r\nПрежние файлы не изменены.");
  return text;
}
