// The formula engine's surface. A formula is compiled once, when it is set, and executed many
// times. Execution behaves exactly like a single-pass reader of the text: arguments are read at
// their first mention, the first failure met ends the calculation, and the failure position is
// the index of the last character read.
#pragma once

#include <cstdint>

#include "core/handles.h"
#include "expr/program.h"

enum TFailureCode : int8_t {
  failure_none = -1,
  failure_syntax = 0,
  failure_calculation = 1,
};

TFormulaProgram CompileFormula(const TString& formula);

// What the executor asks of the element that owns the formula; indexes are 1-based.
class TFormulaHost {
 public:
  virtual ~TFormulaHost() = default;
  virtual void ReadArgument(int index, TData& result) = 0;
  // %m as a number: failure_none and the value read by AsReal, or the failure a failed
  // formula's marker stands for. This one reads a record through ReadArgument; a host that
  // can read the number without handing a record over answers it directly.
  virtual int8_t ReadNumber(int index, double& value);
  virtual TArrayHandleRec* ArgumentArray(int index) = 0;
  virtual TMatrixHandleRec* ArgumentMatrix(int index) = 0;
  // The record holds a value chain; the answer is left in it.
  virtual void RequestArgument(int index, TData& record) = 0;
};

struct TEvalContext {
  int32_t ArgumentCount = 0;
  double AngleFactor = 1.0;
  double LastResult = 0.0;
  int32_t NamePoint = 0;
  bool IntegerResult = false;  // round the result to a 64-bit integer as part of the calculation
  double* CachedValues = nullptr;  // ArgumentCount entries: the argument slots
};

struct TEvalOutcome {
  double Value = 0.0;
  int8_t Failure = failure_none;
  int32_t Position = -1;  // the failure position, when failed
};

TEvalOutcome Evaluate(const TFormulaProgram& program, TEvalContext& context, TFormulaHost& host);

inline constexpr char kFailureMarker[] = "MathParse Exception";

// An argument's value as a number, with the failure a failed formula's marker stands for.
inline int8_t ArgumentNumber(const TData& answer, double& value) {
  if (IsNull(answer) && answer.String == kFailureMarker)
    return answer.Integer >= 1 ? failure_calculation : failure_syntax;
  value = AsReal(answer);
  return failure_none;
}
inline constexpr double kDegreeFactor = 0.017453292519943295;
