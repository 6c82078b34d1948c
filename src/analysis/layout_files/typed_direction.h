// A direction typed in degrees: a finite number with "." or "," as the decimal point, spaces
// around it and an optional "°" after it.
#pragma once

#include <string>

enum class DirectionRefusal { None, Empty, NotANumber, TooLarge };

struct TypedDirection {
  double Degrees = 0.0;
  DirectionRefusal Refusal = DirectionRefusal::None;
  bool Ok() const { return Refusal == DirectionRefusal::None; }
};

// The text is UTF-8.
TypedDirection ReadDirection(const std::string& text);

// The angle as the plot cursor delivers one, brought into (-180, 180] exactly (fmod and the
// one subtraction are exact), so a typed 30 or 390 steers as a click whose angle came out 30.
double CursorAngle(double degrees);
