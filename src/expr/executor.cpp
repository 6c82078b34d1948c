/*
 * Instantiates the executor over virtual hosts, whose numbers by default come through a record.
 */
#include "expr/executor.h"

int8_t TFormulaHost::ReadNumber(int index, double& value) {
  TData answer;
  ReadArgument(index, answer);
  // A failure marker leaves `value` unwritten.
  return ArgumentNumber(answer, value);
}

TEvalOutcome Evaluate(const TFormulaProgram& program, TEvalContext& context, TFormulaHost& host) {
  return ExecuteFormula(program, context, host);
}
