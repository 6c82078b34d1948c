// Reading data points: a linked point answers first, then a non-empty default, then the
// next value of the incoming chain, which the read consumes.
#pragma once

#include "core/handles.h"
#include "core/links.h"

int32_t ReadInteger(TData& incoming, const TLinkRec& point, int32_t fallback = 0);
double ReadReal(TData& incoming, const TLinkRec& point, double fallback = 0.0);
TString ReadString(TData& incoming, const TLinkRec& point, const TString& fallback = TString());
// The same read into an existing text: a text is shared, a number reuses the text's buffer.
void ReadStringInto(TData& incoming, const TLinkRec& point, TString& result,
                    const TString& fallback = TString());
void ReadValue(TData& incoming, const TLinkRec& point, const TData* fallback, TData& result);
void ReadChain(TData& incoming, const TLinkRec& point, const TData* fallback, TData& result);
TArrayHandleRec* ReadArray(const TLinkRec& point);
TMatrixHandleRec* ReadMatrix(const TLinkRec& point);

// A plain integer read of a data point without an incoming value.
int32_t ReadInteger(const TLinkRec& point);

// The incoming record moves on to the next value of its chain, or becomes null.
void ConsumeIncoming(TData& incoming);
