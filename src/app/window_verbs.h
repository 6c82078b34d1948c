// The driver's verbs on the main window: its fields, buttons and ring box, the rotation
// timer's time, its size, keys and a picture of it.
#pragma once

#include <optional>
#include <string>

#include "app/script_arguments.h"

struct DrivenProgram;

// A field is "left" or "right".
struct FieldText {
  std::string field;
  std::string text;
};
struct FieldName {
  std::string field;
};
struct RingChoice {
  bool on = false;
};
struct ButtonName {
  std::string button;  // save, clear, plot or rotate
};
// Ten turns of the rotation, each tick a sweep; a window a screen of 8K would hold, whose
// picture takes 256 MB.
inline constexpr int kMostTicks = 3600;
inline constexpr int kMostWindowSide = 8192;

struct TickCount {
  int ticks = 0;
};
struct WindowSize {
  int width = 1;
  int height = 1;
};
struct KeySequence {
  std::string keys;  // as Qt names them: "Shift+F10", "Ctrl+Z, Del"
};

std::optional<FieldText> ReadFieldText(ArgumentReader& words);
std::optional<FieldName> ReadFieldName(ArgumentReader& words);
std::optional<RingChoice> ReadRingChoice(ArgumentReader& words);
std::optional<ButtonName> ReadButtonName(ArgumentReader& words);
std::optional<TickCount> ReadTickCount(ArgumentReader& words);
std::optional<WindowSize> ReadWindowSize(ArgumentReader& words);
std::optional<KeySequence> ReadKeySequence(ArgumentReader& words);

std::string Type(DrivenProgram& program, const FieldText& typed, std::string& out);
std::string Enter(DrivenProgram& program, const FieldName& field, std::string& out);
std::string Ring(DrivenProgram& program, const RingChoice& ring, std::string& out);
std::string Click(DrivenProgram& program, const ButtonName& button, std::string& out);
std::string Ticks(DrivenProgram& program, const TickCount& count, std::string& out);
std::string WaitRotation(DrivenProgram& program, const NoArguments&, std::string& out);
std::string Resize(DrivenProgram& program, const WindowSize& size, std::string& out);
std::string Key(DrivenProgram& program, const KeySequence& sequence, std::string& out);
std::string Screenshot(DrivenProgram& program, const FileArgument& file, std::string& out);
