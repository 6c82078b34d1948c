/*
 * Reads an element's field from pieces of bytes, choosing the parser by content. Feed hashes a
 * piece and splits it into lines; State::Line holds comments until the first line of content, when
 * Recognise picks a parser and Choose replays the held lines to it. Later lines go straight to
 * that parser. Finish handles the last line, asks the parser for the file and completes the hash.
 * The first failure stays in State::Problem and ends the reading. The two free functions drive the
 * same reader from a path or from memory.
 */
#include "analysis/layout_files/element_field_file.h"

#include <algorithm>
#include <functional>
#include <variant>

#include "analysis/layout_files/cst_farfield_parser.h"
#include "analysis/layout_files/ffd_parser.h"
#include "analysis/layout_files/ffe_parser.h"
#include "analysis/layout_files/field_csv_parser.h"
#include "analysis/layout_files/field_file_limits.h"
#include "analysis/layout_files/text_lines.h"

namespace {

// Lines of comments held before the first line of content decides the kind.
constexpr size_t kMostLinesBeforeContent = 1000;
constexpr size_t kHashBlock = 64 * 1024;

// The content must not be empty, since front() has no meaning on an empty view; substr just
// shortens.
bool IsComment(std::string_view content) { return content.front() == '#' || content.substr(0, 2) == "**"; }

// The FEKO kind's own header lines: "##File Type: ...", "**" comments, "#No. of ..." counts,
// "#"Theta" ..." column names.
bool IsFekoHeader(std::string_view content) {
  // Expects content that passed IsComment, so substr(1) drops the leading "#". A plain "# my
  // notes" is not a FEKO header and leaves the kind open.
  if (content.substr(0, 2) == "##" || content.substr(0, 2) == "**") return true;
  const std::string_view after = Trimmed(content.substr(1));
  return StartsWithNoCase(after, "No. of") || (!after.empty() && after.front() == '"');
}

bool NamesThetaAndPhi(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  SplitSeparated(line, separator, fields);
  bool theta = false, phi = false;
  // Whole fields are compared, so "theta,phi,..." counts while a CST header such as "Theta [deg.]
  // Phi [deg.]", with no separator in it, stays one field and does not match.
  for (const std::string_view f : fields) {
    const std::string n = Squeezed(Unquoted(f));
    theta = theta || n == "theta" || n == "theta_deg";
    phi = phi || n == "phi" || n == "phi_deg";
  }
  return theta && phi;
}

bool IsThreeNumbers(std::string_view line) {
  std::vector<std::string_view> words;
  SplitBlanks(line, words);
  double value = 0.0;
  return words.size() == 3 && std::all_of(words.begin(), words.end(), [&](std::string_view w) {
           return ReadFieldNumber(w, value) == NumberReading::Ok;
         });
}

using Parser = std::variant<std::monostate, FfdParser, CstFarfieldParser, FfeParser, FieldCsvParser>;

}  // namespace

size_t ElementFieldFile::Samples() const {
  size_t samples = 0;
  for (const SphereField& block : Blocks) samples += block.Grid().Samples();
  return samples;
}

struct ElementFieldReader::State {
  uint64_t FileSize = 0;
  std::string Name;
  TextLines Lines{kLongestFieldLine};
  std::vector<std::pair<std::string, int>> Pending;  // comments before the first content
  bool FekoHeader = false;
  Parser Chosen;
  FieldFileProblem Problem;
  int LastLine = 0;
  std::string HashCarry;
  uint64_t Hash = 0xcbf29ce484222325ull;

  void HashBytes(std::string_view piece) {
    // Blocks are cut at fixed places in the file, so the hash does not depend on how the bytes
    // were split into pieces. Two pieces of 40 KiB make 80 KiB: one block of 64 KiB is hashed and
    // 16 KiB wait in HashCarry.
    HashCarry.append(piece);
    size_t at = 0;
    for (; at + kHashBlock <= HashCarry.size(); at += kHashBlock) HashBlock(std::string_view(HashCarry).substr(at, kHashBlock));
    HashCarry.erase(0, at);
  }
  void HashBlock(std::string_view block) {
    // Chaining on the previous Hash makes the order of blocks count. std::hash promises equal
    // results only within one run of the program.
    Hash = (Hash ^ std::hash<std::string_view>{}(block)) * 0x100000001b3ull + block.size();
  }

  bool Choose(Parser chosen) {
    // The parser must be in place before the replay, because Give sends lines to Chosen. The held
    // lines keep their own numbers, so a problem in a header still names the right line.
    Chosen = std::move(chosen);
    for (const auto& [text, number] : Pending)
      if (!Give(text, number)) return false;
    Pending.clear();
    return true;
  }

  bool Give(std::string_view line, int number) {
    return std::visit(
        [&](auto& parser) {
          // std::monostate has no Line, so this must be decided at compile time for the visit to
          // build.
          if constexpr (std::is_same_v<std::decay_t<decltype(parser)>, std::monostate>) return false;
          else return parser.Line(line, number);
        },
        Chosen);
  }

  bool Fail(FieldFileFault fault, int number, std::string_view line) {
    Problem.Fault = fault;
    Problem.Line = number;
    Problem.LineText = std::string(line.substr(0, kLongestFieldLine));
    return false;
  }

  // The first line of content says the kind; the comments before it are given to it first.
  bool Recognise(std::string_view line, int number) {
    // The order of these tests matters. A CSV header also contains "theta" and "phi" and would
    // pass for CST further down. A FEKO file's column names stand in a comment, so its first
    // content may be plain numbers, and only the earlier header lines tell it from an HFSS file.
    if (NamesThetaAndPhi(line, ',') || NamesThetaAndPhi(line, ';')) return Choose(FieldCsvParser(FileSize));
    if (FekoHeader) return Choose(FfeParser(FileSize));
    const std::string squeezed = Squeezed(line);
    if (squeezed.find("theta") != std::string::npos && squeezed.find("phi") != std::string::npos &&
        !IsThreeNumbers(line))
      return Choose(CstFarfieldParser(FileSize));
    if (IsThreeNumbers(line)) return Choose(FfdParser(FileSize));
    return Fail(FieldFileFault::Unrecognised, number, line);
  }

  bool Line(std::string_view line, int number) {
    LastLine = number;
    if (!std::holds_alternative<std::monostate>(Chosen)) return Give(line, number);
    const std::string_view content = Trimmed(line);
    // Recognise only picks the parser and replays the comments; the line itself must still be
    // given afterwards.
    if (!content.empty() && !IsComment(content)) return Recognise(line, number) && Give(line, number);
    if (!content.empty()) FekoHeader = FekoHeader || IsFekoHeader(content);
    // The store is full and this line is not in it, so once the FEKO parser is chosen the line is
    // given directly. Without a FEKO header the file is refused here rather than holding comments
    // without end.
    if (Pending.size() == kMostLinesBeforeContent) {
      if (FekoHeader) return Choose(FfeParser(FileSize)) && Give(line, number);
      return Fail(FieldFileFault::Unrecognised, number, line);
    }
    Pending.emplace_back(std::string(line), number);
    return true;
  }

  // The problem of whichever step failed, with the file's name.
  void TakeParserProblem() {
    std::visit(
        [&](auto& parser) {
          // Copies only a real problem: when Recognise itself failed, State::Problem is already
          // set and the parser has nothing to add.
          if constexpr (!std::is_same_v<std::decay_t<decltype(parser)>, std::monostate>)
            if (!parser.Problem().Ok()) Problem = parser.Problem();
        },
        Chosen);
  }
};

ElementFieldReader::ElementFieldReader(uint64_t file_size, std::string name) : state_(std::make_unique<State>()) {
  state_->FileSize = file_size;
  state_->Name = std::move(name);
}

ElementFieldReader::~ElementFieldReader() = default;

bool ElementFieldReader::Feed(std::string_view piece) {
  State& s = *state_;
  if (!s.Problem.Ok()) return false;
  // Hashing comes before parsing, so the piece in which a line fails is still part of the hash;
  // pieces fed after the failure are not.
  s.HashBytes(piece);
  const bool going = s.Lines.Feed(piece, [&](std::string_view line, int number) { return s.Line(line, number); });
  if (!going) {
    s.TakeParserProblem();
    // An overlong line stops the splitter itself, so the problem has to be made here and not taken
    // from a parser.
    if (s.Lines.TooLong()) s.Fail(FieldFileFault::LongLine, s.Lines.LineNumber(), s.Lines.LongLineStart());
  }
  return s.Problem.Ok();
}

ElementFieldReading ElementFieldReader::Finish() {
  State& s = *state_;
  ElementFieldReading reading;
  if (s.Problem.Ok()) {
    const bool going = s.Lines.Finish([&](std::string_view line, int number) { return s.Line(line, number); });
    if (!going) {
      s.TakeParserProblem();
      if (s.Lines.TooLong()) s.Fail(FieldFileFault::LongLine, s.Lines.LineNumber(), s.Lines.LongLineStart());
    }
  }
  if (s.Problem.Ok() && std::holds_alternative<std::monostate>(s.Chosen)) {
    // The file held nothing but comments and blank lines. With a FEKO header among them, the
    // parser gets them and judges the file in its own Finish; otherwise there is no field at all.
    if (s.FekoHeader) s.Choose(FfeParser(s.FileSize));
    else s.Fail(FieldFileFault::Empty, 0, {});
  }
  if (s.Problem.Ok()) {
    std::visit(
        [&](auto& parser) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(parser)>, std::monostate>) {
            reading.File = parser.Finish(s.LastLine);
            if (!reading.File) s.Problem = parser.Problem();
          }
        },
        s.Chosen);
  }
  // The remainder shorter than a block is hashed last, after the last line has been handled.
  if (!s.HashCarry.empty()) s.HashBlock(s.HashCarry);
  reading.ContentHash = s.Hash;
  if (!s.Problem.Ok()) reading.File.reset();
  reading.Problem = s.Problem;
  reading.Problem.File = s.Name;
  return reading;
}

ElementFieldReading ReadElementFieldBytes(std::string_view bytes, const std::string& name) {
  ElementFieldReader reader(bytes.size(), name);
  // The result can be ignored: the problem stays in the reader and Finish reports it.
  reader.Feed(bytes);
  ElementFieldReading reading = reader.Finish();
  reading.Stamp.Size = bytes.size();
  return reading;
}

ElementFieldReading ReadElementFieldFile(const std::string& path,
                                         const std::function<bool(const FileStamp&)>& wanted) {
  std::unique_ptr<ElementFieldReader> reader;
  const FileReading file = ReadRegularFilePieces(
      path, kMostFieldFileBytes,
      [&](const FileStamp& stamp) {
        // When `wanted` declines, no reader is made and the result below has no file and no fault,
        // only the stamp and path. A caller must therefore not take a missing File alone for a
        // failure.
        if (wanted && !wanted(stamp)) return false;
        reader = std::make_unique<ElementFieldReader>(stamp.Size, path);
        return true;
      },
      [&](std::string_view piece) { return reader->Feed(piece); });
  ElementFieldReading reading;
  if (file.Refusal == FileRefusal::None && reader) reading = reader->Finish();
  // Set after reader->Finish(), which replaces the whole reading and knows nothing of the stamp.
  reading.Stamp = file.Stamp;
  reading.Problem.File = path;
  switch (file.Refusal) {
    case FileRefusal::None: break;
    case FileRefusal::System: reading.Problem.Fault = FieldFileFault::Unreadable; break;
    case FileRefusal::Folder: reading.Problem.Fault = FieldFileFault::Folder; break;
    case FileRefusal::NotRegular: reading.Problem.Fault = FieldFileFault::NotRegular; break;
    case FileRefusal::TooLarge:
      reading.Problem.Fault = FieldFileFault::TooLarge;
      reading.Problem.Found = file.Stamp.Size;
      reading.Problem.Expected = kMostFieldFileBytes;
      break;
  }
  if (file.Refusal != FileRefusal::None) {
    reading.Problem.Error = file.Error;
    reading.File.reset();
  }
  return reading;
}
