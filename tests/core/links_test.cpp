/*
 * Checks the links between events and readers, then the helpers around them: value chains, the
 * start list, text operations, event lists and font heights. A link joins a method to an object.
 * Firing it pushes a value to that method, while a reader pulls a value through it or falls back
 * to its default and the incoming chain. The Links tests depend on a shared switch that their
 * fixture turns on and off again. Chain tests build nodes on the stack and give FreeChain the
 * chains that CopyChain or AppendChain made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/chains.h"
#include "core/events.h"
#include "core/fonts.h"
#include "core/platform.h"
#include "core/readers.h"
#include "core/text.h"

namespace {

// Records every value it is fired with; may forward with a tail call.
struct Recorder {
  std::vector<TString> seen;
  TLinkRec forward;
  void Take(TData& data) {
    seen.push_back(AsString(data));
    // TailFire does not call the next handler from here. It marks the value and stores the address
    // of forward in TailLink, and the loop in FireEvent makes the call after Take returns, so the
    // recorder must still exist then.
    if (forward.Handler != nullptr) TailFire(data, forward);
  }
};

// Answers a fixed value.
struct Answer {
  TData value;
  void Give(TData& data) { data = value; }
};

// The switch is shared state, so TearDown turns it off again even when a test has already done so
// itself.
class Links : public ::testing::Test {
 protected:
  void SetUp() override { EnableLinks(); }
  void TearDown() override { DisableLinks(); }
};

TEST_F(Links, NothingFiresOrAnswersWhileTheSwitchIsOff) {
  Recorder r;
  Answer a{MakeInteger(5)};
  DisableLinks();
  FireInteger(MakeLink<&Recorder::Take>(0, &r), 1);
  // The three candidates differ, so the result tells them apart: 5 would come from the link, 9
  // from the incoming value, and 0 is what a switched-off pull gives. The 9 must also stay
  // unconsumed.
  TData incoming = MakeInteger(9);
  // The pull did not answer "no link", so the reader does not fall back either.
  EXPECT_EQ(ReadInteger(incoming, MakeLink<&Answer::Give>(0, &a), 0), 0);
  EXPECT_TRUE(r.seen.empty());
  EXPECT_EQ(incoming.Integer, 9);
}

// The text passes from first to second to third, each Take asking for the next call by marking the
// value. At the end Kind must be plain data_str again, without the tail mark.
TEST_F(Links, TailCallsRunInTheCallersLoop) {
  Recorder first, second, third;
  const TLinkRec to_second = MakeLink<&Recorder::Take>(0, &second);
  const TLinkRec to_third = MakeLink<&Recorder::Take>(0, &third);
  first.forward = to_second;
  second.forward = to_third;
  third.forward = TLinkRec{};  // unlinked: the loop stops quietly
  TData data = MakeString("x");
  FireEvent(MakeLink<&Recorder::Take>(0, &first), data);
  EXPECT_EQ(third.seen, std::vector<TString>{"x"});
  EXPECT_EQ(data.Kind, data_str);
}

TEST_F(Links, TailFireFamilySetsKindAndLink) {
  TLinkRec link;
  TData data = MakeString("a");
  TData next_node = MakeInteger(1);
  // Gives the value a successor, so that the check for a null Next below proves the old chain was
  // cut off.
  data.Next = &next_node;
  TailFireReal(data, link, 2.5);
  EXPECT_EQ(data.Kind, data_real | data_tail);
  EXPECT_EQ(data.Next, nullptr);
  EXPECT_EQ(data.TailLink, &link);
  // The copy replaces the value left by the call before, so Kind changes from real to integer
  // while the tail mark is set again.
  TailFireCopy(data, link, MakeInteger(4));
  EXPECT_EQ(data.Kind, data_int | data_tail);
}

TEST_F(Links, RelayPullAnswersNoLinkWhenUnlinked) {
  TData data;
  RelayPull(TLinkRec{}, data);
  EXPECT_EQ(data.Kind, data_nolink);
}

// Each read takes the head and moves the following node into incoming: "a", then "b". A read from
// the used-up chain gives the empty text.
TEST_F(Links, ReadersTakeTheChainInOrder) {
  TData b = MakeString("b");
  TData incoming = MakeString("a");
  incoming.Next = &b;
  const TLinkRec unlinked;
  EXPECT_EQ(ReadString(incoming, unlinked), "a");
  EXPECT_EQ(ReadString(incoming, unlinked), "b");
  EXPECT_EQ(ReadString(incoming, unlinked), "");
}

// A default of 5 is returned and leaves the incoming 3 in place for a later reader. A default of 0
// counts as empty, so the 3 is taken and incoming becomes null.
TEST_F(Links, ReaderDefaultsWinOverIncomingUnlessEmpty) {
  TData incoming = MakeInteger(3);
  EXPECT_EQ(ReadInteger(incoming, TLinkRec{}, 5), 5);
  EXPECT_EQ(incoming.Integer, 3);
  EXPECT_EQ(ReadInteger(incoming, TLinkRec{}, 0), 3);
  EXPECT_TRUE(IsNull(incoming));
}

// Unlike a pull with the switch off, an answer of data_nolink sends the reader on to the incoming
// value, here 1.5, because the default 0.0 counts as empty.
TEST_F(Links, LinkedPointAnsweringNoLinkFallsBack) {
  struct NoLink {
    void Give(TData& d) { d.Kind = data_nolink; }
  } relay;
  TData incoming = MakeReal(1.5);
  EXPECT_DOUBLE_EQ(ReadReal(incoming, MakeLink<&NoLink::Give>(0, &relay), 0.0), 1.5);
}

TEST_F(Links, ReadValueAndReadChain) {
  TData second = MakeInteger(2);
  TData incoming = MakeInteger(1);
  incoming.Next = &second;
  TData result;
  const TData fallback = MakeString("d");
  // A non-null fallback wins and consumes nothing, which is why the next call still finds the 1.
  ReadValue(incoming, TLinkRec{}, &fallback, result);
  EXPECT_EQ(result.String, "d");
  ReadValue(incoming, TLinkRec{}, nullptr, result);
  EXPECT_EQ(result.Integer, 1);
  EXPECT_EQ(result.Next, nullptr);
  EXPECT_EQ(incoming.Integer, 2);

  TData third = MakeInteger(3);
  // The earlier read moved 2 into incoming and left it without a successor, so 3 is hung on to
  // make a chain again.
  incoming.Next = &third;
  // ReadChain hands over the whole rest, 2 followed by 3. The nodes are not copied, so result.Next
  // is the address of third itself.
  ReadChain(incoming, TLinkRec{}, nullptr, result);
  EXPECT_EQ(result.Next, &third);
  EXPECT_TRUE(IsNull(incoming));
  EXPECT_EQ(incoming.Next, nullptr);
}

// A null head is taken as the value: the reader does not skip ahead to the 5, and the old 1 in
// result is overwritten.
TEST_F(Links, ReadValueOfANullHeadDropsTheRestOfTheChain) {
  TData rest = MakeInteger(5);
  TData incoming;
  incoming.Next = &rest;
  TData result = MakeInteger(1);
  ReadValue(incoming, TLinkRec{}, nullptr, result);
  EXPECT_TRUE(IsNull(result));
  EXPECT_TRUE(IsNull(incoming));
  EXPECT_EQ(incoming.Next, nullptr);
}

TEST(Chains, CopyAppendAndFree) {
  TData c = MakeInteger(3), b = MakeInteger(2), a = MakeInteger(1);
  a.Next = &b;
  b.Next = &c;
  TData copy;
  CopyChain(copy, a);
  ASSERT_NE(copy.Next, nullptr);
  EXPECT_NE(copy.Next, &b);
  EXPECT_EQ(copy.Next->Next->Integer, 3);

  TData single = MakeInteger(7);
  TData* last = nullptr;
  // The nodes behind single are new copies of 1, 2 and 3, and last is set to the final one, so a
  // caller can append there without walking the chain.
  AppendChain(single, a, last);
  EXPECT_EQ(last->Integer, 3);
  EXPECT_EQ(single.Next->Integer, 1);

  // A null head is filled rather than kept in front: the 1 lands in empty itself, and new nodes
  // follow from the 2 on.
  TData empty;
  AppendChain(empty, a, last);
  EXPECT_EQ(empty.Integer, 1);
  EXPECT_EQ(last->Integer, 3);

  FreeChain(copy);
  FreeChain(single);
  FreeChain(empty);
  EXPECT_EQ(copy.Next, nullptr);
  FreeChain(copy);  // no Next: nothing to do
}

// With source and target the same, the head stays and its successor is replaced by a copy.
// FreeChain may then release that copy, which it must not do with b on the stack.
TEST(Chains, CopyOntoItselfMakesPrivateNodes) {
  TData b = MakeInteger(2);
  TData a = MakeInteger(1);
  a.Next = &b;
  CopyChain(a, a);
  ASSERT_NE(a.Next, nullptr);
  EXPECT_NE(a.Next, &b);
  EXPECT_EQ(a.Next->Integer, 2);
  FreeChain(a);
}

// The null node itself is still copied, but the 3 behind it is not.
TEST(Chains, CopyStopsAfterTheFirstNull) {
  TData c = MakeInteger(3), b, a = MakeInteger(1);
  a.Next = &b;
  b.Next = &c;
  TData copy;
  CopyChain(copy, a);
  ASSERT_NE(copy.Next, nullptr);
  EXPECT_EQ(copy.Next->Next, nullptr);
  FreeChain(copy);
}

struct Counting {
  static void Add(void* object) { ++*static_cast<int*>(object); }
};

struct Growing {
  int runs = 0;
  static void Run(void* object) {
    auto* self = static_cast<Growing*>(object);
    // Adding itself on the first run only gives exactly two runs; without the condition the list
    // would never come to an end.
    if (++self->runs == 1) AddStartHandler(&Growing::Run, self);
  }
};

TEST(StartList, HandlersAddedWhileRunningRunToo) {
  Growing growing;
  AddStartHandler(&Growing::Run, &growing);
  RunStartList();
  EXPECT_EQ(growing.runs, 2);
  EXPECT_TRUE(StartedFlag());
  RunStartList();  // emptied: nothing runs again
  EXPECT_EQ(growing.runs, 2);
}

TEST(TextOps, TakeTokenFindFromReplaceAll) {
  TString text = "1;2;3", token;
  TakeToken(text, ';', token);
  EXPECT_EQ(token, "1");
  EXPECT_EQ(text, "2;3");
  // Without a separator the token gets the whole text and the text stays as it was, so a loop that
  // waits for an empty text would not end here.
  text = "abc";
  TakeToken(text, ';', token);
  EXPECT_EQ(token, "abc");
  EXPECT_EQ(text, "abc");
  text = "x;";
  TakeToken(text, ';', token);
  EXPECT_EQ(text, "");

  // Positions count from 1, and 0 means not found, which is also the answer for an empty search
  // text.
  EXPECT_EQ(FindFrom("b", "abcb", 1), 2);
  EXPECT_EQ(FindFrom("b", "abcb", 3), 4);
  EXPECT_EQ(FindFrom("", "abc", 1), 0);
  EXPECT_EQ(FindFrom("z", "abc", 1), 0);

  TString s = "aXa";
  ReplaceAll(s, "a", "aa");  // inserted text is not searched again
  EXPECT_EQ(s, "aaXaa");
  // The letters stand at positions 1, 3 and 5. The filter refuses 3, so the middle one is kept.
  TString f = "a a a";
  ReplaceAll(
      f, "a", "b", [](void*, int pos) { return pos != 3; }, nullptr);
  EXPECT_EQ(f, "b a b");
}

TEST(Events, RemoveMovesTheLastPairIntoThePlace) {
  TEvents events;
  std::vector<int> order;
  auto one = [](void* o, void*) { static_cast<std::vector<int>*>(o)->push_back(1); };
  auto two = [](void* o, void*) { static_cast<std::vector<int>*>(o)->push_back(2); };
  auto three = [](void* o, void*) { static_cast<std::vector<int>*>(o)->push_back(3); };
  events.AddHandler(one, &order);
  events.AddHandler(two, &order);
  events.AddHandler(three, &order);
  // The plus sign turns the lambda into a plain function pointer.
  events.RemoveHandler(+[](void*, void*) {});  // never added: unchanged
  // The last handler fills the gap, so 1, 2, 3 becomes 3, 2: removal does not keep the order of
  // adding.
  events.RemoveHandler(one);
  events.FireAll(nullptr);
  EXPECT_EQ(order, (std::vector<int>{3, 2}));
}

TEST(Fonts, HeightFromPointsAt96Dpi) {
  EXPECT_EQ(FontHeight(8), -11);
  EXPECT_EQ(FontHeight(10), -13);
}

}  // namespace
