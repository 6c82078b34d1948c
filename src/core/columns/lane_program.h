// A block's fused program: a walk's chain for several batches at once, one vector lane per
// batch. The batches of a sweep differ only in what they read from outside the items (the
// direction's cosine and sine, the sums' starting values), so a block runs the chain once over
// the items with those values in lanes: every lane is computed with the operations, and in the
// order, of its own batch, so each lane's bits are that batch's.
//
// The program is made once, when the plan is built, from what each step emits; it never
// changes. What a block reads from the items is bound once per round (TLaneInputs); what it
// computes lives in a state of its own (TLaneState), one per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/columns/column_plan.h"

// A function of two reals and a setting (the angle factor, a step): one per element of a column.
using TLaneFunction = double (*)(double x, double y, double setting);
// Cosines and sines of arguments[i] * factor, the bits of each computed alone.
using TLaneCosineSine = void (*)(const double* arguments, double factor, size_t count,
                                 double* cosines, double* sines);

// A register holds a value per item and lane. Only computed ones are columns of their own:
// an item input, a slot and a constant are read where they stand by the operations that take
// them (an arithmetic operation takes any kind; the others take computed registers, which a
// copy makes where needed).
struct TLaneRegister {
  enum Kind : uint8_t { computed, item, slot, constant };
  Kind Of = computed;
  int32_t Source = -1;  // item: the input; slot: the slot
  double Constant = 0.0;
};

struct TLaneOp {
  enum Kind : uint8_t {
    copy,        // Dest := A
    add, subtract, multiply, divide, negate,
    function,    // Dest := Function(A, B, Setting)
    cosine_sine, // Dest := cos, Second := sin of A * Setting
    sum,         // accumulator Dest := Dest + A, item after item; starts at slot Slot
    product,     // accumulator Dest := Dest * A, likewise
    check,       // a lane where A is not finite is refused
  };
  Kind Of = copy;
  uint16_t Dest = 0;
  uint16_t Second = 0;
  uint16_t A = 0;
  uint16_t B = 0;
  int32_t Slot = -1;  // sum and product: the slot they start from
  double Setting = 0.0;
  TLaneFunction Function = nullptr;
  TLaneCosineSine CosineSine = nullptr;
};

// Where an item input comes from: a column of a step that the items alone decide (the cuts of
// the walk's own rows), or the walker's position.
struct TLaneInput {
  TColumnSource Source;  // Of is column
  bool Fired = false;    // what step Source.Step fires, not its value point
};

// Where a value the commit needs lies after a block: a register, at the last item.
struct TLaneOutput {
  uint16_t Register = 0;
};

class TLaneProgram {
 public:
  std::vector<TLaneOp> Ops;           // per chunk of items, in order
  std::vector<uint16_t> SumChecks;    // accumulators checked once, after the block
  uint16_t SumCount = 0;
  std::vector<TLaneInput> Inputs;
  std::vector<TLaneOutput> Outputs;  // in the order the steps commit them
  std::vector<TLaneRegister> Registers;
};

// The columns a round's blocks read, bound on the walking thread when the round starts: they
// stay as they are until the round ends.
struct TLaneInputs {
  std::vector<const double*> Columns;
  size_t Count = 0;
};

// One thread's working columns and a block's results.
struct TLaneState {
  std::vector<double> Registers;  // registers x chunk x lanes
  std::vector<double> Lanes;      // the accumulators, then the slots, each x lanes
  std::vector<uint8_t> Refused;   // per lane
  std::vector<double> Outputs;    // lane after lane, Outputs.size() of each
};

// Runs `lanes` batches whose slot values lie `slot_width` apart from `slots`; after it, lane
// l's commit values are state.Outputs[l * program.Outputs.size() ...] and state.Refused[l]
// tells whether an item of batch l would have failed.
void RunLanes(const TLaneProgram& program, const TLaneInputs& inputs, const double* slots,
              size_t slot_width, size_t lanes, TLaneState& state);

// What a step emits its lane form through: registers for what it reads and makes, with the
// checks a batch needs gathered where the element would check item by item.
class TLaneBuilder {
 public:
  TLaneBuilder(TLaneProgram& program, size_t steps) : program_(program), steps_(steps) {}

  // A register holding what `source` answers each lane: a column (an earlier step's value or
  // an item input), or a slot. -1 when the program cannot follow it.
  int Value(const TColumnSource& source);
  // What step `position` - 1 fired (for the first step, the walk's items read as reals).
  int Incoming(int32_t position);
  int Constant(double value);
  // An operation; `checked`: its result must be finite, as the element checks it;
  // `keeps`: a value that is not finite stays so through it, so checks can wait for a later
  // operation.
  int Apply(TLaneOp::Kind kind, int a, int b, bool checked, bool keeps, double setting = 0.0,
            TLaneFunction function = nullptr);
  // Both results of one call; the argument is checked first.
  void CosineSine(int argument, double factor, TLaneCosineSine function, int& cosine, int& sine);
  // A running sum or product of `a` starting at the lane's value of the own-result slot.
  int Accumulate(TLaneOp::Kind kind, const TColumnSource& own, int a);
  // A check owed on `reg` is made now.
  void Settle(int reg);

  // What the current step answers and fires, for the steps after it.
  void Defines(int32_t step, int fired);
  // A step whose value points are item inputs (cut from the walk's items alone).
  void DefinesInputs(int32_t step);
  // Values the step's commit takes, in its order.
  void Keep(int reg);

  // False when some step could not be followed.
  bool Complete();

 private:
  int NewRegister(bool owed, TLaneRegister kind = {});
  int Input(const TColumnSource& source, bool fired);
  // A computed register with the values of `reg`.
  int Materialized(int reg);

  struct Defined {
    bool Inputs = false;
    int Fired = -1;
  };

  TLaneProgram& program_;
  std::vector<Defined> steps_;
  std::vector<uint8_t> owed_;   // per register: a check is still owed
  std::vector<uint8_t> accumulator_;  // per register: it is an accumulator
  std::vector<int> materialized_;     // per register: its computed copy, or -1
};

// What the loops of a block see, as raw pointers: the loops (lane_kernels.h) are compiled for
// plain x86-64 and for AVX2, and instantiate no member of a standard container.
struct TLaneBlock {
  const TLaneOp* Ops;
  size_t OpCount;
  const TLaneRegister* Kinds;
  const double* const* Columns;
  const double* LaneSlots;  // slot s of lane l at s * lanes + l
  double* Registers;
  double* Accumulators;
  size_t Count;  // items
};
size_t RunChunks(const TLaneBlock& block, size_t lanes, uint8_t* refused);
size_t RunChunksAvx2(const TLaneBlock& block, size_t lanes, uint8_t* refused);
// Items per pass of the program: the chunk's registers stay in the first-level cache.
inline constexpr size_t kLaneChunk = 32;
