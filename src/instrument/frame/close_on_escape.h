// Escape closes a window of its own (the characteristics, the excitation, the views), as it
// closes a dialog. A popup or a cell editor inside the window takes its Escape first.
#pragma once

class QWidget;

void CloseOnEscape(QWidget& window);
