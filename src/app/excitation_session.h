// What the driver's excitation commands do to the excitation window, and what "print
// excitation" and "metrics" print about it.
#pragma once

#include <string>

#include "app/script_command.h"

class ExcitationWindow;
class ProgramDoor;

// taper, shifter, attenuator, element, antenna and export-beams; answers why it failed, or empty.
std::string PerformExcitation(ExcitationWindow& window, const ScriptCommand& command);

// A line per antenna: amplitude;phase;phase_code;attenuation_db;attenuator_code;on.
std::string ExcitationLines(const ExcitationWindow& window);

// The characteristics of the pattern with its excitation (the network's own sweep when the
// excitation changes nothing), then the excitation's figures, as name=value lines.
std::string ExcitedMetricsText(const ProgramDoor& door, const ExcitationWindow& window);
