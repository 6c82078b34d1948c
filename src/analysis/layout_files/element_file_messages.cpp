/*
 * Builds the Russian messages shown for field files and element lists. The literals are UTF-8 and
 * pass through Text into CP1251, the encoding of the program's text. FieldFileProblemText joins a
 * heading, the offending line if there is one, and the sentence Reason picks by fault; small
 * helpers format numbers, angles and quoted file text. The other public functions tell which
 * frequency was taken, warn of a sparse grid and state the limit on antennas with their own
 * pattern.
 */
#include "analysis/layout_files/element_file_messages.h"

#include <cmath>
#include <cstdio>

#include "analysis/array/array_model.h"
#include "analysis/layout_files/field_file_limits.h"
#include "core/cp1251.h"
#include "core/file_rewrite.h"

namespace {

constexpr size_t kShownLength = 60;

TString Text(const char* utf8) { return Cp1251FromUtf8(utf8); }

// 100000 as "100 000", as the layout messages write it.
TString Grouped(size_t number) {
  const std::string digits = std::to_string(number);
  TString grouped;
  for (size_t at = 0; at < digits.size(); ++at) {
    // A space goes in wherever the digits left are a multiple of three: 1234567 has 6 left at
    // index 1 and 3 at index 4, giving "1 234 567".
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ' ';
    grouped += digits[at];
  }
  return grouped;
}

// To a thousandth, as the program writes numbers.
TString Number(double value) {
  const double rounded = std::round(value * 1000.0) / 1000.0;
  // Rounding -0.0004 gives -0.0, which equals 0.0, so the test swaps in a plain zero and no minus
  // sign can appear.
  return RealToText(rounded == 0.0 ? 0.0 : rounded);
}

TString Degrees(double value) { return Number(value) + Text("°"); }

// A file's text, cut and with its invisible bytes written by code, between guillemets.
TString Quoted(const std::string& utf8) {
  std::string shown;
  for (const char c : utf8.substr(0, kShownLength)) {
    const auto byte = static_cast<unsigned char>(c);
    // Only control bytes and DEL are written by code, a tab as "<U+0009>". Bytes from 0x80 up
    // belong to UTF-8 letters and must pass unchanged for the conversion at the end.
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    char code[16];
    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(byte));
    shown += code;
  }
  // Compares the original length, because the codes make `shown` longer than the text it stands
  // for.
  if (utf8.size() > kShownLength) shown += "…";
  return Text("«") + Cp1251FromUtf8(shown) + Text("»");
}

TString Unreadable(const std::error_code& error) {
  // Comparing with std::errc goes through the error's category, so the system's own codes match
  // their portable equivalents.
  if (error == std::errc::no_such_file_or_directory) return Text("Такого файла нет");
  if (error == std::errc::permission_denied) return Text("Нет прав на чтение файла");
  return Text("Не удалось прочитать файл: ") + FileErrorReason(error.value());
}

// CP1251 has no Greek letters: the angles are named in words.
TString Direction(const FieldFileProblem& p) {
  return Text("тета = ") + Degrees(p.ThetaDeg) + Text(", фи = ") + Degrees(p.PhiDeg);
}

// What Found, Expected and Detail mean depends on the fault, so a step that reports a fault must
// fill the fields its case reads. The sentences carry no full stop, because FieldFileProblemText
// adds it. A new fault needs a case here or its reason will be empty.
TString Reason(const FieldFileProblem& p) {
  const TString detail = Quoted(p.Detail);
  switch (p.Fault) {
    case FieldFileFault::Unreadable: return Unreadable(p.Error);
    case FieldFileFault::Folder: return Text("Это папка, а не файл");
    case FieldFileFault::NotRegular: return Text("Это не обычный файл (канал, устройство или сокет)");
    case FieldFileFault::TooLarge:
      return Text("Файл слишком велик: ") + Grouped(p.Found) + Text(" байт, а такой файл может занимать не больше ") +
             Grouped(p.Expected) + Text(" байт");
    case FieldFileFault::Empty: return Text("В файле нет ни одного отсчёта поля");
    case FieldFileFault::Unrecognised:
      return Text("Строка не похожа ни на один из известных видов файла: HFSS (.ffd), CST (.txt), FEKO (.ffe) или CSV");
    case FieldFileFault::LongLine: return Text("Строка длиннее ") + Grouped(kLongestFieldLine) + Text(" знаков");
    case FieldFileFault::FieldCount:
      return Text("Чисел в строке должно быть ") + Grouped(p.Expected) + Text(", а их ") + Grouped(p.Found);
    case FieldFileFault::NotANumber: return detail + Text(" не число");
    case FieldFileFault::NotFinite: return detail + Text(" не конечное число или вне допустимых пределов");
    case FieldFileFault::Negative: return detail + Text(": модуль не может быть меньше нуля");
    case FieldFileFault::BadHeader: return Text("Ожидалась строка вида ") + detail;
    case FieldFileFault::MissingColumn: return Text("Нет столбца ") + detail;
    case FieldFileFault::TooManySamples:
      return Text("Отсчётов ") + Grouped(p.Found) + Text(", а в одном файле их может быть не больше ") + Grouped(p.Expected);
    // Expected is the number of rows the file declares and Found the most a file of its size could
    // hold, so here Found is the limit.
    case FieldFileFault::BeyondFileSize:
      return Text("Объявлено строк отсчётов ") + Grouped(p.Expected) + Text(", а в файле такого размера их не больше ") +
             Grouped(p.Found);
    case FieldFileFault::Truncated:
      return Text("Файл обрывается: прочитано ") + Grouped(p.Found) + Text(" из ") + Grouped(p.Expected) +
             Text(" строк отсчётов");
    case FieldFileFault::ExtraLines: return Text("Лишняя строка после всех объявленных отсчётов");
    case FieldFileFault::CountMismatch:
      return Text("Объявлено отсчётов ") + Grouped(p.Expected) + Text(", а дано ") + Grouped(p.Found);
    case FieldFileFault::ThetaRange:
      return Text("Угол тета должен идти от 0° до 90° или до 180°; значение ") + Degrees(p.ThetaDeg) + Text(" вне этого");
    case FieldFileFault::PhiRange:
      return Text("Угол фи должен обходить полный круг (360°) равными шагами; значение ") + Degrees(p.PhiDeg) +
             Text(" не укладывается в него");
    case FieldFileFault::UnevenGrid:
      // Detail names the axis here and is not shown: "phi" selects phi and PhiDeg, anything else
      // theta and ThetaDeg.
      return (p.Detail == "phi" ? Text("Шаг по углу фи неравномерный: ") + Degrees(p.PhiDeg)
                                : Text("Шаг по углу тета неравномерный: ") + Degrees(p.ThetaDeg)) +
             Text(" не ложится на сетку");
    case FieldFileFault::TooFewSamples:
      return Text(p.Detail == "phi" ? "Слишком редкая сетка: значений угла фи " : "Слишком редкая сетка: значений угла тета ") +
             Grouped(p.Found) + Text(", а нужно не меньше ") +
             Grouped(p.Detail == "phi" ? kFewestPhiColumns : kFewestThetaRows);
    case FieldFileFault::GridHole: return Text("В сетке нет отсчёта ") + Direction(p);
    case FieldFileFault::Repeated: return Text("Отсчёт ") + Direction(p) + Text(" дан второй раз");
    case FieldFileFault::SameFrequency: return Text("Частота ") + detail + Text(" встречается второй раз");
    case FieldFileFault::BlocksDiffer: return Text("Блок этой частоты на другой сетке, чем первый блок файла");
    case FieldFileFault::NoElements: return Text("В списке нет ни одного элемента");
    case FieldFileFault::TooManyElements:
      return Text("Элементов больше ") + Grouped(kMostListedElements) +
             Text(", столько отдельных диаграмм не принимается");
    case FieldFileFault::PositionRange:
      return detail + Text(": координата вне пределов ±") + Grouped(static_cast<size_t>(kMostElementPositionM)) + Text(" м");
    case FieldFileFault::UnknownUnit: return Text("Неизвестная единица ") + detail;
    case FieldFileFault::SetTooLarge:
      return Text("Диаграммы списка вместе содержат ") + Grouped(p.Found) + Text(" отсчётов, а их может быть не больше ") +
             Grouped(p.Expected);
    case FieldFileFault::NoCommonFrequency:
      return Text("В файле нет ни одной частоты, общей с остальными файлами списка");
    case FieldFileFault::OutOfPlane:
      // Detail goes in without guillemets, since it is read as a number within the sentence.
      return Text("Элемент стоит вне плоскости решётки: z = ") + Cp1251FromUtf8(p.Detail) + Text(" длины волны, а допустимо не больше ") +
             Number(kMostElementHeightWavelengths);
    case FieldFileFault::BeyondArray:
      return Text("Координата ") + Cp1251FromUtf8(p.Detail) + Text(" длины волны вне пределов решётки");
    case FieldFileFault::None: break;
  }
  return TString();
}

// Picks the largest unit that fits: 12.5e9 Hz becomes 12.5 with " ГГц", 999 Hz stays in " Гц". The
// last entry takes whatever is left, zero and values below 1 Hz included, so the loop returns for
// any input.
TString Frequency(double hz) {
  struct Unit {
    double Hz;
    const char* Name;
  };
  const Unit units[] = {{1e9, " ГГц"}, {1e6, " МГц"}, {1e3, " кГц"}, {1.0, " Гц"}};
  for (const Unit& u : units)
    if (hz >= u.Hz || u.Hz == 1.0) {
      // Six decimals of the chosen unit hide the noise of double arithmetic: 9999999999 Hz is
      // 9.999999999 in units of 1e9 and rounds to 10.
      const double value = std::round(hz / u.Hz * 1e6) / 1e6;
      return RealToText(value) + Text(u.Name);
    }
  return TString();
}

}  // namespace

TString FieldFileProblemText(const FieldFileProblem& p) {
  TString head;
  // Three cases: a pattern file opened by itself, a fault in the list itself, and a fault in a
  // file that a line of the list names. In the last one ListLine is the place in the list, while
  // Line below is the place in the named file.
  if (p.ListFile.empty())
    head = Text("Диаграмма элемента ") + Quoted(p.File) + Text(" не открыта.");
  else if (p.File.empty())
    head = Text("Список элементов ") + Quoted(p.ListFile) + Text(" не открыт.");
  else
    head = Text("Список элементов ") + Quoted(p.ListFile) + Text(" не открыт: строка ") + std::to_string(p.ListLine) +
           Text(" называет диаграмму ") + Quoted(p.File) + ".";
  TString where;
  if (p.Line > 0) where = Text("Строка ") + std::to_string(p.Line) + ": " + Quoted(p.LineText) + "\r\n";
  // The closing words tell the user that nothing was changed, so a caller must show this text only
  // if it has left the layout as it was.
  return head + "\r\n" + where + Reason(p) + Text(".\r\nНичего не изменено.");
}

TString FrequencyPickedText(const PickedField& picked, double array_frequency_hz) {
  // The tail closes the sentence itself with its full stop. Cases that do not name the array's
  // frequency, an exact match among them, leave it out and end on their own.
  const TString array = Text(" (частота решётки ") + Frequency(array_frequency_hz) + ").";
  switch (picked.How) {
    case FrequencyPicked::NotKnown: return Text("В файле не указана частота: поле взято как есть.");
    case FrequencyPicked::Exact: return Text("Поле на частоте ") + Frequency(picked.LowerHz) + ".";
    case FrequencyPicked::Nearest: return Text("Поле взято на ближайшей частоте ") + Frequency(picked.LowerHz) + array;
    // Outside the band LowerHz holds the edge that was used, at the upper end too; UpperHz is read
    // only for interpolation.
    case FrequencyPicked::BelowBand:
    case FrequencyPicked::AboveBand:
      return Text("Частота решётки вне полосы файла: поле взято на крайней частоте ") + Frequency(picked.LowerHz) + array;
    case FrequencyPicked::Interpolated:
      return Text("Поле интерполировано между частотами ") + Frequency(picked.LowerHz) + Text(" и ") +
             Frequency(picked.UpperHz) + array;
  }
  return TString();
}

TString InterpolationErrorText(const InterpolationError& error) {
  // An empty text means the error is within the limit and there is nothing to warn of.
  if (!error.TooLarge()) return TString();
  return Text("Сетка файла редка для этой диаграммы: погрешность интерполяции до ") + Number(error.WorstDb) +
         Text(" дБ (у тета = ") + Degrees(error.Worst.ThetaDeg) + Text(", фи = ") + Degrees(error.Worst.PhiDeg) +
         Text(") при допустимых ") + Number(kInterpolationErrorLimitDb) + Text(" дБ в пределах ") +
         Number(kInterpolationErrorRangeDb) + Text(" дБ от максимума.");
}

TString TooManyEmbeddedText() {
  return Text("Своя диаграмма может быть не больше чем у ") + Grouped(kMostEmbeddedAntennas) +
         Text(" антенн решётки.\r\nНичего не изменено.");
}
