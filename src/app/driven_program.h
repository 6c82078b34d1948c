// The running program as the driver's verbs reach it: through the program's door, the
// instrument's windows, the platform under them, and a mouse that remembers where it is.
#pragma once

#include <QString>
#include <string>

class Instrument;
class ProgramDoor;
class QWidget;
class ScriptPlatform;
class SyntheticMouse;

struct DrivenProgram {
  const ProgramDoor& door;
  Instrument& instrument;
  ScriptPlatform& platform;
  SyntheticMouse& mouse;

  // A widget of the main window by its object name.
  QWidget* Find(const char* name) const;
  // Runs a menu command of the main window by its object name; says why it could not, or empty.
  std::string Trigger(const char* action) const;
};

// Lets Qt deliver what the last event set going.
void Settle();

std::string Utf8(const QString& text);
