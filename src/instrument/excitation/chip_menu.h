// The chips' commands in the menu bar, at the end of one of its menus after a separator (the
// menus before them keep their entries where they were): the excitation pane's codebook part
// (codebook_panel.h) and each of its commands, which bring the part into view first, so what
// was read is seen.
#pragma once

#include <QString>
#include <functional>

class CodebookPanel;
class MainMenu;

void AddChipMenu(MainMenu& menu, const QString& title, CodebookPanel& panel, const std::function<void()>& show);
// Brings the codebook part into view within the pane `show` opens.
void ShowCodebookPanel(CodebookPanel& panel, const std::function<void()>& show);
