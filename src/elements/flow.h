// Flow elements: they repeat, split, count, tick, remember, send and route calls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/links.h"
#include "core/platform.h"

// ---- THIHub: one call becomes several, in order ----------------------------------------------

class THIHub {
 public:
  std::vector<TLinkRec> Output;

  void SetOutCount(uint8_t count);
  uint8_t OutCount() const { return static_cast<uint8_t>(Output.size()); }

  void Input(TData& data);
};

// ---- THIFor: a counted loop ------------------------------------------------------------------
// Between turns it asks the platform whether to go on, so long work shows itself and a
// cancelled one ends early; "Finished" fires either way.

class THIFor {
 public:
  int32_t FromDefault = 0;
  int32_t ToDefault = 0;
  int32_t Step = 0;
  uint8_t IncludeTo = 0;
  uint8_t UseIncoming = 0;

  TLinkRec From;
  TLinkRec To;
  TLinkRec EachValue;
  TLinkRec Finished;

  void Run(TData& data);
  void Current(TData& data);

 private:
  int32_t current_ = 0;
};

// ---- THICounter: steps between two bounds and jumps over at the ends -------------------------

class THICounter {
 public:
  int32_t Value = 0;
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t Step = 0;
  uint8_t Reverse = 0;

  TLinkRec Counted;

  void Next(TData& data);
  void Reset(TData& data);
};

// ---- THITimer: ticks of a platform timer, with an optional automatic stop --------------------

class THITimer {
 public:
  THITimer();
  THITimer(const THITimer&) = delete;
  THITimer& operator=(const THITimer&) = delete;

  uint8_t QueueTicks = 0;

  TLinkRec Tick;
  TLinkRec Stopped;

  void SetInterval(int milliseconds);
  void SetEnabled(bool enabled);
  bool Enabled() const { return timer_->Enabled(); }
  void SetAutoStop(int32_t ticks);
  int32_t AutoStop() const { return auto_stop_; }

  void Start(TData& data);
  void Stop(TData& data);

  // Called by the platform timer.
  void HandleTick();

 private:
  std::unique_ptr<TimerPort> timer_;
  int32_t busy_ = 0;
  int32_t remaining_ = 0;
  int32_t auto_stop_ = 0;
};

// ---- THIMemory: keeps one value --------------------------------------------------------------

class THIMemory {
 public:
  TLinkRec Stored;
  TLinkRec NewValue;

  void SetDefault(const TData& value);

  void Store(TData& data);
  void Reset(TData& data);
  void Value(TData& data);

 private:
  TData default_;
  TData value_;
  TData read_;  // kept so that its text buffer is reused
};

// ---- THIDoData: sends a fixed or pulled value, never the incoming one ------------------------

class THIDoData {
 public:
  TData PayloadDefault;

  TLinkRec Payload;
  TLinkRec Sent;

  void Send(TData& data);
};

// ---- THIIndexToChanel: routes a value to the output a number selects -------------------------

class THIIndexToChanel {
 public:
  TData PayloadDefault;

  TLinkRec Payload;
  TLinkRec Selector;
  std::vector<TLinkRec> Channel;

  void SetCount(int32_t count);
  int32_t Count() const { return static_cast<int32_t>(Channel.size()); }

  void Route(TData& data);
};

// ---- THIChanelToIndex: the number of the input that was called -------------------------------

class THIChanelToIndex {
 public:
  TLinkRec ChannelNumber;

  void Input(TData& data, uint16_t index);

 private:
  TData last_value_;
};

// ---- THIMT_MultiData: spreads the values of a chain over several outputs ---------------------

class THIMT_MultiData {
 public:
  THIMT_MultiData() = default;
  THIMT_MultiData(const THIMT_MultiData&) = delete;
  THIMT_MultiData& operator=(const THIMT_MultiData&) = delete;
  ~THIMT_MultiData();

  int32_t Skip = 0;

  std::vector<TLinkRec> Item;
  TLinkRec Values;

  void SetCount(int32_t count);
  int32_t Count() const { return static_cast<int32_t>(Item.size()); }

  void Distribute(TData& data);
  void Rest(TData& data);

 private:
  void TakeRest(const TData* first);

  TData values_;  // both chains are the element's own nodes
  TData rest_;
};
