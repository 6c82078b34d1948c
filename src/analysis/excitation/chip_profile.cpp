/*
 * Turns the bytes of a profile file into a ChipProfile, or into the first problem met, and checks
 * a ready profile against the same limits. ReadChipProfile runs a one-use reader: Read walks the
 * lines, the first must be the header, each later one with content goes through Content to the
 * parser of its key or state, and Finish settles what depends on lines that may come in any order.
 * A parser that returns false has already filled the problem, and reading stops there. The line
 * numbers kept on the way also mark what was seen, 0 meaning not yet.
 */
#include "analysis/excitation/chip_profile.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "analysis/excitation/chip_file_text.h"

namespace {

// Well-formed UTF-8 (no overlong forms, surrogates or codes past U+10FFFF) with no C0 or C1
// control character: a name goes on one line of every codebook file.
bool ValidUtf8WithoutControls(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) return false;
      ++at;
      continue;
    }
    // The number of continuation bytes the lead byte calls for; `code` starts with the lead's own
    // payload bits.
    int more = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) more = 1, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) more = 2, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) more = 3, code = lead & 0x07;
    else return false;
    // at + more is the index of the sequence's last byte, so a sequence cut short by the end of
    // the text is refused before the loop below reads past it.
    if (at + more >= text.size()) return false;
    for (int i = 1; i <= more; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The least code each length may carry, indexed by `more`. The bytes C0 80 decode to 0 with
    // more = 1, below 0x80, and are refused as overlong.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // Codes below 0x80 ended in the one-byte branch or as overlong, so only 0x80 ... 0x9F are
    // caught here: C2 85 gives 0x85 and is refused, C2 A0 gives 0xA0 and passes.
    if (code < 0xA0) return false;  // the C1 controls
    at += more + 1;
  }
  return true;
}

// The deepest an ideal ladder of 2^bits states may reach.
double MostStepDb(int bits) { return bits > 0 ? kMostAttenuationDb / ((1 << bits) - 1) : kMostAttenuationDb; }

// The profile's smallest step: finer than a millionth of a dB says nothing the files can write.
constexpr double kLeastStepDb = 1e-6;

// Holds the state of one reading. Read moves the result out, so a reader serves for one file only.
class ProfileReader {
 public:
  ChipProfileReading Read(std::string_view bytes);

 private:
  bool Header(std::string_view line);
  bool Content(std::string_view content);
  bool KeyLine(std::string_view key, std::string_view value);
  bool PhaseLine(const std::vector<std::string_view>& words);
  bool GainLine(const std::vector<std::string_view>& words);
  bool PhaseStateLine(const std::vector<std::string_view>& words);
  bool GainStateLine(const std::vector<std::string_view>& words);
  bool OffStateLine(const std::vector<std::string_view>& words);
  bool Finish();

  bool Fail(ChipFileFault fault, std::string_view field = {}, std::string_view field_text = {});
  bool Repeated(int& first_line, std::string_view key);
  bool Integer(std::string_view field, std::string_view text, long long least, long long most, int& value);
  bool Real(std::string_view field, std::string_view text, double least, double most, double& value);
  bool Word(std::string_view field, std::string_view text, std::string_view word);

  ChipProfileReading reading_;
  // Bound to this object's own reading_; a copied reader would still write into the profile of the
  // one it was copied from.
  ChipProfile& profile_ = reading_.Profile;
  int line_ = 0;
  std::string_view text_;
  // The line where each key was first met, 0 while it has not been. Finish takes a 0 as a missing
  // key, so a parser must record its line here.
  int name_line_ = 0, channels_line_ = 0, memory_line_ = 0, phase_line_ = 0, gain_line_ = 0, off_line_ = 0;
  // The line of the first measured state of each kind, set only once a state is accepted; together
  // with phase_line_ and gain_line_ it keeps ideal and measured states from mixing.
  int first_phase_state_ = 0, first_gain_state_ = 0;
  std::unordered_map<int, int> phase_codes_, gain_codes_;  // code -> line
};

// Returns false in every case, so a parser can write "return Fail(...)". Callers that know a
// second line involved set OtherLine after this call.
bool ProfileReader::Fail(ChipFileFault fault, std::string_view field, std::string_view field_text) {
  SetLine(reading_.Problem, fault, line_, text_);
  reading_.Problem.Field = std::string(field);
  reading_.Problem.FieldText = std::string(field_text.substr(0, kLongestChipFileLine));
  return false;
}

// True means failure here, the reverse of the parsers: the key was met before and the problem is
// filled. On the first meeting it records the current line, even if the value then proves bad,
// since that ends the reading anyway.
bool ProfileReader::Repeated(int& first_line, std::string_view key) {
  if (first_line == 0) {
    first_line = line_;
    return false;
  }
  Fail(ChipFileFault::RepeatedKey, key);
  reading_.Problem.OtherLine = first_line;
  return true;
}

// Leaves `value` untouched on failure. The bounds passed must fit an int, as all those in this
// reader do, or the narrowing below would lose digits.
bool ProfileReader::Integer(std::string_view field, std::string_view text, long long least, long long most,
                            int& value) {
  long long read = 0;
  const ChipNumberReading reading = ReadInteger(text, least, most, read);
  if (reading == ChipNumberReading::Ok) {
    value = static_cast<int>(read);
    return true;
  }
  SetLine(reading_.Problem, ChipFileFault::NotANumber, line_, text_);
  FailNumber(reading_.Problem, reading, field, text, static_cast<double>(least), static_cast<double>(most), true);
  return false;
}

// `value` goes straight to ReadReal, so do not rely on it after a failure; the callers then drop
// the state being built or the whole profile.
bool ProfileReader::Real(std::string_view field, std::string_view text, double least, double most,
                         double& value) {
  const ChipNumberReading reading = ReadReal(text, least, most, value);
  if (reading == ChipNumberReading::Ok) return true;
  SetLine(reading_.Problem, ChipFileFault::NotANumber, line_, text_);
  FailNumber(reading_.Problem, reading, field, text, least, most, false);
  return false;
}

bool ProfileReader::Word(std::string_view field, std::string_view text, std::string_view word) {
  if (EqualWords(text, word)) return true;
  Fail(ChipFileFault::BadWord, field, text);
  // FieldText ends up as the word that was expected, replacing the one found; the line's text, set
  // next, still shows what stood there.
  reading_.Problem.FieldText = std::string(word);
  reading_.Problem.LineText = std::string(text_.substr(0, kLongestChipFileLine));
  return false;
}

// "# Tornavex chip profile", the words in either case and spaced at will.
bool ProfileReader::Header(std::string_view line) {
  // A line that does not begin with "#" becomes an empty view, yields no words and fails the count
  // below. A fourth word after "profile" fails it too.
  const std::string_view trimmed = TrimBlanks(line);
  const std::vector<std::string_view> words =
      SplitWords(trimmed.empty() || trimmed.front() != '#' ? std::string_view() : trimmed.substr(1));
  if (words.size() == 3 && EqualWords(words[0], "tornavex") && EqualWords(words[1], "chip") &&
      EqualWords(words[2], "profile"))
    return true;
  return Fail(ChipFileFault::NoHeader);
}

// Needs trimmed, non-empty content, which Read ensures: words[0] is used without a check.
bool ProfileReader::Content(std::string_view content) {
  const size_t colon = content.find(':');
  const std::vector<std::string_view> words = SplitWords(content);
  // A colon makes a key line only if no blank stands before it. "name: a:b" splits at the first
  // colon and keeps "a:b" as the value, while "name : x" is not taken as a key and is refused as
  // an unknown line.
  if (colon != std::string_view::npos && content.substr(0, colon).find_first_of(" \t") == std::string_view::npos)
    return KeyLine(TrimBlanks(content.substr(0, colon)), TrimBlanks(content.substr(colon + 1)));
  if (EqualWords(words[0], "phase-state")) return PhaseStateLine(words);
  if (EqualWords(words[0], "gain-state")) return GainStateLine(words);
  if (EqualWords(words[0], "off-state")) return OffStateLine(words);
  return Fail(ChipFileFault::UnknownLine, words[0]);
}

bool ProfileReader::KeyLine(std::string_view key, std::string_view value) {
  const std::vector<std::string_view> words = SplitWords(value);
  // The name is taken from the whole value, not its words, so blanks inside it stay as written.
  // Its length is counted in bytes, so letters of two bytes use up the limit twice as fast.
  if (EqualWords(key, "name")) {
    if (Repeated(name_line_, "name")) return false;
    if (value.empty() || value.size() > kLongestChipName || !ValidUtf8WithoutControls(value))
      return Fail(ChipFileFault::BadName, "name", value);
    profile_.Name = std::string(value);
    return true;
  }
  if (EqualWords(key, "channels")) {
    if (Repeated(channels_line_, "channels")) return false;
    if (words.size() != 1) return Fail(ChipFileFault::FieldCount, "channels");
    return Integer("channels", words[0], 1, kMostChipChannels, profile_.Channels);
  }
  if (EqualWords(key, "beam-memory")) {
    if (Repeated(memory_line_, "beam-memory")) return false;
    if (words.size() != 1) return Fail(ChipFileFault::FieldCount, "beam-memory");
    return Integer("beam-memory", words[0], 1, kMostBeamMemory, profile_.BeamMemory);
  }
  if (EqualWords(key, "phase")) return PhaseLine(words);
  if (EqualWords(key, "gain")) return GainLine(words);
  return Fail(ChipFileFault::UnknownLine, key);
}

// phase: B bits
bool ProfileReader::PhaseLine(const std::vector<std::string_view>& words) {
  if (Repeated(phase_line_, "phase")) return false;
  // Lines may come in any order, so the clash is tested on both sides: here when the states came
  // first, in PhaseStateLine when this line did.
  if (first_phase_state_ > 0) {
    Fail(ChipFileFault::MixedStates, "phase");
    reading_.Problem.OtherLine = first_phase_state_;
    return false;
  }
  if (words.size() != 2) return Fail(ChipFileFault::FieldCount, "phase");
  if (!Integer("phase", words[0], 1, kMostStateBits, profile_.PhaseBits)) return false;
  // The singular passes only for one bit: "1 bit" and "1 bits" are both read, "6 bit" is refused
  // with "bits" as the word expected.
  return Word("phase", words[1], profile_.PhaseBits == 1 && EqualWords(words[1], "bit") ? "bit" : "bits");
}

// gain: B bits STEP [dB], or gain: 0 bits [STEP [dB]]
bool ProfileReader::GainLine(const std::vector<std::string_view>& words) {
  if (Repeated(gain_line_, "gain")) return false;
  if (first_gain_state_ > 0) {
    Fail(ChipFileFault::MixedStates, "gain");
    reading_.Problem.OtherLine = first_gain_state_;
    return false;
  }
  if (words.size() < 2 || words.size() > 4) return Fail(ChipFileFault::FieldCount, "gain");
  int& bits = profile_.GainBits;
  if (!Integer("gain", words[0], 0, kMostStateBits, bits)) return false;
  if (!Word("gain", words[1], bits == 1 && EqualWords(words[1], "bit") ? "bit" : "bits")) return false;
  // Tested before the step is read, so with both the unit and the step wrong the unit is what gets
  // reported.
  if (words.size() == 4 && !Word("gain", words[3], "dB")) return false;
  if (bits == 0) {
    // A continuous attenuator has no step; one written is read but not used.
    double ignored = 0;
    profile_.GainStepDb = 0;
    // The step is dropped but must still be a number in range, so "gain: 0 bits x" refuses the
    // file. Unlike a real step, it may be 0.
    return words.size() < 3 || Real("gain", words[2], 0, kMostAttenuationDb, ignored);
  }
  if (words.size() < 3) return Fail(ChipFileFault::FieldCount, "gain");
  // The upper bound depends on the bits read above: 5 bits make 31 steps to the deepest state, so
  // the step may be at most 200 / 31, about 6.45 dB.
  return Real("gain", words[2], kLeastStepDb, MostStepDb(bits), profile_.GainStepDb);
}

// phase-state CODE PHASE_DEG [GAIN_DB]
bool ProfileReader::PhaseStateLine(const std::vector<std::string_view>& words) {
  if (phase_line_ > 0) {
    Fail(ChipFileFault::MixedStates, "phase-state");
    reading_.Problem.OtherLine = phase_line_;
    return false;
  }
  if (words.size() < 3 || words.size() > 4) return Fail(ChipFileFault::FieldCount, "phase-state");
  // Tested before this state is added, so state 4096 is accepted and the next one refused. States
  // are added one at a time, so equality is enough.
  if (static_cast<int>(profile_.PhaseStates.size()) == kMostMeasuredStates)
    return Fail(ChipFileFault::TooManyStates, "phase-state");
  PhaseState state;
  if (!Integer("code", words[1], 0, kMostStateCode, state.Code)) return false;
  if (!Real("phase", words[2], -kMostStatePhaseDeg, kMostStatePhaseDeg, state.PhaseDeg)) return false;
  if (words.size() == 4 && !Real("gain", words[3], kLeastStateGainDb, kMostStateGainDb, state.GainDb))
    return false;
  // emplace keeps the entry already there, so known->second is the line that first used the code,
  // and that line is reported beside this one.
  const auto [known, fresh] = phase_codes_.emplace(state.Code, line_);
  if (!fresh) {
    Fail(ChipFileFault::RepeatedCode, "phase-state", words[1]);
    reading_.Problem.OtherLine = known->second;
    return false;
  }
  if (first_phase_state_ == 0) first_phase_state_ = line_;
  profile_.PhaseStates.push_back(state);
  return true;
}

// gain-state CODE ATTENUATION_DB [PHASE_DEG]
bool ProfileReader::GainStateLine(const std::vector<std::string_view>& words) {
  if (gain_line_ > 0) {
    Fail(ChipFileFault::MixedStates, "gain-state");
    reading_.Problem.OtherLine = gain_line_;
    return false;
  }
  if (words.size() < 3 || words.size() > 4) return Fail(ChipFileFault::FieldCount, "gain-state");
  if (static_cast<int>(profile_.GainStates.size()) == kMostMeasuredStates)
    return Fail(ChipFileFault::TooManyStates, "gain-state");
  GainState state;
  if (!Integer("code", words[1], 0, kMostStateCode, state.Code)) return false;
  // Attenuation counts downwards from 0: a loss of 3 dB is 3 here but -3 as the gain of a phase
  // state.
  if (!Real("attenuation", words[2], 0, kMostAttenuationDb, state.AttenuationDb)) return false;
  if (words.size() == 4 && !Real("phase", words[3], -kMostStatePhaseDeg, kMostStatePhaseDeg, state.PhaseDeg))
    return false;
  // Gain codes have a map of their own, so a phase state and a gain state may share a code.
  const auto [known, fresh] = gain_codes_.emplace(state.Code, line_);
  if (!fresh) {
    Fail(ChipFileFault::RepeatedCode, "gain-state", words[1]);
    reading_.Problem.OtherLine = known->second;
    return false;
  }
  if (first_gain_state_ == 0) first_gain_state_ = line_;
  profile_.GainStates.push_back(state);
  return true;
}

// off-state CODE
bool ProfileReader::OffStateLine(const std::vector<std::string_view>& words) {
  if (Repeated(off_line_, "off-state")) return false;
  if (words.size() != 2) return Fail(ChipFileFault::FieldCount, "off-state");
  int code = 0;
  if (!Integer("code", words[1], 0, kMostStateCode, code)) return false;
  // Only stored here. The gain states it must not clash with may come later in the file, so Finish
  // makes that test.
  profile_.OffCode = code;
  return true;
}

bool ProfileReader::Finish() {
  // A missing key belongs to no line, so the last line read must not be reported with it.
  text_ = {};
  line_ = 0;
  // At most one term of each sum is nonzero, because mixing ideal and measured states was refused
  // earlier; a sum of 0 therefore means neither was given. The order of the list decides which
  // missing key is named.
  const std::pair<int, const char*> keys[] = {
      {name_line_, "name"}, {channels_line_, "channels"}, {memory_line_, "beam-memory"},
      {phase_line_ + first_phase_state_, "phase"}, {gain_line_ + first_gain_state_, "gain"}};
  for (const auto& [line, key] : keys)
    if (line == 0) return Fail(ChipFileFault::MissingKey, key);
  if (first_phase_state_ > 0 && static_cast<int>(profile_.PhaseStates.size()) < kFewestMeasuredStates) {
    line_ = first_phase_state_;
    return Fail(ChipFileFault::TooFewStates, "phase-state");
  }
  if (first_gain_state_ > 0 && static_cast<int>(profile_.GainStates.size()) < kFewestMeasuredStates) {
    line_ = first_gain_state_;
    return Fail(ChipFileFault::TooFewStates, "gain-state");
  }
  if (profile_.OffCode) {
    const int off = *profile_.OffCode;
    // Ideal gain states take the codes below 2^bits: with 5 bits an off code of 31 clashes and 32
    // does not; with 0 bits only code 0 clashes.
    const bool clash = profile_.IdealGain() ? off < (1 << profile_.GainBits) : gain_codes_.count(off) > 0;
    if (clash) {
      line_ = off_line_;
      Fail(ChipFileFault::OffStateClash, "off-state", std::to_string(off));
      // The other line is the "gain:" line for ideal states, or the line of the very state that
      // has this code.
      reading_.Problem.OtherLine = profile_.IdealGain() ? gain_line_ : gain_codes_[off];
      return false;
    }
  }
  return true;
}

ChipProfileReading ProfileReader::Read(std::string_view bytes) {
  ChipFileLines lines(bytes);
  std::string_view line;
  bool first = true;
  while (lines.Next(line)) {
    line_ = lines.Number();
    text_ = line;
    // Measured on the whole line, comment included, and before anything is parsed, so it holds for
    // the header too.
    if (line.size() > kLongestChipFileLine) {
      Fail(ChipFileFault::LongLine);
      return std::move(reading_);
    }
    // The header must be the very first line; even a blank line before it refuses the file.
    if (first) {
      first = false;
      if (!Header(line)) return std::move(reading_);
      continue;
    }
    const std::string_view content = TrimBlanks(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    if (!Content(content)) return std::move(reading_);
  }
  if (first) {
    line_ = 1;
    Fail(ChipFileFault::NoHeader);
    return std::move(reading_);
  }
  // The result needs no test: a failure is already in the problem that goes back to the caller.
  Finish();
  return std::move(reading_);
}

bool StatePhaseWithin(double phase) { return std::isfinite(phase) && std::abs(phase) <= kMostStatePhaseDeg; }

}  // namespace

ChipProfileReading ReadChipProfile(std::string_view bytes) {
  ChipProfileReading reading = ProfileReader().Read(bytes);
  // A failed reading may have filled part of the profile; it is reset so that no half-read values
  // go out.
  if (!reading.Ok()) reading.Profile = ChipProfile{};
  return reading;
}

// Repeats the reader's limits for a profile held in memory, answering only yes or no. A limit
// changed in the line parsers has to be changed here as well.
bool ProfileWithinRanges(const ChipProfile& p) {
  if (p.Name.empty() || p.Name.size() > kLongestChipName || !ValidUtf8WithoutControls(p.Name)) return false;
  if (p.Channels < 1 || p.Channels > kMostChipChannels || p.BeamMemory < 1 || p.BeamMemory > kMostBeamMemory)
    return false;
  const auto count_ok = [](size_t n) { return n >= kFewestMeasuredStates && n <= kMostMeasuredStates; };
  if (p.IdealPhase()) {
    if (p.PhaseBits < 1 || p.PhaseBits > kMostStateBits) return false;
  } else {
    if (!count_ok(p.PhaseStates.size())) return false;
    for (const PhaseState& s : p.PhaseStates)
      if (s.Code < 0 || s.Code > kMostStateCode || !StatePhaseWithin(s.PhaseDeg) || !std::isfinite(s.GainDb) ||
          s.GainDb < kLeastStateGainDb || s.GainDb > kMostStateGainDb)
        return false;
  }
  if (p.IdealGain()) {
    if (p.GainBits < 0 || p.GainBits > kMostStateBits) return false;
    // Written as the negation of "in range" so that a NaN step, for which every comparison is
    // false, is refused.
    if (p.GainBits > 0 && !(p.GainStepDb >= kLeastStepDb && p.GainStepDb <= MostStepDb(p.GainBits))) return false;
  } else {
    if (!count_ok(p.GainStates.size())) return false;
    for (const GainState& s : p.GainStates)
      if (s.Code < 0 || s.Code > kMostStateCode || !(s.AttenuationDb >= 0 && s.AttenuationDb <= kMostAttenuationDb) ||
          !StatePhaseWithin(s.PhaseDeg))
        return false;
  }
  if (p.OffCode && (*p.OffCode < 0 || *p.OffCode > kMostStateCode)) return false;
  // Codes are sorted in copies, leaving the profile's own order alone; equal codes then stand side
  // by side for adjacent_find.
  std::vector<int> phase_codes, gain_codes;
  for (const PhaseState& s : p.PhaseStates) phase_codes.push_back(s.Code);
  for (const GainState& s : p.GainStates) gain_codes.push_back(s.Code);
  for (std::vector<int>* codes : {&phase_codes, &gain_codes}) {
    std::sort(codes->begin(), codes->end());
    if (std::adjacent_find(codes->begin(), codes->end()) != codes->end()) return false;
  }
  if (p.OffCode) {
    const int off = *p.OffCode;
    // The binary search relies on gain_codes having been sorted in the loop above.
    if (p.IdealGain() ? off < (1 << p.GainBits) : std::binary_search(gain_codes.begin(), gain_codes.end(), off))
      return false;
  }
  return true;
}
