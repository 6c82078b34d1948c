/*
 * Checks the estimate that decides whether a figure is computed: a search, a band, a beam table
 * and a map each yield a count of samples and of memory, one shared check compares both with fixed
 * limits, and a refusal is worded from the same numbers. Many cases sit just inside or just
 * outside a limit, so a change to a limit or an estimate moves them too. The tests share no state.
 */
#include "analysis/figures/work_budget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/figures/pattern_search.h"
#include "analysis/line_arrays.h"

namespace {

// The limits are 2^24 samples and 512 x 1048576 bytes, and either one refuses alone. NaN needs its
// own case because it compares false with everything, so a check written as value > limit would
// let it pass.
TEST(WorkBudgetTest, BothLimitsHoldAtTheirValueAndNotAbove) {
  EXPECT_TRUE(WithinBudget({16777216.0, 536870912.0}));
  EXPECT_FALSE(WithinBudget({16777217.0, 0.0}));
  EXPECT_FALSE(WithinBudget({0.0, 536870913.0}));
  EXPECT_FALSE(WithinBudget({std::numeric_limits<double>::quiet_NaN(), 0.0}));
  EXPECT_FALSE(WithinBudget({0.0, std::numeric_limits<double>::infinity()}));
}

TEST(WorkBudgetTest, ARefusalNamesTheCountAndItsLimit) {
  EXPECT_EQ(WorkRefusalText("Полоса частот", {100.0, 1024.0}), "");
  EXPECT_EQ(WorkRefusalText("Полоса частот", {62831853.0, 0.0}),
            "Полоса частот: расчёт отклонён — отсчётов диаграммы нужно 62 831 853, предел 16 777 216 (2^24).");
  // 3 x 1048576 x 1024 bytes is 3072 MB; the 1000 samples are within their limit, so only the
  // memory is named.
  EXPECT_EQ(WorkRefusalText("Таблица лучей", {1000.0, 3.0 * 1048576 * 1024}),
            "Таблица лучей: расчёт отклонён — рабочей памяти нужно 3 072 МБ, предел 512 МБ.");
  EXPECT_EQ(WorkRefusalText("Таблица лучей", BeamTableWork(16777217.0, 1.0, 1)),
            "Таблица лучей: расчёт отклонён — строк таблицы (лучей × антенн) нужно 16 777 217, предел 16 777 216 "
            "(2^24).");
  EXPECT_NE(WorkRefusalText("Характеристики диаграммы", PatternSearchWork(INFINITY)).find("больше 10^15"),
            std::string::npos);
}

// The search's samples are its first pass round the circle; the characteristics take the
// memory first, at about 59 300 wavelengths.
TEST(WorkBudgetTest, TheSearchCountsItsFirstPass) {
  for (const double aperture : {0.0, 10.0, 1000.0, 50000.0})
    EXPECT_DOUBLE_EQ(PatternSearchWork(aperture).Samples, 360.0 / FirstPassStep(aperture)) << aperture;
  EXPECT_TRUE(WithinBudget(PatternSearchWork(59000.0)));
  EXPECT_FALSE(WithinBudget(PatternSearchWork(60000.0)));
  EXPECT_LT(PatternSearchWork(60000.0).Samples, kMostPatternSamples) << "the memory, not the samples";
  EXPECT_FALSE(WithinBudget(PatternSearchWork(std::numeric_limits<double>::quiet_NaN())));
}

// Across a band every frequency is the search of its own, for its own aperture, (f / f0) D
// wavelengths.
TEST(WorkBudgetTest, TheBandSumsItsFrequencies) {
  const std::vector<PlanePoint> line = LineAlongX(2, 10000.0);  // D = 10 000 wavelengths at f0
  const double one = BandWork(line, 10.0, {10.0}).Samples;
  EXPECT_DOUBLE_EQ(one, PatternSearchWork(10000.0).Samples);
  // Twice f0 doubles the aperture, from 10 000 to 20 000 wavelengths.
  EXPECT_DOUBLE_EQ(BandWork(line, 10.0, {10.0, 20.0}).Samples, one + PatternSearchWork(20000.0).Samples);
  EXPECT_DOUBLE_EQ(BandWork(line, 10.0, {1e-6}).Samples, 1440.0) << "never coarser than a quarter degree";
  EXPECT_FALSE(WithinBudget(BandWork(line, 1e-6, {1e4})));
  // Here f / f0 overflows to infinity, which must still end in a refusal.
  EXPECT_FALSE(WithinBudget(BandWork(line, 1e-300, {1e300})));
}

// A beam table counts its lines; the most beams it may have fill them to the limit, or the
// memory the beams' labels take.
TEST(WorkBudgetTest, ABeamTableHoldsAtMostTheBudgetsLines) {
  for (const size_t antennas : {size_t{1}, size_t{16}, size_t{4096}, size_t{100000}}) {
    const double most = static_cast<double>(MostTableBeams(antennas));
    EXPECT_TRUE(WithinBudget(BeamTableWork(most, most, antennas))) << antennas;
    EXPECT_FALSE(WithinBudget(BeamTableWork(most + 1, most + 1, antennas))) << antennas;
  }
  // 4096 beams x 4096 antennas is exactly 2^24 lines.
  EXPECT_EQ(MostTableBeams(4096), 4096u);
  // The count is the larger of beams x antennas and grid points: 4 x 3 = 12 beats 10 here, and 100
  // beats 12 below.
  EXPECT_DOUBLE_EQ(BeamTableWork(10.0, 4.0, 3).Samples, 12.0);
  EXPECT_DOUBLE_EQ(BeamTableWork(100.0, 4.0, 3).Samples, 100.0) << "the grid's points visited";
}

TEST(WorkBudgetTest, AMapGrowsWithItsGroups) {
  EXPECT_DOUBLE_EQ(SineSpaceMapWork(256, 1).Samples, 65536.0);
  EXPECT_TRUE(WithinBudget(SineSpaceMapWork(256, 80000)));
  EXPECT_FALSE(WithinBudget(SineSpaceMapWork(256, 100000))) << "100 000 scattered antennas";
  EXPECT_FALSE(WithinBudget(SineSpaceMapWork(1025, 100000)));
  // 4097 x 4097 is 16 785 409 points, just past 2^24 with a single group.
  EXPECT_FALSE(WithinBudget(SineSpaceMapWork(4097, 1)));
}

}  // namespace
