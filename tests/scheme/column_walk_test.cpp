// A walk's chain run as columns against the same chain run item by item: random layouts (with
// bad cells), formulas (some failing, some the plan cannot take) and wirings (some rewired
// between walks) give the same events, message boxes and element states, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/handles.h"
#include "core/platform.h"
#include "elements/arithmetic.h"
#include "elements/flow.h"
#include "elements/lists.h"
#include "elements/strings.h"
#include "elements/trigonometry.h"
#include "expr/mathparse.h"
#include "scheme/engine_column_kinds.h"

namespace {

// Everything observable, in order: events, message boxes, states after each walk.
using EventLog = std::vector<std::string>;

std::string Describe(const TData& data) {
  uint64_t bits = 0;
  std::memcpy(&bits, &data.Real, sizeof bits);
  return std::to_string(data.Kind) + "/" + std::to_string(data.Integer) + "/" +
         std::string(data.String) + "/" + std::to_string(bits);
}

class LoggingPlatform : public Platform {
 public:
  EventLog* log = nullptr;
  void ShowMessage(const TString& text, const TString& caption) override {
    log->push_back("box " + std::string(caption) + " " + std::string(text));
  }
  int ScreenDpi() override { return 96; }
  bool CtrlDown() override { return false; }
  std::unique_ptr<TimerPort> CreateTimer(TimerTick, void*) override { return nullptr; }
};

struct Listener {
  EventLog* log = nullptr;
  std::string name;
  void Take(TData& data) { log->push_back(name + " " + Describe(data)); }
  TLinkRec Link() { return MakeLink<&Listener::Take>(0, this); }
};

const char* const kFormulas[] = {
    "(%1*%2 + %3*%4)*360 + %5",  // the sweep's path phase
    "frac((-%1*%2 - %3*%4)*360,360)",
    "%1/%3",                     // fails where Y is 0
    "ln(%1) + %5",               // fails for X <= 0
    "sqrt(%1)*%2 - %4",
    "%1 > %3",
    "max(%1, %3, %5) - min(%1, %2)",
    "%1*1e300*1e300*%3",         // fails where neither is 0
    "%1 + %1*%3 - %5^2",
    "round(%1*%2, 0.01) + trunc(%3) + %5 mod 7",
    "%0 + %1",                   // reads its last result: item by item
    "%6 + %1",                   // an argument it does not have
    "(%1",                       // a syntax failure
    "%5 + %5",
    "-%1*%2 + sin(%3) + cos(%5)",
    "1/(%1*1e300*1e300) + %3",   // fails on the way to a finite result
    "%1/0 + %3",                 // fails where X is not 0
    "%3/%1 - 2",                 // fails where X is 0
    "%5 - %2",
    "%4 + %5*0.5",
    "(-%1*1e300*1e300 - %3) > 0",  // fails, though the comparison would not
    "atan(%1*1e300*1e300) + %3",
};

// The rows of a layout: numbers of several sizes and, in some layouts, cells that are not
// numbers, rows without a delimiter, huge values and the failure marker's text.
std::vector<std::string> RandomRows(std::mt19937& random, int kind) {
  std::uniform_int_distribution<int> count(0, 30);
  std::uniform_real_distribution<double> value(-5.0, 5.0);
  std::uniform_int_distribution<int> percent(0, 99);
  const int bad_share = kind == 0 ? 0 : kind == 1 ? 5 : 25;
  const int rows = count(random);
  std::vector<std::string> result;
  const char* const bad[] = {"7", "", "a;b;c", "1;2", "1e300;1e300;1", "1;2;MathParse Exception",
                             ";;", "0;0;0", "1,5;2;3", "-0;0;-0", "1.7e308;1.7e308;1",
                             "-1.7e308;-1.7e308;-1", "2e13;1;5", "-5e12;3;1"};
  for (int i = 0; i < rows; ++i) {
    if (percent(random) < bad_share) {
      result.push_back(bad[random() % std::size(bad)]);
      continue;
    }
    const TString x = RealToText(value(random));
    const TString y = RealToText(value(random));
    const TString phase = RealToText(value(random) * 70.0);
    result.push_back(std::string(x) + ";" + std::string(y) + ";" + std::string(phase));
  }
  return result;
}

// Rows that tell their version, as the antenna table does: a walk over them unchanged keeps
// the items it read.
struct VersionedRows {
  std::vector<TString> rows;
  uint64_t version = 0;
  TArrayHandleRec handle = [this] {
    TArrayHandleRec made = MakeArrayHandle(this, nullptr, &Get, &Count, nullptr);
    made.Version = [](void* object) { return static_cast<VersionedRows*>(object)->version; };
    return made;
  }();

  void Set(const std::vector<std::string>& texts) {
    rows.assign(texts.begin(), texts.end());
    ++version;
  }
  void Array(TData& data) { SetArray(data, &handle); }
  static bool Get(void* object, TData& index, TData& value) {
    const auto& rows = static_cast<VersionedRows*>(object)->rows;
    const int32_t i = AsInteger(index);
    if (i < 0 || static_cast<size_t>(i) >= rows.size()) return false;
    SetString(value, rows[static_cast<size_t>(i)]);
    return true;
  }
  static int32_t Count(void* object) {
    return static_cast<int32_t>(static_cast<VersionedRows*>(object)->rows.size());
  }
};

// A walk over a list feeding a splitter, a formula, a cosine and sine and two running sums, as
// the sweep does, with its links chosen by `wiring`.
struct Network {
  THIStrList list;
  VersionedRows versioned;  // walked instead of the list where a test says so
  THIArrayEnum walker;
  THIMultiStrPart splitter;
  THIMathParse formula;
  THIMath cosine, sine, real_sum, imaginary_sum;
  THIMath outside;  // a result the chain reads but does not change
  THIMemory memory;
  Listener finished, failed, no_delimiter, zero_divisor, tail;
  EventLog log;

  Network() {
    for (Listener* l : {&finished, &failed, &no_delimiter, &zero_divisor, &tail}) l->log = &log;
    finished.name = "finished";
    failed.name = "failed";
    no_delimiter.name = "no-delimiter";
    zero_divisor.name = "zero-divisor";
    tail.name = "tail";
    splitter.Delimiter = ";";
    splitter.SetCount(2);
    formula.SetArgumentCount(5);
    formula.RealOutput = 1;
    for (THIMath* math : {&cosine, &sine, &real_sum, &imaginary_sum, &outside}) math->RealOutput = 1;
    cosine.Operation = THIMath::op_cos;
    cosine.SetDegrees(true);
    sine.Operation = THIMath::op_sin;
    sine.SetDegrees(true);
    outside.SetStartValue(0.25);
    memory.SetDefault(MakeInteger(3));
    walker.Source = MakeLink<&THIStrList::Lines>(0, &list);
    walker.EachItem = MakeLink<&THIMultiStrPart::Split>(0, &splitter);
    walker.Finished = finished.Link();
    splitter.PartsReady = MakeLink<&THIMathParse::Calculate>(0, &formula);
    formula.Computed = MakeLink<&THIMath::Operate>(0, &cosine);
    cosine.Computed = MakeLink<&THIMath::Operate>(0, &sine);
    sine.Computed = MakeLink<&THIMath::Operate>(0, &real_sum);
    real_sum.Computed = MakeLink<&THIMath::Operate>(0, &imaginary_sum);
  }

  void SetRows(const std::vector<std::string>& rows) {
    versioned.Set(rows);
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    list.SetLines(TString(text));
  }

  // One of several links for each point, drawn from `choice`; outputs rounded or not, drawn
  // from `outputs`.
  void Rewire(uint32_t choice, uint32_t outputs) {
    formula.RealOutput = outputs % 4 == 0 ? 0 : 1;
    cosine.RealOutput = outputs / 4 % 4 == 0 ? 0 : 1;
    sine.RealOutput = outputs / 16 % 4 == 0 ? 0 : 1;
    imaginary_sum.Operation = outputs / 64 % 4 == 0 ? THIMath::op_product : THIMath::op_sum;
    cosine.VectorTrigonometry = outputs / 256 % 2 == 1;
    sine.VectorTrigonometry = outputs / 512 % 2 == 1;
    auto pick = [&choice](uint32_t ways) {
      const uint32_t way = choice % ways;
      choice /= ways;
      return way;
    };
    formula.SetFormula(kFormulas[pick(std::size(kFormulas))]);
    formula.Argument[0] = MakeLink<&THIMultiStrPart::Part>(0, &splitter);
    formula.Argument[1] = pick(3) == 0 ? MakeLink<&THIMemory::Value>(0, &memory)
                                       : MakeLink<&THIMath::LastResult>(0, &outside);
    formula.Argument[2] = MakeLink<&THIMultiStrPart::Part>(pick(4) == 0 ? 2 : 1, &splitter);
    formula.Argument[3] = pick(4) == 0 ? MakeLink<&THIArrayEnum::Position>(0, &walker)
                                       : MakeLink<&THIMath::LastResult>(0, &outside);
    formula.Argument[4] = pick(6) == 0 ? MakeLink<&THIMath::LastResult>(0, &real_sum) : TLinkRec{};
    formula.Failed = pick(3) == 0 ? failed.Link() : TLinkRec{};
    splitter.NoDelimiter = pick(3) == 0 ? no_delimiter.Link() : TLinkRec{};
    cosine.Left = pick(3) == 0 ? MakeLink<&THIMathParse::LastResult>(0, &formula) : TLinkRec{};
    switch (pick(5)) {
      case 0: sine.Left = MakeLink<&THIMath::LastResult>(0, &cosine); break;
      case 1: sine.Left = MakeLink<&THIArrayEnum::Position>(0, &walker); break;
      case 2: sine.Left = MakeLink<&THIMath::LastResult>(0, &sine); break;
      default: sine.Left = MakeLink<&THIMathParse::LastResult>(0, &formula); break;
    }
    const uint8_t operations[] = {THIMath::op_sum, THIMath::op_sum, THIMath::op_product,
                                  THIMath::op_quotient, THIMath::op_angle};
    real_sum.Operation = operations[pick(std::size(operations))];
    real_sum.Left = pick(5) == 0 ? TLinkRec{} : MakeLink<&THIMath::LastResult>(0, &real_sum);
    switch (pick(5)) {
      case 0: real_sum.Right = MakeLink<&THIMultiStrPart::Part>(1, &splitter); break;
      case 1: real_sum.Right = MakeLink<&THIMath::LastResult>(0, &outside); break;
      case 2: real_sum.Right = MakeLink<&THIMath::LastResult>(0, &imaginary_sum); break;  // later
      default: real_sum.Right = MakeLink<&THIMath::LastResult>(0, &cosine); break;
    }
    real_sum.RealOutput = pick(4) == 0 ? 0 : 1;
    real_sum.ZeroDivisor = pick(2) == 0 ? zero_divisor.Link() : TLinkRec{};
    imaginary_sum.Left = MakeLink<&THIMath::LastResult>(0, &imaginary_sum);
    imaginary_sum.Right = MakeLink<&THIMath::LastResult>(0, &sine);
    // An element the plan does not know at the end of the chain keeps it item by item.
    imaginary_sum.Computed = pick(8) == 0 ? tail.Link() : TLinkRec{};
    splitter.SetCount(pick(4) == 0 ? 3 : 2);
  }

  // The links of the sweep's walk.
  void WireLikeTheSweep() {
    formula.SetFormula("(%1*%2 + %3*%4)*360 + %5");
    formula.Argument[0] = MakeLink<&THIMultiStrPart::Part>(0, &splitter);
    formula.Argument[1] = MakeLink<&THIMath::LastResult>(0, &outside);
    formula.Argument[2] = MakeLink<&THIMultiStrPart::Part>(1, &splitter);
    formula.Argument[3] = MakeLink<&THIMemory::Value>(0, &memory);
    formula.Argument[4] = TLinkRec{};
    cosine.Left = TLinkRec{};
    sine.Left = MakeLink<&THIMathParse::LastResult>(0, &formula);
    cosine.VectorTrigonometry = true;
    sine.VectorTrigonometry = true;
    for (THIMath* sum : {&real_sum, &imaginary_sum}) {
      sum->Operation = THIMath::op_sum;
      sum->Left = MakeLink<&THIMath::LastResult>(0, sum);
    }
    real_sum.Right = MakeLink<&THIMath::LastResult>(0, &cosine);
    imaginary_sum.Right = MakeLink<&THIMath::LastResult>(0, &sine);
  }

  void Walk() {
    TData start;
    walker.Enumerate(start);
    log.push_back("position " + Describe(Pulled<&THIArrayEnum::Position>(walker)));
    for (uint16_t k = 0; k < 4; ++k) {
      TData part;
      splitter.Part(part, k);
      log.push_back("part " + Describe(part));
    }
    log.push_back("formula " + Describe(Pulled<&THIMathParse::LastResult>(formula)));
    for (THIMath* math : {&cosine, &sine, &real_sum, &imaginary_sum})
      log.push_back("math " + Describe(Pulled<&THIMath::LastResult>(*math)));
  }

  template <auto Method, class T>
  static TData Pulled(T& element) {
    TData data;
    (element.*Method)(data);
    return data;
  }
};

class ColumnWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPlatform(&platform_);
    EnableLinks();
  }
  void TearDown() override {
    DisableLinks();
    InstallPlatform(nullptr);
  }

  template <class Net>
  void WalkBoth(Net& columns, Net& items) {
    platform_.log = &columns.log;
    columns.Walk();
    platform_.log = &items.log;
    items.Walk();
  }

  LoggingPlatform platform_;
  const TColumnCatalog catalog_ = EngineColumnKinds();
};

TEST_F(ColumnWalkTest, RandomNetworksGiveTheSameEventsAndValuesBothWays) {
  std::mt19937 random(2026);
  int64_t walks_as_columns = 0;
  int64_t walks = 0;
  for (int network = 0; network < 2000; ++network) {
    auto columns = std::make_unique<Network>();
    auto items = std::make_unique<Network>();
    columns->walker.Columns = &catalog_;
    const int layout = network % 3;
    for (int round = 0; round < 5; ++round) {
      // Each round changes the rows, the wiring or both, or nothing at all.
      const uint32_t change = random() % 4;
      if (round == 0 || change & 1) {
        const auto rows = RandomRows(random, layout);
        columns->SetRows(rows);
        items->SetRows(rows);
      }
      if (round == 0 || change & 2) {
        const uint32_t choice = random();
        const uint32_t outputs = random();
        columns->Rewire(choice, outputs);
        items->Rewire(choice, outputs);
      }
      WalkBoth(*columns, *items);
      ++walks;
    }
    for (size_t i = 0; i < std::min(columns->log.size(), items->log.size()); ++i)
      ASSERT_EQ(columns->log[i], items->log[i]) << "network " << network << " entry " << i;
    ASSERT_EQ(columns->log.size(), items->log.size()) << "network " << network;
    EXPECT_EQ(items->walker.ColumnWalks(), 0);
    walks_as_columns += columns->walker.ColumnWalks();
  }
  // The table must exercise both paths.
  EXPECT_GT(walks_as_columns, walks / 10);
  EXPECT_LT(walks_as_columns, walks);
}

// Sweeps as the program makes them: per direction a new value outside the chain, the sums
// reset, one walk. From the second sweep on, the later directions run in blocks, a lane per
// direction, of every width from 1 to 8, and on a second thread; rows and links that change
// between sweeps or in the middle of one must make no difference to any event or value.
TEST_F(ColumnWalkTest, RandomSweepsGiveTheSameEventsInBlocksOfEveryWidthOnOneThreadAndTwo) {
  std::mt19937 random(1512);
  TColumnCatalog one_thread = EngineColumnKinds();
  TColumnCatalog two_threads = EngineColumnKinds();
  two_threads.Threads = 2;
  int64_t lanes_taken = 0;
  for (int network = 0; network < 400; ++network) {
    one_thread.BlockWidth = 1 + network % 8;
    two_threads.BlockWidth = 1 + (network + 3) % 8;
    Network nets[3];  // columns on one thread, on two, and item by item
    nets[0].walker.Columns = &one_thread;
    nets[1].walker.Columns = &two_threads;
    for (Network& net : nets) net.walker.Source = MakeLink<&VersionedRows::Array>(0, &net.versioned);
    const int layout = network % 3;
    const int directions = 3 + static_cast<int>(random() % 14);
    for (int round = 0; round < 4; ++round) {
      const uint32_t change = round == 0 ? 3 : random() % 6;  // 4 and 5: in the middle
      const int change_at = change >= 4 ? static_cast<int>(random() % directions) : 0;
      const auto rows = RandomRows(random, layout);
      const uint32_t choice = random();
      const uint32_t outputs = random();
      const bool resets = random() % 5 != 0;
      for (int d = 0; d < directions; ++d) {
        for (Network& net : nets) {
          if (d == change_at && (change & 1 || change == 4)) net.SetRows(rows);
          if (d == change_at && (change & 2 || change == 5)) {
            net.Rewire(choice, outputs);
            // Every other network keeps the sweep's own links, which always read outside.
            if (network % 2 == 1 && choice % 3 != 0) net.WireLikeTheSweep();
          }
          net.outside.SetStartValue(0.25 + 7.5 * d);
          TData stored = MakeReal(1.5 * d);
          net.memory.Store(stored);
          TData reset;
          if (resets) {
            net.real_sum.Reset(reset);
            net.imaginary_sum.Reset(reset);
          }
          platform_.log = &net.log;
          net.Walk();
        }
      }
    }
    for (const Network& net : {std::cref(nets[0]), std::cref(nets[1])}) {
      for (size_t i = 0; i < std::min(net.log.size(), nets[2].log.size()); ++i)
        ASSERT_EQ(net.log[i], nets[2].log[i]) << "network " << network << " entry " << i << " threads " << (&net == &nets[0] ? 1 : 2);
      ASSERT_EQ(net.log.size(), nets[2].log.size()) << "network " << network;
    }
    EXPECT_EQ(nets[2].walker.WalksAhead(), 0);
    lanes_taken += nets[0].walker.WalksAhead() + nets[1].walker.WalksAhead();
  }
  // The sweep's own links always take lanes once a round comes round again.
  EXPECT_GE(lanes_taken, 400);
}

// A chain of nothing but the sweep's own kinds runs as columns, and a row without a
// delimiter, a failing formula or a zero divisor sends the batch through the items.
TEST_F(ColumnWalkTest, TheSweepsChainRunsAsColumnsUntilAnItemWouldFail) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool as_columns;
  };
  const Case cases[] = {
      {"clean rows", {"1;2;3", "-0.5;0.25;10", "0;0;0"}, true},
      {"no rows", {}, true},
      {"texts count 0", {"a;b;c", "1;x;y"}, true},
      {"a row without a delimiter", {"1;2;3", "7"}, false},
      {"an overflow in the formula", {"1;2;3", "1e306;1e306;0"}, false},
      // One argument beyond 1e14 radians among four: that four go one by one, the rest as vectors.
      {"a huge argument among small ones", {"1;2;3", "2e13;1;5", "0.5;0.5;0", "1;1;1", "-2;0;0", "3;1;2"}, true},
  };
  for (const Case& c : cases) {
    Network columns, items;
    columns.walker.Columns = &catalog_;
    for (Network* net : {&columns, &items}) {
      net->SetRows(c.rows);
      net->WireLikeTheSweep();
    }
    WalkBoth(columns, items);
    EXPECT_EQ(columns.log, items.log) << c.name;
    EXPECT_EQ(columns.walker.ColumnWalks(), c.as_columns ? 1 : 0) << c.name;
  }
}

// A link changed after a walk is followed by the next: the plan is built again.
TEST_F(ColumnWalkTest, ARewiredLinkChangesWhatTheNextWalkRuns) {
  Network columns, items;
  columns.walker.Columns = &catalog_;
  for (Network* net : {&columns, &items}) {
    net->SetRows({"1;2;3", "4;2;6"});
    net->WireLikeTheSweep();
    net->formula.SetFormula("%1 + %3");
  }
  WalkBoth(columns, items);
  for (Network* net : {&columns, &items}) {
    net->real_sum.Right = MakeLink<&THIMathParse::LastResult>(0, &net->formula);
    net->formula.SetFormula("%1 * %3");
    net->splitter.Delimiter = "2";
  }
  WalkBoth(columns, items);
  EXPECT_EQ(columns.log, items.log);
  EXPECT_EQ(columns.walker.ColumnWalks(), 2);
}

// Every setting of an element is part of the value its column and lane forms keep: changing
// any one between walks (of a sweep in blocks, too) changes what the next walk computes.
TEST_F(ColumnWalkTest, AChangedSettingChangesWhatTheNextWalkRuns) {
  const std::function<void(Network&)> changes[] = {
      [](Network& n) { n.cosine.SetDegrees(false); },
      [](Network& n) { n.sine.VectorTrigonometry = false; },
      [](Network& n) { n.real_sum.RightDefault = 2.5; n.real_sum.Right = TLinkRec{}; },
      [](Network& n) { n.imaginary_sum.RealOutput = 0; },
      [](Network& n) { n.formula.RealOutput = 0; },
      [](Network& n) { n.formula.SetDegrees(true); n.formula.SetFormula("sin(%1) + %3"); },
      [](Network& n) { n.splitter.Delimiter = "5"; },
  };
  TColumnCatalog blocks = EngineColumnKinds();
  blocks.BlockWidth = 4;
  for (size_t c = 0; c < std::size(changes); ++c) {
    Network columns, items;
    columns.walker.Columns = &blocks;
    for (Network* net : {&columns, &items}) {
      net->walker.Source = MakeLink<&VersionedRows::Array>(0, &net->versioned);
      net->SetRows({"1;2;3", "4;2;6", "0.5;-0.25;5"});
      net->WireLikeTheSweep();
    }
    // Sweeps of a few directions, the setting changed in the middle of the second.
    for (int d = 0; d < 12; ++d) {
      for (Network* net : {&columns, &items}) {
        if (d == 9) changes[c](*net);
        net->outside.SetStartValue(0.5 * (d % 6));
        TData reset;
        net->real_sum.Reset(reset);
        net->imaginary_sum.Reset(reset);
        platform_.log = &net->log;
        net->Walk();
      }
    }
    EXPECT_EQ(columns.log, items.log) << "change " << c;
    EXPECT_GT(columns.walker.WalksAhead(), 0) << "change " << c;
  }
}

// The cosine and sine of one argument from one call: the same bits as the two calls, over
// millions of arguments of the sizes a sweep meets and beyond.
TEST(CosineAndSineTest, OneCallGivesTheBitsOfTwo) {
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> sweep(-1.0e4, 1.0e4);
  std::uniform_int_distribution<int> exponent(-60, 70);
  int differences = 0;
  for (int i = 0; i < 3'000'000; ++i) {
    const double x = i % 3 == 0 ? std::ldexp(sweep(random), exponent(random)) : sweep(random);
    double c = 0.0, s = 0.0;
    trigonometry::CosineAndSine(x, c, s);
    const double expected_c = trigonometry::Cosine(x), expected_s = trigonometry::Sine(x);
    if (std::memcmp(&c, &expected_c, sizeof c) != 0 || std::memcmp(&s, &expected_s, sizeof s) != 0)
      ++differences;
  }
  EXPECT_EQ(differences, 0);
  for (double x : {0.0, -0.0, 9223372036854775808.0, -1e300, 1e-310}) {
    double c = 1.0, s = 1.0;
    trigonometry::CosineAndSine(x, c, s);
    const double expected_c = trigonometry::Cosine(x), expected_s = trigonometry::Sine(x);
    EXPECT_EQ(std::memcmp(&c, &expected_c, sizeof c), 0) << x;
    EXPECT_EQ(std::memcmp(&s, &expected_s, sizeof s), 0) << x;
  }
}

}  // namespace

namespace {

// A matrix that logs every write with the value as a matrix reads it: by its kind (the
// record's other fields hold whatever the chain's earlier steps left there).
struct RecordingMatrix {
  EventLog* log = nullptr;
  TMatrixHandleRec handle{this, &Set, nullptr, nullptr, nullptr};
  static std::string Value(const TData& value) {
    TData meaning;
    if (value.Kind == data_str) meaning = MakeString(value.String);
    else if (value.Kind == data_int) meaning = MakeInteger(value.Integer);
    else if (value.Kind == data_real) meaning = MakeReal(value.Real);
    else return "kind " + std::to_string(value.Kind);
    return Describe(meaning);
  }
  static void Set(void* object, int32_t column, int32_t row, TData& value) {
    static_cast<RecordingMatrix*>(object)->log->push_back("set " + std::to_string(column) + " " +
                                                          std::to_string(row) + " " + Value(value));
  }
  void Matrix(TData& data) { SetMatrix(data, &handle); }
};

// The steering's walk: rows cut, a phase computed, each written into its own row.
struct SteeringNetwork {
  THIStrList list;
  VersionedRows versioned;  // walked instead of the list where a test says so
  THIArrayEnum walker;
  THIMultiStrPart splitter;
  THIMathParse formula;
  THIMatrixRW writer;
  THIMemory column;
  THIMath cosine, sine;  // the direction's, outside the chain
  RecordingMatrix matrix;
  Listener failed;
  EventLog log;

  explicit SteeringNetwork(const std::vector<std::string>& rows) {
    matrix.log = &log;
    failed.log = &log;
    failed.name = "failed";
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    list.SetLines(TString(text));
    splitter.Delimiter = ";";
    splitter.SetCount(2);
    formula.SetArgumentCount(4);
    formula.RealOutput = 1;
    formula.SetFormula("frac((-%1*%2 - %3*%4)*360,360)");
    formula.Argument[0] = MakeLink<&THIMultiStrPart::Part>(0, &splitter);
    formula.Argument[2] = MakeLink<&THIMultiStrPart::Part>(1, &splitter);
    cosine.SetStartValue(0.8);
    sine.SetStartValue(-0.6);
    formula.Argument[1] = MakeLink<&THIMath::LastResult>(0, &cosine);
    formula.Argument[3] = MakeLink<&THIMath::LastResult>(0, &sine);
    column.SetDefault(MakeInteger(2));
    walker.Source = MakeLink<&THIStrList::Lines>(0, &list);
    walker.EachItem = MakeLink<&THIMultiStrPart::Split>(0, &splitter);
    splitter.PartsReady = MakeLink<&THIMathParse::Calculate>(0, &formula);
    formula.Computed = MakeLink<&THIMatrixRW::Write>(0, &writer);
    writer.Matrix = MakeLink<&RecordingMatrix::Matrix>(0, &matrix);
    writer.Column = MakeLink<&THIMemory::Value>(0, &column);
    writer.Row = MakeLink<&THIArrayEnum::Position>(0, &walker);
  }

  void Walk() {
    TData start;
    walker.Enumerate(start);
    TData last;
    formula.LastResult(last);
    log.push_back("formula " + Describe(last));
  }
};

// The writes come in row order with the values the items one by one write, and a chain the
// plan must not take (a failing row, a failure point, a row or a value not the item's own, no
// matrix) runs item by item with the same writes.
TEST_F(ColumnWalkTest, TheSteeringsWritesAreTheItemsOwnInRowOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    void (*wire)(SteeringNetwork&);
    bool as_columns;
  };
  const auto plain = [](SteeringNetwork&) {};
  const Case cases[] = {
      {"clean rows", {"1;2;3", "-0.5;0.25;10", "0;0;0", "0.6666;0;0"}, plain, true},
      {"integer output", {"1;2;3", "0.3;0.25;10"}, [](SteeringNetwork& n) { n.formula.RealOutput = 0; }, true},
      {"a column default", {"1;2;3"}, [](SteeringNetwork& n) {
         n.writer.Column = TLinkRec{};
         n.writer.ColumnDefault = 1;
       }, true},
      {"no matrix", {"1;2;3", "4;5;6"}, [](SteeringNetwork& n) { n.writer.Matrix = TLinkRec{}; }, false},
      {"a row without a delimiter", {"1;2;3", "7", "1;1;1"}, plain, false},
      {"an overflow in the formula", {"1;2;3", "1e306;-1e306;0"}, plain, false},
      {"a text that reads as 0", {"1;2;3", "x;1;0"}, [](SteeringNetwork& n) { n.formula.Failed = n.failed.Link(); }, true},
      {"a failure point", {"1;2;3", "1;0;0"}, [](SteeringNetwork& n) {
         n.formula.SetFormula("ln(%1 - 1) + %2");
         n.formula.Failed = n.failed.Link();
       }, false},
      {"every write to row 0", {"1;2;3", "4;5;6"}, [](SteeringNetwork& n) { n.writer.Row = TLinkRec{}; }, false},
      {"a value of its own", {"1;2;3"}, [](SteeringNetwork& n) { n.writer.ValueDefault = MakeReal(5); }, false},
  };
  // The recording matrix answers as purely as the table's.
  TColumnCatalog catalog = EngineColumnKinds();
  catalog.PureValues.push_back(EntryOf<&RecordingMatrix::Matrix>());
  for (const Case& c : cases) {
    SteeringNetwork columns(c.rows), items(c.rows);
    c.wire(columns);
    c.wire(items);
    columns.walker.Columns = &catalog;
    WalkBoth(columns, items);
    EXPECT_EQ(columns.log, items.log) << c.name;
    EXPECT_EQ(columns.walker.ColumnWalks(), c.as_columns ? 1 : 0) << c.name;
  }
}

}  // namespace

namespace {

// The export's walk: rows cut, a phase computed, the phase appended to a memory's row by a
// formatter that reads the row and stores into it.
struct ExportNetwork {
  THIStrList list;
  THIArrayEnum walker;
  THIMultiStrPart splitter;
  THIMathParse formula;
  THIFormatStr formatter;
  THIMemory row;
  THIMemory label;  // a text outside the chain
  THIMath cosine, sine;
  Listener failed;
  EventLog log;

  ExportNetwork(const std::vector<std::string>& rows, const char* formula_text, const char* layout,
                const TData& start) {
    failed.log = &log;
    failed.name = "failed";
    std::string text;
    for (const std::string& r : rows) text += r + "\r\n";
    list.SetLines(TString(text));
    splitter.Delimiter = ";";
    splitter.SetCount(2);
    formula.SetArgumentCount(4);
    formula.RealOutput = 1;
    formula.SetFormula(formula_text);
    formula.Argument[0] = MakeLink<&THIMultiStrPart::Part>(0, &splitter);
    formula.Argument[1] = MakeLink<&THIMath::LastResult>(0, &cosine);
    formula.Argument[2] = MakeLink<&THIMultiStrPart::Part>(1, &splitter);
    formula.Argument[3] = MakeLink<&THIMath::LastResult>(0, &sine);
    cosine.RealOutput = sine.RealOutput = 1;
    cosine.SetStartValue(0.8);
    sine.SetStartValue(-0.6);
    label.SetDefault(MakeString("x"));
    row.SetDefault(start);
    formatter.SetCount(3);
    formatter.Template = layout;
    formatter.Arg[1] = MakeLink<&THIMemory::Value>(0, &row);
    formatter.Arg[3] = MakeLink<&THIArrayEnum::Position>(0, &walker);
    walker.Source = MakeLink<&THIStrList::Lines>(0, &list);
    walker.EachItem = MakeLink<&THIMultiStrPart::Split>(0, &splitter);
    splitter.PartsReady = MakeLink<&THIMathParse::Calculate>(0, &formula);
    formula.Computed = MakeLink<&THIFormatStr::Format>(0, &formatter);
    formatter.Formatted = MakeLink<&THIMemory::Store>(0, &row);
  }

  void Walk() {
    TData start;
    walker.Enumerate(start);
    TData value;
    row.Value(value);
    log.push_back("row " + Describe(value));
    formula.LastResult(value);
    log.push_back("formula " + Describe(value));
  }
};

// Rows of every kind, templates the one pass takes and some it must not, rows that start
// plain or not, phases as reals and integers: the memory's row comes out byte for byte as the
// items one by one leave it.
TEST_F(ColumnWalkTest, TheExportsRowsGrowAsTheItemsGrowThem) {
  struct Layout {
    const char* text;
    bool as_columns;
  };
  const Layout layouts[] = {{"%1;%2", true}, {"%1,%2;%3", true}, {"%1;%2%2", true},
                            {"%1;%%%2", false}, {"%2;%1", false}, {"%1;%2\1", false}};
  std::mt19937 random(363);
  TColumnCatalog catalog = EngineColumnKinds();
  int64_t as_columns = 0;
  for (int network = 0; network < 300; ++network) {
    const Layout& layout = layouts[network % std::size(layouts)];
    const auto rows = RandomRows(random, network % 3);
    const char* formula = kFormulas[random() % 10];
    const TData start = network % 7 == 0 ? MakeString("100%") : MakeInteger(network % 360);
    ExportNetwork columns(rows, formula, layout.text, start), items(rows, formula, layout.text, start);
    columns.walker.Columns = &catalog;
    for (ExportNetwork* net : {&columns, &items}) {
      if (network % 5 == 1) net->formula.RealOutput = 0;
      if (network % 4 == 2) net->formatter.Arg[2] = MakeLink<&THIMemory::Value>(0, &net->label);
      if (network % 6 == 3) net->formula.Failed = net->failed.Link();
    }
    for (int direction = 0; direction < 3; ++direction) {
      for (ExportNetwork* net : {&columns, &items}) {
        TData d = MakeInteger(direction);
        net->row.Store(d);
        platform_.log = &net->log;
        net->Walk();
      }
    }
    ASSERT_EQ(columns.log, items.log) << "network " << network << " layout " << layout.text;
    if (!layout.as_columns) {
      EXPECT_EQ(columns.walker.ColumnWalks(), 0) << layout.text;
    }
    as_columns += columns.walker.ColumnWalks();
  }
  EXPECT_GT(as_columns, 100);
}

}  // namespace
