#include "core/columns/lane_program.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Items per pass of the program: the chunk's registers stay in the first-level cache.
constexpr size_t kChunk = 32;
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr size_t kMostLanes = 8;

bool NotFinite(double value) { return !(std::fabs(value) <= kLargest); }

// Elementwise over a chunk's n = items x lanes values.
template <class Compute>
void Each(double* __restrict out, size_t n, Compute compute) {
  for (size_t i = 0; i < n; ++i) out[i] = compute(i);
}

// What a block's slots and constants hold does not depend on the item: those registers are
// filled once per block, the others once per chunk.
bool PerBlock(const TLaneOp& op) { return op.Of == TLaneOp::slot || op.Of == TLaneOp::constant; }

// The lanes' width is a constant of each instance, so that the loops over lanes become vector
// operations.
template <size_t W>
struct Chunk {
  static void Broadcast(const double* __restrict column, double* __restrict out, size_t items) {
    for (size_t k = 0; k < items; ++k)
      for (size_t l = 0; l < W; ++l) out[k * W + l] = column[k];
  }

  // The running sum or product of `a`, item after item, each lane on its own; every item's
  // running value goes to `out`.
  template <bool Sum>
  static void Scan(const double* __restrict a, double* __restrict out, double* acc, size_t items) {
    double lane[W];
    for (size_t l = 0; l < W; ++l) lane[l] = acc[l];
    for (size_t k = 0; k < items; ++k)
      for (size_t l = 0; l < W; ++l) out[k * W + l] = lane[l] = Sum ? lane[l] + a[k * W + l] : lane[l] * a[k * W + l];
    for (size_t l = 0; l < W; ++l) acc[l] = lane[l];
  }

  // Lanes with a value that is not finite, or'ed into `refused`.
  static void Refuse(const double* __restrict a, size_t items, uint8_t* refused) {
    double worst[W] = {};
    for (size_t k = 0; k < items; ++k)
      for (size_t l = 0; l < W; ++l) {
        // NaN fails the comparison, so it counts as beyond the largest number.
        const double magnitude = std::fabs(a[k * W + l]);
        worst[l] = magnitude <= kLargest && worst[l] <= kLargest ? std::max(worst[l], magnitude) : kInfinity;
      }
    for (size_t l = 0; l < W; ++l) refused[l] |= worst[l] <= kLargest ? 0 : 1;
  }

  static void Fill(const TLaneOp& op, const double* lane_slots, double* __restrict d, size_t items) {
    if (op.Of == TLaneOp::constant) return Each(d, items * W, [&op](size_t) { return op.Setting; });
    for (size_t k = 0; k < items; ++k)
      for (size_t l = 0; l < W; ++l) d[k * W + l] = lane_slots[op.Slot * W + l];
  }

  // One pass of every operation but the block's own over the items [first, first + items).
  static void Run(const TLaneProgram& program, const TLaneInputs& inputs, size_t first, size_t items,
                  TLaneState& state) {
    const size_t width = kChunk * W;
    const size_t n = items * W;
    double* registers = state.Registers.data();
    auto reg = [registers, width](uint16_t r) { return registers + r * width; };
    for (const TLaneOp& op : program.Ops) {
      double* __restrict d = reg(op.Dest);
      const double* a = reg(op.A);
      const double* b = reg(op.B);
      switch (op.Of) {
        case TLaneOp::slot:
        case TLaneOp::constant: break;
        case TLaneOp::item: Broadcast(inputs.Columns[op.Input] + first, d, items); break;
        case TLaneOp::add: Each(d, n, [a, b](size_t i) { return a[i] + b[i]; }); break;
        case TLaneOp::subtract: Each(d, n, [a, b](size_t i) { return a[i] - b[i]; }); break;
        case TLaneOp::multiply: Each(d, n, [a, b](size_t i) { return a[i] * b[i]; }); break;
        case TLaneOp::divide: Each(d, n, [a, b](size_t i) { return a[i] / b[i]; }); break;
        case TLaneOp::negate: Each(d, n, [a](size_t i) { return -a[i]; }); break;
        case TLaneOp::function: {
          const TLaneFunction function = op.Function;
          const double setting = op.Setting;
          for (size_t i = 0; i < n; ++i) d[i] = function(a[i], b[i], setting);
          break;
        }
        case TLaneOp::cosine_sine: op.CosineSine(a, op.Setting, n, d, reg(op.Second)); break;
        case TLaneOp::sum: Scan<true>(a, d, state.Lanes.data() + op.Second * W, items); break;
        case TLaneOp::product: Scan<false>(a, d, state.Lanes.data() + op.Second * W, items); break;
        case TLaneOp::check: Refuse(a, items, state.Refused.data()); break;
      }
    }
  }

  static void Block(const TLaneProgram& program, const TLaneInputs& inputs, const double* lane_slots,
                    TLaneState& state, size_t& last_items) {
    double* registers = state.Registers.data();
    for (const TLaneOp& op : program.Ops)
      if (PerBlock(op)) Fill(op, lane_slots, registers + op.Dest * kChunk * W, std::min(kChunk, inputs.Count));
    for (size_t first = 0; first < inputs.Count; first += kChunk) {
      last_items = std::min(kChunk, inputs.Count - first);
      Run(program, inputs, first, last_items, state);
    }
  }
};

template <size_t... W>
void RunBlock(size_t lanes, std::index_sequence<W...>, const TLaneProgram& program,
              const TLaneInputs& inputs, const double* lane_slots, TLaneState& state,
              size_t& last_items) {
  ((lanes == W + 1 ? Chunk<W + 1>::Block(program, inputs, lane_slots, state, last_items) : void()), ...);
}

}  // namespace

void RunLanes(const TLaneProgram& program, const TLaneInputs& inputs, const double* slots,
              size_t slot_width, size_t lanes, TLaneState& state) {
  state.Registers.resize(program.Registers * kChunk * lanes);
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
  size_t last_items = 0;
  RunBlock(lanes, std::make_index_sequence<kMostLanes>(), program, inputs, by_slot, state, last_items);
  for (uint16_t sum : program.SumChecks)
    for (size_t l = 0; l < lanes; ++l) state.Refused[l] |= NotFinite(lane_values[sum * lanes + l]) ? 1 : 0;
  const size_t outputs = program.Outputs.size();
  state.Outputs.resize(outputs * lanes);
  const size_t width = kChunk * lanes;
  const size_t last = last_items == 0 ? 0 : last_items - 1;
  for (size_t l = 0; l < lanes; ++l)
    for (size_t o = 0; o < outputs; ++o) {
      const TLaneOutput& output = program.Outputs[o];
      state.Outputs[l * outputs + o] = state.Registers[output.Register * width + last * lanes + l];
    }
}

// ---- TLaneBuilder ----------------------------------------------------------------------------

int TLaneBuilder::NewRegister(bool owed) {
  owed_.push_back(owed ? 1 : 0);
  accumulator_.push_back(0);
  return program_.Registers++;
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
  const int r = NewRegister(false);  // the inputs are checked when a round binds them
  TLaneOp op;
  op.Of = TLaneOp::item;
  op.Dest = static_cast<uint16_t>(r);
  op.Input = input;
  program_.Ops.push_back(op);
  return r;
}

int TLaneBuilder::Value(const TColumnSource& source) {
  switch (source.Of) {
    case TColumnSource::column: {
      if (source.Step < 0) return Input(source, false);  // the walker's position
      const Defined& step = steps_[static_cast<size_t>(source.Step)];
      if (step.Inputs) return Input(source, false);
      return step.Fired;
    }
    case TColumnSource::constant: {
      const int r = NewRegister(false);  // a slot's values are checked as a block starts
      TLaneOp op;
      op.Of = TLaneOp::slot;
      op.Dest = static_cast<uint16_t>(r);
      op.Slot = source.Slot;
      program_.Ops.push_back(op);
      return r;
    }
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
  const int r = NewRegister(NotFinite(value));
  TLaneOp op;
  op.Of = TLaneOp::constant;
  op.Dest = static_cast<uint16_t>(r);
  op.Setting = value;
  program_.Ops.push_back(op);
  return r;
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
  op.A = static_cast<uint16_t>(reg);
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
  // A sine of the argument a cosine took, with the same functions, comes from the same call.
  for (const TLaneOp& made : program_.Ops)
    if (made.Of == TLaneOp::cosine_sine && made.A == argument && made.Setting == factor &&
        made.CosineSine == function) {
      cosine = made.Dest;
      sine = made.Second;
      return;
    }
  // Both are NaN just where the argument is not finite: the argument's check tells for them.
  Settle(argument);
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
  op.A = static_cast<uint16_t>(a);
  op.Slot = own.Slot;
  program_.Ops.push_back(op);
  return r;
}

void TLaneBuilder::Defines(int32_t step, int fired) { steps_[static_cast<size_t>(step)].Fired = fired; }

void TLaneBuilder::DefinesInputs(int32_t step) { steps_[static_cast<size_t>(step)].Inputs = true; }

void TLaneBuilder::Keep(int reg) { program_.Outputs.push_back({static_cast<uint16_t>(reg)}); }

bool TLaneBuilder::Complete() {
  for (size_t r = 0; r < owed_.size(); ++r) Settle(static_cast<int>(r));
  return program_.Registers < 60000;
}
