// The loops of a block's program, included by two files: one compiled for plain x86-64, one for
// AVX2 (lane_program_avx2.cpp). Everything here has internal linkage and calls no inline
// function of another header, so no instance compiled for AVX2 can be the one the linker keeps
// for other files. The operations are IEEE additions, multiplications and divisions, which
// give the same bits at any vector width; the files are compiled without contraction into
// fused multiply-adds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/columns/lane_program.h"

namespace {
namespace lanes {

inline size_t Smaller(size_t a, size_t b) { return a < b ? a : b; }

// Where an operand's value for item k and lane l lies, by the kind of its register.
template <size_t W>
struct Computed {
  const double* p;
  double At(size_t k, size_t l) const { return p[k * W + l]; }
};
struct Item {
  const double* p;
  double At(size_t k, size_t) const { return p[k]; }
};
struct Slot {
  const double* p;
  double At(size_t, size_t l) const { return p[l]; }
};
struct Constant {
  double c;
  double At(size_t, size_t) const { return c; }
};

struct Add { double operator()(double a, double b) const { return a + b; } };
struct Subtract { double operator()(double a, double b) const { return a - b; } };
struct Multiply { double operator()(double a, double b) const { return a * b; } };
struct Divide { double operator()(double a, double b) const { return a / b; } };
struct Negate { double operator()(double a, double) const { return -a; } };
struct Copy { double operator()(double a, double) const { return a; } };

template <size_t W>
struct Chunk {
  const TLaneBlock& block;
  size_t first = 0;
  size_t items = 0;

  double* Register(uint16_t r) const { return block.Registers + r * kLaneChunk * W; }

  template <class A, class B, class F>
  void Loop(double* __restrict d, A a, B b, F f) const {
    for (size_t k = 0; k < items; ++k)
      for (size_t l = 0; l < W; ++l) d[k * W + l] = f(a.At(k, l), b.At(k, l));
  }

  template <class A, class F>
  void WithB(double* d, A a, uint16_t b, F f) const {
    const TLaneRegister& kind = block.Kinds[b];
    switch (kind.Of) {
      case TLaneRegister::computed: return Loop(d, a, Computed<W>{Register(b)}, f);
      case TLaneRegister::item: return Loop(d, a, Item{block.Columns[kind.Source] + first}, f);
      case TLaneRegister::slot: return Loop(d, a, Slot{block.LaneSlots + kind.Source * W}, f);
      case TLaneRegister::constant: return Loop(d, a, Constant{kind.Constant}, f);
    }
  }

  template <class F>
  void Binary(const TLaneOp& op, F f) const {
    double* d = Register(op.Dest);
    const TLaneRegister& kind = block.Kinds[op.A];
    switch (kind.Of) {
      case TLaneRegister::computed: return WithB(d, Computed<W>{Register(op.A)}, op.B, f);
      case TLaneRegister::item: return WithB(d, Item{block.Columns[kind.Source] + first}, op.B, f);
      case TLaneRegister::slot: return WithB(d, Slot{block.LaneSlots + kind.Source * W}, op.B, f);
      case TLaneRegister::constant: return WithB(d, Constant{kind.Constant}, op.B, f);
    }
  }

  // The running sum or product of `a`, item after item, each lane on its own; every item's
  // running value goes to `out`.
  template <bool Sum>
  void Scan(const double* __restrict a, double* __restrict out, double* acc) const {
    double lane[W];
    for (size_t l = 0; l < W; ++l) lane[l] = acc[l];
    for (size_t k = 0; k < items; ++k)
      for (size_t l = 0; l < W; ++l)
        out[k * W + l] = lane[l] = Sum ? lane[l] + a[k * W + l] : lane[l] * a[k * W + l];
    for (size_t l = 0; l < W; ++l) acc[l] = lane[l];
  }

  // x - x is 0 for a finite x and NaN otherwise, and NaN stays in a sum: one subtraction and
  // one addition per value, tested once per block.
  void Check(const double* __restrict a, double* __restrict owed) const {
    double lane[W];
    for (size_t l = 0; l < W; ++l) lane[l] = owed[l];
    for (size_t k = 0; k < items; ++k)
      for (size_t l = 0; l < W; ++l) lane[l] += a[k * W + l] - a[k * W + l];
    for (size_t l = 0; l < W; ++l) owed[l] = lane[l];
  }

  void Run(double* owed) const {
    const size_t n = items * W;
    for (size_t o = 0; o < block.OpCount; ++o) {
      const TLaneOp& op = block.Ops[o];
      switch (op.Of) {
        case TLaneOp::copy: Binary(op, Copy{}); break;
        case TLaneOp::add: Binary(op, Add{}); break;
        case TLaneOp::subtract: Binary(op, Subtract{}); break;
        case TLaneOp::multiply: Binary(op, Multiply{}); break;
        case TLaneOp::divide: Binary(op, Divide{}); break;
        case TLaneOp::negate: Binary(op, Negate{}); break;
        case TLaneOp::function: {
          double* __restrict d = Register(op.Dest);
          const double* a = Register(op.A);
          const double* b = Register(op.B);
          for (size_t i = 0; i < n; ++i) d[i] = op.Function(a[i], b[i], op.Setting);
          break;
        }
        case TLaneOp::cosine_sine:
          op.CosineSine(Register(op.A), op.Setting, n, Register(op.Dest), Register(op.Second));
          break;
        case TLaneOp::sum: Scan<true>(Register(op.A), Register(op.Dest), block.Accumulators + op.Second * W); break;
        case TLaneOp::product: Scan<false>(Register(op.A), Register(op.Dest), block.Accumulators + op.Second * W); break;
        case TLaneOp::check: Check(Register(op.A), owed); break;
      }
    }
  }
};

// Every chunk of the block; the number of items in the last one.
// Every chunk of the block; the number of items in the last one. A lane with a value that is
// not finite is marked in `refused`.
template <size_t W>
size_t RunWidth(const TLaneBlock& block, uint8_t* refused) {
  double owed[W] = {};
  Chunk<W> chunk{block};
  for (size_t first = 0; first < block.Count; first += kLaneChunk) {
    chunk.first = first;
    chunk.items = Smaller(kLaneChunk, block.Count - first);
    chunk.Run(owed);
  }
  for (size_t l = 0; l < W; ++l)
    if (!(owed[l] == 0.0)) refused[l] = 1;
  return chunk.items;
}

template <size_t... W>
size_t RunAnyWidth(size_t lanes, std::index_sequence<W...>, const TLaneBlock& block, uint8_t* refused) {
  size_t last = 0;
  ((lanes == W + 1 ? (last = RunWidth<W + 1>(block, refused), 0) : 0), ...);
  return last;
}

}  // namespace lanes
}  // namespace
