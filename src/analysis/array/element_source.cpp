/*
 * Builds the shared source that holds a solver's field at one frequency. Picking afresh and
 * picking again both go through PickFrequency with the Interpolate rule; one helper then estimates
 * the interpolation error of the picked field and stores it beside the pick. The list of blocks is
 * handed on by shared pointer, not copied.
 */
#include "analysis/array/element_source.h"

namespace {

std::shared_ptr<const ElementSource> SourceOfPick(std::string name,
                                                  std::shared_ptr<const std::vector<SphereField>> blocks,
                                                  PickedField picked) {
  // Estimated before the pick is moved into the source below.
  const InterpolationError error = EstimateInterpolationError(picked.Field);
  return std::make_shared<const ElementSource>(
      ElementSource{std::move(name), std::move(blocks), std::move(picked), error});
}

}  // namespace

std::shared_ptr<const ElementSource> PickElementSource(std::string name,
                                                       std::shared_ptr<const std::vector<SphereField>> blocks,
                                                       double frequency_hz) {
  if (blocks == nullptr) return nullptr;
  std::optional<PickedField> picked = PickFrequency(*blocks, frequency_hz, FrequencyRule::Interpolate);
  if (!picked) return nullptr;
  return SourceOfPick(std::move(name), std::move(blocks), std::move(*picked));
}

std::shared_ptr<const ElementSource> RepickElementSource(const std::shared_ptr<const ElementSource>& source,
                                                         double frequency_hz) {
  if (source == nullptr) return nullptr;
  std::optional<PickedField> picked = PickFrequency(*source->Blocks, frequency_hz, FrequencyRule::Interpolate);
  if (!picked) return source;
  const PickedField& was = source->Picked;
  // Outside the band the edge block is taken with Fraction 0 whatever the frequency, so two
  // frequencies below the lowest block share one source.
  if (picked->How == was.How && picked->LowerHz == was.LowerHz && picked->UpperHz == was.UpperHz &&
      picked->Fraction == was.Fraction)
    return source;
  // The pick just made is the new source's: picking again would blend the whole grid twice.
  return SourceOfPick(source->Name, source->Blocks, std::move(*picked));
}
