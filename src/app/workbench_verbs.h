// The driver's verbs on the instrument's workbench and the menu bar: showing a pane, running a
// menu-bar entry (answering the file dialog it opens), the windows on the screen with their
// frames, whether every control of the workbench can be reached, and a picture of the screen.
#pragma once

#include <optional>
#include <string>

#include "app/script_arguments.h"

struct DrivenProgram;

struct PaneChoice {
  std::string pane;  // characteristics, excitation or views
};
// A menu-bar entry by its texts, "Файл/Сохранить расположение…", and then, when its dialog asks
// for one, the file; entries hold spaces, so the words are parted where an entry ends.
struct MenuEntry {
  std::string words;
};

std::optional<PaneChoice> ReadPaneChoice(ArgumentReader& words);
std::optional<MenuEntry> ReadMenuEntry(ArgumentReader& words);

std::string ShowPane(DrivenProgram& program, const PaneChoice& pane, std::string& out);
std::string RunMenuEntry(DrivenProgram& program, const MenuEntry& entry, std::string& out);
std::string ScreenShot(DrivenProgram& program, const FileArgument& file, std::string& out);

// "print windows": a line per visible top-level window, "TITLE: x,y,w,h" of its frame.
std::string WindowsText(DrivenProgram& program);
// "print reach": the workbench's controls that lie off the screen and cannot be scrolled to,
// a line each, then "controls=N unreachable=M".
std::string ReachText(DrivenProgram& program);
