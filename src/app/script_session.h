// The running program driven by script commands, as a person would act on its window.
#pragma once

#include <QPoint>
#include <memory>
#include <string>

#include "app/script_command.h"
#include "app/synthetic_input.h"

class QTableView;
class QWidget;
class ScriptPlatform;
class TClassMainForm_3DC1500;
class THIStringTable;
class Instrument;
class ProgramDoor;

class ScriptSession {
 public:
  explicit ScriptSession(ScriptPlatform& platform);
  ~ScriptSession();
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // Performs one command and appends what it prints to out; answers why it failed, or empty.
  std::string Perform(const ScriptCommand& command, std::string& out);
  // Closes the main window the normal way and frees the program.
  void Close();

 private:
  std::string Type(const ScriptCommand& command);
  std::string Enter(const ScriptCommand& command);
  std::string Ring(const ScriptCommand& command);
  std::string Click(const ScriptCommand& command);
  std::string PlotMouse(const ScriptCommand& command);
  std::string Ticks(int count);
  std::string WaitRotation();
  std::string Edit(const ScriptCommand& command);
  std::string Resize(int width, int height);
  std::string Print(const std::string& what, std::string& out);
  std::string Screenshot(const std::string& file);
  std::string SavePlot(const std::string& file);
  std::string Layout(const ScriptCommand& command, std::string& out);
  std::string Select(int first, int last);
  std::string Trigger(const char* action);
  std::string Key(const std::string& sequence);
  std::string Generate(const ScriptCommand& command);

  const ProgramDoor& Door() const;
  QWidget* Find(const char* name) const;
  QWidget* Field(const std::string& side) const;
  THIStringTable& Table() const;
  QWidget* PlotWidget() const;
  QPoint PlotPixel(double x, double y) const;
  bool RotationRunning() const;
  long RotationTicks() const;

  ScriptPlatform& platform_;
  std::unique_ptr<TClassMainForm_3DC1500> scheme_;
  std::unique_ptr<Instrument> instrument_;  // the application's windows beyond the scheme's
  SyntheticMouse mouse_;
};
