#include "expr/formula_columns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/columns/lane_program.h"
#include "expr/instruction_traits.h"
#include "expr/mathparse.h"

namespace {

// The steps a formula may hold to run over columns: arithmetic, comparisons and functions of
// its arguments and constants. A formula reading its last result, asking its host for anything
// but a number, or failing as compiled runs item by item.
bool ColumnOpcode(TOpcode op) { return TraitsOf(op).Numbers; }

bool ReadsArgument(TOpcode op) {
  return op == TOpcode::Argument || op == TOpcode::AddArgument ||
         op == TOpcode::SubtractArgument || op == TOpcode::MultiplyArgument ||
         op == TOpcode::DivideArgument;
}

// The steps that take the two values on top and leave one.
bool TakesTwo(TOpcode op) { return TraitsOf(op).Takes == 2; }

constexpr double largest = std::numeric_limits<double>::max();

bool IsFinite(double value) { return std::fabs(value) <= largest; }

bool AllFinite(const double* values, size_t count) {
  bool finite = true;
  for (size_t i = 0; i < count; ++i) finite &= IsFinite(values[i]);
  return finite;
}

// The steps whose result is infinite or NaN whenever the operand on top (or, for two, either
// operand) is.
bool Keeps(TOpcode op) { return TraitsOf(op).Keeps; }

// The comparisons and logic in lanes, and the functions of the language beside them.
double LaneLess(double a, double b, double) { return a < b ? 1.0 : 0.0; }
double LaneLessEqual(double a, double b, double) { return a <= b ? 1.0 : 0.0; }
double LaneGreater(double a, double b, double) { return a > b ? 1.0 : 0.0; }
double LaneGreaterEqual(double a, double b, double) { return a >= b ? 1.0 : 0.0; }
double LaneEqual(double a, double b, double) { return a == b ? 1.0 : 0.0; }
double LaneNotEqual(double a, double b, double) { return a != b ? 1.0 : 0.0; }
double LaneAnd(double a, double b, double) { return a != 0 && b != 0 ? 1.0 : 0.0; }
double LaneOr(double a, double b, double) { return a != 0 || b != 0 ? 1.0 : 0.0; }
double LaneXor(double a, double b, double) { return (a != 0) != (b != 0) ? 1.0 : 0.0; }
double LaneQuotient(double a, double b, double) { return DivMod(a, b, true); }
double LaneRemainder(double a, double b, double) { return DivMod(a, b, false); }
double LanePower(double a, double b, double) { return Power(a, b); }

// The step that takes argument `a` as its right operand, joined to the read of the argument
// before it: one pass instead of a copy and a pass.
bool JoinsArgument(TOpcode op) {
  switch (op) {
    case TOpcode::AddArgument: case TOpcode::SubtractArgument: case TOpcode::MultiplyArgument:
    case TOpcode::DivideArgument: case TOpcode::AddConstant: case TOpcode::SubtractConstant:
    case TOpcode::MultiplyConstant: case TOpcode::DivideConstant: return true;
    default: return false;
  }
}

}  // namespace

// The compiled program run one step at a time over all items: a column per place of the
// stack. A step checks its results where the executor checks them, and any item that would
// fail refuses the batch, so which failure comes first never matters here.
class TFormulaColumns final : public TColumnStep {
 public:
  static std::unique_ptr<TColumnStep> Make(void* element, TColumnBuilder& builder,
                                           const TLinkRec*& next) {
    auto& formula = *static_cast<THIMathParse*>(element);
    auto step = std::unique_ptr<TFormulaColumns>(new TFormulaColumns(formula, builder.Position()));
    const auto count = static_cast<size_t>(formula.context_.ArgumentCount);
    step->sources_.resize(count);
    step->read_.assign(count, false);
    int unlinked_reads = 0;
    for (const TInstruction& instruction : formula.program_.Code) {
      if (!ColumnOpcode(instruction.Op)) return nullptr;
      if (!ReadsArgument(instruction.Op)) continue;
      const int32_t m = instruction.Operand;
      if (m < 1 || static_cast<size_t>(m) > count) return nullptr;
      TColumnSource& source = step->sources_[static_cast<size_t>(m - 1)];
      if (!builder.Resolve(formula.Argument[static_cast<size_t>(m - 1)], source)) return nullptr;
      if (source.Of == TColumnSource::own) return nullptr;
      // A second read of the incoming value would meet what the first left behind.
      if (source.Of == TColumnSource::unlinked && ++unlinked_reads > 1) return nullptr;
      step->read_[static_cast<size_t>(m - 1)] = true;
    }
    step->code_ = formula.program_.Code;  // a batch run ahead must not read the element
    step->stack_.resize(formula.program_.Scratch.Stack.size() + 1);
    step->pending_.resize(step->stack_.size());
    step->arguments_.resize(count);
    step->constants_.resize(count);
    next = &formula.Computed;
    return step;
  }

  // The argument points live in a vector that a new count replaces: checked before the links.
  bool Unchanged() const override {
    return formula_.Settings() == settings_ && formula_.Argument.data() == argument_points_ &&
           formula_.Argument.size() == sources_.size();
  }

  bool Run(TColumnPlan& plan) override {
    const size_t count = plan.Count();
    for (size_t m = 0; m < sources_.size(); ++m)
      if (read_[m] && !ReadArgument(plan, m)) return false;
    for (auto& column : stack_) column.resize(count);
    if (!Execute(count)) return false;
    if (settings_.RealOutput == 0) {
      values_.resize(count);
      for (size_t i = 0; i < count; ++i) values_[i] = static_cast<double>(RoundToInteger(results_[i]));
    }
    return true;
  }

  void Commit(const TColumnPlan& plan) override {
    if (plan.Count() == 0) return;
    const size_t last = plan.Count() - 1;
    formula_.last_result_ = results_[last];
    formula_.position_ = -1;
    formula_.failure_code_ = failure_none;
    for (size_t m = 0; m < sources_.size(); ++m)
      if (read_[m]) formula_.context_.CachedValues[m] = arguments_[m][last];
  }

  bool EmitLanes(TLaneBuilder& lanes) const override;
  void CommitLane(const TColumnPlan&, const double*& kept) override {
    formula_.last_result_ = *kept++;
    formula_.position_ = -1;
    formula_.failure_code_ = failure_none;
    for (size_t m = 0; m < sources_.size(); ++m)
      if (read_[m]) formula_.context_.CachedValues[m] = *kept++;
  }

  // A real output is the result itself: no column of its own.
  TColumnValues Values(int32_t) const override { return {Out(), nullptr, settings_.RealOutput == 0}; }

 private:
  TFormulaColumns(THIMathParse& formula, int32_t position)
      : formula_(formula),
        position_(position),
        settings_(formula.Settings()),
        argument_points_(formula.Argument.data()) {}

  // Argument m + 1 for each item, read as the element reads it; a failed formula's marker or a
  // value that is not finite fails the read. A column is read where it stands.
  bool ReadArgument(const TColumnPlan& plan, size_t m) {
    const TColumnSource& source = sources_[m];
    if (source.Of == TColumnSource::column) {
      arguments_[m] = plan.Column(source);
      return plan.ColumnFinite(source);
    }
    if (source.Of == TColumnSource::constant) {
      double value = 0.0;
      if (ArgumentNumber(plan.Constant(source), value) != failure_none || !IsFinite(value))
        return false;
      constants_[m].assign(plan.Count(), value);
      arguments_[m] = constants_[m].data();
      return true;
    }
    arguments_[m] = plan.IncomingReals(position_);
    return plan.IncomingFinite(position_);
  }

  const double* Out() const { return settings_.RealOutput != 0 ? results_.data() : values_.data(); }

  const double* Argument(const TInstruction& step) const {
    return arguments_[static_cast<size_t>(step.Operand - 1)];
  }

  // The executor checks the results of most steps. A result that is infinite or NaN stays so
  // through a sum, a difference, a product, a negation or a division of it, so its check waits
  // for the first step that could make it finite again, or for the end: the batch is refused
  // just when some checked step would fail item by item, with one pass for several checks.
  bool Execute(size_t count) {
    const double f = settings_.AngleFactor;
    size_t top = 0;  // the number of stack places in use
    std::fill(pending_.begin(), pending_.end(), false);
    auto each = [count](double* x, auto&& compute) {
      for (size_t i = 0; i < count; ++i) x[i] = compute(i);
    };
    auto check = [this, count](size_t place) {
      if (!pending_[place]) return true;
      pending_[place] = false;
      return AllFinite(stack_[place].data(), count);
    };
    const std::vector<TInstruction>& code = code_;
    for (size_t k = 0; k < code.size(); ++k) {
      const TInstruction& step = code[k];
      const bool takes_two = TakesTwo(step.Op);
      const bool pushes = step.Op == TOpcode::Push || step.Op == TOpcode::Argument ||
                          step.Op == TOpcode::Slot;
      const bool keeps = Keeps(step.Op);
      if (!pushes && !keeps) {
        if (top >= 1 && !check(top - 1)) return false;
        if (takes_two && !check(top - 2)) return false;
      }
      double* x = top >= 1 ? stack_[top - 1].data() : nullptr;  // the top
      double* w = top >= 2 ? stack_[top - 2].data() : nullptr;  // below it
      const double c = step.Constant;
      const TFunctionRec* fn = step.Function;
      bool checked = TraitsOf(step.Op).Checked;  // whether the executor checks this step's result
      switch (step.Op) {
        case TOpcode::Push: each(stack_[top++].data(), [&](size_t) { return c; }); break;
        case TOpcode::Argument:
        case TOpcode::Slot: {
          const double* a = Argument(step);
          double* out = stack_[top++].data();
          if (k + 1 < code.size() && JoinsArgument(code[k + 1].Op)) {
            ++k;  // the read was checked; the joined step's results are
            Joined(code[k], a, out, count);
            break;
          }
          each(out, [&](size_t i) { return a[i]; });
          checked = false;  // the read was checked
          break;
        }
        case TOpcode::AddArgument: {
          const double* a = Argument(step);
          each(x, [&](size_t i) { return x[i] + a[i]; });
          break;
        }
        case TOpcode::SubtractArgument: {
          const double* a = Argument(step);
          each(x, [&](size_t i) { return x[i] - a[i]; });
          break;
        }
        case TOpcode::MultiplyArgument: {
          const double* a = Argument(step);
          each(x, [&](size_t i) { return x[i] * a[i]; });
          break;
        }
        case TOpcode::DivideArgument: {
          const double* a = Argument(step);
          each(x, [&](size_t i) { return x[i] / a[i]; });
          break;
        }
        case TOpcode::Negate: each(x, [&](size_t i) { return -x[i]; }); break;
        case TOpcode::Add: each(w, [&](size_t i) { return w[i] + x[i]; }); break;
        case TOpcode::Subtract: each(w, [&](size_t i) { return w[i] - x[i]; }); break;
        case TOpcode::Multiply: each(w, [&](size_t i) { return w[i] * x[i]; }); break;
        case TOpcode::Divide: each(w, [&](size_t i) { return w[i] / x[i]; }); break;
        case TOpcode::AddConstant: each(x, [&](size_t i) { return x[i] + c; }); break;
        case TOpcode::SubtractConstant: each(x, [&](size_t i) { return x[i] - c; }); break;
        case TOpcode::MultiplyConstant: each(x, [&](size_t i) { return x[i] * c; }); break;
        case TOpcode::DivideConstant: each(x, [&](size_t i) { return x[i] / c; }); break;
        case TOpcode::Quotient: each(w, [&](size_t i) { return DivMod(w[i], x[i], true); }); break;
        case TOpcode::Remainder: each(w, [&](size_t i) { return DivMod(w[i], x[i], false); }); break;
        case TOpcode::Power: each(w, [&](size_t i) { return Power(w[i], x[i]); }); break;
        case TOpcode::Less: each(w, [&](size_t i) { return w[i] < x[i] ? 1.0 : 0.0; }); break;
        case TOpcode::LessEqual: each(w, [&](size_t i) { return w[i] <= x[i] ? 1.0 : 0.0; }); break;
        case TOpcode::Greater: each(w, [&](size_t i) { return w[i] > x[i] ? 1.0 : 0.0; }); break;
        case TOpcode::GreaterEqual: each(w, [&](size_t i) { return w[i] >= x[i] ? 1.0 : 0.0; }); break;
        case TOpcode::Equal: each(w, [&](size_t i) { return w[i] == x[i] ? 1.0 : 0.0; }); break;
        case TOpcode::NotEqual: each(w, [&](size_t i) { return w[i] != x[i] ? 1.0 : 0.0; }); break;
        case TOpcode::And: each(w, [&](size_t i) { return w[i] != 0 && x[i] != 0 ? 1.0 : 0.0; }); break;
        case TOpcode::Or: each(w, [&](size_t i) { return w[i] != 0 || x[i] != 0 ? 1.0 : 0.0; }); break;
        case TOpcode::Xor: each(w, [&](size_t i) { return (w[i] != 0) != (x[i] != 0) ? 1.0 : 0.0; }); break;
        case TOpcode::Function: each(x, [&](size_t i) { return fn->Compute(x[i], 1.0, f); }); break;
        case TOpcode::FunctionPair: each(w, [&](size_t i) { return fn->Compute(w[i], x[i], f); }); break;
        case TOpcode::Single: each(x, [&](size_t i) { return fn->Compute(x[i], x[i], f); }); break;
        case TOpcode::Fold: each(w, [&](size_t i) { return fn->Compute(w[i], x[i], f); }); break;
        case TOpcode::Finish:
          for (size_t place = 0; place < top; ++place)  // nothing owed is left behind
            if (!check(place)) return false;
          if (settings_.RealOutput == 0) {
            each(x, [&](size_t i) { return Round64(x[i]); });
            if (!AllFinite(x, count)) return false;
          }
          results_.swap(stack_[top - 1]);  // the stack's columns are sized again by each run
          return true;
        default: return false;
      }
      // The place the step's result is in, and whether a check of it is still owed.
      if (takes_two) {
        --top;
        pending_[top - 1] = checked || (keeps && (pending_[top - 1] || pending_[top]));
        pending_[top] = false;
      } else {
        pending_[top - 1] = checked || (keeps && pending_[top - 1]);
      }
    }
    return false;
  }

  // An argument `a` read onto the stack at `out` and the step joined to it, in one pass.
  void Joined(const TInstruction& step, const double* a, double* out, size_t count) const {
    auto each = [&](auto&& compute) {
      for (size_t i = 0; i < count; ++i) out[i] = compute(i);
    };
    const double c = step.Constant;
    switch (step.Op) {
      case TOpcode::AddConstant: each([&](size_t i) { return a[i] + c; }); break;
      case TOpcode::SubtractConstant: each([&](size_t i) { return a[i] - c; }); break;
      case TOpcode::MultiplyConstant: each([&](size_t i) { return a[i] * c; }); break;
      case TOpcode::DivideConstant: each([&](size_t i) { return a[i] / c; }); break;
      default: {
        const double* b = Argument(step);
        switch (step.Op) {
          case TOpcode::AddArgument: each([&](size_t i) { return a[i] + b[i]; }); break;
          case TOpcode::SubtractArgument: each([&](size_t i) { return a[i] - b[i]; }); break;
          case TOpcode::MultiplyArgument: each([&](size_t i) { return a[i] * b[i]; }); break;
          default: each([&](size_t i) { return a[i] / b[i]; }); break;
        }
      }
    }
  }

  THIMathParse& formula_;
  std::vector<TInstruction> code_;
  int32_t position_;
  const TFormulaSettings settings_;
  const TLinkRec* argument_points_;
  std::vector<TColumnSource> sources_;
  std::vector<bool> read_;
  std::vector<const double*> arguments_;  // each argument's value for each item
  std::vector<std::vector<double>> constants_;
  std::vector<std::vector<double>> stack_;
  std::vector<bool> pending_;  // for each stack place: whether its check is still owed
  std::vector<double> results_;  // as the element keeps them
  std::vector<double> values_;   // as it fires and answers them
};

// The program over lanes: a register per value of the stack, each operation where the
// executor makes it, its checks where the column form makes them.
bool TFormulaColumns::EmitLanes(TLaneBuilder& lanes) const {
  if (settings_.RealOutput == 0) return false;
  std::vector<int> arguments(sources_.size(), -1);
  auto argument = [&](int32_t m) {
    const size_t k = static_cast<size_t>(m - 1);
    if (arguments[k] < 0)
      arguments[k] = sources_[k].Of == TColumnSource::unlinked ? lanes.Incoming(position_)
                                                              : lanes.Value(sources_[k]);
    return arguments[k];
  };
  std::vector<int> stack;
  for (const TInstruction& step : code_) {
    const TInstructionTraits& traits = TraitsOf(step.Op);
    const int x = stack.empty() ? -1 : stack.back();
    const int w = stack.size() >= 2 ? stack[stack.size() - 2] : -1;
    auto apply = [&](TLaneOp::Kind kind, int a, int b, TLaneFunction function = nullptr, double setting = 0.0) {
      return lanes.Apply(kind, a, b, traits.Checked, traits.Keeps, setting, function);
    };
    int result = -1;
    switch (step.Op) {
      case TOpcode::Push: result = lanes.Constant(step.Constant); break;
      case TOpcode::Argument:
      case TOpcode::Slot: result = argument(step.Operand); break;
      case TOpcode::AddArgument: result = apply(TLaneOp::add, x, argument(step.Operand)); break;
      case TOpcode::SubtractArgument: result = apply(TLaneOp::subtract, x, argument(step.Operand)); break;
      case TOpcode::MultiplyArgument: result = apply(TLaneOp::multiply, x, argument(step.Operand)); break;
      case TOpcode::DivideArgument: result = apply(TLaneOp::divide, x, argument(step.Operand)); break;
      case TOpcode::AddConstant: result = apply(TLaneOp::add, x, lanes.Constant(step.Constant)); break;
      case TOpcode::SubtractConstant: result = apply(TLaneOp::subtract, x, lanes.Constant(step.Constant)); break;
      case TOpcode::MultiplyConstant: result = apply(TLaneOp::multiply, x, lanes.Constant(step.Constant)); break;
      case TOpcode::DivideConstant: result = apply(TLaneOp::divide, x, lanes.Constant(step.Constant)); break;
      case TOpcode::Negate: result = apply(TLaneOp::negate, x, x); break;
      case TOpcode::Add: result = apply(TLaneOp::add, w, x); break;
      case TOpcode::Subtract: result = apply(TLaneOp::subtract, w, x); break;
      case TOpcode::Multiply: result = apply(TLaneOp::multiply, w, x); break;
      case TOpcode::Divide: result = apply(TLaneOp::divide, w, x); break;
      case TOpcode::Quotient: result = apply(TLaneOp::function, w, x, &LaneQuotient); break;
      case TOpcode::Remainder: result = apply(TLaneOp::function, w, x, &LaneRemainder); break;
      case TOpcode::Power: result = apply(TLaneOp::function, w, x, &LanePower); break;
      case TOpcode::Less: result = apply(TLaneOp::function, w, x, &LaneLess); break;
      case TOpcode::LessEqual: result = apply(TLaneOp::function, w, x, &LaneLessEqual); break;
      case TOpcode::Greater: result = apply(TLaneOp::function, w, x, &LaneGreater); break;
      case TOpcode::GreaterEqual: result = apply(TLaneOp::function, w, x, &LaneGreaterEqual); break;
      case TOpcode::Equal: result = apply(TLaneOp::function, w, x, &LaneEqual); break;
      case TOpcode::NotEqual: result = apply(TLaneOp::function, w, x, &LaneNotEqual); break;
      case TOpcode::And: result = apply(TLaneOp::function, w, x, &LaneAnd); break;
      case TOpcode::Or: result = apply(TLaneOp::function, w, x, &LaneOr); break;
      case TOpcode::Xor: result = apply(TLaneOp::function, w, x, &LaneXor); break;
      case TOpcode::Function:
        result = apply(TLaneOp::function, x, lanes.Constant(1.0), step.Function->Compute, settings_.AngleFactor);
        break;
      case TOpcode::FunctionPair:
      case TOpcode::Fold:
        result = apply(TLaneOp::function, w, x, step.Function->Compute, settings_.AngleFactor);
        break;
      case TOpcode::Single: result = apply(TLaneOp::function, x, x, step.Function->Compute, settings_.AngleFactor); break;
      case TOpcode::Finish: {
        for (int place : stack) lanes.Settle(place);  // nothing owed is left behind
        lanes.Defines(position_, x);
        lanes.Keep(x);
        for (size_t m = 0; m < sources_.size(); ++m)
          if (read_[m]) lanes.Keep(arguments[m]);
        return x >= 0;
      }
      default: return false;
    }
    if (result < 0) return false;
    for (uint8_t taken = 0; taken < traits.Takes; ++taken) stack.pop_back();
    stack.push_back(result);
  }
  return false;
}

void AddFormulaColumnKind(TColumnCatalog& catalog) {
  catalog.Kinds.push_back({EntryOf<&THIMathParse::Calculate>(),
                           EntryOf<&THIMathParse::LastResult>(), &TFormulaColumns::Make});
  catalog.PureValues.push_back(EntryOf<&THIMathParse::LastResult>());
}
