/*
 * Chooses the field for one frequency from a file's blocks. Unusable input is refused first, then
 * a block at the frequency is looked for, then the band's edges are dealt with, and only a
 * frequency strictly between two blocks reaches the nearest or blending rule.
 */
#include "analysis/element/frequency_pick.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSameFrequency = 1e-9;

// The tolerance is relative: at 10 GHz it is 10 Hz.
bool Same(double a, double b) { return std::abs(a - b) <= kSameFrequency * std::max(a, b); }

PickedField Taken(const SphereField& block, FrequencyPicked how) {
  return {block, how, block.FrequencyHz(), block.FrequencyHz(), 0.0};
}

std::optional<SphereField> Blend(const SphereField& lower, const SphereField& upper, double fraction,
                                 double frequency_hz) {
  const SphereGrid& grid = lower.Grid();
  std::vector<std::complex<double>> theta(grid.Samples()), phi(grid.Samples());
  for (int row = 0; row < grid.ThetaRows; ++row)
    for (int column = 0; column < grid.PhiColumns; ++column) {
      const FieldVector a = lower.Node(row, column), b = upper.Node(row, column);
      const size_t at = static_cast<size_t>(row) * grid.PhiColumns + column;
      theta[at] = (1.0 - fraction) * a.Theta + fraction * b.Theta;
      phi[at] = (1.0 - fraction) * a.Phi + fraction * b.Phi;
    }
  return SphereField::Make(grid, theta, phi, frequency_hz, lower.Scale());
}

}  // namespace

std::optional<PickedField> PickFrequency(const std::vector<SphereField>& blocks, double frequency_hz,
                                         FrequencyRule rule) {
  if (blocks.empty() || !std::isfinite(frequency_hz) || frequency_hz <= 0) return std::nullopt;
  // Blend walks both blocks by the same row and column, so one grid is required of them all,
  // whichever rule is asked.
  for (const SphereField& block : blocks)
    if (!(block.Grid() == blocks.front().Grid())) return std::nullopt;
  // Frequency 0 marks a field that holds none, so there is nothing to compare with.
  if (blocks.size() == 1 && blocks.front().FrequencyHz() == 0)
    return Taken(blocks.front(), FrequencyPicked::NotKnown);
  // The first block at or above the frequency; this relies on the blocks' increasing order.
  const auto above = std::find_if(blocks.begin(), blocks.end(), [&](const SphereField& block) {
    return block.FrequencyHz() >= frequency_hz;
  });
  if (above != blocks.end() && Same(above->FrequencyHz(), frequency_hz)) return Taken(*above, FrequencyPicked::Exact);
  // A block a hair below the frequency is not the one found above, so the lower neighbour is tried
  // too.
  if (above != blocks.begin() && Same((above - 1)->FrequencyHz(), frequency_hz))
    return Taken(*(above - 1), FrequencyPicked::Exact);
  if (above == blocks.begin()) return Taken(blocks.front(), FrequencyPicked::BelowBand);
  if (above == blocks.end()) return Taken(blocks.back(), FrequencyPicked::AboveBand);
  const SphereField& lower = *(above - 1);
  const SphereField& upper = *above;
  // Both neighbours exist here and differ in frequency. With blocks at 9 and 10 GHz, 9.25 GHz
  // gives 0.25: three quarters of the lower field and one quarter of the upper.
  const double fraction = (frequency_hz - lower.FrequencyHz()) / (upper.FrequencyHz() - lower.FrequencyHz());
  // Halfway between the two, the lower block is taken.
  if (rule == FrequencyRule::Nearest)
    return Taken(fraction <= 0.5 ? lower : upper, FrequencyPicked::Nearest);
  std::optional<SphereField> blended = Blend(lower, upper, fraction, frequency_hz);
  if (!blended) return std::nullopt;
  return PickedField{std::move(*blended), FrequencyPicked::Interpolated, lower.FrequencyHz(),
                     upper.FrequencyHz(), fraction};
}
