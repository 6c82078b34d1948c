// The characteristics as a person reads them: Russian captions and values (UTF-8, since the
// window, the clipboard and the saved pattern are Unicode), the copied text and the CSV.
#pragma once

#include <string>
#include <vector>

#include "analysis/figures/characteristics.h"

struct FigureRow {
  const char* Name;  // names the value's label
  std::string Caption;
  std::string Value;  // "—" when there is nothing to measure, "нет" when the figure does not exist
};

// Shown: with the digits a value's size needs, "—" below the search's floor. Copied: the
// figures rounded to their kind's decimals, as the clipboard has always had them.
enum class FigureForm { Shown, Copied };
std::vector<FigureRow> FigureRows(const Characteristics& characteristics, FigureForm form = FigureForm::Shown);
// Empty unless an equal lobe other than a line's mirror beam is there.
std::string WarningText(const Characteristics& characteristics);
// Empty, or what the window says above its figures: being computed, or withheld since the table
// changed after the sweep.
std::string StatusText(const Characteristics& characteristics, bool computing);
// "Caption: value" lines, then the warning and the status.
std::string CopyText(const Characteristics& characteristics);
// Direction, amplitude and level in dB of every sweep point, with a header line.
std::string PatternCsv(const PatternFigures& pattern);
