// A table cell's or a layout field's number as everything beyond the program's own network reads
// it, so that one text always gives one number: the model, the excitation, beam tables, the
// views and layout drives all read through here.
#pragma once

#include <optional>
#include <string_view>

// [sign] (digits [. [digits]] | . digits) [(e | E) [sign] digits], nothing around it.
bool IsWholeNumberText(std::string_view text);
// The number a whole number text stands for, rounded correctly, so that the shortest text that
// reads back as a double (std::to_chars) gives that very double; none when it is no number or
// not finite. (The network's own reading, TextToReal, adds digits in doubles and may differ in
// the last bit.)
std::optional<double> ReadCellNumber(std::string_view text);
