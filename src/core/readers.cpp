/*
 * Reads whole records, chains, arrays and matrices from a data point. A pull that answers
 * data_nolink counts as no link, so ReadValue and ReadChain go on to the fallback and then to
 * incoming, while ReadArray and ReadMatrix return null.
 */
#include "core/readers.h"

int32_t ReadInteger(const TLinkRec& point) {
  TData none;
  return ReadInteger(none, point, 0);
}

void ReadValue(TData& incoming, const TLinkRec& point, const TData* fallback, TData& result) {
  if (point.Handler != nullptr) {
    SetNull(result);
    PullData(point, result);
    // One value only: ReadChain, by contrast, leaves a pulled chain attached.
    result.Next = nullptr;
    if (result.Kind != data_nolink) return;
  }
  if (fallback != nullptr && fallback->Kind != data_null) {
    result = *fallback;
    return;
  }
  // Copied before ConsumeIncoming overwrites incoming with the next record.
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
  // The whole chain has gone to result, so incoming is emptied, not moved on by one value.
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
