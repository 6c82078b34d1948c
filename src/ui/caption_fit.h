// A message box is as wide as its text; a caption longer than that is cut by the window
// manager ("Torn… nfo"). The box grows to show its caption whole.
#pragma once

class QMessageBox;
class QString;

// The width a title bar needs for the caption: its bold text and the frame's buttons.
int CaptionWidth(const QString& caption);
void FitCaption(QMessageBox& box);
