/*
 * Steers events through small elements that fan out, loop, count, time, store and route values
 * carried in a TData record. A handler takes its inputs from the incoming record or from linked
 * points, and often reuses that record for its closing tail fire, so what is needed later is put
 * into members first. Value points such as Current, Value and Rest answer from those members. Loop
 * and counter steps share WrapAdd, and the chain walk in THIMT_MultiData treats a null node like
 * the end of the chain.
 */
#include "elements/flow.h"

#include "core/chains.h"
#include "core/platform.h"
#include "core/readers.h"

namespace {

// Plain 32-bit arithmetic that wraps instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

size_t CountOrZero(int32_t count) { return count > 0 ? static_cast<size_t>(count) : 0; }

bool HasValue(const TData* node) { return node != nullptr && node->Kind != data_null; }

// A fresh record, except that the text keeps its capacity.
void ClearKeepingBuffer(TData& data) {
  data.Kind = data_null;
  data.Integer = 0;
  data.String.clear();
  data.Real = 0.0;
  data.Handle = nullptr;
  data.TailLink = nullptr;
  data.Next = nullptr;
}

// CopyValue that leaves the source's text behind in an unspecified state.
void TakeValue(TData& dest, TData& source) {
  // The swap hands the old text of dest to source, so neither buffer is copied. The links are
  // cleared because only the value moves, not its place in a chain.
  dest.Kind = source.Kind;
  dest.Integer = source.Integer;
  dest.String.swap(source.String);
  dest.Real = source.Real;
  dest.Handle = source.Handle;
  dest.TailLink = nullptr;
  dest.Next = nullptr;
}

}  // namespace

// ---- THIHub ----------------------------------------------------------------------------------

void THIHub::SetOutCount(uint8_t count) { Output.resize(count); }

void THIHub::Input(TData& data) {
  for (size_t i = 0; i < Output.size(); ++i) FireCopy(Output[i], data);
}

// ---- THIFor ----------------------------------------------------------------------------------

void THIFor::Run(TData& data) {
  // Unless UseIncoming is set, the incoming value is dropped before the bounds are read, so
  // neither From nor To can pick it up.
  if (UseIncoming == 0) SetNull(data);
  current_ = ReadInteger(data, From, FromDefault);
  int32_t last = ReadInteger(data, To, ToDefault);
  if (Step > 0) {
    // Leaving out the end moves the bound by one, not by Step: from 0 to 5 by 2 the bound becomes
    // 4, and 0, 2 and 4 are fired.
    if (IncludeTo == 0) last = WrapAdd(last, -1);
    while (last >= current_ && CurrentPlatform().KeepWorking()) {
      FireInteger(EachValue, current_);
      current_ = WrapAdd(current_, Step);
    }
  } else if (Step < 0) {
    if (IncludeTo == 0) last = WrapAdd(last, 1);
    while (current_ >= last && CurrentPlatform().KeepWorking()) {
      FireInteger(EachValue, current_);
      current_ = WrapAdd(current_, Step);
    }
  }
  // Fires the first value that was not passed to EachValue, 6 for a loop over 0, 2 and 4. A Step
  // of 0 goes straight here with From, and a loop ended by KeepWorking also arrives here.
  TailFireInteger(data, Finished, current_);
}

void THIFor::Current(TData& data) { SetInteger(data, current_); }

// ---- THICounter ------------------------------------------------------------------------------

void THICounter::Next(TData& data) {
  if (Reverse == 1) {
    Value = WrapAdd(Value, -Step);
    if (Value < Min) Value = Max;
  } else {
    Value = WrapAdd(Value, Step);
    // Passing the limit lands on the other end and drops the excess: with Min 0, Max 9 and Step 4
    // the values run 0, 4, 8, 0.
    if (Value > Max) Value = Min;
  }
  TailFireInteger(data, Counted, Value);
}

void THICounter::Reset(TData&) { Value = Reverse == 1 ? Max : Min; }

// ---- THITimer --------------------------------------------------------------------------------

namespace {
void TimerTickEntry(void* owner) { static_cast<THITimer*>(owner)->HandleTick(); }
}  // namespace

// The tick callback gets this pointer back as its owner, so the element must stay at the same
// address while the timer can tick.
THITimer::THITimer() : timer_(CurrentPlatform().CreateTimer(&TimerTickEntry, this)) {
  timer_->SetInterval(1000);
}

void THITimer::SetInterval(int milliseconds) { timer_->SetInterval(milliseconds); }
void THITimer::SetEnabled(bool enabled) { timer_->SetEnabled(enabled); }

void THITimer::SetAutoStop(int32_t ticks) {
  auto_stop_ = ticks;
  remaining_ = ticks;
}

void THITimer::Start(TData&) {
  // Each Start counts the full number of ticks again, whereas SetEnabled leaves the remaining
  // count as it is.
  remaining_ = auto_stop_;
  timer_->SetEnabled(true);
}

void THITimer::Stop(TData&) {
  // The timer is switched off before Stopped fires, so a handler that starts it again leaves it
  // running.
  timer_->SetEnabled(false);
  FireNull(Stopped);
}

// A Tick handler may run the message loop; busy_ keeps the ticks that arrive meanwhile from
// nesting, and with QueueTicks they run here one after the other instead.
void THITimer::HandleTick() {
  ++busy_;
  if (busy_ > 1) {
    // Without queueing, the nested tick takes back its count and is lost. With it, the raised
    // count stays and gives the outer loop one more pass.
    if (QueueTicks == 0) --busy_;
    return;
  }
  do {
    // An auto stop of 3 counts 2, 1, 0 and ends with the third tick. A setting of 0 drops to -1 on
    // the first tick and, like a negative one, never reaches the stop.
    if (remaining_ >= 0) --remaining_;
    const bool last = remaining_ == 0;
    FireNull(Tick);
    if (last) {
      // Zeroing the count discards ticks still queued, so none of them fires after the last one;
      // the check below then keeps it from going negative.
      busy_ = 0;
      timer_->SetEnabled(false);
      FireNull(Stopped);
    }
    if (busy_ > 0) --busy_;
  } while (busy_ != 0);
}

// ---- THIMemory -------------------------------------------------------------------------------

void THIMemory::SetDefault(const TData& value) {
  CopyValue(default_, value);
  // The current value is replaced too, so setting a default after a Store discards what was
  // stored.
  value_ = default_;
}

// The stored value takes over the read record's text buffer instead of copying it.
void THIMemory::Store(TData& data) {
  if (NewValue.Handler == nullptr) {
    // The incoming value is the one read; the record is overwritten right after.
    TakeValue(value_, data);
  } else {
    // read_ holds the text swapped out by the previous Store; clearing it keeps that buffer for
    // the next reading and leaves no old value behind.
    ClearKeepingBuffer(read_);
    ReadValue(data, NewValue, nullptr, read_);
    TakeValue(value_, read_);
  }
  TailFireCopy(data, Stored, value_);
}

void THIMemory::Reset(TData& data) {
  value_ = default_;
  TailFireCopy(data, Stored, value_);
}

void THIMemory::Value(TData& data) { data = value_; }

// ---- THIDoData -------------------------------------------------------------------------------

void THIDoData::Send(TData& data) {
  // Cleared first so that the reading of Payload cannot take up the incoming value.
  SetNull(data);
  TData value;
  ReadValue(data, Payload, &PayloadDefault, value);
  TailFireCopy(data, Sent, value);
}

// ---- THIIndexToChanel ------------------------------------------------------------------------

void THIIndexToChanel::SetCount(int32_t count) { Channel.resize(CountOrZero(count)); }

void THIIndexToChanel::Route(TData& data) {
  // Both inputs are read before data is overwritten with the payload. An index outside the
  // channels fires nothing, but data holds the payload all the same.
  const int32_t index = ReadInteger(data, Selector, 0);
  TData value;
  ReadValue(data, Payload, &PayloadDefault, value);
  data = value;
  if (index >= 0 && index < Count()) TailFire(data, Channel[static_cast<size_t>(index)]);
}

// ---- THIChanelToIndex ------------------------------------------------------------------------

void THIChanelToIndex::Input(TData& data, uint16_t index) {
  // Saved before the fire, which reuses the record for the channel number.
  CopyValue(last_value_, data);
  TailFireInteger(data, ChannelNumber, index);
}

// ---- THIMT_MultiData -------------------------------------------------------------------------

THIMT_MultiData::~THIMT_MultiData() {
  FreeChain(values_);
  FreeChain(rest_);
}

void THIMT_MultiData::SetCount(int32_t count) { Item.resize(CountOrZero(count)); }

// Rest is the chain after the Count items, kept only when all items and one more are there.
void THIMT_MultiData::TakeRest(const TData* first) {
  const TData* node = first;
  for (int32_t j = 0; j < Count(); ++j) {
    if (!HasValue(node)) return;
    node = node->Next;
  }
  if (HasValue(node)) CopyChain(rest_, *node);
}

void THIMT_MultiData::Distribute(TData& data) {
  FreeChain(values_);
  FreeChain(rest_);
  SetNull(values_);
  SetNull(rest_);

  TData taken;
  ReadChain(data, Values, nullptr, taken);
  // The walk below runs over this copy, so it does not depend on what becomes of the incoming
  // record while items fire.
  CopyChain(values_, taken);

  const TData* node = &values_;
  for (int32_t k = 0; k < Skip; ++k) {
    if (!HasValue(node)) return;
    node = node->Next;
  }
  // Taken before any item fires, so a handler can already ask for Rest. With Skip 1 and two items,
  // the chain a, b, c, d, e fires b and c and leaves d, e as the rest.
  TakeRest(node);
  for (size_t j = 0; j < Item.size(); ++j) {
    if (!HasValue(node)) return;
    TData item;
    // Each handler gets a copy without the chain, so changing it leaves the kept values as they
    // are.
    CopyValue(item, *node);
    FireEvent(Item[j], item);
    node = node->Next;
  }
}

void THIMT_MultiData::Rest(TData& data) { data = rest_; }
