/*
 * Turns one line of a script into a ScriptCommand, or into the reason why the line is malformed.
 * ParseScriptLine drops a trailing carriage return, gives an empty result for blank and comment
 * lines, and hands the rest to a LineParser made for that one line. The parser splits the line at
 * spaces, finds the first word in a table and runs the handler listed there, which fills command_
 * or leaves a reason in error_. Word counts, numbers and fixed choices are checked here, while
 * texts bound for a dialog or a field are passed on as typed. The help text at the end is kept by
 * hand, so a change to the table or to a limit has to be made there too.
 */
#include "app/script_command.h"

#include <charconv>
#include <functional>
#include <map>
#include <vector>

#include "app/excitation_command.h"

namespace {

using Kind = ScriptCommand::Kind;
using Button = ScriptCommand::Button;

// Limits a wheel turn in both directions; the help text states the same number in words.
constexpr int kMostNotches = 32767;

// Every single space separates, so two spaces in a row give an empty word between them and a
// trailing space gives an empty last word. An empty text gives one empty word, so the result has
// at least one element and words_[0] can be read without a check. RestAfter counts spaces in the
// same way, which keeps word numbers and text positions in step.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(' ', start);
    if (end == std::string::npos) {
      words.push_back(text.substr(start));
      break;
    }
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The rest of the line after the first `count` words and one space; empty when absent.
std::string RestAfter(const std::string& line, size_t count) {
  // For "type left  hi" and a count of 2, `at` moves to 5 and then to 10, and the result is " hi":
  // one space is used up as the separator and the second belongs to the text. When the line ends
  // right after that separator, `at` equals the line's length and substr gives an empty string.
  size_t at = 0;
  for (size_t word = 0; word < count; ++word) {
    at = line.find(' ', at);
    if (at == std::string::npos) return std::string();
    ++at;
  }
  return line.substr(at);
}

// "\t" and "\n" stand for a tab and a line break, "\\" for a backslash; any other backslash
// stays as it is.
std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    // A backslash at the very end has no partner; the '\0' matches none of the escapes, so it is
    // copied as it is.
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (text[at] != '\\' || (next != 't' && next != 'n' && next != '\\')) {
      out += text[at];
      continue;
    }
    out += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
    // Steps over the second character of the pair, so it cannot begin another escape: two
    // backslashes followed by n give one backslash and the letter n, not a line break.
    ++at;
  }
  return out;
}

// Number is int or double here, and from_chars picks the grammar from it. The conversion ignores
// the locale, so the decimal separator is a point on every system. The value may have been changed
// even when the result is false, as with "12abc", so callers use it on success alone.
template <class Number>
bool ReadNumber(const std::string& word, Number& value) {
  if (word.empty()) return false;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // from_chars does not accept a leading plus sign, so it is skipped to let "+5" through.
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole word must be used up: "12abc" stops at the a, and "1.5" read as an int stops at the
  // point, so both are refused. A value too large for the type is reported through `error`.
  return error == std::errc() && end == last;
}

// Serves for a single line, since command_ and error_ start empty and are not reset. Handlers
// return nothing: they report failure by setting error_, and may leave command_ half filled when
// they do.
class LineParser {
 public:
  explicit LineParser(std::string line) : line_(std::move(line)), words_(SplitWords(line_)) {}

  ParsedLine Parse() {
    // Built once, on the first call, and shared by later parsers; it holds member pointers, so it
    // does not depend on a particular object. Names match exactly, including case. The six
    // excitation verbs share one handler, which tells them apart by the words.
    static const std::map<std::string, void (LineParser::*)()> verbs = {
        {"type", &LineParser::Type},       {"enter", &LineParser::Enter},
        {"ring", &LineParser::Ring},       {"click", &LineParser::Click},
        {"plot", &LineParser::Plot},       {"aim", &LineParser::Aim},
        {"ticks", &LineParser::Ticks},     {"wait-rotation", &LineParser::WaitRotation},
        {"edit", &LineParser::Edit},       {"resize", &LineParser::Resize},
        {"print", &LineParser::Print},     {"screenshot", &LineParser::Screenshot},
        {"save-plot", &LineParser::SavePlot}, {"metrics", &LineParser::Metrics},
        {"open", &LineParser::Open},       {"save-layout", &LineParser::SaveLayout},
        {"copy", &LineParser::Copy},       {"paste", &LineParser::Paste},
        {"select", &LineParser::Select},   {"delete-rows", &LineParser::DeleteRows},
        {"generate", &LineParser::Generate},
        {"taper", &LineParser::Excitation}, {"shifter", &LineParser::Excitation},
        {"attenuator", &LineParser::Excitation}, {"element", &LineParser::Excitation},
        {"antenna", &LineParser::Excitation}, {"export-beams", &LineParser::Excitation},
        {"steer", &LineParser::Steer},     {"readout", &LineParser::Readout},
        {"steer3d", &LineParser::Steer3d}, {"frequency", &LineParser::Frequency},
        {"band", &LineParser::Band},       {"save-view", &LineParser::SaveView},
        {"undo", &LineParser::Undo},       {"redo", &LineParser::Redo},
        {"key", &LineParser::Key},
        {"pin", &LineParser::Pin},         {"unpin", &LineParser::Unpin},
        {"view-figures", &LineParser::ViewFigures}, {"antenna-mm", &LineParser::AntennaMm},
    };
    const auto verb = verbs.find(words_[0]);
    if (verb == verbs.end()) return Fail("unknown command '" + words_[0] + "'");
    (this->*verb->second)();
    // Checked after the handler has returned, so a handler may go on filling command_ after a
    // failed check without harm: the command is dropped here.
    if (!error_.empty()) return Fail(error_);
    return ParsedLine{command_, std::string()};
  }

 private:
  static ParsedLine Fail(std::string why) { return ParsedLine{std::nullopt, std::move(why)}; }

  // The count includes the command word itself. Because there is at least one word, Need(0, usage)
  // cannot succeed, and handlers use it to report the usage text when a form with optional words
  // does not fit.
  bool Need(size_t count, const char* usage) {
    if (words_.size() == count) return true;
    error_ = std::string("expected '") + usage + "'";
    return false;
  }
  bool NeedAtLeast(size_t count, const char* usage) {
    if (words_.size() >= count) return true;
    error_ = std::string("expected '") + usage + "'";
    return false;
  }
  // The message names the refused word but not the choices.
  bool OneOf(const std::string& word, std::initializer_list<const char*> choices) {
    for (const char* choice : choices)
      if (word == choice) return true;
    error_ = "unexpected '" + word + "'";
    return false;
  }
  // `at` is not checked against the number of words, so the caller has to make sure of the count
  // first. The same holds for both forms of Integer.
  bool Real(size_t at, double& value) {
    if (ReadNumber(words_[at], value)) return true;
    error_ = "'" + words_[at] + "' is not a number";
    return false;
  }
  // A number beyond the range of int fails in ReadNumber and gets the same message as one below
  // `lowest`.
  bool Integer(size_t at, int& value, int lowest) {
    if (ReadNumber(words_[at], value) && value >= lowest) return true;
    error_ = "'" + words_[at] + "' is not a whole number of at least " + std::to_string(lowest);
    return false;
  }
  bool Integer(size_t at, int& value, int lowest, int highest) {
    if (ReadNumber(words_[at], value) && value >= lowest && value <= highest) return true;
    error_ = "'" + words_[at] + "' is not a whole number from " + std::to_string(lowest) +
             " to " + std::to_string(highest);
    return false;
  }

  // Shared by type and enter. It demands at least two words and does not mind more, because type
  // carries free text after the side.
  void Side(Kind kind, const char* usage) {
    command_.kind = kind;
    if (!NeedAtLeast(2, usage) || !OneOf(words_[1], {"left", "right"})) return;
    command_.target = words_[1];
  }
  void Type() {
    Side(Kind::Type, "type left|right TEXT");
    // Set even if Side has failed, which does not matter as Parse then drops the command. "type
    // left" with nothing after it is accepted and gives an empty text.
    command_.text = RestAfter(line_, 2);
  }
  void Enter() {
    // The exact count is checked first, since Side alone would let extra words pass.
    if (Need(2, "enter left|right")) Side(Kind::Enter, "enter left|right");
  }
  void Ring() {
    command_.kind = Kind::Ring;
    if (Need(2, "ring on|off") && OneOf(words_[1], {"on", "off"})) command_.target = words_[1];
  }
  void Click() {
    command_.kind = Kind::Click;
    if (Need(2, "click save|clear|plot|rotate") &&
        OneOf(words_[1], {"save", "clear", "plot", "rotate"}))
      command_.target = words_[1];
  }
  // The && stops at the first bad coordinate, so the message names X when both are wrong.
  bool Point(size_t at) { return Real(at, command_.x) && Real(at + 1, command_.y); }
  // Called where a button word is present; without one, command_.button keeps its default, the
  // left button.
  bool ButtonWord(size_t at) {
    if (!OneOf(words_[at], {"left", "right", "middle"})) return false;
    command_.button = words_[at] == "left"    ? Button::Left
                      : words_[at] == "right" ? Button::Right
                                              : Button::Middle;
    return true;
  }
  void Plot() {
    if (!NeedAtLeast(2, "plot press|move|release|wheel ...")) return;
    const std::string& action = words_[1];
    if (action == "press") {
      command_.kind = Kind::PlotPress;
      if (words_.size() < 4 || words_.size() > 6) {
        Need(0, "plot press X Y [left|right|middle] [ctrl]");
        return;
      }
      if (!Point(2)) return;
      // `at` points to the next word not yet used. With "plot press 1 2 right ctrl", "right" is
      // taken as the button and `at` becomes 5, then "ctrl" is taken and it becomes 6, the number
      // of words. With "plot press 1 2 ctrl", the button test is skipped without moving `at`, and
      // "ctrl" is taken by the next check.
      size_t at = 4;
      if (at < words_.size() && words_[at] != "ctrl" && !ButtonWord(at++)) return;
      if (at < words_.size() && !OneOf(words_[at++], {"ctrl"})) return;
      // With four words the last one is Y, already read as a number, so it cannot be mistaken for
      // "ctrl".
      command_.ctrl = words_.back() == "ctrl";
      // Catches words in the wrong order: in "plot press 1 2 ctrl left", "ctrl" is taken at 4,
      // `at` stops at 5 of 6 words, and the usage is reported instead of "left" being dropped
      // silently.
      if (at != words_.size()) Need(0, "plot press X Y [left|right|middle] [ctrl]");
    } else if (action == "move") {
      command_.kind = Kind::PlotMove;
      if (Need(4, "plot move X Y")) Point(2);
    } else if (action == "release") {
      command_.kind = Kind::PlotRelease;
      // Five words mean that a button is named. Other counts go to Need, which accepts four and
      // reports the usage for the rest.
      if (words_.size() == 5) {
        if (Point(2)) ButtonWord(4);
      } else if (Need(4, "plot release X Y [left|right|middle]")) {
        Point(2);
      }
    } else if (action == "wheel") {
      command_.kind = Kind::PlotWheel;
      // One event per notch: the bound keeps a script's wheel turn a moment's work.
      if (Need(3, "plot wheel N")) Integer(2, command_.number, -kMostNotches, kMostNotches);
    } else {
      error_ = "unknown plot action '" + action + "'";
    }
  }
  void Aim() {
    command_.kind = Kind::Aim;
    if (Need(3, "aim X Y")) Point(1);
  }
  void Ticks() {
    command_.kind = Kind::Ticks;
    if (Need(2, "ticks N")) Integer(1, command_.number, 0);
  }
  void WaitRotation() {
    command_.kind = Kind::WaitRotation;
    Need(1, "wait-rotation");
  }
  void Edit() {
    command_.kind = Kind::Edit;
    if (!NeedAtLeast(3, "edit ROW COL TEXT")) return;
    if (!Integer(1, command_.number, 0) || !Integer(2, command_.second, 0)) return;
    // The text may contain spaces, and it is empty when the line stops after COL.
    command_.text = RestAfter(line_, 3);
  }
  void Resize() {
    command_.kind = Kind::Resize;
    // The && is used for its short circuit: a bad width keeps its own message, as the height is
    // then not read.
    if (Need(3, "resize W H")) Integer(1, command_.number, 1) && Integer(2, command_.second, 1);
  }
  void Print() {
    command_.kind = Kind::Print;
    if (Need(2, "print table|count|fields|pattern|series|range|messages|memory|window|excitation") &&
        OneOf(words_[1], {"table", "count", "fields", "pattern", "series", "range", "messages",
                          "memory", "window", "excitation"}))
      command_.target = words_[1];
  }
  // Takes the rest of the line as the file name, so names with spaces need no quotes; quotes would
  // become part of the name. Whether the file can be read or written is not looked at here.
  void FileCommand(Kind kind, const char* usage) {
    command_.kind = kind;
    command_.target = RestAfter(line_, 1);
    if (command_.target.empty()) error_ = std::string("expected '") + usage + "'";
  }
  void Screenshot() { FileCommand(Kind::Screenshot, "screenshot FILE"); }
  void SavePlot() { FileCommand(Kind::SavePlot, "save-plot FILE"); }
  void Metrics() {
    command_.kind = Kind::Metrics;
    Need(1, "metrics");
  }
  void Open() { FileCommand(Kind::Open, "open FILE"); }
  void SaveLayout() { FileCommand(Kind::SaveLayout, "save-layout FILE"); }
  void Copy() {
    command_.kind = Kind::Copy;
    Need(1, "copy");
  }
  void Paste() {
    command_.kind = Kind::Paste;
    // A script line cannot hold a line break itself, so the escapes are the way to paste several
    // rows or cells. "paste" alone gives an empty text and is not an error.
    command_.text = Unescaped(RestAfter(line_, 1));
  }
  void Select() {
    command_.kind = Kind::Select;
    if (words_.size() != 2 && words_.size() != 3) {
      Need(0, "select ROW [ROW2]");
      return;
    }
    if (!Integer(1, command_.number, 0)) return;
    // One row is a range that starts and ends at the same row. With a second number, the first
    // serves as its lower bound, so "select 5 3" is refused with "'3' is not a whole number of at
    // least 5".
    command_.second = command_.number;
    if (words_.size() == 3) Integer(2, command_.second, command_.number);
  }
  // Whatever text comes back becomes error_, so an empty one means success. Nothing is set in
  // command_ here, the kind included; that is left to the called function.
  void Excitation() { error_ = ParseExcitationCommand(words_, line_, command_); }
  void DeleteRows() {
    command_.kind = Kind::DeleteRows;
    Need(1, "delete-rows");
  }
  void Undo() {
    command_.kind = Kind::Undo;
    Need(1, "undo");
  }
  void Redo() {
    command_.kind = Kind::Redo;
    Need(1, "redo");
  }
  // Qt judges the sequence when it is sent.
  void Key() {
    command_.kind = Kind::Key;
    command_.text = RestAfter(line_, 1);
    if (command_.text.empty()) error_ = "expected 'key SEQUENCE'";
  }
  // The texts go into the dialog as typed; the dialog judges them.
  void Generate() {
    command_.kind = Kind::Generate;
    constexpr const char* kUsage = "generate line N D | generate grid ROWS COLS DX DY";
    if (!NeedAtLeast(2, kUsage) || !OneOf(words_[1], {"line", "grid"})) return;
    command_.target = words_[1];
    if (!Need(command_.target == "line" ? 4 : 6, kUsage)) return;
    command_.fields.assign(words_.begin() + 2, words_.end());
  }

  // The direction goes into the field as typed; the field judges it.
  void Steer() {
    command_.kind = Kind::Steer;
    // There is no count check, so "steer" alone passes an empty text on to the field.
    command_.text = RestAfter(line_, 1);
  }
  void Readout() {
    command_.kind = Kind::Readout;
    if (Need(3, "readout X Y")) Point(1);
  }
  void Steer3d() {
    command_.kind = Kind::Steer3d;
    if (Need(3, "steer3d THETA PHI")) Point(1);
  }
  void Frequency() {
    command_.kind = Kind::Frequency;
    if (Need(2, "frequency GHZ")) Real(1, command_.x);
  }
  void Band() {
    command_.kind = Kind::Band;
    // The band's ends go into x and y, its step into `step` and the mode into `target`. The
    // numbers are read but not compared, so their order and the sign of the step are not judged
    // here.
    if (!Need(5, "band FROM_GHZ TO_GHZ STEP_GHZ phase|delay")) return;
    if (!Real(1, command_.x) || !Real(2, command_.y) || !Real(3, command_.step)) return;
    if (OneOf(words_[4], {"phase", "delay"})) command_.target = words_[4];
  }
  void Pin() {
    command_.kind = Kind::Pin;
    Need(1, "pin");
  }
  void Unpin() {
    command_.kind = Kind::Unpin;
    Need(1, "unpin");
  }
  void ViewFigures() {
    command_.kind = Kind::ViewFigures;
    Need(1, "view-figures");
  }
  // The millimetres go into the views window as typed; the window judges them.
  void AntennaMm() {
    command_.kind = Kind::AntennaMm;
    // The exact count means that `fields` receives two texts, X and then Y. The row is checked as
    // a number because it selects the place to type rather than being typed.
    if (!Need(4, "antenna-mm ROW X_MM Y_MM") || !Integer(1, command_.number, 0)) return;
    command_.fields.assign(words_.begin() + 2, words_.end());
  }
  void SaveView() {
    command_.kind = Kind::SaveView;
    if (!NeedAtLeast(3, "save-view NAME FILE")) return;
    // The view's name is one word and is not compared with the known names here; the file name is
    // the rest of the line and may contain spaces.
    command_.text = words_[1];
    command_.target = RestAfter(line_, 2);
  }

  // Must stay declared before words_: members are initialised in this order, and words_ is split
  // from line_ after the constructor's argument has been moved into it.
  std::string line_;
  std::vector<std::string> words_;
  ScriptCommand command_;
  std::string error_;
};

}  // namespace

// A result with neither command nor error means that there is nothing to do.
ParsedLine ParseScriptLine(std::string line) {
  // Done before the test for an empty line, so that a blank line of a file with CR LF endings
  // counts as blank and the last word of other lines does not end in '\r'.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The "#" counts in the first column alone; further on it is ordinary text, so "type left #1"
  // types "#1".
  if (line.empty() || line[0] == '#') return ParsedLine{};
  return LineParser(std::move(line)).Parse();
}

const char* ScriptUsage() {
  // A raw string: backslashes and quotes appear as they are written, and a closing parenthesis
  // directly followed by a quote would end it early. The literal lives as long as the program, so
  // the pointer stays valid.
  return R"(Usage: tornavex-script [FILE]
Starts Tornavex and performs the commands of FILE (or standard input), one a line.
Blank lines and lines starting with "#" are skipped. TEXT is the rest of the line.

  type left|right TEXT       select the field's text and type TEXT key by key
  enter left|right           press Enter in the field
  ring on|off                click the ring check box unless it is already so
  click save|clear|plot|rotate
  plot press X Y [left|right|middle] [ctrl]
  plot move X Y
  plot release X Y [left|right|middle]
  plot wheel N               N wheel events of one notch each at the last pointer position
                             (negative: back; at most 32767 either way)
  aim X Y                    press and release the left button at the plot value (X, Y)
  ticks N                    run until N more rotation ticks have been handled
  wait-rotation              run until the rotation timer has stopped
  edit ROW COL TEXT          double-click the cell, paste TEXT over it, Enter, Escape
  resize W H                 the main window's outer size
  print table|count|fields|pattern|series|range|messages
  print memory               the driver's resident memory, "rss_kb=N" (Linux only)
  print window               the main window's outer and inner size, "outer=WxH inner=WxH"
  screenshot FILE            PNG of the main window
  save-plot FILE             the plot's picture: SVG for FILE ending in .svg, else PNG
  generate line N D          fill the generator dialog (a line of N antennas D wavelengths
  generate grid ROWS COLS DX DY     apart, or a grid) and press OK; refused values end the
                             script with the dialog's reason
  metrics                    the figures of the characteristics window, name=value, found
                             on the table's antennas (directions in degrees 0..360, levels in
                             dB below the peak, "none" where a figure does not exist):
    peak_direction, peak     the main lobe's top (the lobe within 1 dB of the highest nearest
                             the steering) and its radius in the plot's units (10 in phase)
    beamwidth_3db            between the half-power points (peak / sqrt 2) either side
    sidelobe_db, sidelobe_direction   the highest lobe below -1 dB
    nulls                    how many valleys lie 10 dB or more below the peak
    steering_direction       the direction the plotted pattern was steered to
    first_null_beamwidth     between the first valleys either side of the main lobe, however
                             deep (a single valley: 360)
    directivity_db           in the array's plane: 2 pi Pmax / integral of P round the circle
                             (not dBi)
    equal_lobes, mirror_beam lobes within 1 dB of the peak; the line's mirror image of the beam
    grating_warning          1 when an equal lobe is not the mirror beam
    antennas, largest_distance, smallest_spacing   of the table (wavelengths)
    stale                    1 when the table changed after the sweep: pattern figures and the
                             steering are then none until the next sweep
    half_power_before, half_power_after     the half-power points' directions
    first_null_before, first_null_after     the first valleys' directions, and
    first_null_before_db, first_null_after_db   their levels (-300 at most: a zero of the sum)
    lobes, lobe_levels       how many lobes but the main one reach -40 dB, and each as
                             direction:level
    search_step              degrees between the first pass's samples (a tenth of the
                             narrowest lobe the aperture allows); directions are written to 1e-5
    too_wide                 1 when the antennas lie over 130 000 wavelengths apart: no figures
  open FILE                  open a layout file, as chosen in the table's menu
  save-layout FILE           save the table's rows as a layout file
  select ROW [ROW2]          select the table's rows ROW to ROW2 (from 0)
  copy                       the menu's "Копировать"; prints the text it put on the clipboard
  paste TEXT                 put TEXT on the clipboard ("\t" tab, "\n" line break) and paste
  delete-rows                the menu's "Удалить строки" on the selected rows
  taper uniform|hamming|hann
  taper cosine POWER PEDESTAL_DB     cos^POWER on a pedestal PEDESTAL_DB below the centre
  taper taylor NBAR SLL_DB | taper chebyshev SLL_DB   side lobes SLL_DB below the peak
  shifter BITS               phase shifters of BITS bits (0: continuous, at most 16)
  attenuator BITS STEP_DB    attenuators of BITS bits (0: continuous) and STEP_DB a step
  element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE
                             the antennas' own pattern (a table: degrees and dB, one a line)
  antenna ROW on|off         switch the antenna of table row ROW (from 0) on or off
  print excitation           per antenna: amplitude;phase;phase_code;attenuation_db;
                             attenuator_code;on (codes -1 where there are none)
  export-beams FILE FROM TO STEP long|matrix   the hardware beam table for the directions
                             FROM to TO by STEP, written as "Save" writes its file
  metrics also gives, for the pattern with its excitation: directivity_dbi,
  taper_efficiency_db, quantisation_loss_db, pointing_error, quantisation_lobe_db
  steer DEG                  type DEG into the direction field and press Enter; a refused
                             text ends the script with the field's reason
  readout X Y                the pointer over the plot at the plot value (X, Y); prints
                             direction=, radius= and level_db= (dB below the peak)
  steer3d THETA PHI          steer the views' beam above the plane (theta from the normal);
                             prints theta=, phi=, directivity_dbi=, scan_loss_db=, grating_lobes=
  frequency GHZ              the frequency the table's wavelengths hold at; prints wavelength_mm=
  band FROM_GHZ TO_GHZ STEP_GHZ phase|delay
                             the current beam across the band with phase shifters or true time
                             delay, a line per frequency: frequency;pointing;beamwidth_3db;grating
  save-view NAME FILE        a view as PNG or SVG (by FILE's ending); NAME: polar-db, rect-db,
                             sine-space, squint, scan-loss, cuts
  pin, unpin                 the views' "Закрепить" and "Открепить": keep the current pattern
                             to compare later ones with, or forget it
  view-figures               the views' figures (what Ctrl+C copies there), name=value; with a
                             pinned pattern also pinned_* and difference_* (current - pinned)
  antenna-mm ROW X_MM Y_MM   type X and Y of table row ROW (from 0) in millimetres at the views'
                             frequency, as in their tab "Антенны, мм"; prints the cells written,
                             x_wavelengths= and y_wavelengths=, and them read back, x_mm= and
                             y_mm=; a refused text ends the script with the window's reason
  undo, redo                 Ctrl+Z and Ctrl+Shift+Z: the table's rows one change back or forth
  key SEQUENCE               press a key sequence as Qt names it ("Shift+F10", "Tab", "Ctrl+Z,
                             Del") at the widget with the focus (after select: the table)

The rotation timer's ticks are handled only during ticks and wait-rotation, so a script
sees exactly the ticks it asks for. A malformed or unknown command prints "line N: WHY" and
ends with status 2.
)";
}
