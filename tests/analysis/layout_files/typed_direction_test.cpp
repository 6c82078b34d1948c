/*
 * Checks how a typed angle is read or refused, how CursorAngle folds it into the cursor's range,
 * and what ReadPointer tells about a point of the plot. Typed and folded angles are compared as
 * exact doubles, the pointer's figures within rounding.
 */
#include "analysis/layout_files/typed_direction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/figures/pointer_reading.h"
#include "analysis/pattern/pattern_evaluator.h"

namespace {

TEST(TypedDirectionTest, ReadsOrRefuses) {
  using R = DirectionRefusal;
  struct Row { const char* text; R refusal; double degrees; };
  // 1e-400 underflows to 0 and is accepted; inf, 1e400 and the finite 1e300 are all TooLarge, but
  // nan is NotANumber.
  const Row rows[] = {
      {"30", R::None, 30},         {" -12,5 ", R::None, -12.5}, {"+45°", R::None, 45},
      {"1e2", R::None, 100},       {"90 °", R::None, 90},       {"1e-400", R::None, 0},
      {"", R::Empty, 0},           {"  ", R::Empty, 0},         {"°", R::Empty, 0},
      {"abc", R::NotANumber, 0},   {"30 градусов", R::NotANumber, 0}, {"1,2,3", R::NotANumber, 0},
      {"nan", R::NotANumber, 0},   {"inf", R::TooLarge, 0},     {"1e400", R::TooLarge, 0},
      {"1e300", R::TooLarge, 0},
  };
  for (const Row& row : rows) {
    const TypedDirection d = ReadDirection(row.text);
    EXPECT_EQ(d.Refusal, row.refusal) << row.text;
    if (d.Ok()) {
      EXPECT_EQ(d.Degrees, row.degrees) << row.text;
    }
  }
}

// The cursor's angle comes from atan2, in (-180, 180]; a typed angle is brought there exactly.
TEST(TypedDirectionTest, CursorAngleIsExact) {
  struct Row { double typed, angle; };
  for (const Row row : {Row{30, 30}, Row{390, 30}, Row{-30, -30}, Row{330, -30}, Row{180, 180},
                        Row{-180, 180}, Row{540, 180}, Row{720.25, 0.25}, Row{-0.0, 0}})
    EXPECT_EQ(CursorAngle(row.typed), row.angle) << row.typed;
  // About 53.13 degrees and already in range, so it must come back without even a last-bit change.
  const double click = std::atan2(4.0, 3.0) * 57.29577951308232;
  EXPECT_EQ(CursorAngle(click), click);
}

TEST(PointerReadingTest, DirectionRadiusAndLevel) {
  const PatternEvaluator line({{-0.25, 0, 0, 1}, {0.25, 0, 0, 1}});  // broadside at 90 and 270
  const double peak = line.Radius(90);
  const PointerReading up = ReadPointer(0, 3, &line, peak);
  EXPECT_DOUBLE_EQ(up.DirectionDeg, 90);
  EXPECT_NEAR(*up.LevelDb, 0, 1e-12);
  // Two antennas half a wave apart: |cos(90 cos a)|; at 60 degrees cos 45 = -3.01 dB.
  const PointerReading sixty = ReadPointer(1, std::sqrt(3.0), &line, peak);
  EXPECT_NEAR(sixty.DirectionDeg, 60, 1e-12);
  EXPECT_NEAR(*sixty.LevelDb, 20 * std::log10(std::cos(M_PI / 4)), 1e-9);
  // atan2 gives -135 here, but the pointer reports 225, unlike CursorAngle, which would keep the
  // negative angle.
  EXPECT_NEAR(ReadPointer(-1, -1, static_cast<const PatternEvaluator*>(nullptr), 0).DirectionDeg, 225, 1e-12);
  EXPECT_FALSE(ReadPointer(1, 0, static_cast<const PatternEvaluator*>(nullptr), 0).Radius);
  // The level is a ratio to the peak, so a peak of 0 leaves it empty.
  EXPECT_FALSE(ReadPointer(1, 0, &line, 0).LevelDb);
}

}  // namespace
