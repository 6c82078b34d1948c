// The formula language: a text is read into tokens once, when it is set, and evaluated many
// times. Evaluation behaves exactly like a single-pass reader of the text: arguments are read
// at their first mention, the first failure met ends the calculation, and the failure position
// is the index of the last character read.
#pragma once

#include <cstdint>
#include <vector>

#include "core/handles.h"

enum TFailureCode : int8_t {
  failure_none = -1,
  failure_syntax = 0,
  failure_calculation = 1,
};

struct TFunctionRec;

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

// A formula read into tokens. The stream ends with the end token or at the first token of
// class none, past which the reader never goes.
struct TFormulaProgram {
  TString WorkingText;  // CR LF pairs removed, end marker (code 1) appended
  std::vector<TToken> Tokens;
};

TFormulaProgram CompileFormula(const TString& formula);
TString WorkingTextOf(const TString& formula);

// What the evaluator asks of the element that owns the formula; indexes are 1-based.
class TFormulaHost {
 public:
  virtual ~TFormulaHost() = default;
  virtual void ReadArgument(int index, TData& result) = 0;
  virtual TArrayHandleRec* ArgumentArray(int index) = 0;
  virtual TMatrixHandleRec* ArgumentMatrix(int index) = 0;
  // The record holds a value chain; the answer is left in it.
  virtual void RequestArgument(int index, TData& record) = 0;
};

class NumberTextMemo;

struct TEvalContext {
  int32_t ArgumentCount = 0;
  double AngleFactor = 1.0;
  double LastResult = 0.0;
  int32_t NamePoint = 0;
  bool IntegerResult = false;  // round the result to a 64-bit integer as part of the calculation
  double* CachedValues = nullptr;  // ArgumentCount entries each
  bool* CachedFlags = nullptr;
  NumberTextMemo* TextMemo = nullptr;  // optional: remembered readings of argument texts
};

struct TEvalOutcome {
  double Value = 0.0;
  int8_t Failure = failure_none;
  int32_t Position = -1;  // the failure position, when failed
};

TEvalOutcome Evaluate(const TFormulaProgram& program, TEvalContext& context, TFormulaHost& host);

inline constexpr char kFailureMarker[] = "MathParse Exception";
inline constexpr double kDegreeFactor = 0.017453292519943295;
