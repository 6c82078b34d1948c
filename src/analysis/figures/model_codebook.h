// What the chips give for the array model: the codebook of its antennas (every row of the
// table, numbered from 0 as "Circle.txt" numbers them), fed as the model feeds them (the taper
// times each antenna's own amplitude, none when off), through the model's chip profile, its
// channels and its calibration read at the model's frequency and the chips' temperature; for
// the beam the table's phases hold now, or for beams steered as the beam tables steer them.
//
// The channels come from the model: "auto" numbers the table as it stands; a map file gave
// each antenna its channel when it was read, and the antenna keeps it through rows deleted,
// inserted, undone or redone, as it keeps its drive. The file itself names antennas by their
// numbers then, so once the rows change it no longer describes the table (MapStanding), and an
// antenna added since has no channel: the codebook then waits for a map read again.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "analysis/array/array_model.h"
#include "analysis/excitation/codebook.h"
#include "analysis/excitation/codebook_summary.h"
#include "analysis/excitation/taper_layout.h"

// How far a map file still describes the table.
struct MapStanding {
  bool FromFile = false;
  // Every row of the file names the antenna that holds its channel now, and every antenna has one.
  bool Matches = true;
  std::vector<int> Unwired;  // antennas without a channel, ascending
};

MapStanding ChannelMapStanding(const ArrayModel& model);

enum class ChipSetupFault {
  None,
  NoProfile,        // no chip profile read
  NoMap,            // no map file read, nor the table's order chosen
  UnwiredAntennas,  // antennas a map file gave no channel: Unwired
  AutoRefused,      // the table's order would need more chips than there may be: Problem
  FaultyRow,        // a row of the table that is no antenna: Row
  TaperRefused,     // the taper cannot be laid over these antennas: Taper
  NotSteered,       // the table's phases are no beam's (typed, or never steered)
};

struct ModelChannels {
  std::vector<ChannelSlot> Slots;  // by row; empty unless the fault is none
  ChipSetupFault Fault = ChipSetupFault::None;
  std::vector<int> Unwired;
  ChipFileProblem Problem;
};

ModelChannels ChannelsOfModel(const ArrayModel& model);

struct ModelCodebook {
  ChipSetupFault Fault = ChipSetupFault::None;
  std::vector<int> Unwired;
  ChipFileProblem Problem;
  int Row = 0;
  TaperRefusal Taper = TaperRefusal::None;
  CodebookBuild Build;  // built only when Fault is none; then Build.Fault may still refuse
  bool Ok() const { return Fault == ChipSetupFault::None && Build.Ok(); }
  const Codebook& Book() const { return Build.Book; }
};

// The beams of an export: in the array's plane from..to by step, or above it theta from..to by
// its step (within 0..90, theta 0 once at phi 0), each with phi from..to by its step, steered
// with the beam tables' phases (hardware_beam_table.h), so an ideal profile gives their codes.
struct CodebookBeamRange {
  BeamSetting Setting = BeamSetting::Plane;  // Plane or Space
  double From = 0.0, To = 0.0, Step = 1.0;   // directions, or theta
  double PhiFrom = 0.0, PhiTo = 0.0, PhiStep = 1.0;
};

// None when a range is malformed (a step not above 0, TO below FROM, theta outside 0..90) or
// the beams would pass `most`.
std::optional<std::vector<CodebookBeam>> CodebookBeams(const CodebookBeamRange& range,
                                                       const std::vector<PlanePoint>& antennas, size_t most);

// Twice the largest chip memory: beyond any set of beams a chip is loaded with, and each beam's
// phases stay a few megabytes in all however few the antennas.
inline constexpr size_t kMostCodebookBeams = 2 * static_cast<size_t>(kMostBeamMemory);

// The most beams of an export for the model's antennas: kMostCodebookBeams, and
// kMostCodebookChoices beams times antennas.
size_t MostCodebookBeams(const ArrayModel& model);

// `beams` steer the model's antennas (CodebookBeams of its positions); `progress(done, total)`
// as BuildCodebook asks it.
ModelCodebook BuildModelCodebook(const ArrayModel& model, const std::vector<CodebookBeam>& beams,
                                 const std::function<bool(size_t, size_t)>& progress = {});
// One beam: the table's phases as they are, pointing where the model's beam was set.
ModelCodebook CurrentBeamCodebook(const ArrayModel& model);

// The summary of a codebook built for the model: its pattern figures by the model's antennas
// and element pattern.
std::optional<CodebookSummary> SummariseModelCodebook(const ArrayModel& model, const Codebook& book,
                                                      const std::function<bool(size_t, size_t)>& progress = {});
