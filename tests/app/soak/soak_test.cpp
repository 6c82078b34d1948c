// Ten full rotations of a ring of 64: the driver's resident memory must settle after the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_run.h"

namespace {

constexpr int kRotations = 10;
// Only growth between the first and the last reading counts, in kB: 1023 passes and 1024 fails.
constexpr long kAllowedGrowthKb = 1024;

TEST(SoakTest, TenRotationsOfSixtyFourAntennasKeepMemoryFlat) {
  std::string script =
      "click clear\nring on\ntype left 64\nenter left\ntype right 0.5\nenter right\nprint count\n";
  for (int rotation = 0; rotation < kRotations; ++rotation)
    script += "click rotate\nticks 360\nwait-rotation\nprint memory\n";
  script += "print count\nprint messages\n";

  ScriptRunner runner;
  const ScriptRun run = runner.Run(script);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = run.Lines();
  // One count, ten memory readings and a closing count: 1 + 10 + 1 = 12 lines, with readings at
  // lines[1] to lines[10]. The script ends with "print messages", so a message raised on the way
  // adds a line and fails here.
  ASSERT_EQ(lines.size(), 1u + kRotations + 1u) << run.out;
  EXPECT_EQ(lines.front(), "64  антенны");
  EXPECT_EQ(lines.back(), "64  антенны");

  std::vector<long> resident;
  for (int rotation = 1; rotation <= kRotations; ++rotation) {
    const std::string& line = lines[rotation];
    ASSERT_EQ(line.rfind("rss_kb=", 0), 0u) << line;
    // The prefix "rss_kb=" is 7 characters long, so the number starts at index 7.
    resident.push_back(std::stol(line.substr(7)));
  }
  // If readings were all 0, their difference would be 0 and the growth check would prove nothing.
  ASSERT_GT(resident.front(), 0) << "no /proc on this system";
  RecordProperty("rss_kb_after_rotation_1", std::to_string(resident.front()));
  RecordProperty("rss_kb_after_rotation_10", std::to_string(resident.back()));
  EXPECT_LT(resident.back() - resident.front(), kAllowedGrowthKb)
      << "after rotation 1: " << resident.front() << " kB, after rotation 10: " << resident.back() << " kB";
}

}  // namespace
