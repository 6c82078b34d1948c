// A block's fused program against each lane's batch computed alone: random programs over item
// inputs, slots and constants, blocks of every width and item counts around the chunk's size,
// with both compilations of the loops (plain x86-64 and AVX2) giving the same bits.
#include "core/columns/lane_program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

uint64_t Bits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double Hypot(double x, double y, double) { return std::sqrt(x * x + y * y); }

void CosinesAndSines(const double* x, double factor, size_t count, double* c, double* s) {
  for (size_t i = 0; i < count; ++i) {
    c[i] = std::cos(x[i] * factor);
    s[i] = std::sin(x[i] * factor);
  }
}

TColumnSource Item(int32_t index) {
  TColumnSource source;
  source.Of = TColumnSource::column;
  source.Step = 0;
  source.Index = static_cast<uint16_t>(index);
  return source;
}

TColumnSource Slot(int32_t slot) {
  TColumnSource source;
  source.Of = TColumnSource::constant;
  source.Slot = slot;
  return source;
}

// The chain of a sweep's walk and one with a function and a product: psi = (x*c + y*s)*k + p
// (checked at the end), cos and sin of it, their running sums; or h = hypot(x, c) / y and a
// running product of it. Kept: the result and the sums, and an item input at the last item.
struct Case {
  TLaneProgram program;
  bool sweep;
  explicit Case(bool sweep_like) : sweep(sweep_like) {
    TLaneBuilder lanes(program, 1);
    lanes.DefinesInputs(0);
    const int x = lanes.Value(Item(0)), y = lanes.Value(Item(1));
    const int c = lanes.Value(Slot(0)), s = lanes.Value(Slot(1));
    if (sweep) {
      const int xc = lanes.Apply(TLaneOp::multiply, x, c, true, true);
      const int ys = lanes.Apply(TLaneOp::multiply, y, s, true, true);
      const int sum = lanes.Apply(TLaneOp::add, xc, ys, true, true);
      const int turn = lanes.Apply(TLaneOp::multiply, sum, lanes.Constant(360.0), true, true);
      const int psi = lanes.Apply(TLaneOp::add, turn, lanes.Value(Item(2)), true, true);
      lanes.Settle(psi);
      int cosine = -1, sine = -1;
      lanes.CosineSine(psi, 0.017453292519943295, &CosinesAndSines, cosine, sine);
      lanes.Keep(psi);
      lanes.Keep(lanes.Accumulate(TLaneOp::sum, Slot(2), cosine));
      lanes.Keep(lanes.Accumulate(TLaneOp::sum, Slot(3), sine));
    } else {
      const int h = lanes.Apply(TLaneOp::function, x, c, true, false, 0.0, &Hypot);
      const int q = lanes.Apply(TLaneOp::divide, h, y, true, false);
      lanes.Keep(q);
      lanes.Keep(lanes.Accumulate(TLaneOp::product, Slot(2), q));
    }
    lanes.Keep(x);
    EXPECT_TRUE(lanes.Complete());
  }

  // Lane l's batch alone, as the elements compute it item after item; false when an item
  // would be refused.
  bool Alone(const std::vector<double>* columns, size_t count, const double* slots,
             std::vector<double>& kept) const {
    double a = slots[2], b = slots[3], last = 0.0;
    bool finite = true;
    for (size_t k = 0; k < count; ++k) {
      if (sweep) {
        last = ((columns[0][k] * slots[0] + columns[1][k] * slots[1]) * 360.0) + columns[2][k];
        finite &= std::isfinite(last);
        a = a + std::cos(last * 0.017453292519943295);
        b = b + std::sin(last * 0.017453292519943295);
      } else {
        const double h = Hypot(columns[0][k], slots[0], 0.0);
        last = h / columns[1][k];
        finite &= std::isfinite(h) && std::isfinite(last);
        a = a * last;
      }
    }
    finite &= std::isfinite(a) && std::isfinite(b);
    for (int s = 0; s < 4; ++s) finite &= std::isfinite(slots[s]);
    kept = sweep ? std::vector<double>{last, a, b, columns[0][count - 1]}
                 : std::vector<double>{last, a, columns[0][count - 1]};
    return finite;
  }
};

TEST(LaneProgramTest, EveryLaneGivesTheBitsOfItsBatchAloneAtEveryWidth) {
  std::mt19937_64 random(2027);
  std::uniform_real_distribution<double> value(-5.0, 5.0);
  std::uniform_int_distribution<int> percent(0, 99);
  const Case cases[] = {Case(true), Case(false)};
  int refused = 0, taken = 0;
  for (int round = 0; round < 600; ++round) {
    const Case& c = cases[round % 2];
    const size_t lanes = 1 + round % 8;
    const size_t count = 1 + static_cast<size_t>(random() % 100);  // around the 32-item chunks
    std::vector<double> columns[3];
    for (auto& column : columns) {
      column.resize(count);
      for (double& v : column) v = percent(random) == 0 ? (random() % 2 ? 0.0 : 1e300) : value(random);
    }
    TLaneInputs inputs;
    inputs.Count = count;
    for (const TLaneInput& input : c.program.Inputs) inputs.Columns.push_back(columns[input.Source.Index].data());
    std::vector<double> slots(lanes * 4);
    for (double& v : slots) v = percent(random) == 0 ? std::numeric_limits<double>::infinity() : value(random);
    TLaneState state;
    RunLanes(c.program, inputs, slots.data(), 4, lanes, state);
    const size_t outputs = c.program.Outputs.size();
    for (size_t l = 0; l < lanes; ++l) {
      std::vector<double> kept;
      const bool finite = c.Alone(columns, count, slots.data() + l * 4, kept);
      ASSERT_EQ(state.Refused[l] == 0, finite) << "round " << round << " lane " << l;
      if (!finite) {
        ++refused;
        continue;
      }
      ++taken;
      for (size_t o = 0; o < outputs; ++o)
        ASSERT_EQ(Bits(state.Outputs[l * outputs + o]), Bits(kept[o])) << "round " << round << " lane " << l << " output " << o;
    }
    // The loops compiled for AVX2 give the plain compilation's bits.
    if (__builtin_cpu_supports("avx2")) {
      TLaneState plain = state;  // the accumulators start again from their slots below
      plain.Refused.assign(lanes, 0);
      TLaneState wide = plain;
      std::vector<double> by_slot(4 * lanes);
      for (size_t l = 0; l < lanes; ++l)
        for (size_t s = 0; s < 4; ++s) by_slot[s * lanes + l] = slots[l * 4 + s];
      for (TLaneState* run : {&plain, &wide}) {
        std::vector<double> accumulators(c.program.SumCount * lanes);
        for (const TLaneOp& op : c.program.Ops)
          if (op.Of == TLaneOp::sum || op.Of == TLaneOp::product)
            for (size_t l = 0; l < lanes; ++l) accumulators[op.Second * lanes + l] = by_slot[op.Slot * lanes + l];
        run->Lanes = accumulators;
        const TLaneBlock block{c.program.Ops.data(), c.program.Ops.size(), c.program.Registers.data(),
                               inputs.Columns.data(), by_slot.data(), run->Registers.data(),
                               run->Lanes.data(), count};
        if (run == &plain)
          RunChunks(block, lanes, run->Refused.data());
        else
          RunChunksAvx2(block, lanes, run->Refused.data());
      }
      for (size_t i = 0; i < plain.Lanes.size(); ++i) ASSERT_EQ(Bits(plain.Lanes[i]), Bits(wide.Lanes[i]));
      for (size_t i = 0; i < plain.Registers.size(); ++i)
        ASSERT_EQ(Bits(plain.Registers[i]), Bits(wide.Registers[i])) << "register value " << i;
      ASSERT_EQ(plain.Refused, wide.Refused);
    }
  }
  EXPECT_GT(refused, 20);
  EXPECT_GT(taken, 1000);
}

}  // namespace
