// A recording fake for event points: every call is kept with its value and index.
#pragma once

#include <vector>

#include "core/data.h"
#include "core/links.h"

struct Recorder {
  struct Call {
    TData Value;
    uint16_t Index;
  };
  std::vector<Call> Calls;

  void Take(TData& data, uint16_t index) { Calls.push_back({data, index}); }
  TLinkRec Link(uint16_t index = 0) { return MakeLink<&Recorder::Take>(index, this); }

  size_t Count() const { return Calls.size(); }
  const TData& Last() const { return Calls.back().Value; }
  std::vector<TString> Strings() const {
    std::vector<TString> out;
    for (const Call& call : Calls) out.push_back(AsString(call.Value));
    return out;
  }
};

// Answers a fixed value when pulled.
struct ValueSource {
  TData Value;
  void Answer(TData& data, uint16_t) { data = Value; }
  TLinkRec Link() { return MakeLink<&ValueSource::Answer>(0, this); }
};
