/*
 * Carries antenna drives to and from the text cells of layout rows, matching them by index.
 * Writing either fills all three cells of each row or clears them; reading puts a default wherever
 * a cell gives no number.
 */
#include "analysis/layout_files/layout_excitation.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Without a precision, to_chars writes the shortest text that reads back the same, 1.0 as "1"; 32
// characters hold any double.
TString ExactText(double value) {
  char text[32];
  const auto result = std::to_chars(std::begin(text), std::end(text), value);
  return TString(text, static_cast<size_t>(result.ptr - text));
}

double CellOr(const TString& cell, double fallback) {
  if (cell.empty()) return fallback;
  return ReadCellNumber(cell).value_or(fallback);
}

}  // namespace

void PutExcitationCells(TLayoutRows& rows, const std::vector<AntennaExcitation>& antennas) {
  const size_t count = std::min(rows.size(), antennas.size());
  // Antennas beyond the last row are not looked at.
  const bool any = std::any_of(antennas.begin(), antennas.begin() + static_cast<std::ptrdiff_t>(count),
                               [](const AntennaExcitation& a) { return a != AntennaExcitation{}; });
  for (size_t i = 0; i < rows.size(); ++i) {
    TLayoutRow& row = rows[i];
    if (!any) {
      row.Amplitude.clear();
      row.On.clear();
      row.Calibration.clear();
      continue;
    }
    // Rows beyond the last antenna get the defaults written out.
    const AntennaExcitation a = i < count ? antennas[i] : AntennaExcitation{};
    row.Amplitude = ExactText(a.Amplitude);
    row.On = a.On ? "1" : "0";
    row.Calibration = ExactText(a.CalibrationDeg);
  }
}

std::vector<AntennaExcitation> ExcitationOfRows(const TLayoutRows& rows) {
  std::vector<AntennaExcitation> antennas(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    antennas[i].Amplitude = CellOr(rows[i].Amplitude, 1.0);
    // Any number but 0 means on, and so does an empty cell.
    antennas[i].On = CellOr(rows[i].On, 1.0) != 0.0;
    antennas[i].CalibrationDeg = CellOr(rows[i].Calibration, 0.0);
  }
  return antennas;
}
