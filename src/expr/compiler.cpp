// The compiler: a formula's tokens into a flat program that computes in the order a
// single-pass reader of the text does, and fails where it would.
//
// The grammar levels below are those of a recursive reader, turned inside out so that nesting
// lives in two explicit stacks instead of the C++ stack: the operators waiting for their right
// operand, and the constructs whose brackets are open. A level runs when one of its operands
// has just been read: it emits its own waiting operator, then either waits with the next one
// or hands over to the looser level. However deep the brackets, the compiler's own stack use
// stays that of one pass through the levels.
//
// A syntax fault becomes a Fail step at the fault's place in the program, so a calculation
// failure earlier in the text still fails first; nothing after a Fail step is compiled.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "expr/evaluator.h"
#include "expr/lexer.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// The grammar's levels, loosest first; the sign is a one-operand level.
enum class TLevel : uint8_t { Comparison, Sum, Term, Power, Signed, Logic };

// An operator whose left operand is compiled and whose right one is being read.
struct TWaiting {
  TOpcode Op;
  TLevel Level;
};

// A construct whose brackets are open, and what its expressions become when they end.
enum class TGroupKind : uint8_t {
  Whole,      // the formula itself, ended by the end marker
  Bracket,    // "(" ... ")"
  Arguments,  // a function's arguments
  Index,      // "%m[" and its first index
  MatrixRow,  // "%m[c," and the row index
  List,       // "%m(" and its values
  NameList,   // "name(" and its values
};

struct TGroup {
  TGroupKind Kind;
  size_t WaitingBase;  // the waiting operators below belong to the enclosing groups
  int32_t Operand = 0;  // m of %m, or the host name's number
  int32_t Count = 0;    // expressions read so far
  const TFunctionRec* Function = nullptr;
};

class Compiler {
 public:
  explicit Compiler(const TString& formula)
      : text_(WorkingTextOf(formula)), tokens_(ReadTokens(text_)), token_(tokens_.data()) {}

  TFormulaProgram Run() {
    groups_.push_back({TGroupKind::Whole, 0});
    // Each step reads on and names the next one, so the brackets never make a call deeper.
    while (step_ != nullptr) (this->*step_)();
    program_.Scratch.Stack.resize(max_depth_);
    program_.Scratch.Matrices.resize(max_handles_);
    program_.Scratch.Chain.resize(max_chain_);
    return std::move(program_);
  }

 private:
  // ---- the token stream

  TTokenKind Kind() const { return token_->Kind; }
  // The failure position at the current token: the index of the last character read.
  int16_t Here() const { return static_cast<int16_t>(token_->End - 1); }
  // The stream ends at an end token or a none token; reading on stays there.
  void Next() {
    if (Kind() != TTokenKind::End && Kind() != TTokenKind::None) ++token_;
  }

  // ---- the levels, tightest first, each entered with an operand of it just read

  // signed = [ "+" | "-" ] logic
  void Signed() {
    if (Kind() == TTokenKind::Minus) waiting_.push_back({TOpcode::Negate, TLevel::Signed});
    if (Kind() == TTokenKind::Minus || Kind() == TTokenKind::Plus) Next();
    Primary();
  }

  // logic = primary { ("and" | "or" | "xor") primary }
  void Logic() {
    EmitWaiting(TLevel::Logic);
    const TWord word = Kind() == TTokenKind::Name ? token_->Word : TWord::None;
    if (word == TWord::And || word == TWord::Or || word == TWord::Xor) {
      waiting_.push_back({word == TWord::And  ? TOpcode::And
                          : word == TWord::Or ? TOpcode::Or
                                              : TOpcode::Xor,
                          TLevel::Logic});
      Next();
      step_ = &Compiler::Primary;  // no sign after a word operator
      return;
    }
    EmitWaiting(TLevel::Signed);  // the sign applies to the whole logic level
    Power();
  }

  // power = signed { "^" signed }
  void Power() {
    EmitWaiting(TLevel::Power);
    if (Kind() == TTokenKind::Power) return WaitFor(TOpcode::Power, TLevel::Power);
    Term();
  }

  // term = power { ("*" | "/" | "div" | "mod") power }
  void Term() {
    EmitWaiting(TLevel::Term);
    const TWord word = Kind() == TTokenKind::Name ? token_->Word : TWord::None;
    if (Kind() == TTokenKind::Times) return WaitFor(TOpcode::Multiply, TLevel::Term);
    if (Kind() == TTokenKind::Divide) return WaitFor(TOpcode::Divide, TLevel::Term);
    if (word == TWord::Div) return WaitFor(TOpcode::Quotient, TLevel::Term);
    if (word == TWord::Mod) return WaitFor(TOpcode::Remainder, TLevel::Term);
    Sum();
  }

  // sum = term { ("+" | "-") term }
  void Sum() {
    EmitWaiting(TLevel::Sum);
    if (Kind() == TTokenKind::Plus) return WaitFor(TOpcode::Add, TLevel::Sum);
    if (Kind() == TTokenKind::Minus) return WaitFor(TOpcode::Subtract, TLevel::Sum);
    Comparison();
  }

  // comparison = sum { ("<" | ">" | "<=" | ">=" | "=" | "<>") sum }
  void Comparison() {
    EmitWaiting(TLevel::Comparison);
    switch (Kind()) {
      case TTokenKind::Less: return WaitFor(TOpcode::Less, TLevel::Comparison);
      case TTokenKind::LessEqual: return WaitFor(TOpcode::LessEqual, TLevel::Comparison);
      case TTokenKind::Greater: return WaitFor(TOpcode::Greater, TLevel::Comparison);
      case TTokenKind::GreaterEqual: return WaitFor(TOpcode::GreaterEqual, TLevel::Comparison);
      case TTokenKind::Equal: return WaitFor(TOpcode::Equal, TLevel::Comparison);
      case TTokenKind::NotEqual: return WaitFor(TOpcode::NotEqual, TLevel::Comparison);
      default: return EndExpression();
    }
  }

  // The operator before the operand just read has both its operands now.
  void EmitWaiting(TLevel level) {
    if (waiting_.size() == groups_.back().WaitingBase || waiting_.back().Level != level) return;
    Emit({.Op = waiting_.back().Op, .Position = Here()});
    waiting_.pop_back();
  }

  // The operator waits for its right operand, which is read next.
  void WaitFor(TOpcode op, TLevel level) {
    waiting_.push_back({op, level});
    Next();
    step_ = &Compiler::Signed;
  }

  // ---- primaries

  // primary = "%" integer [ "[" ... "]" | "(" ... ")" ] | "(" comparison ")" | name | number
  void Primary() {
    step_ = &Compiler::Logic;  // a primary without brackets is read whole
    switch (Kind()) {
      case TTokenKind::Percent: return Marker();
      case TTokenKind::Open: return Open(TGroupKind::Bracket);
      case TTokenKind::Name: return NamePrimary();
      case TTokenKind::IntegerLiteral:
      case TTokenKind::RealLiteral:
      case TTokenKind::HexLiteral:
        if (!std::isfinite(token_->Value)) return Fail(failure_calculation);
        Push(token_->Value);
        return Next();
      default: return Fail(failure_syntax);
    }
  }

  // marker = "%" integer [ "[" comparison [ "," comparison ] "]" | "(" list ")" ]
  void Marker() {
    Next();
    if (Kind() != TTokenKind::IntegerLiteral) return Fail(failure_syntax);
    const int32_t m = token_->Integer;
    if (m == 0) {
      Emit({.Op = TOpcode::LastResult});
      return Next();
    }
    if (m < 0) return Fail(failure_syntax);
    const int16_t marker = Here();
    Next();
    if (Kind() == TTokenKind::OpenBracket || Kind() == TTokenKind::Open) {
      Emit({.Op = TOpcode::CheckArgument, .Position = marker, .Operand = m});
      return Open(Kind() == TTokenKind::OpenBracket ? TGroupKind::Index : TGroupKind::List, m);
    }
    // The token after the marker is read before the argument, as the reader does. The program
    // runs straight through, so the first mention in it is the first one read.
    if (std::find(mentioned_.begin(), mentioned_.end(), m) != mentioned_.end())
      return Emit({.Op = TOpcode::Slot, .Operand = m});
    mentioned_.push_back(m);
    Emit({.Op = TOpcode::Argument,
          .Position = Here(),
          .MarkerPosition = marker,
          .ReadPosition = Here(),
          .Operand = m});
  }

  void NamePrimary() {
    switch (token_->Meaning) {
      case TNameMeaning::Pi: Push(kPi); return Next();
      case TNameMeaning::E: Push(kE); return Next();
      case TNameMeaning::Function: return Call();
      default: return HostName();
    }
  }

  // call = function "(" comparison { "," comparison } ")"
  void Call() {
    const TFunctionRec* function = token_->Function;
    Next();
    if (Kind() != TTokenKind::Open) return Fail(failure_syntax);
    Open(TGroupKind::Arguments, 0, function);
  }

  // host name = name [ "(" list ")" ]
  void HostName() {
    Emit({.Op = TOpcode::CheckNamePoint, .Position = Here()});
    const auto name = static_cast<int32_t>(program_.Names.size());
    program_.Names.emplace_back(text_, token_->NameStart, token_->NameLength);
    Next();
    if (Kind() == TTokenKind::Open) return Open(TGroupKind::NameList, name);
    // A bare name's following token is read before the name is asked.
    Emit({.Op = TOpcode::RequestName, .Position = Here(), .Operand = name});
  }

  void Push(double value) { Emit({.Op = TOpcode::Push, .Constant = value}); }

  // ---- constructs with brackets: the expressions inside start at the top level again

  void Open(TGroupKind kind, int32_t operand = 0, const TFunctionRec* function = nullptr) {
    groups_.push_back({kind, waiting_.size(), operand, 0, function});
    Next();
    step_ = &Compiler::Signed;
  }

  // The construct is complete and is the operand just read of the enclosing level.
  void Close() {
    Next();
    groups_.pop_back();
    step_ = &Compiler::Logic;
  }

  // An expression of the innermost open construct has ended at the current token.
  void EndExpression() {
    ++groups_.back().Count;
    switch (groups_.back().Kind) {
      case TGroupKind::Whole: return EndFormula();
      case TGroupKind::Bracket: return EndBracket();
      case TGroupKind::Arguments: return EndArgument();
      case TGroupKind::Index: return EndIndex();
      case TGroupKind::MatrixRow: return EndMatrixRow();
      case TGroupKind::List:
      case TGroupKind::NameList: return EndListValue();
    }
  }

  // formula = comparison end
  void EndFormula() {
    if (Kind() != TTokenKind::End) return Fail(failure_syntax);
    Emit({.Op = TOpcode::Finish, .Position = Here()});
    step_ = nullptr;
  }

  // "(" comparison ")"
  void EndBracket() {
    if (Kind() != TTokenKind::Close) return Fail(failure_syntax);
    Close();
  }

  // One argument of a call; the function's arity says whether another may follow. The value
  // is checked once the token after ")" is read.
  void EndArgument() {
    const TGroup& call = groups_.back();
    const TArity arity = call.Function->Arity;
    if (Kind() == TTokenKind::Comma &&
        (arity == TArity::Many || (arity != TArity::One && call.Count == 1))) {
      if (arity == TArity::Many && call.Count >= 2) Emit({.Op = TOpcode::Fold, .Function = call.Function});
      Next();
      step_ = &Compiler::Signed;
      return;
    }
    if (arity == TArity::Two && call.Count == 1) return Fail(failure_syntax);
    if (Kind() != TTokenKind::Close) return Fail(failure_syntax);
    const TOpcode op = call.Count >= 2            ? TOpcode::FunctionPair
                       : arity == TArity::Many ? TOpcode::Single
                                               : TOpcode::Function;
    const TFunctionRec* function = call.Function;
    Close();
    Emit({.Op = op, .Position = Here(), .Function = function});
  }

  // "%m[" comparison ( "]" | "," comparison "]" ): the array is asked for before "]" is
  // looked at, the matrix as soon as "," is.
  void EndIndex() {
    TGroup& index = groups_.back();
    if (Kind() == TTokenKind::Comma) {
      Emit({.Op = TOpcode::MatrixHandle, .Position = Here(), .Operand = index.Operand});
      index.Kind = TGroupKind::MatrixRow;
      Next();
      step_ = &Compiler::Signed;
      return;
    }
    if (Kind() != TTokenKind::CloseBracket) {
      Emit({.Op = TOpcode::ArrayHandle, .Position = Here(), .Operand = index.Operand});
      return Fail(failure_syntax);
    }
    Emit({.Op = TOpcode::ArrayItem, .Position = Here(), .Operand = index.Operand});
    Close();
  }

  void EndMatrixRow() {
    if (Kind() != TTokenKind::CloseBracket) return Fail(failure_syntax);
    Emit({.Op = TOpcode::MatrixCell, .Position = Here()});
    Close();
  }

  // list = comparison { "," comparison } ")"
  void EndListValue() {
    const TGroup& list = groups_.back();
    if (Kind() == TTokenKind::Comma) {
      Next();
      step_ = &Compiler::Signed;
      return;
    }
    if (Kind() != TTokenKind::Close) return Fail(failure_syntax);
    Emit({.Op = list.Kind == TGroupKind::List ? TOpcode::Request : TOpcode::RequestName,
          .Position = Here(),
          .Operand = list.Operand,
          .Count = list.Count});
    Close();
  }

  // ---- output

  void Fail(int8_t kind) {
    Emit({.Op = TOpcode::Fail, .Position = Here(), .Operand = kind});
    step_ = nullptr;
  }

  // Appends a step and follows the sizes the executor's scratch must have.
  void Emit(const TInstruction& step) {
    if (!JoinRightOperand(step)) program_.Code.push_back(step);
    switch (step.Op) {
      case TOpcode::Push:
      case TOpcode::LastResult:
      case TOpcode::Argument:
      case TOpcode::Slot: ++depth_; break;
      case TOpcode::MatrixHandle: ++handles_; break;
      case TOpcode::MatrixCell: --depth_; --handles_; break;
      case TOpcode::Request: depth_ += 1 - step.Count; Grow(max_chain_, step.Count); break;
      case TOpcode::RequestName: depth_ += 1 - step.Count; Grow(max_chain_, step.Count + 1); break;
      case TOpcode::Add: case TOpcode::Subtract: case TOpcode::Multiply: case TOpcode::Divide:
      case TOpcode::Quotient: case TOpcode::Remainder: case TOpcode::Power:
      case TOpcode::Less: case TOpcode::LessEqual: case TOpcode::Greater:
      case TOpcode::GreaterEqual: case TOpcode::Equal: case TOpcode::NotEqual:
      case TOpcode::And: case TOpcode::Or: case TOpcode::Xor:
      case TOpcode::FunctionPair: case TOpcode::Fold: --depth_; break;
      default: break;
    }
    Grow(max_depth_, depth_);
    Grow(max_handles_, handles_);
  }

  // The four arithmetic steps take a right operand pushed by the step just before them into
  // themselves: the same reads, in the same order, failing at the same positions.
  bool JoinRightOperand(const TInstruction& step) {
    static constexpr TOpcode kOps[] = {TOpcode::Add, TOpcode::Subtract, TOpcode::Multiply,
                                       TOpcode::Divide};
    const auto* op = std::find(std::begin(kOps), std::end(kOps), step.Op);
    if (op == std::end(kOps) || program_.Code.empty()) return false;
    TInstruction& last = program_.Code.back();
    const auto index = static_cast<uint8_t>(op - std::begin(kOps));
    if (last.Op == TOpcode::Push)
      last.Op = static_cast<TOpcode>(static_cast<uint8_t>(TOpcode::AddConstant) + index);
    else if (last.Op == TOpcode::Argument)
      last.Op = static_cast<TOpcode>(static_cast<uint8_t>(TOpcode::AddArgument) + index);
    else
      return false;
    last.Position = step.Position;
    return true;
  }

  static void Grow(size_t& size, int32_t needed) {
    if (needed > 0 && static_cast<size_t>(needed) > size) size = static_cast<size_t>(needed);
  }

  const TString text_;
  const std::vector<TToken> tokens_;
  const TToken* token_;
  void (Compiler::*step_)() = &Compiler::Signed;  // what to read next; none when done
  std::vector<TWaiting> waiting_;
  std::vector<TGroup> groups_;
  std::vector<int32_t> mentioned_;  // the m of every %m read before this point
  TFormulaProgram program_;
  int32_t depth_ = 0;  // values on the stack at this point of the program
  int32_t handles_ = 0;
  size_t max_depth_ = 0;
  size_t max_handles_ = 0;
  size_t max_chain_ = 0;
};

}  // namespace

TFormulaProgram CompileFormula(const TString& formula) { return Compiler(formula).Run(); }
