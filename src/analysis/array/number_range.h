// A closed range of the numbers a person or a file may give for one setting, so that every
// reader of that setting (the windows' fields, the driver's words, the files) refuses the same
// values with the same bounds; NaN lies in none.
#pragma once

#include <string>

struct NumberRange {
  double Lowest = 0.0;
  double Highest = 0.0;
  bool AboveLowest = false;  // the lowest itself is out (a step, a level that must be above 0)

  constexpr bool Holds(double value) const {
    return (AboveLowest ? value > Lowest : value >= Lowest) && value <= Highest;
  }
  // "from 0 to 1000000", "above 0 and at most 200": for the reasons a reader gives.
  std::string Text() const;
};
