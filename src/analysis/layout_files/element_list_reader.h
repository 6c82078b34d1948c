// An element list: where each antenna of an array stands and which far-field file holds its
// embedded pattern (the field it radiates with its neighbours present, referenced to itself).
//   - HFSS kind: a header "Source Name  File Name  X  Y  Z", then per element its name, its
//     file's name without ".ffd", and its position in metres, between blanks;
//   - CSV: a header naming the columns name, x, y, z and file, in any order ("," or ";" between,
//     quotes allowed), positions in metres unless a line "# unit: mm" (or cm, m) says otherwise.
// Blank lines and other "#" lines are skipped. A file named without a folder is beside the list.
// At most kMostListedElements elements, positions within kMostElementPositionM; one bad line
// refuses the list whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/layout_files/field_file_problem.h"

struct ListedElement {
  std::string Name;
  double XM = 0.0, YM = 0.0, ZM = 0.0;
  std::string Path;  // the far-field file, found beside the list
  int Line = 0;      // of the list

  bool operator==(const ListedElement&) const = default;
};

struct ElementListReading {
  std::vector<ListedElement> Elements;  // empty unless Ok
  FieldFileProblem Problem;             // ListFile: the list; File empty
  bool Ok() const { return Problem.Ok(); }
};

ElementListReading ReadElementList(const std::string& path);
// Bytes in memory, as if read from list_path (whose folder the files are found in).
ElementListReading ReadElementListBytes(std::string_view bytes, const std::string& list_path);
