// The executor: a compiled formula run over a stack of reals. Arithmetic is a line of the loop;
// the steps that ask the host for a value are the methods below it. A step's NaN or infinite
// result is a calculation failure at the step's position.
#include <algorithm>
#include <cmath>

#include "expr/evaluator.h"

namespace {

double Truth(bool value) { return value ? 1.0 : 0.0; }

class Executor {
 public:
  Executor(const TFormulaProgram& program, TEvalContext& context, TFormulaHost& host)
      : context_(context),
        host_(host),
        scratch_(program.Scratch),
        names_(program.Names),
        top_(scratch_.Stack.data()),
        handles_(scratch_.Matrices.data()) {}

  TEvalOutcome Run(const TInstruction* step) {
    const double f = context_.AngleFactor;
    for (;; ++step) {
      double value = 0.0;  // the result of a checked step, which replaces the value on top
      switch (step->Op) {
        case TOpcode::Push: *top_++ = step->Constant; continue;
        case TOpcode::LastResult: *top_++ = context_.LastResult; continue;
        case TOpcode::Argument: if (!Argument(*step)) return outcome_; continue;
        case TOpcode::CheckArgument:
          if (step->Operand > context_.ArgumentCount) return Failure(failure_syntax, *step);
          continue;
        case TOpcode::ArrayItem: if (!ArrayItem(*step)) return outcome_; continue;
        case TOpcode::ArrayHandle:
          if (host_.ArgumentArray(step->Operand) == nullptr)
            return Failure(failure_calculation, *step);
          continue;
        case TOpcode::MatrixHandle: if (!MatrixHandle(*step)) return outcome_; continue;
        case TOpcode::MatrixCell: if (!MatrixCell(*step)) return outcome_; continue;
        case TOpcode::Request: if (!Request(*step, false)) return outcome_; continue;
        case TOpcode::CheckNamePoint:
          if (context_.NamePoint <= 0 || context_.NamePoint > context_.ArgumentCount)
            return Failure(failure_syntax, *step);
          continue;
        case TOpcode::RequestName: if (!Request(*step, true)) return outcome_; continue;
        case TOpcode::Negate: top_[-1] = -top_[-1]; continue;
        case TOpcode::Add: value = top_[-2] + top_[-1]; --top_; break;
        case TOpcode::Subtract: value = top_[-2] - top_[-1]; --top_; break;
        case TOpcode::Multiply: value = top_[-2] * top_[-1]; --top_; break;
        case TOpcode::Divide: value = top_[-2] / top_[-1]; --top_; break;
        case TOpcode::Quotient: value = DivMod(top_[-2], top_[-1], true); --top_; break;
        case TOpcode::Remainder: value = DivMod(top_[-2], top_[-1], false); --top_; break;
        case TOpcode::Power: value = ::Power(top_[-2], top_[-1]); --top_; break;
        case TOpcode::Less: Combine(top_[-2] < top_[-1]); continue;
        case TOpcode::LessEqual: Combine(top_[-2] <= top_[-1]); continue;
        case TOpcode::Greater: Combine(top_[-2] > top_[-1]); continue;
        case TOpcode::GreaterEqual: Combine(top_[-2] >= top_[-1]); continue;
        case TOpcode::Equal: Combine(top_[-2] == top_[-1]); continue;
        case TOpcode::NotEqual: Combine(top_[-2] != top_[-1]); continue;
        case TOpcode::And: Combine(top_[-2] != 0 && top_[-1] != 0); continue;
        case TOpcode::Or: Combine(top_[-2] != 0 || top_[-1] != 0); continue;
        case TOpcode::Xor: Combine((top_[-2] != 0) != (top_[-1] != 0)); continue;
        case TOpcode::Function: value = step->Function->Compute(top_[-1], 1.0, f); break;
        case TOpcode::FunctionPair:
          value = step->Function->Compute(top_[-2], top_[-1], f);
          --top_;
          break;
        case TOpcode::Single: value = step->Function->Compute(top_[-1], top_[-1], f); break;
        case TOpcode::Fold:
          top_[-2] = step->Function->Compute(top_[-2], top_[-1], f);
          --top_;
          continue;
        case TOpcode::Fail: return Failure(static_cast<int8_t>(step->Operand), *step);
        case TOpcode::Finish: return Finish(*step);
      }
      if (!std::isfinite(value)) return Failure(failure_calculation, *step);
      top_[-1] = value;
    }
  }

 private:
  void Combine(bool result) {
    --top_;
    top_[-1] = Truth(result);
  }

  TEvalOutcome Failure(int8_t kind, const TInstruction& step) {
    Fail(kind, step.Position);
    return outcome_;
  }

  bool Fail(int8_t kind, int32_t position) {
    outcome_.Failure = kind;
    outcome_.Position = position;
    return false;
  }

  // Puts a value the host answered on top, or fails as a step's result does.
  bool PushChecked(double value, const TInstruction& step) {
    if (!std::isfinite(value)) return Fail(failure_calculation, step.Position);
    *top_++ = value;
    return true;
  }

  // The record the host answers into, emptied as a fresh one would be.
  TData& EmptyAnswer() {
    scratch_.Answer = TData();
    return scratch_.Answer;
  }

  // %m: the host is asked at the first mention only; a failed formula's marker fails in turn.
  bool Argument(const TInstruction& step) {
    const int32_t m = step.Operand;
    if (m > context_.ArgumentCount) return Fail(failure_syntax, step.MarkerPosition);
    const auto slot = static_cast<size_t>(m - 1);
    if (context_.CachedFlags[slot]) {
      *top_++ = context_.CachedValues[slot];
      return true;
    }
    TData& answer = EmptyAnswer();
    host_.ReadArgument(m, answer);
    if (IsNull(answer) && answer.String == kFailureMarker)
      return Fail(answer.Integer >= 1 ? failure_calculation : failure_syntax, step.Position);
    // A text remembers its reading, so the same row texts of every sweep are read once.
    const double real = AsReal(answer);
    if (!PushChecked(real, step)) return false;
    context_.CachedValues[slot] = real;
    context_.CachedFlags[slot] = true;
    return true;
  }

  bool ArrayItem(const TInstruction& step) {
    TArrayHandleRec* array = host_.ArgumentArray(step.Operand);
    if (array == nullptr) return Fail(failure_calculation, step.Position);
    TData index = MakeReal(*--top_);
    TData& item = EmptyAnswer();
    if (array->Get == nullptr || !array->Get(array->Object, index, item))
      return Fail(failure_calculation, step.Position);
    return PushChecked(AsReal(item), step);
  }

  bool MatrixHandle(const TInstruction& step) {
    TMatrixHandleRec* matrix = host_.ArgumentMatrix(step.Operand);
    if (matrix == nullptr) return Fail(failure_calculation, step.Position);
    *handles_++ = matrix;
    return true;
  }

  bool MatrixCell(const TInstruction& step) {
    TMatrixHandleRec* matrix = *--handles_;
    const double row = Round64(*--top_);
    const double column = Round64(*--top_);
    if (!std::isfinite(column) || !std::isfinite(row))
      return Fail(failure_calculation, step.Position);
    TData& cell = EmptyAnswer();
    if (matrix->Get != nullptr)
      matrix->Get(matrix->Object, static_cast<int32_t>(static_cast<int64_t>(column)),
                  static_cast<int32_t>(static_cast<int64_t>(row)), cell);
    if (IsNull(cell)) return Fail(failure_calculation, step.Position);
    return PushChecked(AsReal(cell), step);
  }

  // The host is asked with a chain of the values on top, after the name for a host name. A
  // null answer is a calculation failure for %m(...), a syntax failure for a name.
  bool Request(const TInstruction& step, bool named) {
    TData* chain = scratch_.Chain.data();
    size_t length = 0;
    if (named) {
      chain[0] = TData();
      SetString(chain[length++], names_[static_cast<size_t>(step.Operand)]);
    }
    top_ -= step.Count;
    for (int32_t i = 0; i < step.Count; ++i) chain[length++] = MakeReal(top_[i]);
    for (size_t i = 0; i + 1 < length; ++i) chain[i].Next = &chain[i + 1];
    host_.RequestArgument(named ? context_.NamePoint : step.Operand, chain[0]);
    if (IsNull(chain[0]))
      return Fail(named ? failure_syntax : failure_calculation, step.Position);
    return PushChecked(AsReal(chain[0]), step);
  }

  TEvalOutcome Finish(const TInstruction& step) {
    double value = top_[-1];
    if (context_.IntegerResult) {
      value = Round64(value);
      if (!std::isfinite(value)) return Failure(failure_calculation, step);
    }
    outcome_.Value = value;
    return outcome_;
  }

  TEvalContext& context_;
  TFormulaHost& host_;
  TFormulaScratch& scratch_;
  const std::vector<TString>& names_;
  double* top_;  // the next free place of the stack
  TMatrixHandleRec** handles_;
  TEvalOutcome outcome_;
};

}  // namespace

TEvalOutcome Evaluate(const TFormulaProgram& program, TEvalContext& context, TFormulaHost& host) {
  std::fill_n(context.CachedFlags, context.ArgumentCount, false);
  return Executor(program, context, host).Run(program.Code.data());
}
