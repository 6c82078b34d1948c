// The driver's verbs on the steering strip and the views window ("Виды и частота"): steering
// by a typed direction, the pointer's readout, a beam above the plane, the frequency and the
// band, the views' pictures and figures, the pinned pattern and antennas in millimetres.
#pragma once

#include <optional>
#include <string>

#include "analysis/figures/band_sweep.h"
#include "analysis/pattern/half_space_pattern.h"
#include "app/script_arguments.h"

struct DrivenProgram;

struct FrequencyGhz {
  double ghz = 0.0;
};
struct BandSweep {
  double from_ghz = 0.0;
  double to_ghz = 0.0;
  double step_ghz = 0.0;
  BandSteering steering = BandSteering::PhaseShifters;
};
struct SavedView {
  std::string view;  // its name: polar-db, rect-db, ...
  std::string path;
};
// The millimetres as typed; the views window judges them.
struct AntennaMillimetres {
  int row = 0;
  std::string x_mm;
  std::string y_mm;
};

std::optional<SpaceDirection> ReadSpaceDirection(ArgumentReader& words);
std::optional<FrequencyGhz> ReadFrequency(ArgumentReader& words);
std::optional<BandSweep> ReadBandSweep(ArgumentReader& words);
std::optional<SavedView> ReadSavedView(ArgumentReader& words);
std::optional<AntennaMillimetres> ReadAntennaMillimetres(ArgumentReader& words);

// The direction goes into the field as typed; the field judges it.
std::string Steer(DrivenProgram& program, const TextArgument& direction, std::string& out);
std::string Readout(DrivenProgram& program, const PlotValue& at, std::string& out);
std::string SteerSpace(DrivenProgram& program, const SpaceDirection& beam, std::string& out);
// The array's field in one direction over the sphere (theta 0..180 from the normal).
std::string Pattern3d(DrivenProgram& program, const SpaceDirection& direction, std::string& out);
std::string SetFrequency(DrivenProgram& program, const FrequencyGhz& frequency, std::string& out);
std::string Band(DrivenProgram& program, const BandSweep& band, std::string& out);
std::string SaveView(DrivenProgram& program, const SavedView& picture, std::string& out);
std::string Pin(DrivenProgram& program, const NoArguments&, std::string& out);
std::string Unpin(DrivenProgram& program, const NoArguments&, std::string& out);
std::string ViewFigures(DrivenProgram& program, const NoArguments&, std::string& out);
std::string MoveAntennaMm(DrivenProgram& program, const AntennaMillimetres& antenna, std::string& out);
