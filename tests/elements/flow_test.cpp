/*
 * Exercises the elements that steer values: copying to several outputs, counting, ticking,
 * storing, sending, routing by number and splitting a chain. Most checks compare what recorders
 * received after a call. Where the state during a call matters, a small handler struct is linked
 * to an output and pulls from the element while it is still firing. The timer tests install a
 * platform whose timer ticks when the test says so, which has to happen before the timer element
 * is created and last until it is destroyed.
 */
#include "core/readers.h"
#include "elements/flow.h"
#include "recorder.h"

namespace {

using Ints = std::vector<int32_t>;
using Texts = std::vector<std::string>;

// ---- THIHub ----------------------------------------------------------------------------------

// Reads one value off the chain it gets, as an element with an unlinked data point would.
struct Consumer {
  std::vector<std::string> Read;
  void Take(TData& data) {
    TData value;
    // Takes the head off data, so the chain is shorter for whoever sees the same data next. That
    // is what makes this handler able to expose a hub that shares one chain between its outputs.
    ReadValue(data, TLinkRec(), nullptr, value);
    Read.push_back(AsString(value));
  }
};

// The first output reads "a" off its chain, yet the last must still get "a" and "b". Output[1] is
// left without a link and must not keep Output[2] from firing.
TEST_F(ElementTest, HubGivesEveryOutputItsOwnCopyInOrder) {
  THIHub hub;
  hub.SetOutCount(3);
  Consumer first;
  Recorder second;
  hub.Output[0] = MakeLink<&Consumer::Take>(0, &first);
  hub.Output[2] = second.Link(7);
  TestChain chain{Str("a"), Str("b")};
  TData data = chain.Head();
  hub.Input(data);

  EXPECT_EQ(first.Read, Texts{"a"});
  ASSERT_EQ(second.Count(), 1u);
  EXPECT_EQ(second.Chains[0], (Texts{"a", "b"}));
  EXPECT_EQ(data.Kind, data_str) << "the hub tail-calls nothing";
}

// ---- THIFor ----------------------------------------------------------------------------------

struct ForCase {
  const char* name;
  int32_t from, to, step;
  // 1 fires the end value too, 0 stops before it: 0 to 3 gives 0, 1, 2, 3 or 0, 1, 2.
  uint8_t include_to;
  Ints fired;
  // The first value that was not fired, which need not be the end of the range: 0 to 10 in steps
  // of 4 fires 0, 4, 8 and finishes with 12. An empty range finishes with its start value.
  int32_t finished;
};

class ForRun : public ElementTest, public ::testing::WithParamInterface<ForCase> {};

// Current has to agree with Finished after the run, so both show the value at which the loop
// ended.
TEST_P(ForRun, FiresTheRangeThenFinishedWithTheNextValue) {
  const ForCase& c = GetParam();
  THIFor loop;
  Recorder each;
  Recorder finished;
  loop.FromDefault = c.from;
  loop.ToDefault = c.to;
  loop.Step = c.step;
  loop.IncludeTo = c.include_to;
  loop.EachValue = each.Link();
  loop.Finished = finished.Link();
  Call<&THIFor::Run>(loop);
  EXPECT_EQ(each.Integers(), c.fired);
  EXPECT_EQ(finished.Integers(), Ints{c.finished});
  EXPECT_EQ(AsInteger(Pull<&THIFor::Current>(loop)), c.finished);
}

// The sign of the step sets the direction, so 5 to 2 with step 1 is empty and fires just Finished.
// A step of 0 is treated as an empty range too, as it would otherwise never reach the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForRun,
    ::testing::Values(ForCase{"IncludeTo", 0, 3, 1, 1, {0, 1, 2, 3}, 4},
                      ForCase{"ExcludeTo", 0, 3, 1, 0, {0, 1, 2}, 3},
                      ForCase{"Downward", 3, 0, -1, 1, {3, 2, 1, 0}, -1},
                      ForCase{"DownwardExcludeTo", 3, 0, -1, 0, {3, 2, 1}, 0},
                      ForCase{"StepOvershoots", 0, 10, 4, 1, {0, 4, 8}, 12},
                      ForCase{"EmptyRange", 5, 2, 1, 1, {}, 5},
                      ForCase{"ZeroStep", 0, 5, 0, 1, {}, 0}),
    [](const auto& info) { return info.param.name; });

// FromDefault is left alone and the loop starts at 0, so 0 to 359 inclusive makes 360 values and
// the next one is 360.
TEST_F(ElementTest, ForFullCircleEndsAt360) {
  THIFor loop;
  Recorder each;
  Recorder finished;
  loop.ToDefault = 359;
  loop.Step = 1;
  loop.IncludeTo = 1;
  loop.EachValue = each.Link();
  loop.Finished = finished.Link();
  Call<&THIFor::Run>(loop);
  // ASSERT, because back() on an empty vector is undefined.
  ASSERT_EQ(each.Count(), 360u);
  EXPECT_EQ(each.Integers().back(), 359);
  EXPECT_EQ(finished.Integers(), Ints{360});
}

struct ForWatcher {
  THIFor* loop;
  Ints seen;
  // Ignores the delivered value and pulls Current instead, while Run is still inside its loop.
  void Take(TData&) { seen.push_back(AsInteger(Pull<&THIFor::Current>(*loop))); }
};

// If the loop advanced Current before firing, the watcher would see 3, 4, 5 instead of 2, 3, 4.
TEST_F(ElementTest, ForCurrentDuringEachValueIsTheValueDelivered) {
  THIFor loop;
  ForWatcher watcher{&loop, {}};
  loop.FromDefault = 2;
  loop.ToDefault = 4;
  loop.Step = 1;
  loop.IncludeTo = 1;
  loop.EachValue = MakeLink<&ForWatcher::Take>(0, &watcher);
  Call<&THIFor::Run>(loop);
  EXPECT_EQ(watcher.seen, (Ints{2, 3, 4}));
}

struct ForIncomingCase {
  const char* name;
  // With 0 the chain is not looked at, and both bounds stay at 0 in that case, so the inclusive
  // range fires a single 0.
  uint8_t use_incoming;
  // A start other than 0 is used as it stands and takes nothing from the chain: with 1 here the
  // incoming 3 becomes the end, giving 1, 2, 3. With 0 the chain 2, 3 supplies both bounds.
  int32_t from_default;
  std::vector<TData> incoming;
  Ints fired;
};

class ForIncoming : public ElementTest, public ::testing::WithParamInterface<ForIncomingCase> {};

TEST_P(ForIncoming, BoundsComeFromPointsDefaultsOrChain) {
  const ForIncomingCase& c = GetParam();
  THIFor loop;
  Recorder each;
  loop.UseIncoming = c.use_incoming;
  loop.FromDefault = c.from_default;
  loop.Step = 1;
  loop.IncludeTo = 1;
  loop.EachValue = each.Link();
  TestChain chain(c.incoming);
  Call<&THIFor::Run>(loop, chain.Head());
  EXPECT_EQ(each.Integers(), c.fired);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForIncoming,
    ::testing::Values(ForIncomingCase{"IgnoredWithoutUseIncoming", 0, 0, {Int(2), Int(3)}, {0}},
                      ForIncomingCase{"FromThenTo", 1, 0, {Int(2), Int(3)}, {2, 3}},
                      ForIncomingCase{"DefaultFromLeavesChainForTo", 1, 1, {Int(3)}, {1, 2, 3}}),
    [](const auto& info) { return info.param.name; });

// To has its own link, so the incoming 5 goes to From and the loop runs from 5 to the linked 6.
TEST_F(ElementTest, ForReadsFromPointBeforeToPoint) {
  THIFor loop;
  Recorder each;
  ValueSource to(Int(6));
  loop.UseIncoming = 1;
  loop.Step = 1;
  loop.IncludeTo = 1;
  loop.To = to.Link();
  loop.EachValue = each.Link();
  Call<&THIFor::Run>(loop, Int(5));
  EXPECT_EQ(each.Integers(), (Ints{5, 6}));
}

// ---- THICounter ------------------------------------------------------------------------------

struct CounterCase {
  const char* name;
  int32_t value, step;
  uint8_t reverse;
  int32_t next;
};

class CounterNext : public ElementTest, public ::testing::WithParamInterface<CounterCase> {};

// Min is 0 and Max is 359 in all cases. A step beyond a bound lands exactly on the other bound:
// 358 + 5 = 363 gives 0, where a remainder by 360 would give 3. In reverse, 0 - 1 gives 359.
TEST_P(CounterNext, StepsAndJumpsToTheOtherBound) {
  const CounterCase& c = GetParam();
  THICounter counter;
  Recorder counted;
  counter.Value = c.value;
  counter.Min = 0;
  counter.Max = 359;
  counter.Step = c.step;
  counter.Reverse = c.reverse;
  counter.Counted = counted.Link();
  Call<&THICounter::Next>(counter);
  EXPECT_EQ(counted.Integers(), Ints{c.next});
  // The number fired must also be the one kept, or the next step would start from somewhere else.
  EXPECT_EQ(counter.Value, c.next);
}

INSTANTIATE_TEST_SUITE_P(Cases, CounterNext,
                         ::testing::Values(CounterCase{"FirstStep", 0, 1, 0, 1},
                                           CounterCase{"MaxIsReached", 358, 1, 0, 359},
                                           CounterCase{"WrapsToMin", 359, 1, 0, 0},
                                           CounterCase{"WrapsToMinNotRemainder", 358, 5, 0, 0},
                                           CounterCase{"ReverseStep", 10, 3, 1, 7},
                                           CounterCase{"ReverseWrapsToMax", 0, 1, 1, 359}),
                         [](const auto& info) { return info.param.name; });

// The starting value 50 lies outside 3 to 9 on purpose, so that both results must come from a
// bound: Min when counting up, Max in reverse. Counted must not fire for either reset.
TEST_F(ElementTest, CounterResetGoesToTheStartBoundSilently) {
  THICounter counter;
  Recorder counted;
  counter.Value = 50;
  counter.Min = 3;
  counter.Max = 9;
  counter.Counted = counted.Link();
  Call<&THICounter::Reset>(counter);
  EXPECT_EQ(counter.Value, 3);
  counter.Reverse = 1;
  Call<&THICounter::Reset>(counter);
  EXPECT_EQ(counter.Value, 9);
  EXPECT_EQ(counted.Count(), 0u);
}

// ---- THITimer --------------------------------------------------------------------------------

class ManualTimer final : public TimerPort {
 public:
  ManualTimer(TimerTick tick, void* owner) : tick_(tick), owner_(owner) {}
  void SetInterval(int milliseconds) override { interval = milliseconds; }
  void SetEnabled(bool value) override { enabled = value; }
  bool Enabled() const override { return enabled; }
  // Runs the tick at once and without looking at enabled. RunUntilDisabled checks the flag itself,
  // while NestedTick uses this to force a tick inside a tick.
  void Fire() { tick_(owner_); }

  int interval = 0;
  bool enabled = false;

 private:
  TimerTick tick_;
  void* owner_;
};

class ManualPlatform final : public Platform {
 public:
  void ShowMessage(const TString&, const TString&) override {}
  int ScreenDpi() override { return 96; }
  bool CtrlDown() override { return false; }
  // Ownership passes to the caller. last is a plain pointer to the newest timer and is valid just
  // as long as the caller keeps that timer.
  std::unique_ptr<TimerPort> CreateTimer(TimerTick tick, void* owner) override {
    auto timer = std::make_unique<ManualTimer>(tick, owner);
    last = timer.get();
    return timer;
  }
  ManualTimer* last = nullptr;
};

// Ticks the timer by hand while it is enabled, as the message loop would.
class TimerTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    // The element asks the platform for its timer while it is being constructed, so the platform
    // has to be installed first; platform.last is then the port belonging to this element.
    InstallPlatform(&platform);
    timer = std::make_unique<THITimer>();
    port = platform.last;
    timer->Tick = ticks.Link();
    timer->Stopped = stopped.Link();
  }
  // The element goes first because it owns a timer made by this platform. Uninstalling afterwards
  // leaves no global pointer to a fixture member that is about to be destroyed.
  void TearDown() override {
    timer.reset();
    InstallPlatform(nullptr);
  }
  // The limit keeps a timer that never switches itself off from hanging the test. The tick during
  // which the timer is disabled is still counted.
  int RunUntilDisabled(int limit) {
    int delivered = 0;
    while (port->enabled && delivered < limit) {
      port->Fire();
      ++delivered;
    }
    return delivered;
  }

  ManualPlatform platform;
  // Reset in TearDown and not left to the destructor: members are destroyed in reverse order, so
  // the recorders below, which its outputs link to, would be gone before it.
  std::unique_ptr<THITimer> timer;
  ManualTimer* port = nullptr;
  Recorder ticks;
  Recorder stopped;
};

// The interval has to reach the port even while the timer is disabled.
TEST_F(TimerTest, CreatedDisabledWithOneSecondPeriod) {
  ASSERT_NE(port, nullptr);
  EXPECT_FALSE(port->enabled);
  EXPECT_EQ(port->interval, 1000);
  timer->SetInterval(32);
  EXPECT_EQ(port->interval, 32);
}

// One element serves all three rounds, so Start has to begin the count anew. The limit of 1000
// lies above 360, which means that the element itself must end each run.
TEST_F(TimerTest, AutoStopGivesExactlyThatManyTicksThenStopped) {
  for (int32_t n : {1, 3, 360}) {
    // Recorders add up over rounds, so they are emptied before each count.
    ticks.Received.clear();
    stopped.Received.clear();
    timer->SetAutoStop(n);
    Call<&THITimer::Start>(*timer);
    EXPECT_EQ(RunUntilDisabled(1000), n);
    EXPECT_EQ(ticks.Count(), static_cast<size_t>(n));
    EXPECT_EQ(stopped.Count(), 1u);
  }
}

// One of three ticks is used up before the timer is switched off and on, so 2 remain; Start then
// grants 3 again. Stopped fires twice, once for each count that ran out, and not for
// SetEnabled(false).
TEST_F(TimerTest, StartRestartsTheCountButEnabledDoesNot) {
  timer->SetAutoStop(3);
  Call<&THITimer::Start>(*timer);
  port->Fire();
  timer->SetEnabled(false);
  timer->SetEnabled(true);
  EXPECT_EQ(RunUntilDisabled(100), 2);
  Call<&THITimer::Start>(*timer);
  EXPECT_EQ(RunUntilDisabled(100), 3);
  EXPECT_EQ(stopped.Count(), 2u);
}

TEST_F(TimerTest, WithoutAutoStopRunsUntilStop) {
  Call<&THITimer::Start>(*timer);
  // The 50 is the limit of the helper: without an auto stop the port must still be enabled when
  // the loop gives up.
  EXPECT_EQ(RunUntilDisabled(50), 50);
  EXPECT_EQ(stopped.Count(), 0u);
  Call<&THITimer::Stop>(*timer);
  EXPECT_FALSE(port->enabled);
  EXPECT_EQ(stopped.Count(), 1u);
}

// Stop has no check for a running timer, so a handler on Stopped must expect it without any tick
// before it.
TEST_F(TimerTest, StopWhileStoppedStillFiresStopped) {
  Call<&THITimer::Stop>(*timer);
  Call<&THITimer::Stop>(*timer);
  EXPECT_EQ(stopped.Count(), 2u);
  EXPECT_EQ(ticks.Count(), 0u);
}

// A Tick handler that runs the message loop, during which one more tick arrives.
struct NestedTick {
  ManualTimer* port;
  int depth = 0;
  int max_depth = 0;
  int handled = 0;
  // Fires the port again for the first tick only, as doing so each time would go on without end.
  // depth counts the calls in progress, so max_depth would be 2 if the second tick came in before
  // the first had returned.
  void Take(TData&) {
    ++depth;
    max_depth = std::max(max_depth, depth);
    if (++handled == 1) port->Fire();
    --depth;
  }
};

// With QueueTicks 1 the nested tick is held back and handled once the first is done, which makes
// 2; with 0 it is dropped, which makes 1. In neither mode may the handler be entered twice at
// once.
TEST_F(TimerTest, TickDuringTickIsQueuedOrDropped) {
  for (uint8_t queue : {0, 1}) {
    NestedTick nested{port};
    timer->QueueTicks = queue;
    timer->Tick = MakeLink<&NestedTick::Take>(0, &nested);
    Call<&THITimer::Start>(*timer);
    port->Fire();
    EXPECT_EQ(nested.handled, queue == 1 ? 2 : 1) << "QueueTicks " << int(queue);
    EXPECT_EQ(nested.max_depth, 1);
  }
}

// The first tick already reaches the count of 1. The tick queued meanwhile must then be discarded
// although queueing is on, and it must not fire Stopped a second time.
TEST_F(TimerTest, QueuedTickAfterAutoStopIsNotDelivered) {
  NestedTick nested{port};
  timer->QueueTicks = 1;
  timer->SetAutoStop(1);
  timer->Tick = MakeLink<&NestedTick::Take>(0, &nested);
  Call<&THITimer::Start>(*timer);
  port->Fire();
  EXPECT_EQ(nested.handled, 1);
  EXPECT_EQ(stopped.Count(), 1u);
  EXPECT_FALSE(port->enabled);
}

// ---- THIMemory -------------------------------------------------------------------------------

TEST_F(ElementTest, MemoryDefaultEmptyStringIsAStringValue) {
  THIMemory memory;
  memory.SetDefault(Str(""));
  EXPECT_EQ(Pull<&THIMemory::Value>(memory).Kind, data_str);
  THIMemory unset;
  EXPECT_TRUE(IsNull(Pull<&THIMemory::Value>(unset)));
}

// Just "x" is kept, and its Next is cleared, so the memory holds no pointer into the caller's
// chain. Reset fires Stored as well, which is why "-1" appears as a second entry.
TEST_F(ElementTest, MemoryStoresTheHeadOfTheChainAndResetsToDefault) {
  THIMemory memory;
  Recorder stored;
  memory.SetDefault(Int(-1));
  memory.Stored = stored.Link();
  TestChain chain{Str("x"), Str("y")};
  Call<&THIMemory::Store>(memory, chain.Head());
  const TData value = Pull<&THIMemory::Value>(memory);
  EXPECT_EQ(value.String, "x");
  EXPECT_EQ(value.Next, nullptr);
  Call<&THIMemory::Reset>(memory);
  EXPECT_EQ(AsInteger(Pull<&THIMemory::Value>(memory)), -1);
  EXPECT_EQ(stored.Chains, (std::vector<Texts>{{"x"}, {"-1"}}));
}

// With NewValue linked, the incoming 1 is passed over in favour of the pulled 2.5.
TEST_F(ElementTest, MemoryLinkedNewValueWins) {
  THIMemory memory;
  ValueSource source(Real(2.5));
  memory.NewValue = source.Link();
  Call<&THIMemory::Store>(memory, Int(1));
  EXPECT_EQ(AsString(Pull<&THIMemory::Value>(memory)), "2.5");
}

// ---- THIDoData -------------------------------------------------------------------------------

struct DoDataCase {
  const char* name;
  bool linked;
  TData answer;
  TData property;
  std::string sent;
  uint8_t kind;
};

class DoDataSend : public ElementTest, public ::testing::WithParamInterface<DoDataCase> {};

// The incoming 99 must not appear in any case. With neither a link nor a property the element
// sends null and does not fall back to the chain, and a linked 4 wins over the property "p".
TEST_P(DoDataSend, NeverSendsTheIncomingValue) {
  const DoDataCase& c = GetParam();
  THIDoData send;
  ValueSource source(c.answer);
  Recorder sent;
  send.PayloadDefault = c.property;
  if (c.linked) send.Payload = source.Link();
  send.Sent = sent.Link();
  Call<&THIDoData::Send>(send, Int(99));
  ASSERT_EQ(sent.Count(), 1u);
  EXPECT_EQ(sent.Texts()[0], c.sent);
  EXPECT_EQ(sent.Received[0].Kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoDataSend,
    ::testing::Values(DoDataCase{"NullPropertySendsNull", false, TData(), TData(), "", data_null},
                      DoDataCase{"Property", false, TData(), Str("p"), "p", data_str},
                      DoDataCase{"LinkedPoint", true, Int(4), Str("p"), "4", data_int}),
    [](const auto& info) { return info.param.name; });

// ---- THIIndexToChanel ------------------------------------------------------------------------

struct RouteCase {
  const char* name;
  std::vector<TData> incoming;
  TData property;
  // The channels that fired, in order; empty when the selector matches none.
  std::vector<uint16_t> channels;
  Texts sent;
};

class IndexToChanelRoute : public ElementTest, public ::testing::WithParamInterface<RouteCase> {};

// The selector is read off the chain first. The payload is then the property if one is set,
// otherwise the next value, so 1, "v" sends "v" to channel 1, while 0, "v" with property "p" sends
// "p" to channel 0.
TEST_P(IndexToChanelRoute, SelectorFirstThenPayload) {
  const RouteCase& c = GetParam();
  THIIndexToChanel route;
  Recorder channels;
  route.SetCount(2);
  route.PayloadDefault = c.property;
  // Both outputs go to the same recorder under different link indexes, so Indexes tells which
  // channel was used.
  route.Channel[0] = channels.Link(0);
  route.Channel[1] = channels.Link(1);
  TestChain chain(c.incoming);
  Call<&THIIndexToChanel::Route>(route, chain.Head());
  EXPECT_EQ(channels.Indexes, c.channels);
  EXPECT_EQ(channels.Texts(), c.sent);
}

// With two channels the selectors 0 and 1 are valid; 2 and -1 fire nothing and are not clamped.
// Text that is no number counts as 0 and therefore does select channel 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexToChanelRoute,
    ::testing::Values(RouteCase{"SelectorAndPayloadFromChain", {Int(1), Str("v")}, TData(), {1},
                                {"v"}},
                      RouteCase{"PropertyPayload", {Int(0), Str("v")}, Str("p"), {0}, {"p"}},
                      RouteCase{"SelectorPastCount", {Int(2), Str("v")}, TData(), {}, {}},
                      RouteCase{"NegativeSelector", {Int(-1), Str("v")}, TData(), {}, {}},
                      RouteCase{"TextSelectorIsZero", {Str("x"), Str("v")}, TData(), {0}, {"v"}}),
    [](const auto& info) { return info.param.name; });

// ---- THIChanelToIndex ------------------------------------------------------------------------

TEST_F(ElementTest, ChanelToIndexSendsTheInputNumber) {
  THIChanelToIndex index;
  Recorder number;
  index.ChannelNumber = number.Link();
  const TLinkRec input3 = MakeLink<&THIChanelToIndex::Input>(3, &index);
  const TLinkRec input0 = MakeLink<&THIChanelToIndex::Input>(0, &index);
  FireString(input3, "payload");
  FireNull(input0);
  EXPECT_EQ(number.Integers(), (Ints{3, 0}));
  EXPECT_EQ(number.Received[0].Kind, data_int);
}

// ---- THIMT_MultiData -------------------------------------------------------------------------

// An Item handler that also pulls Rest, as the plot cursor does.
struct RestWatcher {
  THIMT_MultiData* multi;
  Texts items;
  Texts rests;
  // Runs while Distribute is still firing, so rests records what Rest held at the time of each
  // item.
  void Take(TData& data) {
    items.push_back(AsString(data));
    rests.push_back(AsString(Pull<&THIMT_MultiData::Rest>(*multi)));
  }
};

struct MultiCase {
  const char* name;
  // skip values are dropped from the front, then up to count values are fired, and what follows
  // becomes Rest: a, b, c with both at 1 fires b and leaves c.
  int32_t count, skip;
  std::vector<TData> incoming;
  Texts items;
  Texts rest_chain;  // Rest after the call, every value
};

class MultiDataDistribute : public ElementTest, public ::testing::WithParamInterface<MultiCase> {};

TEST_P(MultiDataDistribute, ItemsInOrderAndRestStoredFirst) {
  const MultiCase& c = GetParam();
  THIMT_MultiData multi;
  RestWatcher watcher{&multi, {}, {}};
  multi.SetCount(c.count);
  multi.Skip = c.skip;
  // All outputs share one handler, so the order of items is the order in which they fired.
  for (auto& item : multi.Item) item = MakeLink<&RestWatcher::Take>(0, &watcher);
  {
    TestChain chain(c.incoming);
    Call<&THIMT_MultiData::Distribute>(multi, chain.Head());
  }  // the caller's chain is gone; the element keeps its own copies

  EXPECT_EQ(watcher.items, c.items);
  const TData rest = Pull<&THIMT_MultiData::Rest>(multi);
  Texts rest_chain;
  for (const TData* node = &rest; node != nullptr && !IsNull(*node); node = node->Next)
    rest_chain.push_back(AsString(*node));
  EXPECT_EQ(rest_chain, c.rest_chain);
  const std::string first_rest = c.rest_chain.empty() ? "" : c.rest_chain[0];
  // Each pull made during an item must already match the final Rest, which holds only if Rest is
  // stored before the first item goes out.
  for (const std::string& seen : watcher.rests) EXPECT_EQ(seen, first_rest);
}

// A null ends the chain: 1, null, 3 fires 1 and leaves no Rest, since the 3 behind the null is not
// reached. A chain that is too short fires what it has and sends no nulls for the other outputs.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiDataDistribute,
    ::testing::Values(
        MultiCase{"TwoOfThree", 2, 0, {Int(1), Int(2), Int(3)}, {"1", "2"}, {"3"}},
        MultiCase{"RestKeepsWholeTail", 1, 0, {Int(1), Int(2), Int(3)}, {"1"}, {"2", "3"}},
        MultiCase{"OneOfOne", 1, 0, {Int(1)}, {"1"}, {}},
        MultiCase{"ShortChainFiresWhatExists", 3, 0, {Int(1), Int(2)}, {"1", "2"}, {}},
        MultiCase{"StopsAtNull", 3, 0, {Int(1), TData(), Int(3)}, {"1"}, {}},
        MultiCase{"SkipFirst", 1, 1, {Str("a"), Str("b"), Str("c")}, {"b"}, {"c"}},
        MultiCase{"SkipPastEnd", 1, 2, {Str("a")}, {}, {}}),
    [](const auto& info) { return info.param.name; });

// The linked chain 7, 8 replaces the incoming 1 completely: 7 goes to the item and 8 to Rest.
TEST_F(ElementTest, MultiDataLinkedValuesGiveTheWholeChain) {
  THIMT_MultiData multi;
  Recorder items;
  TData tail = Int(8);
  ValueSource source(Int(7));
  source.Answer.Next = &tail;
  multi.SetCount(1);
  multi.Item[0] = items.Link();
  multi.Values = source.Link();
  Call<&THIMT_MultiData::Distribute>(multi, Int(1));
  EXPECT_EQ(items.Integers(), Ints{7});
  tail = Int(0);  // the element copied the chain, so its Rest stays 8
  EXPECT_EQ(AsInteger(Pull<&THIMT_MultiData::Rest>(multi)), 8);
}

}  // namespace
