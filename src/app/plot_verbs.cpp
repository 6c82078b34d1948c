/*
 * Reads the words after "plot" into one of four gesture structs, and later performs that struct on
 * the plot widget. The two halves are separate: reading touches only the ArgumentReader, which
 * keeps the reason when a reader returns nullopt, while performing needs the driven program.
 * Positions stay in plot values until they are performed, when the plot's map turns them into
 * pixels. A press sets the platform's Ctrl state and a release clears it, so moves between the two
 * run with the key as the press left it.
 */
#include "app/plot_verbs.h"

#include "app/driven_program.h"
#include "app/script_platform.h"
#include "app/synthetic_input.h"
#include "plot/plot_picture_file.h"
#include "plot/thiplotter.h"
#include "scheme/program_door.h"

namespace {

// One event per notch: the bound keeps a script's wheel turn a moment's work.
constexpr int kMostNotches = 32767;

// OneOf has already turned away other words, so the last branch can only be "middle". On failure
// button keeps its old value.
bool ReadButton(ArgumentReader& words, size_t at, Qt::MouseButton& button) {
  if (!words.OneOf(at, {"left", "right", "middle"})) return false;
  button = words[at] == "left" ? Qt::LeftButton : words[at] == "right" ? Qt::RightButton : Qt::MiddleButton;
  return true;
}

// press X Y [left|right|middle] [ctrl]
std::optional<PlotGesture> ReadPress(ArgumentReader& words) {
  // The gesture word itself counts as argument 0, so "press X Y" is 3 arguments and the longest
  // form is 5.
  const std::string_view form = words.UsageLine("plot press");
  const size_t count = words.Count();
  PlotPress press;
  if (count < 3 || count > 5) {
    words.Expected(form);
    return std::nullopt;
  }
  if (!ReadPlotValueAt(words, 1, press.at)) return std::nullopt;
  size_t at = 3;
  // The index advances only when a button is read. "press 1 2 ctrl" stays at 3 for the ctrl check
  // below, while "press 1 2 right ctrl" goes from 3 to 4 and ends at 5.
  if (at < count && words[at] != "ctrl" && !ReadButton(words, at++, press.button)) return std::nullopt;
  if (at < count) {
    if (!words.OneOf(at++, {"ctrl"})) return std::nullopt;
    press.ctrl = true;
  }
  // Catches words after ctrl: "press 1 2 ctrl left" has 5 arguments but stops at 4.
  if (at != count) {
    words.Expected(form);
    return std::nullopt;
  }
  return press;
}

// move X Y
std::optional<PlotGesture> ReadMove(ArgumentReader& words) {
  PlotMove move;
  if (!words.Need(3, words.UsageLine("plot move")) || !ReadPlotValueAt(words, 1, move.at)) return std::nullopt;
  return move;
}

// release X Y [left|right|middle]
std::optional<PlotGesture> ReadRelease(ArgumentReader& words) {
  PlotRelease release;
  // Only the four-argument form names a button; with three the struct's default, left, stands.
  if (words.Count() == 4) {
    if (!ReadPlotValueAt(words, 1, release.at) || !ReadButton(words, 3, release.button)) return std::nullopt;
  } else if (!words.Need(3, words.UsageLine("plot release")) || !ReadPlotValueAt(words, 1, release.at)) {
    return std::nullopt;
  }
  return release;
}

// wheel N
std::optional<PlotGesture> ReadWheel(ArgumentReader& words) {
  PlotWheel wheel;
  if (!words.Need(2, words.UsageLine("plot wheel")) ||
      !words.Integer(1, wheel.notches, -kMostNotches, kMostNotches))
    return std::nullopt;
  return wheel;
}

QPoint Pixel(const DrivenProgram& program, const PlotValue& at) {
  const TPlotMap map = program.door.PlotWindow().Map();
  return QPoint(map.PixelX(at.x), map.PixelY(at.y));
}

QWidget* Plot(const DrivenProgram& program) { return program.door.PlotWindow().Widget(); }

void Perform(DrivenProgram& program, const PlotPress& press) {
  // Set before the event is sent, so the key state is in place while the press is handled. A press
  // without ctrl also clears what an earlier one left.
  program.platform.SetCtrlDown(press.ctrl);
  program.mouse.Press(Plot(program), Pixel(program, press.at), press.button,
                      press.ctrl ? Qt::ControlModifier : Qt::NoModifier);
}

void Perform(DrivenProgram& program, const PlotMove& move) {
  program.mouse.Move(Plot(program), Pixel(program, move.at));
}

void Perform(DrivenProgram& program, const PlotRelease& release) {
  program.mouse.Release(Plot(program), Pixel(program, release.at), release.button);
  // Cleared after the event, so the release is still handled with Ctrl held.
  program.platform.SetCtrlDown(false);
}

void Perform(DrivenProgram& program, const PlotWheel& wheel) { program.mouse.Wheel(Plot(program), wheel.notches); }

}  // namespace

// plot press|move|release|wheel ...: the gesture, then its own arguments.
std::optional<PlotGesture> ReadPlotGesture(ArgumentReader& words) {
  // Must come first: the index operator does not check its bounds.
  if (!words.NeedAtLeast(1, "plot press|move|release|wheel ...")) return std::nullopt;
  const std::string& gesture = words[0];
  if (gesture == "press") return ReadPress(words);
  if (gesture == "move") return ReadMove(words);
  if (gesture == "release") return ReadRelease(words);
  if (gesture == "wheel") return ReadWheel(words);
  words.Fail("unknown plot action '" + gesture + "'");
  return std::nullopt;
}

std::string Gesture(DrivenProgram& program, const PlotGesture& gesture, std::string&) {
  // The held type picks the Perform overload, so a new gesture type needs its own overload to
  // compile.
  std::visit([&program](const auto& one) { Perform(program, one); }, gesture);
  return std::string();
}

std::string Aim(DrivenProgram& program, const PlotValue& at, std::string&) {
  // Worked out once, so the release lands on the pressed pixel even if handling the press changes
  // the map.
  const QPoint pixel = Pixel(program, at);
  program.mouse.Press(Plot(program), pixel, Qt::LeftButton, Qt::NoModifier);
  program.mouse.Release(Plot(program), pixel, Qt::LeftButton);
  return std::string();
}

std::string SavePlot(DrivenProgram& program, const FileArgument& file, std::string&) {
  if (!SavePlotPicture(program.door.PlotWindow(), file.path).Ok) return "cannot write " + file.path;
  return std::string();
}
