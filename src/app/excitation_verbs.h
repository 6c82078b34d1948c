// The driver's verbs on the excitation window: the taper, the phase shifters and attenuators,
// the antennas' own pattern, switching an antenna, and the hardware beam table.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "analysis/array/element_pattern.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/excitation/taper.h"
#include "app/script_arguments.h"

struct DrivenProgram;

struct ShifterBits {
  int bits = 0;  // 0: continuous
};
struct AttenuatorSteps {
  int bits = 0;  // 0: continuous
  double step_db = 1.0;
};
struct ElementTableFile {
  std::string path;
};
// A solver's far field for the whole array, or an element list opened as the array.
struct SolverElementFile {
  std::string path;
  bool list = false;
};
using ElementChoice = std::variant<ElementPattern, ElementTableFile, SolverElementFile>;
struct PolarisationChoice {
  Polarisation shown = Polarisation::Total;
};
struct AntennaSwitch {
  int row = 0;
  bool on = true;
};
struct BeamExport {
  std::string path;
  double from_deg = 0.0;
  double to_deg = 0.0;
  double step_deg = 1.0;
  BeamTableLayout layout = BeamTableLayout::Long;
};

std::optional<Taper> ReadTaper(ArgumentReader& words);
std::optional<ShifterBits> ReadShifterBits(ArgumentReader& words);
std::optional<AttenuatorSteps> ReadAttenuatorSteps(ArgumentReader& words);
std::optional<ElementChoice> ReadElementChoice(ArgumentReader& words);
std::optional<AntennaSwitch> ReadAntennaSwitch(ArgumentReader& words);
std::optional<PolarisationChoice> ReadPolarisation(ArgumentReader& words);
std::optional<BeamExport> ReadBeamExport(ArgumentReader& words);
// Beams above the plane: a (theta, phi) grid or a (u, v) grid.
struct GridBeamExport {
  std::string path;
  double first[3] = {0, 0, 1};   // from, to, step of theta (or u)
  double second[3] = {0, 0, 1};  // of phi (or v)
  BeamTableLayout layout = BeamTableLayout::Long;
};
// Within the ranges of a (theta, phi) or a (u, v) grid (hardware_beam_table.h).
std::optional<GridBeamExport> ReadGridBeamExport(ArgumentReader& words, const BeamGridRanges& ranges);
std::optional<GridBeamExport> ReadThetaPhiBeamExport(ArgumentReader& words);
std::optional<GridBeamExport> ReadSineSpaceBeamExport(ArgumentReader& words);

std::string ApplyTaper(DrivenProgram& program, const Taper& taper, std::string& out);
std::string ApplyShifter(DrivenProgram& program, const ShifterBits& shifter, std::string& out);
std::string ApplyAttenuator(DrivenProgram& program, const AttenuatorSteps& attenuator, std::string& out);
std::string ApplyElement(DrivenProgram& program, const ElementChoice& element, std::string& out);
std::string SwitchAntenna(DrivenProgram& program, const AntennaSwitch& antenna, std::string& out);
std::string ApplyPolarisation(DrivenProgram& program, const PolarisationChoice& choice, std::string& out);
std::string ExportBeams(DrivenProgram& program, const BeamExport& beams, std::string& out);
std::string ExportThetaPhiBeams(DrivenProgram& program, const GridBeamExport& beams, std::string& out);
std::string ExportSineSpaceBeams(DrivenProgram& program, const GridBeamExport& beams, std::string& out);
