// Test data: far-field files of each kind written from fields known in closed form, as the
// solvers write them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analytic_fields.h"

namespace field_texts {

// Step serves both angles, Stop theta alone. The sample counts are Stop / Step and 360 / Step
// rounded to whole numbers, so Step has to divide both for the last samples to land on Stop and on
// the full turn. The defaults give 91 thetas and 181 phis.
struct Grid {
  double Step = 2.0;
  double Stop = 180.0;
  double PhiStart = 0.0;
  bool RepeatTurn = true;  // a column at PhiStart + 360
};

// (frequency in Hz, factor of the field at it)
using Blocks = std::vector<std::pair<double, double>>;

inline std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

inline std::string E(double value) { return Printed("%.9e", value); }

// Each sample is r * Step and not a running sum, so rounding errors do not pile up, and lround
// keeps a quotient just below a whole number from losing the last row. Both ends are included.
inline std::vector<double> Thetas(const Grid& g) {
  std::vector<double> t;
  const int rows = static_cast<int>(std::lround(g.Stop / g.Step));
  for (int r = 0; r <= rows; ++r) t.push_back(r * g.Step);
  return t;
}

// Without RepeatTurn the last column is one step short of the full turn; with it PhiStart + 360 is
// added, the same direction as the first column. Step 2 gives 180 or 181 values.
inline std::vector<double> Phis(const Grid& g) {
  std::vector<double> p;
  const int columns = static_cast<int>(std::lround(360.0 / g.Step));
  for (int c = 0; c < columns + (g.RepeatTurn ? 1 : 0); ++c) p.push_back(g.PhiStart + c * g.Step);
  return p;
}

// The rows hold no angles, so a reader can place them only by the two range lines and by their
// order, phi running fastest within each theta. With no blocks the field is written once at factor
// 1, without frequency lines.
inline std::string Ffd(const analytic::Field& f, const Grid& g, const Blocks& blocks) {
  const std::vector<double> t = Thetas(g), p = Phis(g);
  std::string text = Printed("%g ", 0.0) + Printed("%g ", g.Stop) + std::to_string(t.size()) + "\n" +
                     Printed("%g ", p.front()) + Printed("%g ", p.back()) + std::to_string(p.size()) + "\n";
  const Blocks one{{0.0, 1.0}};
  if (!blocks.empty()) text += "Frequencies " + std::to_string(blocks.size()) + "\n";
  for (const auto& [hz, factor] : blocks.empty() ? one : blocks) {
    if (!blocks.empty()) text += "Frequency " + E(hz) + "\n";
    for (const double theta : t)
      for (const double phi : p) {
        const FieldVector e = factor * f(theta, phi);
        text += E(e.Theta.real()) + " " + E(e.Theta.imag()) + " " + E(e.Phi.real()) + " " + E(e.Phi.imag()) + "\n";
      }
  }
  return text;
}

// Rows (theta, phi) of the grid, in order or shuffled.
inline std::vector<std::pair<double, double>> Directions(const Grid& g, bool shuffled) {
  std::vector<std::pair<double, double>> d;
  for (const double theta : Thetas(g))
    for (const double phi : Phis(g)) d.push_back({theta, phi});
  // The fixed seed gives the same order on each call, so a failure can be repeated. Shuffling
  // suits the kinds whose rows carry their own angles.
  if (shuffled) std::shuffle(d.begin(), d.end(), std::mt19937(17));
  return d;
}

// The values index the first[] table in Cst, so the order here and there must stay the same.
enum class CstFirst { Dir, Gain, Grlz, RealizedGain, E };

struct CstStyle {
  CstFirst First = CstFirst::Dir;
  bool Db = true;
  bool Ludwig = false;  // Horiz / Vert in place of Theta / Phi
  bool Shuffled = true;
};

inline std::string Cst(const analytic::Field& f, const Grid& g, const CstStyle& style) {
  const char* first[] = {"Abs(Dir.)", "Abs(Gain)", "Abs(Grlz)", "Abs(Realized Gain)", "Abs(E   )"};
  const std::string unit = style.Db ? (style.First == CstFirst::E ? "[dBV/m ]" : "[dBi   ]")
                                    : (style.First == CstFirst::E ? "[V/m   ]" : "[      ]");
  const std::string a = style.Ludwig ? "Horiz" : "Theta", b = style.Ludwig ? "Vert " : "Phi  ";
  std::string text = "Theta [deg.]  Phi   [deg.]  " + std::string(first[static_cast<int>(style.First)]) + unit +
                     "   Abs(" + a + ")" + unit + "  Phase(" + a + ")[deg.]  Abs(" + b + ")" + unit + "  Phase(" + b +
                     ")[deg.]  Ax.Ratio[dB    ]\n";
  text += std::string(150, '-') + "\n";
  const bool power = style.First != CstFirst::E;
  // Takes a field amplitude. Decibels are 20 log10 for gain and field alike, but on a linear scale
  // a gain is the square: 0.5 becomes -6.02 dB, 0.25 as a gain or 0.5 as E. Zero has no logarithm
  // and is written as -300.
  const auto magnitude = [&](double m) {
    if (style.Db) return Printed("%.6e", m > 0 ? 20 * std::log10(m) : -300.0);
    return Printed("%.6e", power ? m * m : m);
  };
  for (const auto& [theta, phi] : Directions(g, style.Shuffled)) {
    FieldVector e = f(theta, phi);
    std::complex<double> u = e.Theta, v = e.Phi;
    // Turns the theta and phi components by the angle phi: at phi = 90 Horiz is -Phi and Vert is
    // Theta. The total is taken from e, which the turn leaves as it is.
    if (style.Ludwig) {
      const double c = std::cos(phi * analytic::kDegree), s = std::sin(phi * analytic::kDegree);
      u = e.Theta * c - e.Phi * s;
      v = e.Theta * s + e.Phi * c;
    }
    // The axial ratio is a fixed number, not worked out from the field.
    text += Printed("%8.3f", theta) + "  " + Printed("%8.3f", phi) + "  " + magnitude(std::sqrt(e.Power())) + "  " +
            magnitude(std::abs(u)) + "  " + Printed("%.4f", std::arg(u) / analytic::kDegree) + "  " +
            magnitude(std::abs(v)) + "  " + Printed("%.4f", std::arg(v) / analytic::kDegree) + "  " + "3.0e+02\n";
  }
  return text;
}

// FEKO kind; with a gain column the gain is |E|^2 of the field as given (dBi).
inline std::string Ffe(const analytic::Field& f, const Grid& g, const Blocks& blocks, bool gain_column,
                       bool shuffled = false) {
  std::string text = "##File Type: Far field\n##File Format: 8\n##Source: test\n** written by a test\n";
  for (const auto& [hz, factor] : blocks) {
    const std::vector<std::pair<double, double>> d = Directions(g, shuffled);
    text += "#Request Name: FarField1\n#Frequency: " + E(hz) + "\n#Coordinate System: Spherical\n";
    text += "#No. of Theta Samples: " + std::to_string(Thetas(g).size()) + "\n";
    text += "#No. of Phi Samples: " + std::to_string(Phis(g).size()) + "\n";
    text += std::string("#Result Type: ") + (gain_column ? "Gain" : "Directivity") + "\n#No. of Header Lines: 1\n";
    text += std::string("#                 \"Theta\"           \"Phi\"             \"Re(Etheta)\"      \"Im(Etheta)\"      "
                        "\"Re(Ephi)\"        \"Im(Ephi)\"        ") +
            (gain_column ? "\"Gain(Theta)\"      \"Gain(Phi)\"      \"Gain(Total)\"\n"
                         : "\"Directivity(Theta)\"      \"Directivity(Phi)\"      \"Directivity(Total)\"\n");
    for (const auto& [theta, phi] : d) {
      const FieldVector e = factor * f(theta, phi);
      // Takes a squared magnitude, hence 10 log10 and not 20. With factor 2 the E columns double
      // and the gain columns do not change.
      const auto db = [](double p) { return E(p > 0 ? 10 * std::log10(p) : -300.0); };
      // The gain written is that of the field at factor 1: the scale of E is the solver's.
      const FieldVector unit = f(theta, phi);
      text += "  " + E(theta) + " " + E(phi) + " " + E(e.Theta.real()) + " " + E(e.Theta.imag()) + " " +
              E(e.Phi.real()) + " " + E(e.Phi.imag()) + " " + db(std::norm(unit.Theta)) + " " + db(std::norm(unit.Phi)) +
              " " + db(unit.Power()) + "\n";
    }
  }
  return text;
}

enum class CsvStyle { ReIm, DbDeg };

// The preamble goes in as given, so it needs its own line break at the end. DbDeg also puts the
// first two headings in quotes.
inline std::string Csv(const analytic::Field& f, const Grid& g, CsvStyle style, const std::string& preamble = "",
                       char separator = ',', bool shuffled = true) {
  const std::string s(1, separator);
  std::string text = preamble;
  text += style == CsvStyle::ReIm ? "theta" + s + "phi" + s + "re_etheta" + s + "im_etheta" + s + "re_ephi" + s + "im_ephi\n"
                                  : "\"Theta\"" + s + "\"Phi\"" + s + "etheta_db" + s + "etheta_deg" + s + "ephi_db" + s + "ephi_deg\n";
  for (const auto& [theta, phi] : Directions(g, shuffled)) {
    const FieldVector e = f(theta, phi);
    const auto part = [&](std::complex<double> c) {
      if (style == CsvStyle::ReIm) return E(c.real()) + s + E(c.imag());
      return E(std::abs(c) > 0 ? 20 * std::log10(std::abs(c)) : -300.0) + s + E(std::arg(c) / analytic::kDegree);
    };
    text += Printed("%g", theta) + s + Printed("%g", phi) + s + part(e.Theta) + s + part(e.Phi) + "\n";
  }
  return text;
}

inline void WriteFile(const std::string& path, const std::string& text) {
  // Binary mode keeps a line feed as one byte on Windows too, so the file holds exactly the text
  // given.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace field_texts
