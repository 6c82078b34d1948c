#include "expr/mathparse.h"

#include <algorithm>

#include "core/cp1251.h"
#include "core/platform.h"
#include "core/readers.h"
#include "expr/executor.h"

namespace {

const TString& FailureMessage(int8_t code) {
  static const TString messages[] = {
      Cp1251FromUtf8("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции "),
      Cp1251FromUtf8("Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции "),
  };
  return messages[code == failure_calculation ? 1 : 0];
}

}  // namespace

THIMathParse::THIMathParse() { SetFormula(TString()); }

void THIMathParse::SetArgumentCount(int32_t count) {
  const int32_t n = std::max(count, 0);
  Argument.assign(static_cast<size_t>(n), TLinkRec{});
  cached_values_ = std::make_unique<double[]>(static_cast<size_t>(n));
  context_.ArgumentCount = n;
  context_.CachedValues = cached_values_.get();
}

void THIMathParse::SetFormula(const TString& formula) {
  program_ = CompileFormula(formula);
  FormulaText = formula;
}

void THIMathParse::SetStartValue(double value) {
  start_value_ = value;
  last_result_ = value;
  position_ = -1;
  failure_code_ = failure_none;
}

void THIMathParse::SetDegrees(bool degrees) {
  AngleFactor = degrees ? kDegreeFactor : 1.0;
  context_.AngleFactor = AngleFactor;
}

// ReadArgument without handing the record over: a linked point answers into a record of its
// own, and the incoming value is read where it stands before the read consumes it. It runs for
// every argument of every calculation, so it is inlined into the executor's loop.
[[gnu::always_inline]] inline int8_t THIMathParse::ReadNumber(int index, double& value) {
  const TLinkRec& point = Argument[static_cast<size_t>(index - 1)];
  if (point.Handler != nullptr) {
    TData answer;
    PullData(point, answer);
    if (answer.Kind != data_nolink) return ArgumentNumber(answer, value);
  }
  const int8_t failure = ArgumentNumber(input_, value);
  if (input_.Kind == data_null) input_.Next = nullptr;  // a null head ends the chain
  ConsumeIncoming(input_);
  return failure;
}

void THIMathParse::Calculate(TData& data) {
  input_ = data;
  if (position_ >= 0) last_result_ = start_value_;
  context_.LastResult = last_result_;
  context_.NamePoint = NamePoint;
  context_.IntegerResult = RealOutput == 0;
  const TEvalOutcome outcome = ExecuteFormula(program_, context_, *this);
  SetNull(input_);  // the chain behind it belongs to the caller
  failure_code_ = outcome.Failure;
  if (outcome.Failure != failure_none) {
    position_ = outcome.Position;
    ReportFailure(data);
    return;
  }
  last_result_ = outcome.Value;
  position_ = -1;
  if (RealOutput != 0)
    TailFireReal(data, Computed, outcome.Value);
  else
    TailFireInteger(data, Computed, RoundToInteger(outcome.Value));
}

void THIMathParse::ReportFailure(TData& data) {
  if (Failed.Handler != nullptr) {
    TailFireInteger(data, Failed, failure_code_);
    return;
  }
  ShowDebugMessage(FailureMessage(failure_code_) + FailurePositionText(FormulaText, position_));
}

void THIMathParse::LastResult(TData& data) {
  if (failure_code_ != failure_none) {
    SetNull(data);
    data.Integer = failure_code_;
    data.String = kFailureMarker;
  } else if (RealOutput != 0) {
    SetReal(data, last_result_);
  } else {
    SetInteger(data, RoundToInteger(last_result_));
  }
}

void THIMathParse::ReadArgument(int index, TData& result) {
  ReadValue(input_, Argument[static_cast<size_t>(index - 1)], nullptr, result);
}

TArrayHandleRec* THIMathParse::ArgumentArray(int index) {
  return ReadArray(Argument[static_cast<size_t>(index - 1)]);
}

TMatrixHandleRec* THIMathParse::ArgumentMatrix(int index) {
  return ReadMatrix(Argument[static_cast<size_t>(index - 1)]);
}

void THIMathParse::RequestArgument(int index, TData& record) {
  RelayPull(Argument[static_cast<size_t>(index - 1)], record);
}

// Lines end at a CR, the LF after it belonging to the break, so each line starts where it
// starts in the working text, which has the CR LF pairs removed.
TString FailurePositionText(const TString& formula, int32_t position) {
  if (formula.empty()) return "0:1";
  int32_t start = 1;
  int32_t line = 1;
  size_t i = 0;
  for (;;) {
    const size_t end = std::min(formula.find('\r', i), formula.size());
    const auto length = static_cast<int32_t>(end - i);
    size_t next = end + 1;
    if (next < formula.size() && formula[next] == '\n') ++next;
    const bool last = next >= formula.size();
    if (start + length > position || last)
      return std::to_string(position - start + 1) + ":" + std::to_string(line);
    start += length;
    ++line;
    i = next;
  }
}
