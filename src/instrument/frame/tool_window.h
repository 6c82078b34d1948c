// What the characteristics and excitation windows share: a window of their own over the main
// window, closed by Escape and placed beside it, and a plot of dB against direction.
#pragma once

#include <QString>
#include <memory>

class QWidget;
class THIPlotter;
class QFont;
class WindowPlacement;

// The window, with `placement` set to the placement that shows it (a child of the window).
std::unique_ptr<QWidget> NewToolWindow(QWidget& main_window, const char* object_name,
                                       const QString& title, WindowPlacement*& placement);

// The program's plot colours, directions 0..360 in twelve divisions, dB from `lowest_db` to
// `highest_db` in `db_divisions`; labels in `font` (the pane's: they scale with the screen as
// its controls do) and dark, in margins that hold them whole.
void StyleDirectionDbPlot(THIPlotter& plot, const QFont& font, double lowest_db, double highest_db, int db_divisions);
