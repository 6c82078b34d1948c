// Reading data points: a linked point answers first, then a non-empty default, then the
// next value of the incoming chain, which the read consumes.
//
// The readers run several times for every antenna and direction of a sweep, so they are inline:
// the pull answers into a fresh record on the stack, which costs a few stores, and converting
// a real or a text that remembers its reading is a load.
#pragma once

#include "core/handles.h"
#include "core/links.h"

// The incoming record moves on to the next value of its chain, or becomes null.
inline void ConsumeIncoming(TData& incoming) {
  if (incoming.Next != nullptr) {
    incoming = *incoming.Next;
  } else {
    incoming.Kind = data_null;
    incoming.TailLink = nullptr;
  }
}

namespace detail {

// Steps 1 and 3 of the number and text readers; answers false when the default applies.
template <class Convert>
inline bool ReadPointOrIncoming(TData& incoming, const TLinkRec& point, bool default_set,
                                Convert convert) {
  if (point.Handler != nullptr) {
    TData pulled;
    PullData(point, pulled);
    if (pulled.Kind != data_nolink) {
      convert(pulled);
      return true;
    }
  }
  if (default_set || incoming.Kind == data_null) return false;
  convert(incoming);
  ConsumeIncoming(incoming);
  return true;
}

}  // namespace detail

inline int32_t ReadInteger(TData& incoming, const TLinkRec& point, int32_t fallback = 0) {
  int32_t result = fallback;
  detail::ReadPointOrIncoming(incoming, point, fallback != 0,
                              [&](const TData& d) { result = AsInteger(d); });
  return result;
}

inline double ReadReal(TData& incoming, const TLinkRec& point, double fallback = 0.0) {
  double result = fallback;
  detail::ReadPointOrIncoming(incoming, point, fallback != 0.0,
                              [&](const TData& d) { result = AsReal(d); });
  return result;
}

inline TString ReadString(TData& incoming, const TLinkRec& point,
                          const TString& fallback = TString()) {
  TString result;
  if (!detail::ReadPointOrIncoming(incoming, point, !fallback.empty(),
                                   [&](const TData& d) { result = AsString(d); }))
    result = fallback;
  return result;
}

// The same read into an existing text: a text is shared, a number is written into the result's
// own buffer when it has one.
inline void ReadStringInto(TData& incoming, const TLinkRec& point, TString& result,
                           const TString& fallback = TString()) {
  if (!detail::ReadPointOrIncoming(incoming, point, !fallback.empty(),
                                   [&](const TData& d) { AssignString(result, d); }))
    result = fallback;
}

void ReadValue(TData& incoming, const TLinkRec& point, const TData* fallback, TData& result);
void ReadChain(TData& incoming, const TLinkRec& point, const TData* fallback, TData& result);
TArrayHandleRec* ReadArray(const TLinkRec& point);
TMatrixHandleRec* ReadMatrix(const TLinkRec& point);

// A plain integer read of a data point without an incoming value.
int32_t ReadInteger(const TLinkRec& point);
