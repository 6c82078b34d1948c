#include "elements/strings.h"

#include <algorithm>
#include <string_view>

#include "core/readers.h"
#include "core/text.h"

namespace {

// An empty delimiter text leaves only the terminating zero byte to cut at.
char FirstByte(const TString& text) { return text.empty() ? '\0' : text[0]; }

}  // namespace

// The cut is the one the source's buffer remembers, so a text met again is cut without
// reading or copying a byte.
void CutToken(TString& source, char delimiter, TString& token) {
  source.CutAt(delimiter, token, source);
}

// ---- THIMultiStrPart -------------------------------------------------------------------------

void THIMultiStrPart::SetCount(uint16_t count) { parts_.resize(count); }

void THIMultiStrPart::ClearParts() {
  for (TString& part : parts_) part.clear();
}

void THIMultiStrPart::Split(TData& data) {
  // The parts are emptied before the text is read, where a linked Text point could ask for
  // them; otherwise nothing sees them until the cuts below have set every one.
  if (Text.Handler != nullptr) ClearParts();
  ReadStringInto(data, Text, text_);
  const char delimiter = FirstByte(Delimiter);
  // The cut that finds the delimiter is also the first token's.
  const size_t skip = SkipCount > 0 ? static_cast<size_t>(SkipCount) : 0;
  const size_t tokens = skip + parts_.size();
  TString& first = skip > 0 || tokens == 0 ? dropped_ : parts_[0];
  TString rest;
  if (!text_.CutAt(delimiter, first, rest)) {
    first.clear();
    ClearParts();
    TailFireString(data, NoDelimiter, text_);
    return;
  }
  if (tokens == 0) rest = text_;
  for (size_t i = 1; i < tokens; ++i)
    CutToken(rest, delimiter, i < skip ? dropped_ : parts_[i - skip]);
  data.Kind = data_str | data_tail;
  data.String = std::move(rest);
  data.Next = nullptr;
  data.TailLink = &PartsReady;
}

void THIMultiStrPart::Part(TData& data, uint16_t index) {
  if (index < parts_.size()) SetString(data, parts_[index]);
}

// ---- THIMultiStrData -------------------------------------------------------------------------

void THIMultiStrData::SetCount(uint8_t count) { Part.resize(count); }

void THIMultiStrData::Split(TData& data) {
  text_ = ReadString(data, Text);
  const char delimiter = FirstByte(Delimiter);
  if (text_.find(delimiter) == TString::npos) return;
  for (int32_t k = 0; k < SkipCount; ++k) CutToken(text_, delimiter, token_);
  for (size_t i = 0; i < Part.size(); ++i) {
    CutToken(text_, delimiter, token_);
    FireString(Part[i], token_);
  }
}

// ---- THIStrCatDelim --------------------------------------------------------------------------

void THIStrCatDelim::Join(TData& data) {
  const TString first = ReadString(data, First, FirstDefault);
  const TString second = ReadString(data, Second, SecondDefault);
  const TString separator = ReadString(data, Separator, SeparatorDefault);
  // The joined text starts as the first text itself; when that ends its buffer (a memory's row
  // growing by one field a call), the two appends go in place and nothing is copied.
  result_ = first;
  result_ += separator;
  result_ += second;
  TailFireString(data, Joined, result_);
}

// ---- THIFormatStr ----------------------------------------------------------------------------

namespace {

// A literal percent waits as byte 0; byte 1 fences each inserted value off from the text before
// it, so that '%2%1' with a first value '5' does not turn into the marker '%25'.
const TString percent_pair = "%%";
const TString percent_sign = "%";
const TString percent_slot(1, '\0');
const TString value_fence(1, '\1');

struct MarkerAt {
  const TString* text;
  size_t length;
};

// A marker followed by a digit is the front of a longer marker.
bool MarkerEndsHere(void* object, int position) {
  const auto* marker = static_cast<const MarkerAt*>(object);
  const size_t after = static_cast<size_t>(position - 1) + marker->length;
  if (after >= marker->text->size()) return true;
  const char c = (*marker->text)[after];
  return c < '0' || c > '9';
}

}  // namespace

namespace {

// Texts the one-pass filling handles exactly like the replacements: no markers can arise from
// inserted values and no fence or slot byte is met. A text's buffer remembers which bytes it
// holds, so a row that grows by one field per call is looked at only where it grew.
constexpr std::string_view kFenceAndSlot("\0\1", 2);
constexpr std::string_view kFenceSlotAndMarker("\0\1%", 3);

bool PlainText(const TString& text) { return !text.HoldsAnyOf(kFenceAndSlot); }

bool PlainValue(const TString& text) { return !text.HoldsAnyOf(kFenceSlotAndMarker); }

// The marker number of the digits after a lone '%' at `at`, or 0; `end` is set past them.
size_t MarkerNumber(const TString& text, size_t at, size_t count, size_t& end) {
  end = at + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  const size_t digits = end - at - 1;
  if (digits == 0 || digits > 9 || text[at + 1] == '0') return 0;
  size_t number = 0;
  for (size_t i = at + 1; i < end; ++i) number = number * 10 + static_cast<size_t>(text[i] - '0');
  return number <= count ? number : 0;
}

}  // namespace

void THIFormatStr::SetCount(int32_t count) {
  Arg.resize(count > 0 ? static_cast<size_t>(count) + 1 : 1);
}

void THIFormatStr::Format(TData& data) {
  const auto count = static_cast<size_t>(Count());
  if (arguments_.size() < count + 1) arguments_.resize(count + 1);
  const ParsedTemplate& parsed = Parsed(count);
  // Filling has no effects of its own, so all arguments may be read first, in marker order.
  bool plain = parsed.Plain;
  for (size_t n = 1; n <= count; ++n) {
    ReadStringInto(data, Arg[n], arguments_[n]);
    plain = plain && PlainValue(arguments_[n]);
  }
  if (plain)
    FillInOnePass(parsed);
  else
    FillByReplacing(count);
  data.Kind = data_str | data_tail;
  data.String.swap(text_);
  data.Next = nullptr;
  data.TailLink = &Formatted;
}

// A template is read again only when its text or the number of markers changes; an export
// fills the same one for every phase it writes.
const THIFormatStr::ParsedTemplate& THIFormatStr::Parsed(size_t count) {
  if (parsed_.Count == count && parsed_.Text == Template && !parsed_.Text.empty()) return parsed_;
  parsed_ = ParsedTemplate{Template, count, PlainText(Template), 0, {}};
  size_t i = 0;
  size_t first_end = 0;
  // A value that opens the template and appears once becomes the result's buffer itself, so a
  // memory's row filled into "%1;%2" again and again grows in place.
  const size_t first = Template.size() > 1 && Template[1] != '%' && Template[0] == '%'
                           ? MarkerNumber(Template, 0, count, first_end)
                           : 0;
  if (first != 0 && !UsedAgain(first, first_end, count)) {
    parsed_.Opening = first;
    i = first_end;
  }
  while (i < Template.size()) {
    if (Template[i] != '%') {
      const size_t next = std::min(Template.find('%', i), Template.size());
      parsed_.Rest.push_back({0, i, next - i});
      i = next;
      continue;
    }
    if (i + 1 < Template.size() && Template[i + 1] == '%') {
      parsed_.Rest.push_back({0, i, 1});  // "%%" writes one '%'
      i += 2;
      continue;
    }
    size_t end = 0;
    const size_t number = MarkerNumber(Template, i, count, end);
    if (number == 0) {
      parsed_.Rest.push_back({0, i, 1});  // a '%' that starts no marker stays
      ++i;
      continue;
    }
    parsed_.Rest.push_back({number, i, end - i});
    i = end;
  }
  return parsed_;
}

void THIFormatStr::FillInOnePass(const ParsedTemplate& parsed) {
  text_.clear();
  if (parsed.Opening != 0) text_.swap(arguments_[parsed.Opening]);
  for (const Piece& piece : parsed.Rest) {
    if (piece.Number == 0)
      text_.append(parsed.Text, piece.From, piece.Length);
    else
      text_ += arguments_[piece.Number];
  }
}

// Whether marker `number` stands again in the template after `from`.
bool THIFormatStr::UsedAgain(size_t number, size_t from, size_t count) const {
  for (size_t i = from; i < Template.size(); ++i) {
    if (Template[i] != '%') continue;
    if (i + 1 < Template.size() && Template[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t end = 0;
    if (MarkerNumber(Template, i, count, end) == number) return true;
  }
  return false;
}

void THIFormatStr::FillByReplacing(size_t count) {
  text_ = Template;
  ReplaceAll(text_, percent_pair, percent_slot);
  TString marker;
  for (size_t n = 1; n <= count; ++n) {
    marker = percent_sign;
    AppendIntegerText(marker, static_cast<int32_t>(n));
    fenced_.assign(value_fence);
    fenced_ += arguments_[n];
    MarkerAt at{&text_, marker.size()};
    ReplaceAll(text_, marker, fenced_, &MarkerEndsHere, &at);
  }
  ReplaceAll(text_, value_fence, TString());
  ReplaceAll(text_, percent_slot, percent_sign);
}

// ---- THIConvertor ----------------------------------------------------------------------------

const TString& THIConvertor::ChooseForm(const TString& number, bool fraction) const {
  if (fraction) return FormFew;
  const size_t size = number.size();
  if (size >= 2 && number[size - 2] == '1') return FormMany;
  const char last = size > 0 ? number[size - 1] : '\0';
  if (last == '1') return FormOne;
  if (last == '2' || last == '3' || last == '4') return FormFew;
  return FormMany;
}

void THIConvertor::Convert(TData& data) {
  if (Mode != mode_plural) return;
  TString number = ReadString(data, Input);
  if (number.empty()) {
    TailFireString(data, Converted, TString());
    return;
  }
  if (number[0] == '-' && (number.size() < 2 || number[1] != ' ')) number.insert(1, 1, ' ');
  TString fraction = " ";
  const size_t point = number.find('.');
  if (point != TString::npos) {
    fraction = number.substr(point) + " ";
    number.resize(point);
  }
  const TString& form = ChooseForm(number, point != TString::npos);
  TailFireString(data, Converted, number + fraction + form);
}
