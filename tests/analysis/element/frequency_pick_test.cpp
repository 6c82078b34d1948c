/*
 * Checks how PickFrequency chooses one field out of blocks at several frequencies. Band makes each
 * block's amplitude equal to its frequency in GHz, so Factor, reading the picked field at the
 * normal, shows which blocks went into it and with what weight.
 */
#include "analysis/element/frequency_pick.h"

#include <gtest/gtest.h>

#include "analysis/analytic_fields.h"

namespace {

// Blocks at 1, 2 and 4 GHz whose field is the frequency in GHz times the dipole's.
std::vector<SphereField> Band() {
  std::vector<SphereField> blocks;
  for (const double ghz : {1.0, 2.0, 4.0})
    blocks.push_back(analytic::Sampled(analytic::ShortDipoleX, 10.0, 180.0, ghz * 1e9, 0.0, ghz));
  return blocks;
}

double Factor(const PickedField& picked) {
  return std::abs(picked.Field.At(0.0, 0.0).Theta);  // the dipole's own is 1 there
}

TEST(FrequencyPickTest, TakesTheNearestOrBlendsTheTwoAround) {
  const std::vector<SphereField> band = Band();
  // 1.4 GHz lies 0.4 from 1 GHz and 0.6 from 2 GHz. The picked field keeps its block's own
  // frequency, not the one asked for.
  const PickedField near = *PickFrequency(band, 1.4e9, FrequencyRule::Nearest);
  EXPECT_EQ(near.How, FrequencyPicked::Nearest);
  EXPECT_DOUBLE_EQ(near.Field.FrequencyHz(), 1e9);
  EXPECT_EQ(PickFrequency(band, 1.6e9, FrequencyRule::Nearest)->Field.FrequencyHz(), 2e9);

  // 2.5 GHz is (2.5 - 2) / (4 - 2) = 0.25 of the way up, so the amplitude is 0.75 * 2 + 0.25 * 4 =
  // 2.5.
  const PickedField blended = *PickFrequency(band, 2.5e9, FrequencyRule::Interpolate);
  EXPECT_EQ(blended.How, FrequencyPicked::Interpolated);
  EXPECT_DOUBLE_EQ(blended.LowerHz, 2e9);
  EXPECT_DOUBLE_EQ(blended.UpperHz, 4e9);
  EXPECT_DOUBLE_EQ(blended.Fraction, 0.25);
  EXPECT_DOUBLE_EQ(blended.Field.FrequencyHz(), 2.5e9);
  EXPECT_NEAR(Factor(blended), 2.5, 1e-6);
}

TEST(FrequencyPickTest, SaysWhenTheFrequencyIsExactOrOutsideTheBand) {
  const std::vector<SphereField> band = Band();
  EXPECT_EQ(PickFrequency(band, 2e9 * (1 + 1e-12), FrequencyRule::Interpolate)->How, FrequencyPicked::Exact);
  // Outside the band the end block is returned as it is, with no extrapolation: factor 1 at 0.5
  // GHz and 4 at 9 GHz.
  const PickedField below = *PickFrequency(band, 0.5e9, FrequencyRule::Interpolate);
  EXPECT_EQ(below.How, FrequencyPicked::BelowBand);
  EXPECT_NEAR(Factor(below), 1.0, 1e-6);
  const PickedField above = *PickFrequency(band, 9e9, FrequencyRule::Nearest);
  EXPECT_EQ(above.How, FrequencyPicked::AboveBand);
  EXPECT_NEAR(Factor(above), 4.0, 1e-6);
  const std::vector<SphereField> unknown{analytic::Sampled(analytic::ShortDipoleX, 10.0)};
  EXPECT_EQ(PickFrequency(unknown, 3e9, FrequencyRule::Nearest)->How, FrequencyPicked::NotKnown);
}

TEST(FrequencyPickTest, RefusesWhatCannotBePicked) {
  EXPECT_FALSE(PickFrequency({}, 1e9, FrequencyRule::Nearest));
  EXPECT_FALSE(PickFrequency(Band(), 0.0, FrequencyRule::Nearest));
  EXPECT_FALSE(PickFrequency(Band(), NAN, FrequencyRule::Nearest));
  // The added block has a 5° grid among 10° ones. The whole set is refused, although the blocks
  // around 3 GHz share one grid.
  std::vector<SphereField> mixed = Band();
  mixed.push_back(analytic::Sampled(analytic::ShortDipoleX, 5.0, 180.0, 8e9));
  EXPECT_FALSE(PickFrequency(mixed, 3e9, FrequencyRule::Interpolate));
}

}  // namespace
