/*
 * Turns the text of an element list into elements with positions in metres and resolved file
 * paths, or into one problem that refuses the whole list. The bytes are gathered first, then cut
 * into lines that pass one at a time through a single parser: the first line that is neither blank
 * nor a comment settles the kind and the columns, and later ones become elements. Coordinates stay
 * in the list's own unit until the final step, which scales them and checks their range.
 */
#include "analysis/layout_files/element_list_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/layout_files/field_file_limits.h"
#include "analysis/layout_files/field_text.h"
#include "analysis/layout_files/regular_file_pieces.h"
#include "analysis/layout_files/text_lines.h"

namespace {

// A list of 4 096 elements with long paths is far below this.
constexpr uint64_t kMostListBytes = uint64_t{16} << 20;

struct Unit {
  const char* Name;
  double Metres;
};
constexpr Unit kUnits[] = {{"m", 1.0}, {"cm", 0.01}, {"mm", 0.001}};

// Keeps the trailing slash so that a file name can be appended directly: "lists/a.csv" gives
// "lists/", while "a.csv" gives an empty folder and leaves its files' names as they are.
std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Only text is lowered, so end must be given in lower case. The size is tested first because the
// subtraction would wrap for a text shorter than end.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && Lowered(text.substr(text.size() - end.size())) == end;
}

class ElementListParser {
 public:
  explicit ElementListParser(const std::string& list_path) : folder_(Folder(list_path)) {
    problem_.ListFile = list_path;
  }

  // False means the list is refused and problem_ says why. Comments are taken out before the kind
  // is decided, so a unit line above the header is not mistaken for the header.
  bool Line(std::string_view line, int number) {
    const std::string_view content = Trimmed(line);
    if (content.empty()) return true;
    if (content.front() == '#') return Comment(content, number);
    if (kind_ == Kind::Undecided) return Header(line, number);
    return Row(line, number);
  }

  // Scaling waits until here so that a unit line counts for the whole list, even for rows above
  // it. Call it once, after the last line: it moves the elements out.
  ElementListReading Finish() {
    ElementListReading reading;
    if (problem_.Ok() && elements_.empty()) Fail(FieldFileFault::NoElements, 0, {});
    for (size_t k = 0; problem_.Ok() && k < elements_.size(); ++k) {
      ListedElement& e = elements_[k];
      for (double* v : {&e.XM, &e.YM, &e.ZM}) {
        *v *= metres_;
        // The limit applies to metres, after scaling: 1500 under "mm" is tested as 1.5. The break
        // leaves only the loop over coordinates; the outer loop then ends because problem_ is no
        // longer Ok.
        if (std::abs(*v) > kMostElementPositionM) {
          Fail(FieldFileFault::PositionRange, e.Line, texts_[k], RealText(*v));
          break;
        }
      }
    }
    if (problem_.Ok()) reading.Elements = std::move(elements_);
    reading.Problem = problem_;
    return reading;
  }

  // Lets a fault found while cutting lines be recorded. That must happen before Finish, which
  // would otherwise return the elements read so far as a good list.
  FieldFileProblem& Problem() { return problem_; }

 private:
  enum class Kind { Undecided, Hfss, Csv };

  // "1500 m".
  static std::string RealText(double metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%g m", metres);
    return text;
  }

  // Returns false so that a caller can record the fault and return in one statement. Line and
  // ListLine agree because the faulty line is in the list itself.
  bool Fail(FieldFileFault fault, int number, std::string_view line, std::string_view detail = {}) {
    problem_.Fault = fault;
    problem_.Line = number;
    problem_.ListLine = number;
    problem_.LineText = std::string(line.substr(0, kLongestFieldLine));
    problem_.Detail = std::string(detail);
    return false;
  }

  // Only a comment whose text before the first colon is "unit" has an effect; an unknown unit
  // refuses the list, since guessing would misplace the antennas. A later unit line replaces an
  // earlier one.
  bool Comment(std::string_view line, int number) {
    const std::string_view text = Trimmed(line.substr(1));
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || Squeezed(text.substr(0, colon)) != "unit") return true;
    const std::string unit = Squeezed(text.substr(colon + 1));
    const auto known = std::find_if(std::begin(kUnits), std::end(kUnits), [&](const Unit& u) { return unit == u.Name; });
    if (known == std::end(kUnits)) return Fail(FieldFileFault::UnknownUnit, number, line, Trimmed(text.substr(colon + 1)));
    metres_ = known->Metres;
    return true;
  }

  bool Header(std::string_view line, int number) {
    const std::string squeezed = Squeezed(line);
    if (squeezed.find("sourcename") != std::string::npos && squeezed.find("filename") != std::string::npos) {
      kind_ = Kind::Hfss;
      return true;
    }
    // A semicolon separates only when the header has no comma; a header with both is split at
    // commas.
    separator_ = line.find(';') != std::string_view::npos && line.find(',') == std::string_view::npos ? ';' : ',';
    SplitSeparated(line, separator_, fields_);
    for (size_t i = 0; i < fields_.size(); ++i) {
      const std::string n = Squeezed(Unquoted(fields_[i]));
      const int at = static_cast<int>(i);
      if (n == "name") name_ = at;
      else if (n == "x") x_ = at;
      else if (n == "y") y_ = at;
      else if (n == "z") z_ = at;
      else if (n == "file") file_ = at;
    }
    // With none of these three columns the text is not taken for an element list at all; with some
    // of them, the first missing column is named instead.
    if (name_ < 0 && x_ < 0 && file_ < 0) return Fail(FieldFileFault::Unrecognised, number, line);
    const std::pair<int, const char*> needed[] = {{name_, "name"}, {x_, "x"}, {y_, "y"}, {z_, "z"}, {file_, "file"}};
    for (const auto& [column, column_name] : needed)
      if (column < 0) return Fail(FieldFileFault::MissingColumn, number, line, column_name);
    // Unknown columns count too, since each row must have as many fields as the header.
    columns_ = fields_.size();
    kind_ = Kind::Csv;
    return true;
  }

  bool Position(std::string_view word, int number, std::string_view line, double& value) {
    switch (ReadFieldNumber(word, value)) {
      case NumberReading::Ok: return true;
      case NumberReading::NotANumber: return Fail(FieldFileFault::NotANumber, number, line, word);
      case NumberReading::NotFinite: return Fail(FieldFileFault::NotFinite, number, line, word);
    }
    return false;
  }

  bool Row(std::string_view line, int number) {
    if (elements_.size() == kMostListedElements) return Fail(FieldFileFault::TooManyElements, number, line);
    ListedElement e;
    e.Line = number;
    std::string file;
    if (kind_ == Kind::Hfss) {
      SplitBlanks(line, fields_);
      if (fields_.size() != 5) {
        // Fail leaves Expected and Found alone, so they are filled in after it.
        Fail(FieldFileFault::FieldCount, number, line);
        problem_.Expected = 5;
        problem_.Found = fields_.size();
        return false;
      }
      e.Name = std::string(fields_[0]);
      file = std::string(fields_[1]);
      if (!EndsWithNoCase(file, ".ffd")) file += ".ffd";
      if (!Position(fields_[2], number, line, e.XM) || !Position(fields_[3], number, line, e.YM) ||
          !Position(fields_[4], number, line, e.ZM))
        return false;
    } else {
      SplitSeparated(line, separator_, fields_);
      if (fields_.size() != columns_) {
        Fail(FieldFileFault::FieldCount, number, line);
        problem_.Expected = columns_;
        problem_.Found = fields_.size();
        return false;
      }
      e.Name = Unquoted(fields_[name_]);
      file = Unquoted(fields_[file_]);
      if (!Position(Unquoted(fields_[x_]), number, line, e.XM) || !Position(Unquoted(fields_[y_]), number, line, e.YM) ||
          !Position(Unquoted(fields_[z_]), number, line, e.ZM))
        return false;
    }
    // Only a CSV row can get here with an empty name, as an HFSS one has gained at least ".ffd".
    if (file.empty()) return Fail(FieldFileFault::MissingColumn, number, line, "file");
    e.Path = file.front() == '/' ? file : folder_ + file;
    elements_.push_back(std::move(e));
    // Kept in step with elements_, so that Finish can quote the line of element k.
    texts_.emplace_back(line.substr(0, kLongestFieldLine));
    return true;
  }

  std::string folder_;
  Kind kind_ = Kind::Undecided;
  char separator_ = ',';
  size_t columns_ = 0;
  int name_ = -1, x_ = -1, y_ = -1, z_ = -1, file_ = -1;
  double metres_ = 1.0;
  std::vector<ListedElement> elements_;
  std::vector<std::string> texts_;  // each element's line, for a position found out of range
  // Views into the line being handled, so they must not be used after that call.
  std::vector<std::string_view> fields_;
  FieldFileProblem problem_;
};

}  // namespace

ElementListReading ReadElementListBytes(std::string_view bytes, const std::string& list_path) {
  ElementListParser parser(list_path);
  TextLines lines(kLongestFieldLine);
  const auto line = [&](std::string_view text, int number) { return parser.Line(text, number); };
  if (lines.Feed(bytes, line)) lines.Finish(line);
  if (lines.TooLong()) {
    FieldFileProblem& p = parser.Problem();
    p.Fault = FieldFileFault::LongLine;
    p.Line = p.ListLine = lines.LineNumber();
    p.LineText = std::string(lines.LongLineStart());
  }
  return parser.Finish();
}

ElementListReading ReadElementList(const std::string& path) {
  std::string bytes;
  const FileReading file = ReadRegularFilePieces(
      path, kMostListBytes, [](const FileStamp&) { return true; },
      [&](std::string_view piece) {
        bytes.append(piece);
        return true;
      });
  // The text is parsed only once the whole file is in memory, so a refused file never yields part
  // of a list.
  if (file.Refusal == FileRefusal::None) return ReadElementListBytes(bytes, path);
  ElementListReading reading;
  reading.Problem.ListFile = path;
  reading.Problem.Error = file.Error;
  reading.Problem.Found = file.Stamp.Size;
  reading.Problem.Expected = kMostListBytes;
  switch (file.Refusal) {
    case FileRefusal::System: reading.Problem.Fault = FieldFileFault::Unreadable; break;
    case FileRefusal::Folder: reading.Problem.Fault = FieldFileFault::Folder; break;
    case FileRefusal::NotRegular: reading.Problem.Fault = FieldFileFault::NotRegular; break;
    case FileRefusal::TooLarge: reading.Problem.Fault = FieldFileFault::TooLarge; break;
    case FileRefusal::None: break;
  }
  return reading;
}
