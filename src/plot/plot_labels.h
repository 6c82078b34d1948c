// The font of the plot's number labels. Its text cell is 8 pixels high, and the steps at which
// labels appear assume glyphs about 4 pixels wide; this face keeps such small digits legible
// without smoothing (Debian: fonts-liberation).
#pragma once

inline constexpr const char* kLabelFace = "Liberation Sans";
inline constexpr int kLabelCellHeight = 8;
