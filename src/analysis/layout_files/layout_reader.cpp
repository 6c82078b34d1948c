/*
 * Turns a layout's text, fed in pieces, into checked antenna rows or one described fault. Feed
 * adds each piece to carry_, Split cuts off the complete lines, and each line becomes a header, a
 * skipped line or a row. The first fault stops all further reading, and its line and field are
 * kept for the message. Finish must come once, after the last piece: it reads a last line without
 * a break and moves the result out.
 */
#include "analysis/layout_files/layout_reader.h"

#include <algorithm>
#include <vector>

#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_units.h"

namespace {

constexpr size_t kColumnCount = std::size(kLayoutColumns);

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view Trimmed(std::string_view text, std::string_view blanks = " ") {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::string_view();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Fields between separators outside double quotes, without surrounding spaces.
std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separators) {
  std::vector<std::string_view> fields;
  bool quoted = false;
  size_t start = 0;
  // Runs one step past the end so that the last field is stored too: "1;2;" gives "1", "2" and an
  // empty field. After an unclosed quote the rest of the line is one field.
  for (size_t at = 0; at <= line.size(); ++at) {
    // A doubled quote flips the state twice and so leaves it as it was.
    if (at < line.size() && line[at] == '"') quoted = !quoted;
    if (at == line.size() || (!quoted && separators.find(line[at]) != std::string_view::npos)) {
      fields.push_back(Trimmed(line.substr(start, at - start)));
      start = at + 1;
    }
  }
  return fields;
}

// A quoted field's content, with "" read as one quote.
std::string Unquoted(std::string_view field) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
  std::string text;
  const std::string_view inner = field.substr(1, field.size() - 2);
  for (size_t at = 0; at < inner.size(); ++at) {
    text += inner[at];
    if (inner[at] == '"' && at + 1 < inner.size() && inner[at + 1] == '"') ++at;
  }
  return std::string(Trimmed(text));
}

// One decimal comma becomes the point the program reads.
std::string WithDecimalPoint(std::string text) {
  // "0,25" becomes "0.25"; "1,234.5" and "1,2,3" stay as they are, since their commas cannot be
  // plain decimal ones.
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos)
    text[text.find(',')] = '.';
  return text;
}

TLayoutFault FaultOf(TNumberFault fault) {
  switch (fault) {
    case TNumberFault::NotANumber: return TLayoutFault::NotANumber;
    case TNumberFault::NotFinite: return TLayoutFault::NotFinite;
    case TNumberFault::OutOfRange: return TLayoutFault::OutOfRange;
    case TNumberFault::Negative: return TLayoutFault::Negative;
    case TNumberFault::NotOnOff: return TLayoutFault::NotOnOff;
    case TNumberFault::AmplitudeAbove: return TLayoutFault::AmplitudeAbove;
    case TNumberFault::CalibrationBeyond: return TLayoutFault::CalibrationBeyond;
    case TNumberFault::None: break;
  }
  return TLayoutFault::None;
}

}  // namespace

bool LayoutReader::Feed(std::string_view piece) {
  if (!reading_.Ok()) return false;
  if (input_ == Input::Bytes)
    decoder_.Decode(piece, carry_);
  else
    carry_.append(piece);
  Split(false);
  return reading_.Ok();
}

TLayoutReading LayoutReader::Finish() {
  if (reading_.Ok()) {
    if (input_ == Input::Bytes) decoder_.Finish(carry_);
    Split(true);
  }
  if (reading_.Ok() && reading_.Rows.empty()) reading_.Fault = TLayoutFault::NoRows;
  // Rows read before the fault are dropped, so a caller cannot apply part of a layout.
  if (!reading_.Ok()) reading_.Rows.clear();
  carry_.clear();
  return std::move(reading_);
}

// A line ends at LF, at CRs before an LF (so CR CR LF is one break, as an editor shows it) or
// at CRs before anything else (old Macintosh files).
void LayoutReader::Split(bool last) {
  size_t start = 0;
  // Starts where the last call stopped, so a long line coming in small pieces is not searched
  // again from its start.
  size_t at = scanned_;
  while (at < carry_.size() && reading_.Ok()) {
    const char c = carry_[at];
    if (c == '\n' && at == start) {  // a blank line, the common case of a padded file
      ++line_number_;
      start = ++at;
      continue;
    }
    if (c != '\n' && c != '\r') {
      ++at;
      continue;
    }
    size_t next = at;
    while (next < carry_.size() && carry_[next] == '\r') ++next;
    // For "1;2" and a CR at the end of a piece, scanned_ stays at 3, on the CR. If the next piece
    // starts with LF, both are taken as one break and the line number rises once.
    if (next == carry_.size() && !last) break;  // an LF may follow in the next piece
    if (next < carry_.size() && carry_[next] == '\n') ++next;
    ReadLine(std::string_view(carry_).substr(start, at - start));
    start = at = next;
  }
  if (last && reading_.Ok() && start < carry_.size()) {
    ReadLine(std::string_view(carry_).substr(start));
    start = carry_.size();
  }
  carry_.erase(0, start);
  // Counted from the new start of carry_, as the lines already read have just been erased.
  scanned_ = std::min(at - start, carry_.size());
  // Bounds memory when a file has no breaks at all. The unfinished line has not been through
  // ReadLine, so it is counted here for the message to name the right line.
  if (reading_.Ok() && carry_.size() > kLongestLayoutLine) {
    ++line_number_;
    Fail(TLayoutFault::LongLine, std::string_view(carry_).substr(0, kLongestLayoutLine));
  }
}

void LayoutReader::ReadLine(std::string_view bytes) {
  // Counted before any return, so that blank and skipped lines keep the numbers an editor shows.
  ++line_number_;
  if (bytes.empty()) return;  // most of a file of blank lines; nothing to convert
  // Needed besides the test in Split, which sees only the unfinished rest: an overlong line that
  // is complete within one piece arrives here. The size is that before conversion.
  if (bytes.size() > kLongestLayoutLine)
    return Fail(TLayoutFault::LongLine, bytes.substr(0, kLongestLayoutLine));
  if (input_ == Input::Bytes) {
    const TString line = LayoutLineFromBytes(bytes);
    ReadFields(line);
  } else {
    ReadFields(bytes);
  }
}

void LayoutReader::ReadFields(std::string_view line) {
  // A spreadsheet's empty row comes as tabs or commas only.
  const std::string_view content = Trimmed(line, " \t,;");
  if (content.empty()) return;
  // Commas and semicolons are not trimmed here, so ";# note" is not a comment. The line has some
  // content by now, so front() has a character to read.
  if (Trimmed(line, " \t").front() == '#') return ReadHeader(line);
  // A column header decides too: after "X;Y" the line "0,5;1" keeps its decimal comma. A line with
  // both kinds, such as "1,5;2", also settles on semicolons and tabs.
  if (separators_ == Separators::Undecided)
    separators_ = line.find_first_of(";\t") == std::string_view::npos &&
                          line.find(',') != std::string_view::npos
                      ? Separators::Comma
                      : Separators::SemicolonOrTab;
  const bool first = !content_seen_;
  content_seen_ = true;
  if (first && !HasDigit(line)) return;  // a column header
  // Asked only at an antenna line, since the frequency header may follow the unit header.
  if (reading_.Millimetres && !reading_.FrequencyGhz) {
    reading_.EarlierLine = unit_line_;
    return Fail(TLayoutFault::MillimetresWithoutFrequency, line);
  }
  std::vector<std::string_view> fields =
      SplitFields(line, separators_ == Separators::Comma ? "," : ";\t");
  // Taken before empty fields are dropped, so that a message gives the count as the line has it.
  const int field_count = static_cast<int>(fields.size());
  while (fields.size() > kRequiredLayoutColumns && fields.back().empty()) fields.pop_back();
  if (fields.size() < kRequiredLayoutColumns || fields.size() > kColumnCount)
    return Fail(TLayoutFault::FieldCount, line, field_count);
  if (reading_.Rows.size() == kLayoutRowLimit)
    return Fail(TLayoutFault::TooManyRows, line, field_count);
  TLayoutRow row;
  for (size_t i = 0; i < kColumnCount; ++i) {
    const TLayoutColumn& column = kLayoutColumns[i];
    const std::string text = i < fields.size() ? Unquoted(fields[i]) : std::string();
    // A missing optional column and an empty one end up the same: "0" for the phase, empty for the
    // drive cells. An empty X or Y goes on to the number check instead.
    if (text.empty() && !column.Required) {
      row.*column.Cell = column.Fallback;
      continue;
    }
    std::string number = WithDecimalPoint(text);
    TLayoutFault fault = TLayoutFault::None;
    if (column.Value == TLayoutValue::Position && reading_.Millimetres) {
      // Any number of millimetres the program reads; the limit is the wavelengths'.
      fault = FaultOf(CheckLayoutCell(number, TLayoutValue::Phase));
      // The position limit is applied after conversion: 5000000 mm at 30 GHz is about 500000
      // wavelengths and passes, though the number itself is beyond the limit.
      if (fault == TLayoutFault::None) {
        const std::optional<TString> wavelengths = WavelengthsTextFromMm(number, *reading_.FrequencyGhz);
        if (wavelengths) number = *wavelengths;
        fault = wavelengths ? FaultOf(CheckLayoutCell(number, column.Value)) : TLayoutFault::OutOfRange;
      }
    } else {
      fault = FaultOf(CheckLayoutCell(number, column.Value));
    }
    // fields[i] exists here: a column past the last field is an optional one and took its fallback
    // above.
    if (fault != TLayoutFault::None)
      return Fail(fault, line, field_count, static_cast<int>(i + 1), fields[i]);
    row.*column.Cell = std::move(number);
  }
  // Stored only when every cell has passed, so Rows never holds a half-filled antenna.
  reading_.Rows.push_back(std::move(row));
}

// Another comment is skipped; a unit or frequency applies only before the first antenna, and
// only once, unless it says the same again.
void LayoutReader::ReadHeader(std::string_view line) {
  const std::optional<LayoutHeader> header = ReadLayoutHeader(line);
  if (!header) return;
  // Refused even when it repeats the same value, as the rows above have already been converted.
  if (!reading_.Rows.empty()) return Fail(TLayoutFault::HeaderAfterAntennas, line);
  if (header->Fault != TLayoutFault::None) return Fail(header->Fault, line);
  const bool unit = header->Kind == LayoutHeaderKind::Unit;
  int& given = unit ? unit_line_ : frequency_line_;
  const bool same = unit ? reading_.Millimetres == header->Millimetres
                         : reading_.FrequencyGhz == header->FrequencyGhz;
  // The line number tells whether the header was given, because Millimetres is false both by
  // default and after a wavelength header.
  if (given != 0 && !same) {
    reading_.EarlierLine = given;
    return Fail(TLayoutFault::HeaderRepeated, line);
  }
  // An identical repeat keeps the first line's number, which EarlierLine reports if a different
  // value comes later.
  if (given == 0) given = line_number_;
  if (unit) reading_.Millimetres = header->Millimetres;
  else reading_.FrequencyGhz = header->FrequencyGhz;
}

// Setting Fault is what stops the reading, as Feed, Split and Finish all test Ok(). Callers return
// right after it, so a later fault does not replace the first.
void LayoutReader::Fail(TLayoutFault fault, std::string_view line, int field_count, int field,
                        std::string_view field_text) {
  reading_.Fault = fault;
  reading_.Line = line_number_;
  reading_.LineText = TString(line.substr(0, kLongestLayoutLine));  // codes may have lengthened it
  reading_.FieldCount = field_count;
  reading_.Field = field;
  reading_.FieldText = TString(field_text);
}

TLayoutReading ReadLayout(const TString& text) {
  LayoutReader reader(LayoutReader::Input::Text);
  // The answer can be ignored, because Finish returns the same fault with its details.
  reader.Feed(text);
  return reader.Finish();
}

TLayoutReading ReadLayoutBytes(std::string_view bytes) {
  LayoutReader reader(LayoutReader::Input::Bytes);
  reader.Feed(bytes);
  return reader.Finish();
}
