// Recording fakes for the points of the elements under test.
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/links.h"

// An event point's target that keeps every value it was fired with.
struct Recorder {
  std::vector<TData> Received;  // heads only; chains are not kept
  std::vector<uint16_t> Indexes;
  std::vector<std::vector<std::string>> Chains;  // every value of the chain, as text

  void Take(TData& data, uint16_t index) {
    TData copy;
    CopyValue(copy, data);
    Received.push_back(copy);
    Indexes.push_back(index);
    std::vector<std::string> chain;
    for (const TData* node = &data; node != nullptr; node = node->Next)
      chain.push_back(AsString(*node));
    Chains.push_back(chain);
  }
  TLinkRec Link(uint16_t index = 0) { return MakeLink<&Recorder::Take>(index, this); }

  size_t Count() const { return Received.size(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TData& d : Received) texts.push_back(AsString(d));
    return texts;
  }
  std::vector<int32_t> Integers() const {
    std::vector<int32_t> values;
    for (const TData& d : Received) values.push_back(AsInteger(d));
    return values;
  }
};

// A value point that answers a fixed value and counts how often it was asked.
struct ValueSource {
  TData Answer;
  int Pulls = 0;

  explicit ValueSource(TData answer = TData()) : Answer(std::move(answer)) {}
  void Give(TData& data) {
    data = Answer;
    ++Pulls;
  }
  TLinkRec Link() { return MakeLink<&ValueSource::Give>(0, this); }
};

// A caller-owned value chain; Head() is what a caller would fire with.
class TestChain {
 public:
  TestChain(std::initializer_list<TData> values) : nodes_(values) { Join(); }
  explicit TestChain(const std::vector<TData>& values) : nodes_(values.begin(), values.end()) {
    Join();
  }
  TestChain(const TestChain&) = delete;
  TestChain& operator=(const TestChain&) = delete;
  TData Head() const { return nodes_.empty() ? TData() : nodes_.front(); }

 private:
  void Join() {
    for (size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].Next = &nodes_[i + 1];
  }
  std::deque<TData> nodes_;
};

// The link switch is process-wide; every test that fires turns it on.
class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override { EnableLinks(); }
};

// Calls a method point the way a firing loop does, tail calls included.
template <auto Method, class T>
void Call(T& element, TData data = TData(), uint16_t index = 0) {
  const TLinkRec link = MakeLink<Method>(index, &element);
  FireEvent(link, data);
}

template <auto Method, class T>
TData Pull(T& element, uint16_t index = 0) {
  TData data;
  PullData(MakeLink<Method>(index, &element), data);
  return data;
}

namespace {
// Case tables name their rows; gtest would otherwise dump their bytes, padding included.
template <class Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}
}  // namespace

inline TData Int(int32_t v) { return MakeInteger(v); }
inline TData Real(double v) { return MakeReal(v); }
inline TData Str(const char* v) { return MakeString(v); }
