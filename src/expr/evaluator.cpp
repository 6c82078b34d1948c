// The formula evaluator, top to bottom: number rules, the function table, the lexer, one
// function per grammar level, and the entry point.
#include "expr/evaluator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>

#include "core/readers.h"
#include "expr/number_text_memo.h"

// ---------------------------------------------------------------------------------------------
// Number rules. A NaN result marks an invalid operation; an infinite one marks a division by
// zero or an overflow. Either is a calculation failure where the evaluator checks a result.

namespace {

constexpr double kInvalid = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// The upper bound is exclusive because 2^63 is one more than the largest int64_t, while -2^63
// itself fits. NaN fails the comparisons and so counts as not fitting.
bool FitsInt64(double value) { return value >= -kTwoTo63 && value < kTwoTo63; }

// To the nearest 64-bit integer with halves to even; NaN when out of range.
double Round64(double value) {
  // nearbyint follows the current rounding mode, by default to nearest with halves to even: 2.5
  // gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(value);
  return FitsInt64(r) ? r : kInvalid;
}

double Trunc64(double value) {
  const double r = std::trunc(value);
  return FitsInt64(r) ? r : kInvalid;
}

// The fraction keeps the sign of the value, so -2.5 gives -0.5. Beyond the 64-bit range Trunc64 is
// NaN and the difference is NaN too.
double Frac(double value) { return value - Trunc64(value); }

// The logarithm of 0 is a division by zero and of a negative number an invalid operation.
long double Ln(long double x) { return x > 0 ? std::log(x) : static_cast<long double>(kInvalid); }
double Log2(double x) { return x > 0 ? std::log2(x) : kInvalid; }

// Whole exponents that fit 32 bits are computed by repeated squaring, which lets a negative base
// work: (-2)^3 is -8. Other exponents need a positive base for std::pow, except that 0 to a
// positive power is 0.
double Power(double a, double b) {
  const double rounded = Round64(b);
  if (std::isnan(rounded)) return kInvalid;
  // Keeps the low 32 bits of the rounded exponent. The comparison below then fails for a fraction
  // (2.5 becomes 2) and for a number too large (4294967296 becomes 0), and both go on to std::pow.
  const auto m = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(rounded)));
  if (m == b) {
    int64_t e = m;
    if (e <= 0) {
      // Zero to the power 0 or to a negative power is refused before the reciprocal is taken.
      if (a == 0) return kInvalid;
      // A negative exponent is applied to the reciprocal: 2^-3 becomes 0.5^3, which is 0.125.
      a = 1.0 / a;
      if (std::isinf(a)) return a;
      e = -e;
    }
    double r = 1.0;
    // Walks the exponent's bits from the lowest, squaring a at each step. For 5, binary 101, r
    // takes in a and then a^4.
    for (auto u = static_cast<uint64_t>(e); u != 0;) {
      if (u & 1) r *= a;
      u >>= 1;
      if (u != 0) a *= a;
    }
    return r;
  }
  if (a == 0 && b > 0) return 0.0;
  if (a <= 0) return kInvalid;  // exp(b * ln a) with ln of 0 or of a negative number
  return std::pow(a, b);
}

// x87 fcos and fsin leave arguments of 2^63 and beyond unreduced; the result there is 0.
double Cos(double x, double f) {
  // The factor f turns the caller's angle unit into radians, and the limit is tested on the scaled
  // angle rather than on x.
  const double t = x * f;
  return std::fabs(t) >= kTwoTo63 ? 0.0 : std::cos(t);
}

double Sin(double x, double f) {
  const double t = x * f;
  return std::fabs(t) >= kTwoTo63 ? 0.0 : std::sin(t);
}

// ---------------------------------------------------------------------------------------------
// The function table. Every row computes from (x, y, f): y is the second argument, the step
// (1 when omitted), or, for min and max, the next argument folded into x.

// The hyperbolic formulas keep their intermediates in extended precision, so that only a
// final value beyond the double range counts as an overflow.
double Hyperbolic(long double value) { return static_cast<double>(value); }

using TCompute = double (*)(double x, double y, double f);

}  // namespace

// How many arguments Call accepts: exactly one, exactly two, one with an optional second, or one
// and more folded pairwise.
enum class TArity : uint8_t { One, Two, Step, Many };

// Tokens carry pointers to these records from the lexer to Evaluator::Call. They point into the
// constant table below, so they stay valid as long as the program runs.
struct TFunctionRec {
  std::string_view Name;
  TArity Arity;
  TCompute Compute;
};

namespace {

using L = long double;

// Angles are multiplied by f on the way in and divided by it on the way out: with pi/180 as f,
// arctg(1) gives 45. Rows do not test their domain themselves where the arithmetic already yields
// NaN or infinity, as sqrt(-1) does; Call checks the final value.
constexpr TFunctionRec kFunctions[] = {
    {"abs", TArity::One, [](double x, double, double) { return x >= 0 ? x : -x; }},
    {"arcch", TArity::One,
     [](double x, double, double) { return Hyperbolic(Ln(x + std::sqrt(L(x) * x - 1))); }},
    {"arccos", TArity::One,
     [](double x, double, double f) { return std::atan2(std::sqrt(1 - x * x), x) / f; }},
    {"arcctg", TArity::One, [](double x, double, double f) { return std::atan2(1.0, x) / f; }},
    {"arccth", TArity::One,
     [](double x, double, double) { return Hyperbolic(Ln((L(x) + 1) / (L(x) - 1)) / 2); }},
    {"arcsh", TArity::One,
     [](double x, double, double) { return Hyperbolic(Ln(x + std::sqrt(L(x) * x + 1))); }},
    {"arcsin", TArity::One,
     [](double x, double, double f) { return std::atan2(x, std::sqrt(1 - x * x)) / f; }},
    {"arctg", TArity::One, [](double x, double, double f) { return std::atan2(x, 1.0) / f; }},
    {"arcth", TArity::One,
     [](double x, double, double) { return Hyperbolic(Ln((1 + L(x)) / (1 - L(x))) / 2); }},
    {"atan", TArity::Two, [](double y, double x, double f) { return std::atan2(y, x) / f; }},
    {"ceil", TArity::Step,
     [](double x, double s, double) {
       // Counts in steps and rounds the count up: ceil(7, 2) has q = 3.5 and gives 4 * 2 = 8,
       // while ceil(-7, 2) truncates -3.5 to -3 and gives -6. A step of 0 leaves no finite q and
       // ends as NaN.
       const double q = x / s;
       const double t = Trunc64(q);
       return (Frac(q) > 0 ? t + 1 : t) * s;
     }},
    {"ch", TArity::One,
     [](double x, double, double) {
       // One exponential serves both halves of the formula, since exp(-x) is 1 / ex.
       const L ex = std::exp(L(x));
       return Hyperbolic((ex + 1 / ex) / 2);
     }},
    {"cos", TArity::One, [](double x, double, double f) { return Cos(x, f); }},
    {"ctg", TArity::One, [](double x, double, double f) { return 1.0 / std::tan(x * f); }},
    {"cth", TArity::One,
     [](double x, double, double) {
       // Numerator and denominator are multiplied through by exp(x), so one exponential is enough.
       // At x = 0 the denominator is 0 and the infinite result becomes a calculation failure.
       const L e2 = std::exp(2 * L(x));
       return Hyperbolic((e2 + 1) / (e2 - 1));
     }},
    {"even", TArity::One,
     [](double x, double, double) {
       const double r = Round64(x);
       // NaN has to be passed on by hand: its comparison with 0 is false and would otherwise
       // answer a valid 0. The number is rounded first, so 2.5 counts as 2 and is even.
       return std::isnan(r) ? r : (std::fmod(r, 2.0) == 0 ? 1.0 : 0.0);
     }},
    {"exp", TArity::One, [](double x, double, double) { return std::exp(x); }},
    {"floor", TArity::Step,
     [](double x, double s, double) {
       // A negative fraction means truncation went up, so one step is taken off: floor(-7, 2) has
       // q = -3.5, t = -3 and gives -4 * 2 = -8.
       const double q = x / s;
       const double t = Trunc64(q);
       return (Frac(q) >= 0 ? t : t - 1) * s;
     }},
    {"frac", TArity::Step, [](double x, double s, double) { return Frac(x / s) * s; }},
    {"lg", TArity::One, [](double x, double, double) { return x > 0 ? std::log10(x) : kInvalid; }},
    {"ln", TArity::One, [](double x, double, double) { return x > 0 ? std::log(x) : kInvalid; }},
    {"log", TArity::Two, [](double b, double x, double) { return Log2(x) / Log2(b); }},
    {"max", TArity::Many, [](double x, double y, double) { return y > x ? y : x; }},
    {"min", TArity::Many, [](double x, double y, double) { return y < x ? y : x; }},
    {"odd", TArity::One,
     [](double x, double, double) {
       const double r = Round64(x);
       // The test is for a nonzero remainder rather than for 1, because fmod keeps the sign: -3
       // leaves -1. NaN would also differ from 0, hence the check before it.
       return std::isnan(r) ? r : (std::fmod(r, 2.0) != 0 ? 1.0 : 0.0);
     }},
    {"round", TArity::Step, [](double x, double s, double) { return Round64(x / s) * s; }},
    {"sh", TArity::One,
     [](double x, double, double) {
       const L ex = std::exp(L(x));
       return Hyperbolic((ex - 1 / ex) / 2);
     }},
    {"sign", TArity::One,
     [](double x, double, double) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : x); }},
    {"sin", TArity::One, [](double x, double, double f) { return Sin(x, f); }},
    {"sqr", TArity::One, [](double x, double, double) { return x * x; }},
    {"sqrt", TArity::One, [](double x, double, double) { return std::sqrt(x); }},
    {"tg", TArity::One, [](double x, double, double f) { return std::tan(x * f); }},
    {"th", TArity::One,
     [](double x, double, double) {
       const L e2 = std::exp(2 * L(x));
       return Hyperbolic((e2 - 1) / (e2 + 1));
     }},
    {"trunc", TArity::Step, [](double x, double s, double) { return Trunc64(x / s) * s; }},
};

static_assert(std::size(kFunctions) == 34);
// FindFunction searches by halves, so a row added out of alphabetical order would make names
// unfindable; this stops the build instead.
static_assert(std::is_sorted(std::begin(kFunctions), std::end(kFunctions),
                             [](const TFunctionRec& a, const TFunctionRec& b) {
                               return a.Name < b.Name;
                             }));

// Expects a name already in lower case, and answers null for a name that is not in the table.
const TFunctionRec* FindFunction(std::string_view lower_name) {
  const auto* it = std::lower_bound(
      std::begin(kFunctions), std::end(kFunctions), lower_name,
      [](const TFunctionRec& row, std::string_view name) { return row.Name < name; });
  // lower_bound gives the first row not less than the name, which may be a different function or
  // the table's end, so equality is tested too.
  return it != std::end(kFunctions) && it->Name == lower_name ? it : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The lexer. The working text always ends with the end marker, which no loop reads past.

constexpr char kEndMarker = '\x01';

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Bytes from 192 up count as letters, which admits non-ASCII names. Bytes 128 to 191 do not, and
// end a name.
bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 192;
}
bool IsNameChar(unsigned char c) { return IsLetter(c) || IsDigit(c); }
// Answers -1 for a byte that is no hexadecimal digit, which is how ReadHex finds the end of the
// number.
int HexDigit(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Turns the working text into one token per Read, looking at the first byte after the blanks to
// choose the reader. A token that cannot be read keeps the kind it was created with, and
// CompileFormula stops at it. The text is held by reference and has to outlive the lexer.
class Lexer {
 public:
  explicit Lexer(const TString& text) : text_(text) {}

  TToken Read() {
    TToken token;
    SkipBlanks();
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
    // End is one past the first unconsumed byte, so End - 1, the position a failure reports, is
    // that byte's index: in "1+2" the token 1 has End 2 and reports 1, the plus. Readers that skip
    // trailing blanks move this position along.
    token.End = static_cast<int32_t>(pos_ + 1);
    return token;
  }

 private:
  // There is no bounds check. The end marker is not a blank, a digit or a name byte, so the
  // scanning loops stop on it.
  unsigned char At(size_t i) const { return static_cast<unsigned char>(text_[i]); }
  void SkipBlanks() {
    while (IsBlank(At(pos_))) ++pos_;
  }
  void TakeDigits(TString& out) {
    while (IsDigit(At(pos_))) out += text_[pos_++];
  }

  void ReadHex(TToken& token) {
    // The prefix is one byte for "$" and two for "0x".
    pos_ += At(pos_) == '$' ? 1 : 2;
    uint32_t word = 0;
    bool any = false;
    // Digits beyond eight push the earlier ones out at the top, so the word holds the last eight.
    for (int d; (d = HexDigit(At(pos_))) >= 0; ++pos_, any = true)
      word = (word << 4) | static_cast<uint32_t>(d);
    // A prefix without digits is not a number; the kind is left unset and the evaluator reports a
    // syntax failure there.
    if (!any) return;
    token.Kind = TTokenKind::HexLiteral;
    // The 32 bits are read as a signed number: $FFFFFFFF is -1.
    token.Value = static_cast<int32_t>(word);
  }

  // Blanks may stand before the exponent letter and around its sign; they never enter the text.
  void ReadDecimal(TToken& token) {
    TString text;
    TakeDigits(text);
    token.Kind = TTokenKind::IntegerLiteral;
    if (At(pos_) == '.') {
      text += text_[pos_++];
      TakeDigits(text);
      // A point needs a digit on at least one side: "5." and ".5" are numbers, "." alone is not.
      if (text == ".") {
        token.Kind = TTokenKind::None;
        return;
      }
      token.Kind = TTokenKind::RealLiteral;
    }
    SkipBlanks();
    // An e after a number is taken as its exponent even across blanks: "1.5 e - 3" becomes 1.5e-3,
    // while "2 e" is unreadable rather than 2 followed by the constant.
    if (At(pos_) == 'E' || At(pos_) == 'e') {
      text += text_[pos_++];
      SkipBlanks();
      if (At(pos_) == '+' || At(pos_) == '-') {
        text += text_[pos_++];
        SkipBlanks();
      }
      const size_t before = text.size();
      TakeDigits(text);
      // An exponent makes the literal real even when its value is whole, so %1e0 is not accepted
      // as a marker number.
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
    // The name is kept as a place in the working text, in its original case, from which HostName
    // later cuts the string for the host.
    token.NameStart = static_cast<uint32_t>(start);
    token.NameLength = static_cast<uint32_t>(pos_ - start);
    // Word operators are matched in the case as written, while constants and functions are matched
    // in lower case: SIN is the function, but DIV is not the operator.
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

  void ReadComparison(TToken& token) {
    const unsigned char c = At(pos_++);
    // The second byte must follow directly: "<=" is one token, while "< =" is two and ends in a
    // syntax failure.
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
      case '*': case '+': case '-': case '/': case '^': ReadOperator(token, c); return;
      // The failure position is then the index of the unreadable byte itself.
      default: return;  // unreadable: the position stays
    }
    ++pos_;
  }

  // An operator directly followed (after blanks) by a sign is withdrawn.
  void ReadOperator(TToken& token, unsigned char c) {
    ++pos_;
    SkipBlanks();
    // So "2*-3" and "--3" are syntax failures reported at the second sign, and a signed right
    // operand needs brackets: 2*(-3). Comparisons are read elsewhere and may be followed by a
    // sign.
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

// Failure positions count bytes of this text, so each line break dropped before the fault makes
// them two less than in the formula.
TString WorkingTextOf(const TString& formula) {
  TString text;
  text.reserve(formula.size() + 1);
  for (size_t i = 0; i < formula.size(); ++i) {
    // Only the pair is dropped, without leaving a blank, so digits on both sides join into one
    // number. A lone carriage return or line feed stays and is unreadable to the lexer.
    if (formula[i] == '\r' && i + 1 < formula.size() && formula[i + 1] == '\n') {
      ++i;
      continue;
    }
    text += formula[i];
  }
  text += kEndMarker;
  return text;
}

// Splits the text into tokens without judging the grammar. An unreadable token is stored as the
// last one and fails when the evaluator reaches it, so a calculation failure earlier in the text
// is reported first.
TFormulaProgram CompileFormula(const TString& formula) {
  TFormulaProgram program;
  program.WorkingText = WorkingTextOf(formula);
  Lexer lexer(program.WorkingText);
  for (;;) {
    program.Tokens.push_back(lexer.Read());
    const TTokenKind kind = program.Tokens.back().Kind;
    // The list therefore has at least one token and ends with one that Next does not step past.
    if (kind == TTokenKind::End || kind == TTokenKind::None) break;
  }
  return program;
}

// ---------------------------------------------------------------------------------------------
// The grammar. Each level reads its first operand at the current token and loops while its
// operator is the current token. After a failure every level returns at once.

namespace {

// Nesting beyond this is refused as a syntax failure rather than exhausting the stack.
constexpr int kMaxDepth = 1000;

// Computes while it parses, one method per grammar level, each leaving the current token just
// after what it has read. The first failure is recorded and ends the work. Whether a value is
// checked before or after Next decides the reported position, so these orders matter. Program,
// context and host have to outlive the object.
class Evaluator {
 public:
  Evaluator(const TFormulaProgram& program, TEvalContext& context, TFormulaHost& host)
      : program_(program), context_(context), host_(host), token_(program.Tokens.data()) {}

  TEvalOutcome Run() {
    TEvalOutcome outcome;
    double value = Comparison();
    // A complete expression followed by anything else, such as "1 2", is a syntax failure at the
    // extra token.
    if (!Failed() && token_->Kind != TTokenKind::End) Fail(failure_syntax);
    // Rounds halves to even; a result beyond 64 bits becomes NaN and so a calculation failure.
    if (!Failed() && context_.IntegerResult) value = Check(Round64(value));
    if (Failed()) {
      outcome.Failure = failure_;
      outcome.Position = failure_position_;
    } else {
      outcome.Value = value;
    }
    return outcome;
  }

 private:
  bool Failed() const { return failure_ != failure_none; }
  TTokenKind Kind() const { return token_->Kind; }

  double Fail(int8_t code) {
    // Later failures do not replace the first one. The 0.0 returned is a filler that callers
    // discard once Failed is true.
    if (!Failed()) {
      failure_ = code;
      failure_position_ = token_->End - 1;
    }
    return 0.0;
  }

  double Check(double value) { return std::isfinite(value) ? value : Fail(failure_calculation); }

  // The stream ends at an end token or a none token; reading on stays there, as the text
  // reader would.
  void Next() {
    if (Kind() != TTokenKind::End && Kind() != TTokenKind::None) ++token_;
  }

  // comparison = sum { ("<" | ">" | "<=" | ">=" | "=" | "<>") sum }
  double Comparison() {
    // Brackets, arguments and indexes all come back through this method, so counting here covers
    // every kind of nesting. The early return leaves the count raised, which no longer matters
    // after a failure.
    if (++depth_ > kMaxDepth) return Fail(failure_syntax);
    double left = Sum();
    while (!Failed() && IsComparison(Kind())) {
      const TTokenKind op = Kind();
      Next();
      const double right = Sum();
      // Chains run left to right on the 1 or 0 so far: 3>2>1 becomes 1>1 and gives 0. After a
      // failed right operand the result is meaningless, and the loop condition ends the chain.
      left = Compare(op, left, right) ? 1.0 : 0.0;
    }
    --depth_;
    return left;
  }

  static bool IsComparison(TTokenKind kind) {
    // Relies on the comparison kinds standing together in TTokenKind, from Less to NotEqual.
    return kind >= TTokenKind::Less && kind <= TTokenKind::NotEqual;
  }

  static bool Compare(TTokenKind op, double a, double b) {
    switch (op) {
      case TTokenKind::Less: return a < b;
      case TTokenKind::LessEqual: return a <= b;
      case TTokenKind::Greater: return a > b;
      case TTokenKind::GreaterEqual: return a >= b;
      case TTokenKind::Equal: return a == b;
      default: return a != b;
    }
  }

  // sum = term { ("+" | "-") term }
  double Sum() {
    double left = Term();
    while (!Failed() && (Kind() == TTokenKind::Plus || Kind() == TTokenKind::Minus)) {
      const bool plus = Kind() == TTokenKind::Plus;
      Next();
      const double right = Term();
      if (Failed()) break;
      // Checked at each step, so an overflow fails where it happens, even if a later term would
      // bring the sum back into range.
      left = Check(plus ? left + right : left - right);
    }
    return left;
  }

  // term = power { ("*" | "/" | "div" | "mod") power }
  double Term() {
    double left = Power();
    for (;;) {
      if (Failed()) return 0.0;
      const TTokenKind kind = Kind();
      // Word operators arrive as names, and a name after a complete operand that is neither div
      // nor mod ends the level.
      const TWord word = kind == TTokenKind::Name ? token_->Word : TWord::None;
      if (kind != TTokenKind::Times && kind != TTokenKind::Divide && word != TWord::Div &&
          word != TWord::Mod)
        return left;
      Next();
      const double right = Power();
      if (Failed()) return 0.0;
      if (kind == TTokenKind::Times) {
        left = Check(left * right);
      } else if (kind == TTokenKind::Divide) {
        // Division by zero needs no test of its own: it gives infinity or NaN, and Check turns
        // either into a calculation failure.
        left = Check(left / right);
      } else {
        left = Check(DivMod(left, right, word == TWord::Div));
      }
    }
  }

  // Both operands are rounded to integers first, so 7.5 div 2 is 8 div 2 = 4. Division truncates
  // toward zero and the remainder takes the sign of the dividend: -7 div 2 is -3 and -7 mod 2 is
  // -1.
  static double DivMod(double a, double b, bool quotient) {
    const double x = Round64(a);
    const double y = Round64(b);
    if (std::isnan(x) || std::isnan(y) || y == 0) return kInvalid;
    if (y == -1) return quotient ? -x : 0.0;  // the one quotient that overflows 64 bits
    const auto n = static_cast<int64_t>(x);
    const auto d = static_cast<int64_t>(y);
    return static_cast<double>(quotient ? n / d : n % d);
  }

  // power = signed { "^" signed }
  double Power() {
    double left = Signed();
    while (!Failed() && Kind() == TTokenKind::Power) {
      Next();
      const double right = Signed();
      if (Failed()) break;
      // Powers group from the left: 2^3^2 is 8^2 = 64. The qualified name reaches the free
      // function, which this method hides.
      left = Check(::Power(left, right));
    }
    return left;
  }

  // signed = [ "+" | "-" ] logic
  double Signed() {
    if (Kind() != TTokenKind::Plus && Kind() != TTokenKind::Minus) return Logic();
    const bool minus = Kind() == TTokenKind::Minus;
    Next();
    // The sign covers a whole logic level but binds tighter than "^", so -2^2 is (-2)^2 = 4.
    const double value = Logic();
    return minus ? -value : value;
  }

  // logic = primary { ("and" | "or" | "xor") primary }
  double Logic() {
    double left = Primary();
    // Relies on And, Or and Xor standing after the other words in TWord. The three have equal rank
    // and bind tighter than arithmetic: 1 or 1 and 0 is 0, and 1+1 and 0 is 1+(1 and 0) = 1.
    while (!Failed() && Kind() == TTokenKind::Name && token_->Word >= TWord::And) {
      const TWord word = token_->Word;
      Next();
      // The right side is computed even when the left one settles the answer, so its failures and
      // host requests still happen.
      const double right = Primary();
      if (Failed()) break;
      const bool a = left != 0;
      const bool b = right != 0;
      const bool r = word == TWord::And ? a && b : word == TWord::Or ? a || b : a != b;
      left = r ? 1.0 : 0.0;
    }
    return left;
  }

  // primary = "%" integer [ "[" ... "]" | "(" ... ")" ] | "(" comparison ")" | name | number
  double Primary() {
    switch (Kind()) {
      case TTokenKind::Percent: return Marker();
      case TTokenKind::Open: return Bracketed();
      case TTokenKind::Name: return NamePrimary();
      case TTokenKind::IntegerLiteral:
      case TTokenKind::RealLiteral:
      case TTokenKind::HexLiteral: {
        // Checked before moving on, so that a literal without a finite value fails at its own
        // token.
        const double value = Check(token_->Value);
        if (!Failed()) Next();
        return value;
      }
      default: return Fail(failure_syntax);
    }
  }

  double Bracketed() {
    Next();
    const double value = Comparison();
    if (Failed()) return 0.0;
    if (Kind() != TTokenKind::Close) return Fail(failure_syntax);
    Next();
    return value;
  }

  double Marker() {
    Next();
    if (Kind() != TTokenKind::IntegerLiteral) return Fail(failure_syntax);
    const int32_t m = token_->Integer;
    if (m == 0) {
      Next();
      return context_.LastResult;
    }
    // The number is checked before the next token is read, so the failure points at the marker. It
    // also keeps the m - 1 indexes in PlainArgument within the argument count.
    if (m < 1 || m > context_.ArgumentCount) return Fail(failure_syntax);
    Next();
    if (Kind() == TTokenKind::OpenBracket) return ArgumentItem(m);
    if (Kind() == TTokenKind::Open) return ArgumentCall(m);
    return PlainArgument(m);
  }

  double PlainArgument(int m) {
    // A repeated %m takes the stored number, so the host is asked once per evaluation. The item,
    // cell and call forms bypass this store.
    if (context_.CachedFlags[m - 1]) return context_.CachedValues[m - 1];
    TData value;
    host_.ReadArgument(m, value);
    // A null carrying the failure marker is the host's way to report an error, with its integer
    // choosing the kind. Other nulls go on to be converted like any value.
    if (IsNull(value) && value.String == kFailureMarker)
      return Fail(value.Integer >= 1 ? failure_calculation : failure_syntax);
    const double real =
        Check(value.Kind == data_str && context_.TextMemo != nullptr
                  ? context_.TextMemo->Read(value.String)
                  : AsReal(value));
    context_.CachedValues[m - 1] = real;
    context_.CachedFlags[m - 1] = true;
    return real;
  }

  // "%m[i]" reads an array item, "%m[c, r]" a matrix cell.
  double ArgumentItem(int m) {
    Next();
    const double first = Comparison();
    if (Failed()) return 0.0;
    if (Kind() == TTokenKind::Comma) return MatrixCell(m, first);
    // The array is asked for before the bracket is looked at, so a missing array is a calculation
    // failure even when "]" is missing too.
    TArrayHandleRec* array = host_.ArgumentArray(m);
    if (array == nullptr) return Fail(failure_calculation);
    if (Kind() != TTokenKind::CloseBracket) return Fail(failure_syntax);
    // The index is passed on as a real, unrounded; matrix indexes, by contrast, are rounded here.
    TData index = MakeReal(first);
    TData item;
    if (array->Get == nullptr || !array->Get(array->Object, index, item))
      return Fail(failure_calculation);
    const double value = Check(AsReal(item));
    if (!Failed()) Next();
    return value;
  }

  double MatrixCell(int m, double column) {
    // The matrix is asked for before the row expression is read, so its absence is reported ahead
    // of faults in the row.
    TMatrixHandleRec* matrix = host_.ArgumentMatrix(m);
    if (matrix == nullptr) return Fail(failure_calculation);
    Next();
    const double row = Comparison();
    if (Failed()) return 0.0;
    if (Kind() != TTokenKind::CloseBracket) return Fail(failure_syntax);
    // Both indexes are rounded only after "]" is seen, halves to even: 0.5 selects 0 and 1.5
    // selects 2.
    const double c = Check(Round64(column));
    const double r = Check(Round64(row));
    if (Failed()) return 0.0;
    TData cell;
    if (matrix->Get != nullptr)
      matrix->Get(matrix->Object, static_cast<int32_t>(static_cast<int64_t>(c)),
                  static_cast<int32_t>(static_cast<int64_t>(r)), cell);
    // The getter's outcome is judged by the cell alone: null means there is no such cell.
    if (IsNull(cell)) return Fail(failure_calculation);
    const double value = Check(AsReal(cell));
    if (!Failed()) Next();
    return value;
  }

  // Reads a bracketed list of one or more expressions, the current token being "(".
  bool ArgumentList(std::vector<TData>& chain) {
    do {
      // Steps over "(" the first time and over a comma after that. An empty list fails because the
      // expression then starts at ")".
      Next();
      const double value = Comparison();
      if (Failed()) return false;
      chain.push_back(MakeReal(value));
    } while (Kind() == TTokenKind::Comma);
    if (Kind() != TTokenKind::Close) {
      Fail(failure_syntax);
      return false;
    }
    // The current token is still ")", so that callers can report a bad answer there before moving
    // on.
    return true;
  }

  // The answer to a request through an argument point with the values of the chain.
  TData Request(int m, std::vector<TData>& chain) {
    // Linked after the list is complete, because growth of the vector would move the records and
    // break earlier links. The chain must hold at least one record and outlive the request.
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i].Next = &chain[i + 1];
    // The host receives a copy of the first record and writes its answer over it; the copy's Next
    // still leads into the chain.
    TData record = chain.front();
    host_.RequestArgument(m, record);
    return record;
  }

  double ArgumentCall(int m) {
    std::vector<TData> chain;
    if (!ArgumentList(chain)) return 0.0;
    const TData answer = Request(m, chain);
    if (IsNull(answer)) return Fail(failure_calculation);
    const double value = Check(AsReal(answer));
    if (!Failed()) Next();
    return value;
  }

  double NamePrimary() {
    switch (token_->Meaning) {
      case TNameMeaning::Pi: Next(); return kPi;
      case TNameMeaning::E: Next(); return kE;
      case TNameMeaning::Function: return Call(*token_->Function);
      default: return HostName();
    }
  }

  double HostName() {
    const int k = context_.NamePoint;
    // Names are served through one chosen argument point. Without a valid one, an unknown name is
    // a syntax failure at the name itself.
    if (k <= 0 || k > context_.ArgumentCount) return Fail(failure_syntax);
    std::vector<TData> chain;
    // The name becomes the first record and any listed values follow it. It has to be taken before
    // Next, while the name is still the current token.
    chain.push_back(MakeString(
        TString(program_.WorkingText, token_->NameStart, token_->NameLength)));
    Next();
    const bool listed = Kind() == TTokenKind::Open;
    if (listed && !ArgumentList(chain)) return 0.0;
    const TData answer = Request(k, chain);
    // A null answer means the host does not know the name, hence a syntax failure; in ArgumentCall
    // null is a calculation failure.
    if (IsNull(answer)) return Fail(failure_syntax);
    const double value = Check(AsReal(answer));
    if (listed && !Failed()) Next();
    return value;
  }

  // The function's value is taken once its closing bracket and the token after it are read.
  double Call(const TFunctionRec& function) {
    Next();
    if (Kind() != TTokenKind::Open) return Fail(failure_syntax);
    Next();
    double x = Comparison();
    // The default serves as the step of round, trunc, ceil, floor and frac: round(2.7) works in
    // steps of 1. One-argument functions ignore it.
    double y = 1.0;
    if (Failed()) return 0.0;
    if (function.Arity == TArity::Two && Kind() != TTokenKind::Comma)
      return Fail(failure_syntax);
    if (function.Arity != TArity::One && Kind() == TTokenKind::Comma) {
      Next();
      y = Comparison();
      // Folds each pair once another comma shows that more follows: max(1, 5, 3) makes x = 5 and y
      // = 3, and the last pair is computed at the end.
      while (!Failed() && function.Arity == TArity::Many && Kind() == TTokenKind::Comma) {
        x = function.Compute(x, y, context_.AngleFactor);
        Next();
        y = Comparison();
      }
      if (Failed()) return 0.0;
    } else if (function.Arity == TArity::Many) {
      // A single argument is compared with itself, so max(4) is 4 and the default 1 does not take
      // part.
      y = x;
    }
    // A comma left over here, as in sin(1, 2) or atan(1, 2, 3), is an argument too many and a
    // syntax failure.
    if (Kind() != TTokenKind::Close) return Fail(failure_syntax);
    Next();
    return Check(function.Compute(x, y, context_.AngleFactor));
  }

  const TFormulaProgram& program_;
  TEvalContext& context_;
  TFormulaHost& host_;
  const TToken* token_;
  int8_t failure_ = failure_none;
  int32_t failure_position_ = -1;
  int depth_ = 0;
};

}  // namespace

TEvalOutcome Evaluate(const TFormulaProgram& program, TEvalContext& context, TFormulaHost& host) {
  // Clearing the flags makes each evaluation read its arguments afresh. The stored values need no
  // clearing, being read only under a set flag. The flag array must have room for ArgumentCount
  // entries.
  std::fill_n(context.CachedFlags, context.ArgumentCount, false);
  return Evaluator(program, context, host).Run();
}
