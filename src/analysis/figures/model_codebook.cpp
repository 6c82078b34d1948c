/*
 * Gathers what a codebook needs from the array model (channels, amplitudes, calibration, beams)
 * and hands it to BuildCodebook. Both builders pass through Prepare, which either yields slots and
 * amplitudes or records a fault in the result, and then through Build. They differ in their beams:
 * one takes a list, such as CodebookBeams makes, the other takes the table's commanded phases as a
 * single beam. The model is only read, and a fault is returned in the result with the details that
 * explain it.
 */
#include "analysis/figures/model_codebook.h"

#include <algorithm>

#include "analysis/excitation/excitation.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/excitation/steering.h"
#include "analysis/figures/codebook_figures.h"

MapStanding ChannelMapStanding(const ArrayModel& model) {
  MapStanding standing;
  const ChipSetup& chips = model.Chips();
  // Without a map file there is nothing to contradict, so Matches keeps its default of true; read
  // it together with FromFile.
  if (chips.Map != ChannelMapKind::File) return standing;
  standing.FromFile = true;
  const std::vector<ModelAntenna>& antennas = model.Antennas();
  for (int row = 0; row < model.Rows(); ++row)
    if (!antennas[row].Channel) standing.Unwired.push_back(row);
  // The count shows rows added or deleted since the file was read, and the test of each row shows
  // channels now held at another index. With three file rows and antenna 0 deleted, two antennas
  // face three rows and the match fails at once. The range test must come before the index into
  // antennas, since a file may name a row that is gone.
  standing.Matches = chips.MapRows.size() == antennas.size() &&
                     std::all_of(chips.MapRows.begin(), chips.MapRows.end(), [&](const ChannelMapRow& r) {
                       return r.Antenna >= 0 && r.Antenna < model.Rows() && antennas[r.Antenna].Channel == r.Slot;
                     });
  return standing;
}

ModelChannels ChannelsOfModel(const ArrayModel& model) {
  ModelChannels channels;
  const ChipSetup& chips = model.Chips();
  switch (chips.Map) {
    case ChannelMapKind::None: channels.Fault = ChipSetupFault::NoMap; return channels;
    case ChannelMapKind::Auto: {
      if (!chips.Profile) {
        channels.Fault = ChipSetupFault::NoProfile;
        return channels;
      }
      // The numbering rests on the antenna count and the profile's channels alone, so channels
      // stored on the rows are ignored here.
      ChannelAssignment assignment = AutoChannels(model.Antennas().size(), chips.Profile->Channels);
      if (!assignment.Ok()) {
        channels.Fault = ChipSetupFault::AutoRefused;
        channels.Problem = assignment.Problem;
        return channels;
      }
      channels.Slots = std::move(assignment.ByAntenna);
      return channels;
    }
    case ChannelMapKind::File: break;
  }
  for (int row = 0; row < model.Rows(); ++row) {
    const std::optional<ChannelSlot>& slot = model.Antennas()[row].Channel;
    if (slot) channels.Slots.push_back(*slot);
    else channels.Unwired.push_back(row);
  }
  // Slots were appended without gaps, so one unwired row shifts all later ones: with row 1 of
  // three unwired, Slots[1] would hold row 2's channel. The list is therefore emptied rather than
  // returned misaligned.
  if (!channels.Unwired.empty()) {
    channels.Fault = ChipSetupFault::UnwiredAntennas;
    channels.Slots.clear();
  }
  return channels;
}

std::optional<std::vector<CodebookBeam>> CodebookBeams(const CodebookBeamRange& range,
                                                       const std::vector<PlanePoint>& antennas, size_t most) {
  std::vector<CodebookBeam> beams;
  if (range.Setting == BeamSetting::Plane) {
    const auto directions = DirectionRange(range.From, range.To, range.Step, most);
    if (!directions) return std::nullopt;
    for (const double d : *directions)
      beams.push_back({ArrayBeam::InPlane(d), SteeringPhases(antennas, SteeringCosines(d))});
    return beams;
  }
  // The negated comparisons refuse a NaN bound as well as one outside 0..90.
  if (range.Setting != BeamSetting::Space || !(range.From >= 0) || !(range.To <= 90)) return std::nullopt;
  const auto thetas = DirectionRange(range.From, range.To, range.Step, most);
  const auto phis = DirectionRange(range.PhiFrom, range.PhiTo, range.PhiStep, most);
  if (!thetas || !phis) return std::nullopt;
  const std::vector<double> at_normal = {0.0};
  // At theta 0 every phi is the same direction, so the normal gives one beam: thetas 0 and 30 with
  // phis 0, 90 and 180 make 1 + 3 = 4 beams.
  for (const double theta : *thetas)
    for (const double phi : theta == 0 ? at_normal : *phis) {
      // Two lists that each fit can still multiply past the limit. Testing before the push lets
      // exactly `most` beams through.
      if (beams.size() == most) return std::nullopt;
      const SpaceDirection direction{theta, phi};
      beams.push_back({ArrayBeam::Above(theta, phi), SteeringPhases(antennas, SteeringCosines(direction))});
    }
  return beams;
}

size_t MostCodebookBeams(const ArrayModel& model) {
  // The floor of one antenna keeps an empty table from dividing by zero.
  return std::min(kMostCodebookBeams, kMostCodebookChoices / std::max<size_t>(1, model.Antennas().size()));
}

namespace {

// What every codebook of the model needs before its beams: the chips' channels and the
// antennas' amplitudes; none with the fault in `result`.
struct Prepared {
  std::vector<ChannelSlot> Slots;
  std::vector<CodebookAntenna> Antennas;
};

// The order of the checks decides which fault is reported when several apply. The profile comes
// first because Build dereferences it, and ChannelsOfModel does not ask for one when the map is a
// file.
std::optional<Prepared> Prepare(const ArrayModel& model, ModelCodebook& result) {
  if (!model.Chips().Profile) {
    result.Fault = ChipSetupFault::NoProfile;
    return std::nullopt;
  }
  if (const std::vector<int> faulty = model.FaultyRows(); !faulty.empty()) {
    result.Fault = ChipSetupFault::FaultyRow;
    result.Row = faulty.front();
    return std::nullopt;
  }
  ModelChannels channels = ChannelsOfModel(model);
  if (channels.Fault != ChipSetupFault::None) {
    result.Fault = channels.Fault;
    result.Unwired = std::move(channels.Unwired);
    result.Problem = std::move(channels.Problem);
    return std::nullopt;
  }
  // An empty table is the codebook's to refuse, with its own words.
  const AmplitudePlan plan = PlanAmplitudes(model.Positions(), model.Excitation());
  if (!plan.Ok() && plan.Refusal != TaperRefusal::NoAntennas) {
    result.Fault = ChipSetupFault::TaperRefused;
    result.Taper = plan.Refusal;
    return std::nullopt;
  }
  Prepared prepared;
  prepared.Slots = std::move(channels.Slots);
  for (const AntennaAmplitude& a : plan.Antennas) prepared.Antennas.push_back({a.Ideal, a.On});
  return prepared;
}

void Build(const ArrayModel& model, const Prepared& prepared, const std::vector<CodebookBeam>& beams,
           const std::function<bool(size_t, size_t)>& progress, ModelCodebook& result) {
  const ChipSetup& chips = model.Chips();
  // Borrowed from the model for the length of the call; null when there is no calibration.
  const ChipCalibration* calibration = chips.Calibration ? &*chips.Calibration : nullptr;
  result.Build = BuildCodebook(*chips.Profile, prepared.Slots, calibration,
                               {model.FrequencyGhz(), chips.TemperatureC}, prepared.Antennas, beams, progress);
}

}  // namespace

ModelCodebook BuildModelCodebook(const ArrayModel& model, const std::vector<CodebookBeam>& beams,
                                 const std::function<bool(size_t, size_t)>& progress) {
  ModelCodebook result;
  if (const std::optional<Prepared> prepared = Prepare(model, result)) Build(model, *prepared, beams, progress, result);
  return result;
}

ModelCodebook CurrentBeamCodebook(const ArrayModel& model) {
  ModelCodebook result;
  const std::optional<Prepared> prepared = Prepare(model, result);
  if (!prepared) return result;
  const ArrayBeam& beam = model.Beam();
  // An empty table passes whatever its beam setting, so that its refusal comes from the codebook
  // build, as Prepare intends.
  if (beam.Setting != BeamSetting::Plane && beam.Setting != BeamSetting::Space && model.Rows() > 0) {
    result.Fault = ChipSetupFault::NotSteered;
    return result;
  }
  Build(model, *prepared, {{beam, model.CommandedPhases()}}, {}, result);
  return result;
}

std::optional<CodebookSummary> SummariseModelCodebook(const ArrayModel& model, const Codebook& book,
                                                      const std::function<bool(size_t, size_t)>& progress) {
  return SummariseCodebook(book, ArrayPatternFigures(model.Positions(), model.Feed().Element), progress);
}
