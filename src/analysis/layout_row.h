// One antenna of a layout file: the antenna table's three cells, as CP1251 texts.
#pragma once

#include <vector>

#include "core/data.h"

struct TLayoutRow {
  TString X;
  TString Y;
  TString Phase;

  bool operator==(const TLayoutRow&) const = default;
};

using TLayoutRows = std::vector<TLayoutRow>;
