// The excitation window's words (UTF-8): names of the choices, why a taper or a table is
// refused, and the figures as caption and value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/array/element_pattern.h"
#include "analysis/excitation/taper_layout.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/figures/space_excitation.h"
#include "analysis/figures/pattern_figures.h"

std::string RefusalText(TaperRefusal refusal);
std::string ElementTableFaultText(const ElementTableReading& reading);

struct ExcitationFigureRow {
  const char* Name;  // the value label's object name
  std::string Caption;
  std::string Value;
};

// "нет" for every value when there are no figures. For a beam above the plane (`space`) the
// directivity, the loss, the pointing error and the lobe are those at the beam, and the
// pattern's rows say they are of the array's plane.
std::vector<ExcitationFigureRow> ExcitationFigureRows(const std::optional<ExcitationFigures>& figures,
                                                      const std::optional<PatternFigures>& pattern,
                                                      const std::optional<SpaceExcitationFigures>& space = std::nullopt);
