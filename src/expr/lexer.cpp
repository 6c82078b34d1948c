// The lexer, top to bottom: character classes, the token reader, the working text and the
// token stream. The working text always ends with the end marker, which no loop reads past.
#include "expr/lexer.h"

#include <string_view>

namespace {

// Belongs to none of the character classes, which is what stops the unbounded loops. A formula
// that contains this character itself ends there.
constexpr char kEndMarker = '\x01';
constexpr char kBeyondReach = '\0';  // no token starts with it

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Bytes from 192 up count as letters, so the parameter must be unsigned: as a signed char they
// would be negative and fail the test.
bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 192;
}
bool IsNameChar(unsigned char c) { return IsLetter(c) || IsDigit(c); }
int HexDigit(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Holds a reference to the text, which must outlive it, and one position that each Read moves on.
class Lexer {
 public:
  explicit Lexer(const TString& text) : text_(text) {}

  TToken Read() {
    TToken token;
    SkipBlanks();
    // Looking one character further for "0x" stays inside the text, since a '0' is not the end
    // marker and so something follows it.
    const unsigned char c = At(pos_);
    if (c == kEndMarker) {
      token.Kind = TTokenKind::End;
    } else if (c == '$' || (c == '0' && At(pos_ + 1) == 'x')) {
      ReadHex(token);
    } else if (IsDigit(c) || c == '.') {
      ReadDecimal(token);
    } else if (IsLetter(c)) {
      ReadName(token);
    } else if (c == '<' || c == '=' || c == '>') {
      ReadComparison(token);
    } else {
      ReadSingle(token, c);
    }
    // The index of the next unread character, counted from one: in "12+3" the first token gets 3.
    // A character that no token starts with stays unread, so End is its own place.
    token.End = static_cast<int32_t>(pos_ + 1);
    return token;
  }

 private:
  unsigned char At(size_t i) const { return static_cast<unsigned char>(text_[i]); }
  void SkipBlanks() {
    while (IsBlank(At(pos_))) ++pos_;
  }
  void TakeDigits(TString& out) {
    while (IsDigit(At(pos_))) out += text_[pos_++];
  }

  // Expects the position on '$' or on the '0' of "0x". Digits beyond eight push the highest bits
  // out, so $1FFFFFFFF keeps FFFFFFFF, which reads as -1.
  void ReadHex(TToken& token) {
    pos_ += At(pos_) == '$' ? 1 : 2;
    uint32_t word = 0;
    bool any = false;
    for (int d; (d = HexDigit(At(pos_))) >= 0; ++pos_, any = true)
      word = (word << 4) | static_cast<uint32_t>(d);
    // A prefix without digits leaves Kind as the token was created.
    if (!any) return;
    token.Kind = TTokenKind::HexLiteral;
    token.Value = static_cast<int32_t>(word);
  }

  // Blanks may stand before the exponent letter and around its sign; they never enter the text.
  void ReadDecimal(TToken& token) {
    // Gathers the number without its blanks: "1.5 E + 3" becomes "1.5E+3" for the conversions.
    TString text;
    TakeDigits(text);
    token.Kind = TTokenKind::IntegerLiteral;
    if (At(pos_) == '.') {
      text += text_[pos_++];
      TakeDigits(text);
      if (text == ".") {
        token.Kind = TTokenKind::None;
        return;
      }
      token.Kind = TTokenKind::RealLiteral;
    }
    SkipBlanks();
    // After a number this letter is taken as an exponent and not as the constant e, so "2 e"
    // without digits behind it ends as None.
    if (At(pos_) == 'E' || At(pos_) == 'e') {
      text += text_[pos_++];
      SkipBlanks();
      if (At(pos_) == '+' || At(pos_) == '-') {
        text += text_[pos_++];
        SkipBlanks();
      }
      // The size tells whether any exponent digits came. With them the number is real even without
      // a point, as in "1e3".
      const size_t before = text.size();
      TakeDigits(text);
      token.Kind = text.size() > before ? TTokenKind::RealLiteral : TTokenKind::None;
    }
    token.Value = TextToReal(text.data(), text.size());
    token.Integer = TextToInteger(text.data(), text.size());
  }

  void ReadName(TToken& token) {
    const size_t start = pos_;
    while (IsNameChar(At(pos_))) ++pos_;
    const std::string_view name(text_.data() + start, pos_ - start);
    token.Kind = TTokenKind::Name;
    // The name is stored as a place in the working text, so that text is needed to spell it later.
    token.NameStart = static_cast<uint32_t>(start);
    token.NameLength = static_cast<uint32_t>(pos_ - start);
    // Looked up in the original spelling: "div" is the operator word and "DIV" is not, while pi, e
    // and the functions match in either case.
    token.Word = WordOf(name);
    TString lower(name);
    for (char& ch : lower)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (lower == "pi") {
      token.Meaning = TNameMeaning::Pi;
    } else if (lower == "e") {
      token.Meaning = TNameMeaning::E;
    } else if ((token.Function = FindFunction(lower)) != nullptr) {
      token.Meaning = TNameMeaning::Function;
    }
  }

  static TWord WordOf(std::string_view name) {
    if (name == "div") return TWord::Div;
    if (name == "mod") return TWord::Mod;
    if (name == "and") return TWord::And;
    if (name == "or") return TWord::Or;
    if (name == "xor") return TWord::Xor;
    return TWord::None;
  }

  // Takes a second character only for "<=", ">=" and "<>". Otherwise it returns before the last
  // step, leaving that character to the next token: "=>" reads as Equal, then Greater.
  void ReadComparison(TToken& token) {
    const unsigned char c = At(pos_++);
    const unsigned char second = At(pos_);
    if (c == '<' && second == '=') {
      token.Kind = TTokenKind::LessEqual;
    } else if (c == '>' && second == '=') {
      token.Kind = TTokenKind::GreaterEqual;
    } else if (c == '<' && second == '>') {
      token.Kind = TTokenKind::NotEqual;
    } else {
      token.Kind = c == '<' ? TTokenKind::Less : c == '>' ? TTokenKind::Greater : TTokenKind::Equal;
      return;
    }
    ++pos_;
  }

  void ReadSingle(TToken& token, unsigned char c) {
    switch (c) {
      case '%': token.Kind = TTokenKind::Percent; break;
      case '(': token.Kind = TTokenKind::Open; break;
      case ')': token.Kind = TTokenKind::Close; break;
      case ',': token.Kind = TTokenKind::Comma; break;
      case '[': token.Kind = TTokenKind::OpenBracket; break;
      case ']': token.Kind = TTokenKind::CloseBracket; break;
      // Returns instead of breaking because ReadOperator moves the position itself; the step below
      // would skip a character.
      case '*': case '+': case '-': case '/': case '^': ReadOperator(token, c); return;
      default: return;  // unreadable: the position stays
    }
    ++pos_;
  }

  // An operator directly followed (after blanks) by a sign is withdrawn.
  void ReadOperator(TToken& token, unsigned char c) {
    ++pos_;
    SkipBlanks();
    if (At(pos_) == '+' || At(pos_) == '-') return;
    switch (c) {
      case '*': token.Kind = TTokenKind::Times; break;
      case '+': token.Kind = TTokenKind::Plus; break;
      case '-': token.Kind = TTokenKind::Minus; break;
      case '/': token.Kind = TTokenKind::Divide; break;
      default: token.Kind = TTokenKind::Power; break;
    }
  }

  const TString& text_;
  size_t pos_ = 0;
};

}  // namespace

// Drops each CR LF pair, joining what stood around it: "12", a line break and "3" read as 123. A
// lone CR or LF stays, and as it is not a blank, no token starts with it.
TString WorkingTextOf(const TString& formula) {
  TString text;
  text.reserve(formula.size() + 2);
  for (size_t i = 0; i < formula.size(); ++i) {
    if (formula[i] == '\r' && i + 1 < formula.size() && formula[i + 1] == '\n') {
      ++i;
      continue;
    }
    text += formula[i];
  }
  // Measured after the line breaks are gone. A longer text is cut and gets kBeyondReach before the
  // end marker, so reading up to the cut meets an unreadable character and not a regular end.
  if (text.size() > static_cast<size_t>(kMaxTextLength)) {
    text = TString(text, 0, static_cast<size_t>(kMaxTextLength));
    text += kBeyondReach;
  }
  text += kEndMarker;
  return text;
}

// Needs a text that ends with the marker, as WorkingTextOf makes it. The list is never empty, and
// its last token alone is End or None.
std::vector<TToken> ReadTokens(const TString& working_text) {
  std::vector<TToken> tokens;
  Lexer lexer(working_text);
  for (;;) {
    tokens.push_back(lexer.Read());
    const TTokenKind kind = tokens.back().Kind;
    // None has to stop the loop too: an unreadable character is not consumed, so reading on would
    // return it forever.
    if (kind == TTokenKind::End || kind == TTokenKind::None) return tokens;
  }
}
