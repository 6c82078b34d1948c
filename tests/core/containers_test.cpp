/*
 * Builds a container whose outer side is joined to an inner side and a one-element scheme, then
 * checks when that scheme is created, started, called and freed. A call on the outer side goes
 * through the inner side's InputLinks[0] to the element, which may pull data from outside and then
 * fires back out to a Sink. Scheme and tests share the journal, so the order of events is compared
 * as a list of strings. The links switch, the started flag and the start list outlive a single
 * test, so the fixture resets them first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/containers.h"
#include "core/readers.h"

namespace {

// Points at the running fixture's log and is null between tests. The container's constructor and
// the destructors write through it unchecked, so containers must live and die inside a test body.
std::vector<std::string>* journal = nullptr;

// An inner element: reads the container's data point 0 with a default, then passes the
// incoming record on through the inner side's CallOut 0 by a tail call.
struct InnerElement {
  TLinkRec Data;
  TLinkRec Out;
  TString fallback;
  TString read;
  ~InnerElement() { journal->push_back("inner freed"); }
  // The read must come before the fire, because it can consume the head of the incoming record and
  // the Sink is to get what is left.
  void Work(TData& data) {
    read = ReadString(data, Data, fallback);
    TailFire(data, Out);
  }
  static void Started(void* object) {
    (void)object;  // not touched: a handler left over from an earlier test may outlive it
    if (journal != nullptr)
      journal->push_back(LinksEnabled() ? "inner started, links on" : "inner started, links off");
  }
};

class TClassTestContainer : public TClassMultiBase {
 public:
  TClassTestContainer(THIMultiElement* outer, void* parent_scheme, void*) {
    (void)parent_scheme;
    inner_side_ = std::make_unique<THIEditMulti>(1, 1);
    element_ = std::make_unique<InnerElement>();
    JoinSides(*inner_side_, outer);
    // This link leads in from the outer side; the two below lead from the element back out through
    // the same inner side.
    inner_side_->InputLinks[0] = MakeLink<&InnerElement::Work>(0, element_.get());
    element_->Data = MakeLink<&THIEditMulti::DataIn>(0, inner_side_.get());
    element_->Out = MakeLink<&THIEditMulti::CallOut>(0, inner_side_.get());
    AddStartHandler(&InnerElement::Started, element_.get());
    journal->push_back("created");
  }
  // A destructor's body runs before its members are destroyed, so this entry precedes "inner
  // freed".
  ~TClassTestContainer() override { journal->push_back("container freed"); }
  InnerElement& element() { return *element_; }

 private:
  std::unique_ptr<THIEditMulti> inner_side_;  // created first, so freed after the elements
  std::unique_ptr<InnerElement> element_;
};

struct Sink {
  std::vector<TData> seen;
  void Take(TData& data) { seen.push_back(data); }
};

class Containers : public ::testing::Test {
 protected:
  void SetUp() override {
    RunStartList();  // empty whatever earlier tests left
    // Attached only after the leftover handlers have run, so they find a null journal and add
    // nothing to this test's log.
    journal = &log;
    SetStartedFlag(false);
    DisableLinks();
  }
  void TearDown() override {
    DisableLinks();
    journal = nullptr;
  }
  TClassTestContainer& Inner(THIMultiElement& outer) {
    // The cast is unchecked: the outer side must have been given this container's factory and must
    // already have created its scheme.
    return *static_cast<TClassTestContainer*>(outer.InnerSide->Owner);
  }
  std::vector<std::string> log;
};

TEST_F(Containers, CreatedDuringStartUpStartsWithEverybodyElse) {
  THIMultiElement outer(nullptr, 1, 1);
  outer.SetFactory(&MakeContainer<TClassTestContainer>);
  EXPECT_EQ(log, std::vector<std::string>{"created"});
  EnableLinks();
  RunStartList();
  EXPECT_EQ(log.back(), "inner started, links on");
}

TEST_F(Containers, CreatedOnFirstUseAfterStartRunsItsHandlersBeforeTheCall) {
  EnableLinks();
  RunStartList();
  THIMultiElement outer(nullptr, 1, 1);
  // Set before the factory, so that SetFactory creates nothing and the first CallIn does.
  outer.Lazy = 1;
  outer.SetFactory(&MakeContainer<TClassTestContainer>);
  EXPECT_TRUE(log.empty());
  Sink sink;
  outer.CallOut[0] = MakeLink<&Sink::Take>(0, &sink);
  TData data = MakeString("v");
  outer.CallIn(data, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"created", "inner started, links on"}));
  EXPECT_TRUE(StartedFlag());
  ASSERT_EQ(sink.seen.size(), 1u);
}

TEST_F(Containers, CrossingKeepsTheCallersRecordAndChain) {
  EnableLinks();
  THIMultiElement outer(nullptr, 1, 1);
  outer.SetFactory(&MakeContainer<TClassTestContainer>);
  Sink sink;
  outer.CallOut[0] = MakeLink<&Sink::Take>(0, &sink);
  // DataIn 0 unlinked: with an empty default the inner read takes the incoming value.
  TData second = MakeString("second");
  TData data = MakeString("first");
  data.Next = &second;
  outer.CallIn(data, 0);
  EXPECT_EQ(Inner(outer).element().read, "first");
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0].String, "second");  // the same record, consumed once

  // A non-empty default now wins over the incoming "x".
  Inner(outer).element().fallback = "default";
  TData again = MakeString("x");
  outer.CallIn(again, 0);
  EXPECT_EQ(Inner(outer).element().read, "default");
}

TEST_F(Containers, UnsetSlotsAnswerNoLink) {
  EnableLinks();
  THIMultiElement outer(nullptr, 1, 1);
  outer.SetFactory(&MakeContainer<TClassTestContainer>);
  // The constructor wires no inner source for data and the test links nothing to the outer DataIn,
  // so pulls in both directions find an empty slot.
  TData pulled;
  outer.DataOut(pulled, 0);
  EXPECT_EQ(pulled.Kind, data_nolink);
  TData inner_pull;
  outer.InnerSide->DataIn(inner_pull, 0);
  EXPECT_EQ(inner_pull.Kind, data_nolink);
}

TEST_F(Containers, FreeingTheOuterSideFreesTheInnerSchemeInReverseOrder) {
  {
    THIMultiElement outer(nullptr, 1, 1);
    outer.SetFactory(&MakeContainer<TClassTestContainer>);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"created", "container freed", "inner freed"}));
}

}  // namespace
