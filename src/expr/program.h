// A formula compiled to numbers: a flat program over a stack of reals, in the order a reader of
// the text computes. Steps that can fail carry the position the reader would report.
#pragma once

#include <cstdint>
#include <vector>

#include "core/handles.h"
#include "expr/functions.h"

// The instruction set. "x, y" are the values below the stack's top and on it; a step replaces
// the values it takes by its result.
enum class TOpcode : uint8_t {
  Push,            // the constant
  LastResult,      // %0: the previous result
  Argument,        // %m at its first mention: argument m, read and kept in its slot
  Slot,            // %m mentioned again: the slot
  CheckArgument,   // %m[ or %m(: fails when m is not one of the arguments
  ArrayItem,       // %m[x]: the item at x of argument m's array
  ArrayHandle,     // %m[x with no "]": asks for the array first, so its absence fails first
  MatrixHandle,    // %m[x, : argument m's matrix, kept on the handle stack for the cell below
  MatrixCell,      // %m[x, y]: the cell at column x, row y of the matrix on the handle stack
  Request,         // %m(...): argument m asked with the chain of the Count values on top
  CheckNamePoint,  // a name the language does not know: fails when no argument answers names
  RequestName,     // name or name(...): the name point asked with the name and Count values
  Negate,
  Add, Subtract, Multiply, Divide, Quotient, Remainder, Power,
  // x op c and x op %m (its first mention): a push of the right operand joined to the step
  // that takes it, so that a sweep's formulas make fewer rounds of the loop.
  AddConstant, SubtractConstant, MultiplyConstant, DivideConstant,
  AddArgument, SubtractArgument, MultiplyArgument, DivideArgument,
  Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual,
  And, Or, Xor,
  Function,        // f(x): a function of one argument, or of one with its step left out (1)
  FunctionPair,    // f(x, y)
  Single,          // min or max of one argument: f(x, x)
  Fold,            // min or max taking in one more argument, unchecked: only the result is
  Fail,            // a fault found while compiling: fails with the kind in Operand
  Finish,          // the result, rounded to a 64-bit integer when the element asks for one
};

struct TInstruction {
  TOpcode Op = TOpcode::Fail;
  int16_t Position = 0;        // where the step's failure is reported
  int16_t MarkerPosition = 0;  // %m: where an m outside the arguments is reported
  int16_t ReadPosition = 0;    // %m: where a failed read of it is reported
  int32_t Operand = 0;         // m of %m, the name of a host name, the kind of a failure
  int32_t Count = 0;           // the number of values a request takes from the stack
  double Constant = 0.0;
  const TFunctionRec* Function = nullptr;
};

// What the executor works in, sized by the compiler. It serves one calculation at a time, so
// a program runs without allocating.
struct TFormulaScratch {
  std::vector<double> Stack;
  std::vector<TMatrixHandleRec*> Matrices;
  std::vector<TData> Chain;  // the values of a request
  TData Answer;              // what the host answers to a read
};

struct TFormulaProgram {
  std::vector<TInstruction> Code;
  std::vector<TString> Names;  // the host names, by Operand
  mutable TFormulaScratch Scratch;
};
