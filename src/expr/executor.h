// The executor: a compiled formula run over a stack of reals. Arithmetic is a line of the loop;
// the steps that ask the host for a value are the methods below it. A step's NaN or infinite
// result is a calculation failure at the step's position.
//
// It is a template over the host so that the formula element, whose class is final, runs it
// with its argument reads called directly; Evaluate runs it over any TFormulaHost. The loop
// keeps the top of the stack in a local, so that the arithmetic of a sweep's formulas stays in
// registers between the argument reads.
#pragma once

#include <cmath>

#include "expr/evaluator.h"
#include "expr/instruction_traits.h"

template <class Host>
class TFormulaExecutor {
 public:
  TFormulaExecutor(const TFormulaProgram& program, TEvalContext& context, Host& host)
      : context_(context),
        host_(host),
        scratch_(program.Scratch),
        names_(program.Names),
        handles_(scratch_.Matrices.data()) {}

  TEvalOutcome Run(const TInstruction* step) {
    const double f = context_.AngleFactor;
    double* top = scratch_.Stack.data();  // the next free place of the stack
    for (;; ++step) {
      double value = 0.0;  // the step's result, which replaces the value on top
      switch (step->Op) {
        case TOpcode::Push: *top++ = step->Constant; continue;
        case TOpcode::LastResult: *top++ = context_.LastResult; continue;
        case TOpcode::Argument:
        case TOpcode::AddArgument:
        case TOpcode::SubtractArgument:
        case TOpcode::MultiplyArgument:
        case TOpcode::DivideArgument:
          // One place reads arguments, so that the host's read is inlined here. The value goes
          // to the free place on top, where %m alone leaves it.
          if (!ReadArgument(*step, *top)) return outcome_;
          if (step->Op == TOpcode::Argument) {
            ++top;
            continue;
          }
          value = Arithmetic(step->Op, top[-1], top[0]);
          break;
        case TOpcode::Slot: *top++ = context_.CachedValues[step->Operand - 1]; continue;
        case TOpcode::CheckArgument:
          if (step->Operand > context_.ArgumentCount) return Failure(failure_syntax, *step);
          continue;
        case TOpcode::ArrayItem: if (!ArrayItem(*step, top)) return outcome_; continue;
        case TOpcode::ArrayHandle:
          if (host_.ArgumentArray(step->Operand) == nullptr)
            return Failure(failure_calculation, *step);
          continue;
        case TOpcode::MatrixHandle: if (!MatrixHandle(*step)) return outcome_; continue;
        case TOpcode::MatrixCell: if (!MatrixCell(*step, top)) return outcome_; continue;
        case TOpcode::Request: if (!Request(*step, false, top)) return outcome_; continue;
        case TOpcode::CheckNamePoint:
          if (context_.NamePoint <= 0 || context_.NamePoint > context_.ArgumentCount)
            return Failure(failure_syntax, *step);
          continue;
        case TOpcode::RequestName: if (!Request(*step, true, top)) return outcome_; continue;
        case TOpcode::Negate: value = -top[-1]; break;
        case TOpcode::Add: value = top[-2] + top[-1]; --top; break;
        case TOpcode::Subtract: value = top[-2] - top[-1]; --top; break;
        case TOpcode::Multiply: value = top[-2] * top[-1]; --top; break;
        case TOpcode::Divide: value = top[-2] / top[-1]; --top; break;
        case TOpcode::AddConstant: value = top[-1] + step->Constant; break;
        case TOpcode::SubtractConstant: value = top[-1] - step->Constant; break;
        case TOpcode::MultiplyConstant: value = top[-1] * step->Constant; break;
        case TOpcode::DivideConstant: value = top[-1] / step->Constant; break;
        case TOpcode::Quotient: value = DivMod(top[-2], top[-1], true); --top; break;
        case TOpcode::Remainder: value = DivMod(top[-2], top[-1], false); --top; break;
        case TOpcode::Power: value = ::Power(top[-2], top[-1]); --top; break;
        case TOpcode::Less: value = Truth(top[-2] < top[-1]); --top; break;
        case TOpcode::LessEqual: value = Truth(top[-2] <= top[-1]); --top; break;
        case TOpcode::Greater: value = Truth(top[-2] > top[-1]); --top; break;
        case TOpcode::GreaterEqual: value = Truth(top[-2] >= top[-1]); --top; break;
        case TOpcode::Equal: value = Truth(top[-2] == top[-1]); --top; break;
        case TOpcode::NotEqual: value = Truth(top[-2] != top[-1]); --top; break;
        case TOpcode::And: value = Truth(top[-2] != 0 && top[-1] != 0); --top; break;
        case TOpcode::Or: value = Truth(top[-2] != 0 || top[-1] != 0); --top; break;
        case TOpcode::Xor: value = Truth((top[-2] != 0) != (top[-1] != 0)); --top; break;
        case TOpcode::Function: value = step->Function->Compute(top[-1], 1.0, f); break;
        case TOpcode::FunctionPair:
          value = step->Function->Compute(top[-2], top[-1], f);
          --top;
          break;
        case TOpcode::Single: value = step->Function->Compute(top[-1], top[-1], f); break;
        case TOpcode::Fold:
          value = step->Function->Compute(top[-2], top[-1], f);
          --top;
          break;
        case TOpcode::Fail: return Failure(static_cast<int8_t>(step->Operand), *step);
        case TOpcode::Finish: return Finish(*step, top[-1]);
      }
      // The instruction table says which results are checked.
      if (TraitsOf(step->Op).Checked && !std::isfinite(value)) return Failure(failure_calculation, *step);
      top[-1] = value;
    }
  }

 private:
  // The step that joined an argument read to its arithmetic.
  static double Arithmetic(TOpcode op, double left, double right) {
    switch (op) {
      case TOpcode::AddArgument: return left + right;
      case TOpcode::SubtractArgument: return left - right;
      case TOpcode::MultiplyArgument: return left * right;
      default: return left / right;
    }
  }

  static double Truth(bool result) { return result ? 1.0 : 0.0; }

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
  bool PushChecked(double*& top, double value, const TInstruction& step) {
    if (!std::isfinite(value)) return Fail(failure_calculation, step.Position);
    *top++ = value;
    return true;
  }

  // The record the host answers into, emptied as a fresh one would be.
  TData& EmptyAnswer() {
    scratch_.Answer = TData();
    return scratch_.Answer;
  }

  // %m at its first mention, into `value` and its slot; later mentions load the slot. A failed
  // formula's marker fails in turn. A text remembers its reading, so the same row texts of every
  // sweep are read once.
  bool ReadArgument(const TInstruction& step, double& value) {
    const int32_t m = step.Operand;
    if (m > context_.ArgumentCount) return Fail(failure_syntax, step.MarkerPosition);
    const int8_t failure = host_.ReadNumber(m, value);
    if (failure != failure_none) return Fail(failure, step.ReadPosition);
    if (!std::isfinite(value)) return Fail(failure_calculation, step.ReadPosition);
    context_.CachedValues[m - 1] = value;
    return true;
  }

  bool ArrayItem(const TInstruction& step, double*& top) {
    TArrayHandleRec* array = host_.ArgumentArray(step.Operand);
    if (array == nullptr) return Fail(failure_calculation, step.Position);
    TData index = MakeReal(*--top);
    TData& item = EmptyAnswer();
    if (array->Get == nullptr || !array->Get(array->Object, index, item))
      return Fail(failure_calculation, step.Position);
    return PushChecked(top, AsReal(item), step);
  }

  bool MatrixHandle(const TInstruction& step) {
    TMatrixHandleRec* matrix = host_.ArgumentMatrix(step.Operand);
    if (matrix == nullptr) return Fail(failure_calculation, step.Position);
    *handles_++ = matrix;
    return true;
  }

  bool MatrixCell(const TInstruction& step, double*& top) {
    TMatrixHandleRec* matrix = *--handles_;
    const double row = Round64(*--top);
    const double column = Round64(*--top);
    if (!std::isfinite(column) || !std::isfinite(row))
      return Fail(failure_calculation, step.Position);
    TData& cell = EmptyAnswer();
    if (matrix->Get != nullptr)
      matrix->Get(matrix->Object, static_cast<int32_t>(static_cast<int64_t>(column)),
                  static_cast<int32_t>(static_cast<int64_t>(row)), cell);
    if (IsNull(cell)) return Fail(failure_calculation, step.Position);
    return PushChecked(top, AsReal(cell), step);
  }

  // The host is asked with a chain of the values on top, after the name for a host name. A
  // null answer is a calculation failure for %m(...), a syntax failure for a name.
  bool Request(const TInstruction& step, bool named, double*& top) {
    TData* chain = scratch_.Chain.data();
    size_t length = 0;
    if (named) {
      chain[0] = TData();
      SetString(chain[length++], names_[static_cast<size_t>(step.Operand)]);
    }
    top -= step.Count;
    for (int32_t i = 0; i < step.Count; ++i) chain[length++] = MakeReal(top[i]);
    for (size_t i = 0; i + 1 < length; ++i) chain[i].Next = &chain[i + 1];
    host_.RequestArgument(named ? context_.NamePoint : step.Operand, chain[0]);
    if (IsNull(chain[0]))
      return Fail(named ? failure_syntax : failure_calculation, step.Position);
    return PushChecked(top, AsReal(chain[0]), step);
  }

  TEvalOutcome Finish(const TInstruction& step, double value) {
    if (context_.IntegerResult) {
      value = Round64(value);
      if (!std::isfinite(value)) return Failure(failure_calculation, step);
    }
    outcome_.Value = value;
    return outcome_;
  }

  TEvalContext& context_;
  Host& host_;
  TFormulaScratch& scratch_;
  const std::vector<TString>& names_;
  TMatrixHandleRec** handles_;
  TEvalOutcome outcome_;
};

// One calculation of `program`.
template <class Host>
TEvalOutcome ExecuteFormula(const TFormulaProgram& program, TEvalContext& context, Host& host) {
  return TFormulaExecutor<Host>(program, context, host).Run(program.Code.data());
}
