// The driver's "element file" and "element files": a solver's far field for the whole array,
// or an element list opened as the array, with what was taken printed as name=value lines.
#pragma once

#include <string>

struct DrivenProgram;
struct SolverElementFile;

std::string OpenSolverElement(DrivenProgram& program, const SolverElementFile& file, std::string& out);
