// The driver's verbs on the antenna table: editing a cell, selecting and deleting rows, the
// rows' history, and the array generator that appends rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/script_arguments.h"

struct DrivenProgram;

struct CellEdit {
  int row = 0;
  int column = 0;
  std::string text;
};
struct RowRange {
  int first = 0;
  int last = 0;
};
// The generator dialog's texts as typed; the dialog judges them.
struct GeneratedShape {
  bool grid = false;
  std::vector<std::string> fields;  // a line: count, spacing; a grid: rows, columns, dx, dy
};

std::optional<CellEdit> ReadCellEdit(ArgumentReader& words);
std::optional<RowRange> ReadRowRange(ArgumentReader& words);
std::optional<GeneratedShape> ReadGeneratedShape(ArgumentReader& words);

std::string Edit(DrivenProgram& program, const CellEdit& edit, std::string& out);
std::string Select(DrivenProgram& program, const RowRange& rows, std::string& out);
std::string DeleteRows(DrivenProgram& program, const NoArguments&, std::string& out);
std::string Undo(DrivenProgram& program, const NoArguments&, std::string& out);
std::string Redo(DrivenProgram& program, const NoArguments&, std::string& out);
std::string Generate(DrivenProgram& program, const GeneratedShape& shape, std::string& out);
