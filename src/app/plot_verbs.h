// The driver's verbs on the plot: mouse gestures at plot values, aim, and its picture.
#pragma once

#include <Qt>
#include <optional>
#include <string>
#include <variant>

#include "app/script_arguments.h"

struct DrivenProgram;

struct PlotPress {
  PlotValue at;
  Qt::MouseButton button = Qt::LeftButton;
  bool ctrl = false;  // held from the press to the release
};
struct PlotMove {
  PlotValue at;
};
struct PlotRelease {
  PlotValue at;
  Qt::MouseButton button = Qt::LeftButton;
};
struct PlotWheel {
  int notches = 0;  // negative: back
};
using PlotGesture = std::variant<PlotPress, PlotMove, PlotRelease, PlotWheel>;

std::optional<PlotGesture> ReadPlotGesture(ArgumentReader& words);

std::string Gesture(DrivenProgram& program, const PlotGesture& gesture, std::string& out);
std::string Aim(DrivenProgram& program, const PlotValue& at, std::string& out);
std::string SavePlot(DrivenProgram& program, const FileArgument& file, std::string& out);
