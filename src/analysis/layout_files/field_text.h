// The words and numbers of far-field files and element lists: numbers as solvers write them
// ("-1.234567E+001", "0.5", "+3"), read whole, with "." as the decimal point; words between
// blanks or between a separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class NumberReading { Ok, NotANumber, NotFinite };

// [sign] digits [. digits] [(e|E) [sign] digits] and nothing else; "nan", "inf" and numbers
// beyond a double are NotFinite.
NumberReading ReadFieldNumber(std::string_view text, double& value);

// The words of a line between spaces and tabs, into `words` (cleared first).
void SplitBlanks(std::string_view line, std::vector<std::string_view>& words);
// The fields of a line between `separator`s outside double quotes, trimmed of blanks, into
// `fields` (cleared first); a quoted field keeps its quotes (see Unquoted).
void SplitSeparated(std::string_view line, char separator, std::vector<std::string_view>& fields);
// A field without its surrounding quotes, "" inside read as one quote.
std::string Unquoted(std::string_view field);

std::string_view Trimmed(std::string_view text);
std::string Lowered(std::string_view text);
// Lowered, with every blank taken out: "Abs(Phi  )" -> "abs(phi)".
std::string Squeezed(std::string_view text);
bool StartsWithNoCase(std::string_view text, std::string_view start);
