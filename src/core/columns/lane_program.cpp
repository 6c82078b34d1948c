#include "core/columns/lane_program.h"

#include "core/columns/lane_kernels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

bool NotFinite(double value) { return !(std::fabs(value) <= kLargest); }

bool HasAvx2() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

}  // namespace

size_t RunChunks(const TLaneBlock& block, size_t lanes, uint8_t* refused) {
  return lanes::RunAnyWidth(lanes, std::make_index_sequence<8>(), block, refused);
}

void RunLanes(const TLaneProgram& program, const TLaneInputs& inputs, const double* slots,
              size_t slot_width, size_t lanes, TLaneState& state) {
  state.Registers.resize(program.Registers.size() * kLaneChunk * lanes);
  state.Refused.assign(lanes, 0);
  // The accumulators, then the slots lane by lane: slot s of lane l at s * lanes + l.
  std::vector<double>& lane_values = state.Lanes;
  const size_t sums = program.SumCount;
  lane_values.resize((slot_width + sums) * lanes);
  double* by_slot = lane_values.data() + sums * lanes;
  for (size_t l = 0; l < lanes; ++l)
    for (size_t s = 0; s < slot_width; ++s) {
      const double value = slots[l * slot_width + s];
      by_slot[s * lanes + l] = value;
      // What a batch reads from outside must be a number the elements take as it is.
      if (NotFinite(value)) state.Refused[l] = 1;
    }
  for (const TLaneOp& op : program.Ops)
    if (op.Of == TLaneOp::sum || op.Of == TLaneOp::product)
      for (size_t l = 0; l < lanes; ++l) lane_values[op.Second * lanes + l] = by_slot[op.Slot * lanes + l];
  const TLaneBlock block{program.Ops.data(), program.Ops.size(), program.Registers.data(),
                         inputs.Columns.data(), by_slot, state.Registers.data(),
                         lane_values.data(), inputs.Count};
  const size_t last_items = HasAvx2() ? RunChunksAvx2(block, lanes, state.Refused.data())
                                      : RunChunks(block, lanes, state.Refused.data());
  for (uint16_t sum : program.SumChecks)
    for (size_t l = 0; l < lanes; ++l) state.Refused[l] |= NotFinite(lane_values[sum * lanes + l]) ? 1 : 0;
  const size_t outputs = program.Outputs.size();
  state.Outputs.resize(outputs * lanes);
  const size_t width = kLaneChunk * lanes;
  const size_t last = last_items == 0 ? 0 : last_items - 1;
  for (size_t l = 0; l < lanes; ++l)
    for (size_t o = 0; o < outputs; ++o) {
      const uint16_t r = program.Outputs[o].Register;
      const TLaneRegister& kind = program.Registers[r];
      double& value = state.Outputs[l * outputs + o];
      switch (kind.Of) {
        case TLaneRegister::computed: value = state.Registers[r * width + last * lanes + l]; break;
        case TLaneRegister::item: value = inputs.Columns[kind.Source][inputs.Count - 1]; break;
        case TLaneRegister::slot: value = by_slot[kind.Source * lanes + l]; break;
        case TLaneRegister::constant: value = kind.Constant; break;
      }
    }
}

// ---- TLaneBuilder ----------------------------------------------------------------------------

int TLaneBuilder::NewRegister(bool owed, TLaneRegister kind) {
  owed_.push_back(owed ? 1 : 0);
  accumulator_.push_back(0);
  materialized_.push_back(-1);
  program_.Registers.push_back(kind);
  return static_cast<int>(program_.Registers.size() - 1);
}

int TLaneBuilder::Materialized(int reg) {
  if (program_.Registers[static_cast<size_t>(reg)].Of == TLaneRegister::computed) return reg;
  int made = materialized_[static_cast<size_t>(reg)];
  if (made < 0) {
    made = NewRegister(owed_[static_cast<size_t>(reg)] != 0);
    materialized_[static_cast<size_t>(reg)] = made;
    TLaneOp op;
    op.Of = TLaneOp::copy;
    op.Dest = static_cast<uint16_t>(made);
    op.A = static_cast<uint16_t>(reg);
    op.B = static_cast<uint16_t>(reg);
    program_.Ops.push_back(op);
  }
  return made;
}

int TLaneBuilder::Input(const TColumnSource& source, bool fired) {
  int32_t input = -1;
  for (size_t i = 0; i < program_.Inputs.size(); ++i) {
    const TLaneInput& known = program_.Inputs[i];
    if (known.Fired == fired && known.Source.Step == source.Step && known.Source.Index == source.Index)
      input = static_cast<int32_t>(i);
  }
  if (input < 0) {
    input = static_cast<int32_t>(program_.Inputs.size());
    program_.Inputs.push_back({source, fired});
  }
  // The inputs are checked when a round binds them.
  return NewRegister(false, {TLaneRegister::item, input, 0.0});
}

int TLaneBuilder::Value(const TColumnSource& source) {
  switch (source.Of) {
    case TColumnSource::column: {
      if (source.Step < 0) return Input(source, false);  // the walker's position
      const Defined& step = steps_[static_cast<size_t>(source.Step)];
      if (step.Inputs) return Input(source, false);
      return step.Fired;
    }
    case TColumnSource::constant:  // a slot's values are checked as a block starts
      return NewRegister(false, {TLaneRegister::slot, source.Slot, 0.0});
    default: return -1;
  }
}

int TLaneBuilder::Incoming(int32_t position) {
  if (position == 0) {
    TColumnSource items;
    items.Of = TColumnSource::column;
    items.Step = -2;  // the walk's own items, read as reals
    return Input(items, true);
  }
  const Defined& step = steps_[static_cast<size_t>(position - 1)];
  if (!step.Inputs) return step.Fired;
  TColumnSource fired;
  fired.Of = TColumnSource::column;
  fired.Step = position - 1;
  return Input(fired, true);
}

int TLaneBuilder::Constant(double value) {
  return NewRegister(NotFinite(value), {TLaneRegister::constant, -1, value});
}

void TLaneBuilder::Settle(int reg) {
  if (reg < 0 || owed_[static_cast<size_t>(reg)] == 0) return;
  owed_[static_cast<size_t>(reg)] = 0;
  if (accumulator_[static_cast<size_t>(reg)] != 0) {
    // A running sum or product that is once not finite stays so: its last value tells.
    program_.SumChecks.push_back(accumulator_[static_cast<size_t>(reg)] - 1);
    return;
  }
  TLaneOp op;
  op.Of = TLaneOp::check;
  op.A = static_cast<uint16_t>(Materialized(reg));
  program_.Ops.push_back(op);
}

int TLaneBuilder::Apply(TLaneOp::Kind kind, int a, int b, bool checked, bool keeps,
                        double setting, TLaneFunction function) {
  if (b < 0) b = a;
  if (!keeps) {
    Settle(a);
    Settle(b);
  }
  const bool owed = checked || (keeps && (owed_[static_cast<size_t>(a)] != 0 || owed_[static_cast<size_t>(b)] != 0));
  // A value that is not finite stays so through this operation: the check owed on an operand
  // passes to the result, which is checked in its turn.
  if (keeps && accumulator_[static_cast<size_t>(a)] == 0) owed_[static_cast<size_t>(a)] = 0;
  if (keeps && accumulator_[static_cast<size_t>(b)] == 0) owed_[static_cast<size_t>(b)] = 0;
  // Arithmetic reads any kind of register where it stands; a function takes columns.
  if (kind == TLaneOp::function) {
    a = Materialized(a);
    b = Materialized(b);
  }
  const int r = NewRegister(owed);
  TLaneOp op;
  op.Of = kind;
  op.Dest = static_cast<uint16_t>(r);
  op.A = static_cast<uint16_t>(a);
  op.B = static_cast<uint16_t>(b);
  op.Setting = setting;
  op.Function = function;
  program_.Ops.push_back(op);
  return r;
}

void TLaneBuilder::CosineSine(int argument, double factor, TLaneCosineSine function, int& cosine,
                              int& sine) {
  // Both are NaN just where the argument is not finite: the argument's check tells for them.
  Settle(argument);
  argument = Materialized(argument);
  // A sine of the argument a cosine took, with the same functions, comes from the same call.
  for (const TLaneOp& made : program_.Ops)
    if (made.Of == TLaneOp::cosine_sine && made.A == argument && made.Setting == factor &&
        made.CosineSine == function) {
      cosine = made.Dest;
      sine = made.Second;
      return;
    }
  cosine = NewRegister(false);
  sine = NewRegister(false);
  TLaneOp op;
  op.Of = TLaneOp::cosine_sine;
  op.Dest = static_cast<uint16_t>(cosine);
  op.Second = static_cast<uint16_t>(sine);
  op.A = static_cast<uint16_t>(argument);
  op.Setting = factor;
  op.CosineSine = function;
  program_.Ops.push_back(op);
}

int TLaneBuilder::Accumulate(TLaneOp::Kind kind, const TColumnSource& own, int a) {
  const int r = NewRegister(true);
  accumulator_[static_cast<size_t>(r)] = static_cast<uint8_t>(program_.SumCount + 1);
  TLaneOp op;
  op.Of = kind;
  op.Dest = static_cast<uint16_t>(r);
  op.Second = program_.SumCount++;
  op.A = static_cast<uint16_t>(Materialized(a));
  op.Slot = own.Slot;
  program_.Ops.push_back(op);
  return r;
}

void TLaneBuilder::Defines(int32_t step, int fired) { steps_[static_cast<size_t>(step)].Fired = fired; }

void TLaneBuilder::DefinesInputs(int32_t step) { steps_[static_cast<size_t>(step)].Inputs = true; }

// Outputs are read after the block: a computed register at the last item, the others where
// they stand.
void TLaneBuilder::Keep(int reg) { program_.Outputs.push_back({static_cast<uint16_t>(reg)}); }

bool TLaneBuilder::Complete() {
  for (size_t r = 0; r < owed_.size(); ++r) Settle(static_cast<int>(r));
  return program_.Registers.size() < 60000;
}
