/*
 * Builds the texts of the boxes shown when a layout can't be opened, pasted or saved. Sentences
 * are written as UTF-8 literals and pass through Text, while names, lines and cells taken from
 * outside go through Quoted, which shortens them and makes hidden characters visible.
 * BadLayoutFileText and BadClipboardText share BadLine, which puts the offending line above what
 * Reason says about its fault. Nothing is kept between calls: each function builds a new string
 * from its arguments.
 */
#include "instrument/table/layout_messages.h"

#include <cstdio>
#include <optional>

#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_units.h"
#include "core/cp1251.h"
#include "instrument/frame/file_bytes.h"

namespace {

// Counted in CP1251 bytes, one per character, before hidden ones are spelled out, so the shown
// text can be longer than this.
constexpr size_t kShownLength = 60;

// Every literal with a character outside ASCII has to pass through here; bare ones such as ": "
// and "\r\n" are the same bytes in both encodings.
TString Text(const char* utf8) { return Cp1251FromUtf8(utf8); }

// 100000 as "100 000", as the generators write it.
TString Grouped(size_t number) {
  const std::string digits = std::to_string(number);
  TString grouped;
  for (size_t at = 0; at < digits.size(); ++at) {
    // A space goes in where the digits left are a multiple of three: in 100000 that is at 3, with
    // "000" to come. Position 0 also has six left, and the first test keeps a space from leading
    // the number.
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ' ';
    grouped += digits[at];
  }
  return grouped;
}

// The byte must be unsigned: as a negative char, every Cyrillic letter would count as below 0x20.
bool IsInvisible(unsigned char byte) {
  // Controls, no-break space, soft hyphen and the one byte CP1251 leaves without a character.
  return byte < 0x20 || byte == 0x7F || byte == 0xA0 || byte == 0xAD || byte == 0x98;
}

TString Quoted(const TString& text) { return Text("«") + ShownText(text) + Text("»"); }

TString Limit() { return Grouped(static_cast<size_t>(kLayoutPositionLimit)); }

// A frequency as the header gave it, in GHz: "10", "2.4", "1e-06".
TString Gigahertz(double ghz) {
  char text[32];
  // Up to ten significant digits without trailing zeros; even with sign, point and exponent this
  // fits the buffer.
  std::snprintf(text, sizeof text, "%.10g", ghz);
  return TString(text) + Text(" ГГц");
}

// A header given again with another value: the one given first is named.
TString Repeated(const TLayoutReading& reading) {
  const TString where = Text(" в строке ") + std::to_string(reading.EarlierLine);
  // The fault doesn't tell a unit from a frequency, so the line is parsed again to choose the
  // sentence.
  const std::optional<LayoutHeader> header = ReadLayoutHeader(reading.LineText);
  // A missing first frequency also takes this branch, which keeps the dereference below valid.
  if ((header && header->Kind == LayoutHeaderKind::Unit) || !reading.FrequencyGhz)
    return Text("Единицы уже указаны") + where + Text(" — другие; оставьте одни.");
  return Text("Частота уже указана") + where + Text(" — ") + Gigahertz(*reading.FrequencyGhz) +
         Text("; оставьте одну.");
}

// Gives the sentence under the quoted line. Field and line numbers are printed as they come in the
// reading, unlike the row in UnsavableCellText, which is raised by one.
TString Reason(const TLayoutReading& reading) {
  const TString field = Text("Поле ") + std::to_string(reading.Field) + " ";
  switch (reading.Fault) {
    case TLayoutFault::FieldCount:
      return Text("Нужны от двух до шести чисел (X, Y, фаза, амплитуда, вкл. 1 или 0, калибровка) ") +
             Text("через «;», табуляцию или «,»; ") +
             Text("полей в строке: ") + std::to_string(reading.FieldCount) + ".";
    case TLayoutFault::NotANumber:
      // An empty field gets its own sentence, since quoting it would show only a pair of quotation
      // marks.
      if (reading.FieldText.empty()) return Text("Поле ") + std::to_string(reading.Field) + Text(" пустое.");
      return field + Quoted(reading.FieldText) + Text(" не число.");
    case TLayoutFault::NotFinite:
      return field + Quoted(reading.FieldText) + Text(" слишком велико для расчёта.");
    case TLayoutFault::OutOfRange:
      // The limit is in wavelengths but the field is in millimetres, so the frequency that links
      // them is named too: at 10 GHz a wavelength is about 30 mm, and 60 mm counts as 2. Both
      // values are tested because the frequency is dereferenced.
      if (reading.Millimetres && reading.FrequencyGhz)
        return field + Quoted(reading.FieldText) + Text(" мм при частоте ") + Gigahertz(*reading.FrequencyGhz) +
               Text(" — вне пределов ±") + Limit() + Text(" длин волн.");
      return field + Quoted(reading.FieldText) + Text(" вне пределов ±") + Limit() +
             Text(" длин волн.");
    case TLayoutFault::Negative:
      return field + Quoted(reading.FieldText) + Text(": амплитуда не может быть меньше нуля.");
    case TLayoutFault::NotOnOff:
      return field + Quoted(reading.FieldText) + Text(": антенна включена (1) или выключена (0).");
    case TLayoutFault::AmplitudeAbove:
      // This bound is spelled out in the text, here and in NumberFaultText, as is ±360°; unlike
      // Limit(), neither follows a changed constant.
      return field + Quoted(reading.FieldText) + Text(": амплитуда не может быть больше 1 000 000.");
    case TLayoutFault::CalibrationBeyond:
      return field + Quoted(reading.FieldText) + Text(": калибровка вне пределов ±360°.");
    case TLayoutFault::TooManyRows:
      return Text("Антенн больше ") + Grouped(kLayoutRowLimit) + Text(", столько таблица не принимает.");
    case TLayoutFault::LongLine:
      return Text("Строка длиннее ") + Grouped(kLongestLayoutLine) + Text(" знаков.");
    case TLayoutFault::UnknownUnit: return Text("Неизвестные единицы: допустимы мм или lambda.");
    case TLayoutFault::BadFrequency:
      return Text("Частота не понята: нужно положительное число с МГц или ГГц.");
    case TLayoutFault::FrequencyOutOfRange:
      return Text("Частота вне пределов от 1 кГц до 10 ТГц (от 0.000001 до 10 000 ГГц).");
    case TLayoutFault::MillimetresWithoutFrequency:
      return Text("Координаты в миллиметрах (строка ") + std::to_string(reading.EarlierLine) +
             Text("), но частота не указана: нужна строка «# frequency: 10 GHz» до первой антенны.");
    case TLayoutFault::HeaderAfterAntennas:
      return Text("Единицы и частоту указывают до первой антенны, а здесь антенны уже были.");
    case TLayoutFault::HeaderRepeated: return Repeated(reading);
    // Neither has a line to explain; the two callers of BadLine answer NoRows before they reach
    // it.
    case TLayoutFault::NoRows:
    case TLayoutFault::None:
      break;
  }
  return TString();
}

TString BadLine(const TLayoutReading& reading) {
  return Text("Строка ") + std::to_string(reading.Line) + ": " + Quoted(reading.LineText) +
         "\r\n" + Reason(reading);
}

}  // namespace

// Returns a fragment without capital or full stop, as UnreadableLayoutText sets it after a colon
// and adds the stop itself.
TString FileReadReason(std::error_code error) {
  if (error == std::errc::no_such_file_or_directory) return Text("такого файла нет");
  if (error == std::errc::is_a_directory) return Text("это папка, а не файл");
  if (error == std::errc::permission_denied) return Text("нет прав на чтение");
  if (error == kNotARegularFile) return Text("это не обычный файл (канал, устройство или сокет)");
  // Only the number goes on, without its category, so codes that need the category must be matched
  // above.
  return FileErrorReason(error.value());
}

namespace {

// The same kinds of fault as in Reason, but as fragments that follow a quoted cell in
// UnsavableCellText.
TString NumberFaultText(TNumberFault fault) {
  switch (fault) {
    case TNumberFault::NotANumber:
      return Text("не число, которое программа прочтёт целиком ") +
             Text("(цифры, «.», знак и показатель степени, без пробелов)");
    case TNumberFault::NotFinite: return Text("слишком велико для расчёта");
    case TNumberFault::OutOfRange: return Text("вне пределов ±") + Limit() + Text(" длин волн");
    case TNumberFault::Negative: return Text("меньше нуля");
    case TNumberFault::NotOnOff: return Text("не 1 и не 0");
    case TNumberFault::AmplitudeAbove: return Text("больше 1 000 000");
    case TNumberFault::CalibrationBeyond: return Text("вне пределов ±360°");
    case TNumberFault::None: break;
  }
  return TString();
}

}  // namespace

TString ShownText(const TString& text) {
  // Decided on the original length, since the codes added below would make a short text look too
  // long.
  const bool cut = text.size() > kShownLength;
  TString shown;
  // substr stops at the end of a shorter text, so no length check is needed.
  for (const char c : std::string_view(text).substr(0, kShownLength)) {
    const auto byte = static_cast<unsigned char>(c);
    if (!IsInvisible(byte)) {
      shown += c;
      continue;
    }
    char code[16];
    // A tab becomes "<U+0009>", so the separators of a pasted row can be seen in the box.
    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(UnicodeFromCp1251(byte)));
    shown += code;
  }
  if (cut) shown += Text("…");
  return shown;
}

TString DisplayName(const std::string& path) { return Cp1251FromUtf8(path); }

// The closing sentence says the table is unchanged, so this text fits only while the caller has
// not touched it.
TString UnreadableLayoutText(const TString& name, std::error_code error) {
  return Text("Не удалось открыть расположение ") + Quoted(name) + ": " + FileReadReason(error) +
         Text(".\r\nТаблица не изменена.");
}

TString BadLayoutFileText(const TString& name, const TLayoutReading& reading) {
  // Without antennas there is no faulty line to quote, so BadLine is left out.
  if (reading.Fault == TLayoutFault::NoRows)
    return Text("В расположении ") + Quoted(name) +
           Text(" нет ни одной антенны.\r\nТаблица не изменена.");
  return Text("Расположение ") + Quoted(name) + Text(" не открыто.\r\n") + BadLine(reading) +
         Text("\r\nТаблица не изменена.");
}

TString BadClipboardText(const TLayoutReading& reading) {
  if (reading.Fault == TLayoutFault::NoRows)
    return Text("В буфере обмена нет ни одной антенны.\r\nНичего не добавлено.");
  return Text("Строки из буфера обмена не вставлены.\r\n") + BadLine(reading) +
         Text("\r\nНичего не добавлено.");
}

// Does no comparing itself: the caller decides that the two counts together pass the limit.
TString TooManyPastedRowsText(size_t table_rows, size_t pasted_rows) {
  return Text("Строки из буфера обмена не вставлены: в таблице ") + Grouped(table_rows) +
         Text(" антенн, вставляется ") + Grouped(pasted_rows) + Text(", а всего их может быть не больше ") +
         Grouped(kLayoutRowLimit) + Text(".\r\nНичего не добавлено.");
}

TString TooManyRowsToSaveText(const TString& name, size_t rows) {
  return Text("Расположение ") + Quoted(name) + Text(" не сохранено: в таблице ") +
         Grouped(rows) + Text(" антенн, а в расположении их может быть не больше ") +
         Grouped(kLayoutRowLimit) + Text(".\r\nФайл не изменён.");
}

// Row counts from zero and is shown from one; Column must be a valid index into kLayoutColumns.
TString UnsavableCellText(const TString& name, const TUnsavableCell& cell) {
  return Text("Расположение ") + Quoted(name) + Text(" не сохранено.\r\nСтрока ") +
         std::to_string(cell.Row + 1) + Text(", столбец «") +
         Text(kLayoutColumns[cell.Column].Name) + Text("»: ") +
         (cell.Text.empty() ? Text("ячейка пустая")
                            : Quoted(cell.Text) + " " + NumberFaultText(cell.Fault)) + Text(".\r\nИсправьте ячейку; файл не изменён.");
}

TString LayoutSaveFailureText(const TString& name, const TFileRewriteResult& result) {
  TString text = Text("Не удалось сохранить расположение ") + Quoted(name) + ": " +
                 FileErrorReason(result.Error) + ".";
  // Added only when the rewrite reports it; otherwise the box makes no statement about the old
  // file.
  if (result.OldFileKept) text += Text("\r\nПрежний файл не изменён.");
  return text;
}
