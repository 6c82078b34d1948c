// Points and links: firing events with the tail-call loop, pulling values, the link switch
// and the start list.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/data.h"

// One entry type serves method points and value points.
using THandler = void (*)(void* target, TData& data, uint16_t index);

struct TLinkRec {
  THandler Handler = nullptr;  // unset: the point is not linked
  void* Target = nullptr;
  uint16_t Index = 0;
};

inline TLinkRec MakeLink(uint16_t index, THandler handler, void* target) {
  return TLinkRec{handler, target, index};
}

namespace detail {
// Turns a member function into an entry; members may take the index or leave it out.
template <auto Method>
struct MemberEntry;

template <class T, void (T::*Method)(TData&, uint16_t)>
struct MemberEntry<Method> {
  using Target = T;
  static void Call(void* target, TData& data, uint16_t index) {
    (static_cast<T*>(target)->*Method)(data, index);
  }
};

template <class T, void (T::*Method)(TData&)>
struct MemberEntry<Method> {
  using Target = T;
  static void Call(void* target, TData& data, uint16_t) { (static_cast<T*>(target)->*Method)(data); }
};
}  // namespace detail

template <auto Method>
constexpr THandler EntryOf() {
  return &detail::MemberEntry<Method>::Call;
}

// MakeLink<&THIMath::Operate>(0, element)
template <auto Method>
TLinkRec MakeLink(uint16_t index, typename detail::MemberEntry<Method>::Target* target) {
  return TLinkRec{&detail::MemberEntry<Method>::Call, target, index};
}

// The process-wide link switch (off: nothing fires and nothing is pulled). Read inline by
// every firing and pull; changed only through EnableLinks and DisableLinks.
namespace detail {
inline bool links_on = false;
}  // namespace detail

// Firing and pulling sit on every step of a sweep: they are inline, and the fresh records of
// the Fire helpers are made only when the point is linked.

// The firing loop: a handler that asks for a tail call leaves the next link in the record.
inline void FireEvent(const TLinkRec& link, TData& data) {
  if (!detail::links_on) return;
  const TLinkRec* next = &link;
  while (next != nullptr && next->Handler != nullptr) {
    next->Handler(next->Target, data, next->Index);
    if ((data.Kind & data_tail) == 0) return;
    data.Kind &= static_cast<uint8_t>(~data_tail);
    next = data.TailLink;
  }
}

inline void PullData(const TLinkRec& link, TData& data) {
  if (detail::links_on && link.Handler != nullptr) link.Handler(link.Target, data, link.Index);
}

inline void RelayPull(const TLinkRec& link, TData& data) {
  if (link.Handler != nullptr)
    PullData(link, data);
  else
    data.Kind = data_nolink;
}

inline bool Fires(const TLinkRec& link) { return detail::links_on && link.Handler != nullptr; }

inline void FireCopy(const TLinkRec& link, const TData& data) {
  if (!Fires(link)) return;
  TData copy = data;
  FireEvent(link, copy);
}

inline void FireInteger(const TLinkRec& link, int32_t value) {
  if (!Fires(link)) return;
  TData data;
  SetInteger(data, value);
  FireEvent(link, data);
}

inline void FireReal(const TLinkRec& link, double value) {
  if (!Fires(link)) return;
  TData data;
  SetReal(data, value);
  FireEvent(link, data);
}

inline void FireString(const TLinkRec& link, const TString& value) {
  if (!Fires(link)) return;
  TData data;
  SetString(data, value);
  FireEvent(link, data);
}

inline void FireNull(const TLinkRec& link) {
  if (!Fires(link)) return;
  TData data;
  FireEvent(link, data);
}

// The last act of a method point: the caller's firing loop makes the call.
inline void TailFire(TData& data, const TLinkRec& link) {
  data.Kind |= data_tail;
  data.TailLink = &link;
}

inline void TailFireNull(TData& data, const TLinkRec& link) {
  data.Kind = data_null | data_tail;
  data.TailLink = &link;
}

inline void TailFireInteger(TData& data, const TLinkRec& link, int32_t value) {
  data.Kind = data_int | data_tail;
  data.Integer = value;
  data.Next = nullptr;
  data.TailLink = &link;
}

inline void TailFireReal(TData& data, const TLinkRec& link, double value) {
  data.Kind = data_real | data_tail;
  data.Real = value;
  data.Next = nullptr;
  data.TailLink = &link;
}

inline void TailFireString(TData& data, const TLinkRec& link, TString value) {
  data.Kind = data_str | data_tail;
  data.String = static_cast<TString&&>(value);
  data.Next = nullptr;
  data.TailLink = &link;
}

inline void TailFireCopy(TData& data, const TLinkRec& link, const TData& value) {
  if (&data != &value) data = value;
  data.Kind |= data_tail;
  data.TailLink = &link;
}

// The process-wide link switch and start list.
inline void EnableLinks() { detail::links_on = true; }
inline void DisableLinks() { detail::links_on = false; }
inline bool LinksEnabled() { return detail::links_on; }

using TStartHandler = void (*)(void* object);
void AddStartHandler(TStartHandler handler, void* object);
void RunStartList();
bool StartedFlag();
void SetStartedFlag(bool started);
