/*
 * Parses the excitation commands into a ScriptCommand and checks their numbers, without touching
 * the instrument. A parser is made for one line: Parse sets off the function for the verb, which
 * stores the kind, the chosen word in target, a whole number in number and the real numbers in
 * values, in the order written. Checks are chained with && and ||, so a failed one stops the rest,
 * and the first reason is the answer. The command may be partly filled when a reason is returned.
 */
#include "app/excitation_command.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "analysis/excitation/excitation.h"

namespace {

using Kind = ScriptCommand::Kind;

// The highest NBAR that "taper taylor" takes; the lowest is 2.
constexpr int kMostNBar = 20;

// Keeps references to the words, the line and the command, so these must outlive the parser.
class ExcitationParser {
 public:
  ExcitationParser(const std::vector<std::string>& words, const std::string& line, ScriptCommand& command)
      : words_(words), line_(line), command_(command) {}

  std::string Parse() {
    // The words must not be empty. A verb not named here is parsed as export-beams, so the caller
    // must send just the verbs of this group.
    const std::string& verb = words_[0];
    if (verb == "taper") Taper();
    else if (verb == "shifter") Shifter();
    else if (verb == "attenuator") Attenuator();
    else if (verb == "element") Element();
    else if (verb == "antenna") Antenna();
    else ExportBeams();
    return error_;
  }

 private:
  // Keeps the first reason and answers false, so that it can end a condition: "check || Fail(...)"
  // is false exactly when the check fails.
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  bool Need(size_t count, const char* usage) {
    return words_.size() == count || Fail(std::string("expected '") + usage + "'");
  }
  bool NeedAtLeast(size_t count, const char* usage) {
    return words_.size() >= count || Fail(std::string("expected '") + usage + "'");
  }
  bool OneOf(const std::string& word, std::initializer_list<const char*> choices) {
    for (const char* choice : choices)
      if (word == choice) return true;
    return Fail("unexpected '" + word + "'");
  }
  // std::from_chars takes no leading '+', so it is stepped over: "+5" reads as 5, while "+" alone
  // is refused. The whole word must be used up, so "5x" fails, as does "2.5" for an int.
  template <class Number>
  static bool Read(const std::string& word, Number& value) {
    const char* first = word.data() + (!word.empty() && word[0] == '+' ? 1 : 0);
    const char* last = word.data() + word.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return first != last && error == std::errc() && end == last;
  }
  // Finite numbers from words_[from] on, appended to the command's values.
  bool Reals(size_t from, size_t count) {
    // Words are indexed without a bounds check, so the count must be checked before. The finite
    // test is needed because from_chars also reads "inf" and "nan".
    for (size_t at = from; at < from + count; ++at) {
      double value = 0.0;
      if (!Read(words_[at], value) || !std::isfinite(value))
        return Fail("'" + words_[at] + "' is not a number");
      command_.values.push_back(value);
    }
    return true;
  }
  bool Whole(size_t at, int lowest, int highest) {
    int value = 0;
    if (Read(words_[at], value) && value >= lowest && value <= highest) {
      command_.number = value;
      return true;
    }
    return Fail("'" + words_[at] + "' is not a whole number from " + std::to_string(lowest) +
                " to " + std::to_string(highest));
  }
  // Here and in Above, value is a place in the command's values, not in the words: 0 is the first
  // real number read.
  bool AtLeast(size_t value, double lowest, const char* name) {
    return command_.values[value] >= lowest ||
           Fail(std::string(name) + " must be at least " + std::to_string(static_cast<int>(lowest)));
  }
  bool Above(size_t value, const char* name) {
    return command_.values[value] > 0 || Fail(std::string(name) + " must be above 0");
  }

  void Taper() {
    command_.kind = Kind::Taper;
    constexpr const char* kUsage =
        "taper uniform|hamming|hann | taper cosine POWER PEDESTAL_DB | taper taylor NBAR SLL_DB | "
        "taper chebyshev SLL_DB";
    if (!NeedAtLeast(2, kUsage) ||
        !OneOf(words_[1], {"uniform", "cosine", "hamming", "hann", "taylor", "chebyshev"}))
      return;
    // A reference to target, so the word is stored and tested in one go.
    const std::string& kind = command_.target = words_[1];
    if (kind == "cosine") {
      if (Need(4, kUsage) && Reals(2, 2)) AtLeast(0, 0, "POWER");
    } else if (kind == "taylor") {
      // "taper taylor 4 30" puts 4 in number and 30 in values[0], since NBAR does not go into
      // values.
      if (Need(4, kUsage) && Whole(2, 2, kMostNBar) && Reals(3, 1)) Above(0, "SLL_DB");
    } else if (kind == "chebyshev") {
      if (Need(3, kUsage) && Reals(2, 1)) Above(0, "SLL_DB");
    } else {
      Need(2, kUsage);
    }
  }
  void Shifter() {
    command_.kind = Kind::Shifter;
    if (Need(2, "shifter BITS")) Whole(1, 0, kMostShifterBits);
  }
  void Attenuator() {
    command_.kind = Kind::Attenuator;
    // The step must be above 0 even when BITS is 0.
    if (Need(3, "attenuator BITS STEP_DB") && Whole(1, 0, kMostAttenuatorBits) && Reals(2, 1))
      Above(0, "STEP_DB");
  }
  void Element() {
    command_.kind = Kind::Element;
    constexpr const char* kUsage =
        "element isotropic | element cos POWER BORESIGHT_DEG BACK_DB | element table FILE";
    if (!NeedAtLeast(2, kUsage) || !OneOf(words_[1], {"isotropic", "cos", "table"})) return;
    command_.target = words_[1];
    if (command_.target == "isotropic") {
      Need(2, kUsage);
    } else if (command_.target == "cos") {
      if (Need(5, kUsage) && Reals(2, 3)) AtLeast(0, 0, "POWER");
    } else {
      // The name is cut from the line itself, which keeps its spaces. In "element table my
      // file.csv" it starts at 7+5+2 = 14. The size test guards substr, which throws when the
      // start lies past the end.
      const size_t at = words_[0].size() + words_[1].size() + 2;
      command_.text = at < line_.size() ? line_.substr(at) : std::string();
      if (command_.text.empty()) Fail(std::string("expected '") + kUsage + "'");
    }
  }
  void Antenna() {
    command_.kind = Kind::Antenna;
    // The upper bound merely keeps the number reasonable; whether the table has such a row is
    // found out when the command is performed.
    if (Need(3, "antenna ROW on|off") && Whole(1, 0, 1 << 30) && OneOf(words_[2], {"on", "off"}))
      command_.target = words_[2];
  }
  // The file is everything between the verb and the last four words, so it may hold spaces.
  void ExportBeams() {
    command_.kind = Kind::ExportBeams;
    constexpr const char* kUsage = "export-beams FILE FROM TO STEP long|matrix";
    if (!NeedAtLeast(6, kUsage)) return;
    const size_t last = words_.size() - 1;
    if (!OneOf(words_[last], {"long", "matrix"}) || !Reals(last - 3, 3)) return;
    command_.target = words_[last];
    // For "export-beams my file.csv -60 60 1 long" the tail is 4 + 3+2+1+4 = 14 and the start is
    // 13; 38 - 14 - 13 leaves the 11 characters of "my file.csv".
    size_t tail = 4;  // the spaces before the last four words
    for (size_t at = last - 3; at <= last; ++at) tail += words_[at].size();
    const size_t start = words_[0].size() + 1;
    command_.text = line_.substr(start, line_.size() - tail - start);
    // FROM may equal TO, which gives one direction.
    if (Above(2, "STEP") && command_.values[1] < command_.values[0]) Fail("TO must not be below FROM");
  }

  const std::vector<std::string>& words_;
  const std::string& line_;
  ScriptCommand& command_;
  std::string error_;
};

}  // namespace

std::string ParseExcitationCommand(const std::vector<std::string>& words, const std::string& line,
                                   ScriptCommand& command) {
  return ExcitationParser(words, line, command).Parse();
}
