// One line of a driver script, parsed and checked before it is performed.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
  enum class Kind {
    Type, Enter, Ring, Click,
    PlotPress, PlotMove, PlotRelease, PlotWheel, Aim,
    Ticks, WaitRotation, Edit, Resize,
    Print, Screenshot, SavePlot, Metrics, Generate,
    Open, SaveLayout, Copy, Paste, Select, DeleteRows,
    Taper, Shifter, Attenuator, Element, Antenna, ExportBeams,
    Steer, Readout, Steer3d, Frequency, Band, SaveView,
    Undo, Redo, Key,
    Pin, Unpin, ViewFigures, AntennaMm,
  };
  enum class Button { Left, Right, Middle };

  Kind kind = Kind::Print;
  std::string target;  // left/right, on/off, a button, what to print, a file
  std::string text;    // typed, edited or pasted; a key sequence
  double x = 0.0;
  double y = 0.0;
  double step = 0.0;  // a band's step
  Button button = Button::Left;
  bool ctrl = false;
  int number = 0;  // ticks, wheel notches, row, width
  int second = 0;  // column, height, last selected row
  std::vector<std::string> fields;  // texts typed into a dialog's fields
  std::vector<double> values;       // the excitation commands' numbers, in their order
};

struct ParsedLine {
  std::optional<ScriptCommand> command;  // none: a blank line, a comment, or an error
  std::string error;                     // why the line is malformed
};

ParsedLine ParseScriptLine(std::string line);

// The command list printed by --help.
const char* ScriptUsage();
