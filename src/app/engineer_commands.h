// The driver's commands for the steering strip and the views window: steer, readout, steer3d,
// frequency, band, save-view, pin, unpin, view-figures and antenna-mm.
#pragma once

#include <string>

#include "app/script_command.h"

class Instrument;
class SyntheticMouse;
class ProgramDoor;

// Performs one of those commands, appending what it prints; answers why it failed, or empty.
std::string PerformEngineerCommand(const ProgramDoor& door, const Instrument& instrument,
                                   SyntheticMouse& mouse, const ScriptCommand& command,
                                   std::string& out);
