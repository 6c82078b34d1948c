// Numbers as the codebook files write them: to a millionth, "." for the decimal point, trailing
// zeros dropped, never an exponent, a "-0", an infinity or a NaN.
#pragma once

#include <string>

// Beyond this a value is no figure of ours; it is written as an empty field.
inline constexpr double kLargestWrittenValue = 1e12;

// The value rounded to a millionth (ties to even); empty when not finite or beyond the above.
void AppendMillionths(std::string& out, double value);
// Degrees wrapped into [0, 360) after rounding, so that 359.9999997 is written "0", not "360".
void AppendDegrees360(std::string& out, double degrees);
void AppendWhole(std::string& out, long long value);
