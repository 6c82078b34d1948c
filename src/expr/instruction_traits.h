// What each instruction of a formula's program is, as the executors see it: how many values it
// takes off the stack, whether its result is checked (a NaN or infinite result is a
// calculation failure), whether a value that is not finite stays so through it (so a check can
// wait for a later step), and whether it computes from numbers alone (a column or a lane can
// take it). The item-by-item executor and the column and lane forms read this one table.
#pragma once

#include <array>
#include <cstdint>

#include "expr/program.h"

struct TInstructionTraits {
  TOpcode Op;
  uint8_t Takes;  // values taken off the stack; one is put back, except by Finish
  bool Checked;
  bool Keeps;
  bool Numbers;
};

inline constexpr TInstructionTraits kInstructionTraits[] = {
    // op                            takes checked keeps  numbers
    {TOpcode::Push,                  0, false, false, true},
    {TOpcode::LastResult,            0, false, false, false},
    {TOpcode::Argument,              0, true,  false, true},   // the read is checked
    {TOpcode::Slot,                  0, false, false, true},
    {TOpcode::CheckArgument,         0, false, false, false},
    {TOpcode::ArrayItem,             1, true,  false, false},
    {TOpcode::ArrayHandle,           0, false, false, false},
    {TOpcode::MatrixHandle,          0, false, false, false},
    {TOpcode::MatrixCell,            2, true,  false, false},
    {TOpcode::Request,               0, true,  false, false},
    {TOpcode::CheckNamePoint,        0, false, false, false},
    {TOpcode::RequestName,           0, true,  false, false},
    {TOpcode::Negate,                1, false, true,  true},
    {TOpcode::Add,                   2, true,  true,  true},
    {TOpcode::Subtract,              2, true,  true,  true},
    {TOpcode::Multiply,              2, true,  true,  true},
    {TOpcode::Divide,                2, true,  false, true},   // a finite x over an infinite y is 0
    {TOpcode::Quotient,              2, true,  false, true},
    {TOpcode::Remainder,             2, true,  false, true},
    {TOpcode::Power,                 2, true,  false, true},
    {TOpcode::AddConstant,           1, true,  true,  true},
    {TOpcode::SubtractConstant,      1, true,  true,  true},
    {TOpcode::MultiplyConstant,      1, true,  true,  true},
    {TOpcode::DivideConstant,        1, true,  true,  true},
    {TOpcode::AddArgument,           1, true,  true,  true},
    {TOpcode::SubtractArgument,      1, true,  true,  true},
    {TOpcode::MultiplyArgument,      1, true,  true,  true},
    {TOpcode::DivideArgument,        1, true,  true,  true},
    {TOpcode::Less,                  2, false, false, true},
    {TOpcode::LessEqual,             2, false, false, true},
    {TOpcode::Greater,               2, false, false, true},
    {TOpcode::GreaterEqual,          2, false, false, true},
    {TOpcode::Equal,                 2, false, false, true},
    {TOpcode::NotEqual,              2, false, false, true},
    {TOpcode::And,                   2, false, false, true},
    {TOpcode::Or,                    2, false, false, true},
    {TOpcode::Xor,                   2, false, false, true},
    {TOpcode::Function,              1, true,  false, true},
    {TOpcode::FunctionPair,          2, true,  false, true},
    {TOpcode::Single,                1, true,  false, true},
    {TOpcode::Fold,                  2, false, false, true},   // only min's or max's result is
    {TOpcode::Fail,                  0, false, false, false},
    {TOpcode::Finish,                1, true,  false, true},   // checked when rounded
};

constexpr bool TraitsInOrder() {
  for (size_t i = 0; i < std::size(kInstructionTraits); ++i)
    if (static_cast<size_t>(kInstructionTraits[i].Op) != i) return false;
  return std::size(kInstructionTraits) == static_cast<size_t>(TOpcode::Finish) + 1;
}
static_assert(TraitsInOrder(), "one row per instruction, in the order of TOpcode");

constexpr const TInstructionTraits& TraitsOf(TOpcode op) {
  return kInstructionTraits[static_cast<size_t>(op)];
}
