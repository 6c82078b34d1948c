// The driver's verbs that print what the program shows: "print" of the table, the fields, the
// plot, the message boxes, the excitation and the driver itself, and "metrics".
#pragma once

#include <optional>
#include <string>

#include "app/script_arguments.h"

struct DrivenProgram;
struct PrintedThing;

struct PrintChoice {
  const PrintedThing* what = nullptr;
};

std::optional<PrintChoice> ReadPrintChoice(ArgumentReader& words);

std::string Print(DrivenProgram& program, const PrintChoice& choice, std::string& out);
// The characteristics of the pattern with its excitation (the network's own sweep when the
// excitation changes nothing), then the excitation's figures, as name=value lines.
std::string Metrics(DrivenProgram& program, const NoArguments&, std::string& out);
