// Solver element patterns brought into the array: one far-field file as the element of every
// antenna, or an element list opened as the array itself, its antennas where the list puts
// them and each with its own embedded pattern. Files read once are kept (element_set_reader.h)
// while their fields are in use. A refused file changes nothing; the reason names the file,
// the line and what is wrong.
#pragma once

#include <string>

#include "analysis/layout_files/element_field_file.h"
#include "analysis/layout_files/element_set_reader.h"

class ArrayModel;
class LayoutActions;

// What the person reads about the array's element: its file, which frequency was taken and
// whether the grid is too coarse to read between its samples; UTF-8, empty for today's in-plane
// elements. And the same of the embedded patterns, when antennas carry their own.
std::string ElementNote(const ArrayModel& model);

struct ElementFileOutcome {
  std::string Refusal;  // UTF-8; empty when taken
  FieldFileKind Kind = FieldFileKind::Ffd;
  bool Unrecognised = false;  // no far-field file at all (it may be an in-plane table)
  bool Ok() const { return Refusal.empty(); }
};

class ElementFiles {
 public:
  ElementFiles(ArrayModel& model, LayoutActions& layout) : model_(model), layout_(layout) {}

  // The file's field for every antenna without its own, picked at the array's frequency.
  ElementFileOutcome OpenElementFile(const std::string& path);
  // The list's antennas replace the table's rows (one step of the table's history): positions
  // in wavelengths at the files' frequency, which the array takes (the one nearest the
  // array's, when the files share several).
  ElementFileOutcome OpenElementList(const std::string& path);

 private:
  ArrayModel& model_;
  LayoutActions& layout_;
  ElementFieldCache cache_;
};
