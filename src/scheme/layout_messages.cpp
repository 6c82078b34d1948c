/*
 * Composes the Russian messages shown when a layout cannot be read from a file or the clipboard.
 * The public functions choose the frame and the closing sentence, while the helpers describe the
 * faulty line or the system's reason. All text is joined in CP1251, so UTF-8 literals and paths
 * are converted first.
 */
#include "scheme/layout_messages.h"

#include "core/cp1251.h"

namespace {

constexpr size_t kShownLineLength = 60;

TString Text(const char* utf8) { return Cp1251FromUtf8(utf8); }

TString Quoted(const TString& text) { return Text("«") + text + Text("»"); }

// One byte is one character in CP1251, so the cut cannot split a letter. A line of 61 characters
// shows its first 60 and an ellipsis.
TString ShownLine(const TString& line) {
  if (line.size() <= kShownLineLength) return line;
  return line.substr(0, kShownLineLength) + Text("…");
}

TString Reason(const TLayoutReading& reading) {
  switch (reading.Fault) {
    case TLayoutFault::FieldCount:
      return Text("Нужны два или три числа (X, Y и фаза) через «;» или табуляцию; ") +
             Text("полей в строке: ") + std::to_string(reading.FieldCount) + ".";
    case TLayoutFault::NotANumber:
      // An empty field has its own wording, since quoting it would show only a pair of quotation
      // marks.
      if (reading.FieldText.empty())
        return Text("Поле ") + std::to_string(reading.Field) + Text(" пустое.");
      return Text("Поле ") + std::to_string(reading.Field) + " " + Quoted(reading.FieldText) +
             Text(" не число.");
    case TLayoutFault::NotFinite:
      return Text("Число ") + Quoted(reading.FieldText) + Text(" слишком велико.");
    // NoRows concerns the whole text rather than one line, and the callers answer it before they
    // get here; both cases yield an empty string.
    case TLayoutFault::NoRows:
    case TLayoutFault::None:
      break;
  }
  return TString();
}

TString BadLine(const TLayoutReading& reading) {
  return Text("Строка ") + std::to_string(reading.Line) + ": " +
         Quoted(ShownLine(reading.LineText)) + "\r\n" + Reason(reading);
}

// The common causes get Russian wording; other errors show the system's own message in brackets.
TString ReadReason(std::error_code error) {
  if (error == std::errc::no_such_file_or_directory) return Text("такого файла нет");
  if (error == std::errc::is_a_directory) return Text("это папка, а не файл");
  if (error == std::errc::permission_denied) return Text("нет прав на чтение");
  return Text("ошибка чтения (") + Cp1251FromUtf8(error.message()) + ")";
}

}  // namespace

TString DisplayName(const std::string& path) { return Cp1251FromUtf8(path); }

// The message says the table was not changed, so it must be shown before any row is replaced.
TString UnreadableLayoutText(const TString& name, std::error_code error) {
  return Text("Не удалось открыть расположение ") + Quoted(name) + ": " + ReadReason(error) +
         Text(".\r\nТаблица не изменена.");
}

TString BadLayoutFileText(const TString& name, const TLayoutReading& reading) {
  // Handled first because without rows there is no line to quote.
  if (reading.Fault == TLayoutFault::NoRows)
    return Text("В расположении ") + Quoted(name) +
           Text(" нет ни одной антенны.\r\nТаблица не изменена.");
  return Text("Расположение ") + Quoted(name) + Text(" не открыто.\r\n") + BadLine(reading) +
         Text("\r\nТаблица не изменена.");
}

// Pasting adds rows, so the ending says that nothing was added; this holds only if the whole text
// is checked before the first row goes in.
TString BadClipboardText(const TLayoutReading& reading) {
  if (reading.Fault == TLayoutFault::NoRows)
    return Text("В буфере обмена нет ни одной антенны.\r\nНичего не добавлено.");
  return Text("Строки из буфера обмена не вставлены.\r\n") + BadLine(reading) +
         Text("\r\nНичего не добавлено.");
}
