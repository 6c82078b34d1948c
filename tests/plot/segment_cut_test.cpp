/*
 * Runs CutSegment on a table of segments against one fixed box and compares what is left, end by
 * end. Each row pairs a segment with the piece that should remain, or with none where it misses
 * the box. The test body checks the returned bool first and the coordinates after it, so a piece
 * with its ends swapped fails too.
 */
#include "plot/segment_cut.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QRectF kBox(-10, -10, 120, 120);  // -10..110 both ways

struct CutCase {
  const char* name;
  QLineF segment;
  std::optional<QLineF> expected;  // none: nothing of it is inside
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class CutSegmentTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutSegmentTest, KeepsThePartInsideOnTheSameLine) {
  // A copy, because the call cuts its argument in place and the parameter is const.
  QLineF segment = GetParam().segment;
  const bool kept = CutSegment(segment, kBox);
  ASSERT_EQ(kept, GetParam().expected.has_value());
  if (!kept) return;
  const QLineF& expected = *GetParam().expected;
  EXPECT_NEAR(segment.x1(), expected.x1(), 1e-9);
  EXPECT_NEAR(segment.y1(), expected.y1(), 1e-9);
  EXPECT_NEAR(segment.x2(), expected.x2(), 1e-9);
  EXPECT_NEAR(segment.y2(), expected.y2(), 1e-9);
}

// CutTwiceAtOneEnd has slope 2: cutting at x = 110 gives y = 170, still outside, so y = 110
// decides and x becomes 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutSegmentTest,
    ::testing::Values(
        CutCase{"InsideIsUntouched", {0.3, 99.7, 50.25, -3}, QLineF(0.3, 99.7, 50.25, -3)},
        CutCase{"OnTheEdgeIsInside", {-10, -10, 110, 110}, QLineF(-10, -10, 110, 110)},
        CutCase{"FirstEndCut", {-30, 50, 50, 50}, QLineF(-10, 50, 50, 50)},
        CutCase{"SecondEndCut", {50, 50, 50, 1000}, QLineF(50, 50, 50, 110)},
        CutCase{"BothEndsCut", {-110, -60, 190, 90}, QLineF(-10, -10, 110, 50)},
        CutCase{"ThroughACorner", {-20, -20, 120, 120}, QLineF(-10, -10, 110, 110)},
        CutCase{"CutTwiceAtOneEnd", {50, 50, 250, 450}, QLineF(50, 50, 80, 110)},
        // Slope -2 from (50, 60); the far end is 5e17 pixels away yet the cut is exact.
        CutCase{"FarEndKeepsTheDirection", {50, 60, 50 - 2.5e17, 60 + 5e17},
                QLineF(50, 60, 25, 110)},
        CutCase{"BesideTheBox", {-20, -50, 200, -11}, std::nullopt},
        CutCase{"PastTheCorner", {-30, 100, 20, 150}, std::nullopt},
        CutCase{"FarOffBothEnds", {-1e20, -3e20, 1e20, -2e20}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
