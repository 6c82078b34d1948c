// A ring of antennas as the table holds them: row texts "x;y;0" and the numbers they mean.
#pragma once

#include <string>
#include <vector>

struct Ring {
  std::vector<std::string> Rows;
  std::vector<double> X;
  std::vector<double> Y;
};

// Half a wavelength between neighbours; six decimals, as a user would type them.
Ring MakeRing(int count);
