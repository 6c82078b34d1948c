// What the excitation gives for the array model: the drive of every antenna that can be
// computed with (the feed, each antenna's own drive, the table's commanded phases) and, on
// request, the figures of the excitation and of the pattern the antennas radiate. The figures
// are searched about the beam's in-plane azimuth; for a beam above the plane the excitation's
// are also measured at the beam over the sphere, which is what they mean there.
#pragma once

#include <optional>
#include <string>

#include "analysis/array/array_model.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/figures/space_excitation.h"
#include "analysis/pattern/model_drive.h"

struct ExcitationReading {
  ModelDrive Drive;
  std::optional<ExcitationFigures> Figures;
  std::optional<PatternFigures> Pattern;  // the radiated (quantised) pattern's
  std::optional<SpaceExcitationFigures> Space;  // a beam above the plane: at the beam
  // Why the figures or the pattern's are missing though asked for: over the work budget
  // (work_budget.h). UTF-8; empty otherwise.
  std::string Refused;
};

ExcitationReading ReadExcitation(const ArrayModel& model, bool figures);
// The same from a drive already made; `space` the beam above the plane, if it is one.
ExcitationReading ReadExcitation(ModelDrive drive, std::optional<double> steering, bool figures,
                                 std::optional<SpaceDirection> space = std::nullopt);
// The model's beam above the plane, if it is one.
std::optional<SpaceDirection> SpaceBeamOf(const ArrayModel& model);
