// The program's steering and sweep with its walks run as columns and item by item: the same
// phase texts, pattern points, message boxes and "Circle.txt", byte for byte.
#include <cstring>
#include <map>
#include <string>

#include "scheme/program_fixture.h"

namespace {

struct Outcome {
  std::vector<std::string> rows;
  std::vector<uint64_t> point_bits;
  std::vector<std::string> messages;
  std::vector<std::string> saved;
};

class ColumnSweepTest : public ProgramTest {
 protected:
  Outcome SteerAndSave(int32_t direction) {
    messages_.clear();
    platform_.InputChanged();  // repeated boxes show again
    Steer(direction);
    Outcome outcome;
    outcome.rows = Rows();
    for (const TPointRec& point : Pattern()) {
      for (double value : {point.X, point.Y}) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        outcome.point_bits.push_back(bits);
      }
    }
    outcome.messages = messages_;
    Click("saveButton");
    outcome.saved = ReadLines("Circle.txt");
    return outcome;
  }
};

// The texts stay for the whole test run, one set per size: a case table holds rings of several.
std::vector<const char*> Ring(int count) {
  static std::map<int, std::vector<std::string>> kept;
  std::vector<std::string>& texts = kept[count];
  for (int k = static_cast<int>(texts.size()); k < count; ++k) {
    const double angle = 2.0 * M_PI * k / count;
    const double radius = 0.5 / (2.0 * std::sin(M_PI / count));
    texts.push_back(std::string(RealToText(radius * std::cos(angle))) + ";" +
                    std::string(RealToText(radius * std::sin(angle))) + ";0");
  }
  std::vector<const char*> rows;
  for (const std::string& text : texts) rows.push_back(text.c_str());
  return rows;
}

TEST_F(ColumnSweepTest, BothWaysGiveTheSameBytes) {
  struct Case {
    const char* name;
    std::vector<const char*> rows;
    int64_t column_walks;  // per sweep when run as columns; -1: some, not all
    int64_t steering_walks;  // the steering's walk as columns: 1 or 0
  };
  const Case cases[] = {
      {"the default antennas", {"-0.6666;0;0", "0;0;0", "0.6666;0;0"}, 361, 1},
      {"a ring of 64", Ring(64), 361, 1},
      {"a ring of 600", Ring(600), 361, 1},
      {"texts count 0", {"a;b;c", "1;2", "0.5;x;"}, 361, 1},
      {"a row of one cell", {"1;0;0", "5", "0;1;0"}, 361, 1},  // the table gives it its delimiters
      {"an overflowing row", {"1;0;0", "1e306;1e306;0"}, -1, 0},
      {"a cell past the largest number", {"1;0;0", "1e400;0;0"}, 0, 0},
      {"a phase past the largest number", {"1;0;0", "0;1;-1e400"}, 361, 1},
      {"an empty table", {}, 0, 1},  // the steering walks no rows; the sweep stops at its scale
  };
  struct Configuration {
    int threads;
    int block_width;
  };
  // Blocks of several widths on one thread and on two.
  const Configuration configurations[] = {{1, 4}, {2, 8}, {1, 1}, {2, 3}};
  bool first_sweep = true;  // no round has come round before it
  for (const Case& c : cases) {
    if (c.rows.empty())
      ReplaceRows({});
    else
      ReplaceRows(c.rows);
    for (int32_t direction : {0, 37, 359}) {
      // Each sweep before leaves the walk the blocks guess from, so the later directions of
      // every sweep but the first run in blocks.
      std::vector<Outcome> columns;
      for (const Configuration& configuration : configurations) {
        scheme_->SetColumnThreads(configuration.threads);
        scheme_->SetColumnBlockWidth(configuration.block_width);
        scheme_->RunWalksAsColumns(true);
        const int64_t before = scheme_->SweepColumnWalks();
        const int64_t ahead_before = scheme_->SweepWalksAhead();
        const int64_t steering_before = scheme_->SteeringColumnWalks();
        columns.push_back(SteerAndSave(direction));
        const int64_t walks = scheme_->SweepColumnWalks() - before;
        const int64_t ahead = scheme_->SweepWalksAhead() - ahead_before;
        // The steering writes its phases as columns where its rows let the sweep's walks do so.
        EXPECT_EQ(scheme_->SteeringColumnWalks() - steering_before, c.steering_walks) << c.name;
        if (c.column_walks >= 0)
          EXPECT_EQ(walks, c.column_walks) << c.name;
        else
          EXPECT_TRUE(walks > 0 && walks < 361) << c.name << " " << walks;
        // Every walk of the sweep but the first can come from a block.
        if (c.column_walks == 361 && !first_sweep) {
          EXPECT_GT(ahead, 0) << c.name << " " << direction;
        }
        first_sweep = false;
      }
      scheme_->RunWalksAsColumns(false);
      const Outcome items = SteerAndSave(direction);
      for (const Outcome& outcome : columns) {
        EXPECT_EQ(outcome.rows, items.rows) << c.name << " " << direction;
        EXPECT_EQ(outcome.point_bits, items.point_bits) << c.name << " " << direction;
        EXPECT_EQ(outcome.messages, items.messages) << c.name << " " << direction;
        EXPECT_EQ(outcome.saved, items.saved) << c.name << " " << direction;
      }
    }
  }
}

// The walks keep the rows while the table has not changed: an edited cell must reach the next
// sweep even where the steering writes the phases the cells already hold (at 90 degrees the
// phases do not depend on X).
TEST_F(ColumnSweepTest, AnEditedCellReachesTheNextSweep) {
  ReplaceRows({"-0.6666;0;0", "0;0.25;0", "0.6666;0;0"});
  Outcome outcomes[2];
  for (bool columns : {true, false}) {
    scheme_->RunWalksAsColumns(columns);
    Steer(0);
    Steer(90);
    const std::vector<std::string> before = Rows();
    Table().Model().SetCell(0, 0, "-1.25");
    outcomes[columns ? 0 : 1] = SteerAndSave(90);
    EXPECT_EQ(Rows()[2], before[2]) << "the phases stay";
    Table().Model().SetCell(0, 0, "-0.6666");
  }
  EXPECT_EQ(outcomes[0].point_bits, outcomes[1].point_bits);
  EXPECT_EQ(outcomes[0].rows, outcomes[1].rows);
  EXPECT_EQ(outcomes[0].saved, outcomes[1].saved);
}

}  // namespace
