// The lexer: a formula's working text read into tokens. What it reads depends on the text alone,
// so a formula is read once, when it is set.
#pragma once

#include <cstdint>
#include <vector>

#include "core/data.h"
#include "expr/functions.h"

enum class TTokenKind : uint8_t {
  None,  // unreadable character or withdrawn operator
  End,
  Name,
  IntegerLiteral,
  RealLiteral,
  HexLiteral,
  Percent,
  Open,
  Close,
  Comma,
  OpenBracket,
  CloseBracket,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Equal,
  NotEqual,
  Plus,
  Minus,
  Times,
  Divide,
  Power,
};

// Exact lower-case word operators; any other name spelling is a plain name.
enum class TWord : uint8_t { None, Div, Mod, And, Or, Xor };

// What a name stands for where a primary is expected (looked up case-insensitively).
enum class TNameMeaning : uint8_t { Host, Pi, E, Function };

struct TToken {
  TTokenKind Kind = TTokenKind::None;
  TWord Word = TWord::None;
  TNameMeaning Meaning = TNameMeaning::Host;
  int32_t End = 1;        // 1-based position of the next character once this token is read
  int32_t Integer = 0;    // integer literal read as an integer, for "%m"
  double Value = 0.0;     // literals
  uint32_t NameStart = 0; // name tokens: where the name stands in the working text
  uint32_t NameLength = 0;
  const TFunctionRec* Function = nullptr;
};

// Positions are 16-bit: the reader never goes beyond this many characters of working text.
inline constexpr int32_t kMaxTextLength = 32767;

// The formula with every CR LF pair removed and the end marker (code 1) appended. A longer
// text than the reader can reach keeps its first kMaxTextLength characters, then an unreadable
// one: a formula read that far fails there with a syntax failure, as at any unreadable character.
TString WorkingTextOf(const TString& formula);

// The tokens of a working text, up to the first end token or token of class none, past which
// the reader never goes.
std::vector<TToken> ReadTokens(const TString& working_text);
