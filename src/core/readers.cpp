#include "core/readers.h"

void ConsumeIncoming(TData& incoming) {
  if (incoming.Next != nullptr) {
    incoming = *incoming.Next;
  } else {
    incoming.Kind = data_null;
    incoming.Next = nullptr;
    incoming.TailLink = nullptr;
  }
}

namespace {

// Steps 1 and 3 of the number and text readers; answers false when the default applies.
template <class Convert>
bool ReadPointOrIncoming(TData& incoming, const TLinkRec& point, bool default_set,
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

}  // namespace

int32_t ReadInteger(TData& incoming, const TLinkRec& point, int32_t fallback) {
  int32_t result = fallback;
  ReadPointOrIncoming(incoming, point, fallback != 0,
                      [&](const TData& d) { result = AsInteger(d); });
  return result;
}

double ReadReal(TData& incoming, const TLinkRec& point, double fallback) {
  double result = fallback;
  ReadPointOrIncoming(incoming, point, fallback != 0.0,
                      [&](const TData& d) { result = AsReal(d); });
  return result;
}

TString ReadString(TData& incoming, const TLinkRec& point, const TString& fallback) {
  TString result;
  if (!ReadPointOrIncoming(incoming, point, !fallback.empty(),
                           [&](const TData& d) { result = AsString(d); }))
    result = fallback;
  return result;
}

// A text answered by the point is shared, not copied; a number is written into the result's
// own buffer when it has one.
void ReadStringInto(TData& incoming, const TLinkRec& point, TString& result,
                    const TString& fallback) {
  if (point.Handler != nullptr) {
    TData pulled;
    PullData(point, pulled);
    if (pulled.Kind != data_nolink) {
      AssignString(result, pulled);
      return;
    }
  }
  if (!fallback.empty() || incoming.Kind == data_null) {
    result = fallback;
    return;
  }
  AssignString(result, incoming);
  ConsumeIncoming(incoming);
}

int32_t ReadInteger(const TLinkRec& point) {
  TData none;
  return ReadInteger(none, point, 0);
}

void ReadValue(TData& incoming, const TLinkRec& point, const TData* fallback, TData& result) {
  if (point.Handler != nullptr) {
    SetNull(result);
    PullData(point, result);
    result.Next = nullptr;
    if (result.Kind != data_nolink) return;
  }
  if (fallback != nullptr && fallback->Kind != data_null) {
    result = *fallback;
    return;
  }
  result = incoming;
  result.Next = nullptr;
  if (incoming.Kind == data_null) incoming.Next = nullptr;  // a null head ends the chain
  ConsumeIncoming(incoming);
}

void ReadChain(TData& incoming, const TLinkRec& point, const TData* fallback, TData& result) {
  if (point.Handler != nullptr) {
    SetNull(result);
    PullData(point, result);
    if (result.Kind != data_nolink) return;
  }
  if (fallback != nullptr && fallback->Kind != data_null) {
    result = *fallback;
    return;
  }
  result = incoming;
  SetNull(incoming);
}

TArrayHandleRec* ReadArray(const TLinkRec& point) {
  if (point.Handler == nullptr) return nullptr;
  TData pulled;
  PullData(point, pulled);
  return pulled.Kind == data_array ? static_cast<TArrayHandleRec*>(pulled.Handle) : nullptr;
}

TMatrixHandleRec* ReadMatrix(const TLinkRec& point) {
  if (point.Handler == nullptr) return nullptr;
  TData pulled;
  PullData(point, pulled);
  return pulled.Kind == data_matrix ? static_cast<TMatrixHandleRec*>(pulled.Handle) : nullptr;
}
