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

void FireEvent(const TLinkRec& link, TData& data);
void PullData(const TLinkRec& link, TData& data);
void RelayPull(const TLinkRec& link, TData& data);

void FireCopy(const TLinkRec& link, const TData& data);
void FireInteger(const TLinkRec& link, int32_t value);
void FireReal(const TLinkRec& link, double value);
void FireString(const TLinkRec& link, const TString& value);
void FireNull(const TLinkRec& link);

// The last act of a method point: the caller's firing loop makes the call.
void TailFire(TData& data, const TLinkRec& link);
void TailFireNull(TData& data, const TLinkRec& link);
void TailFireInteger(TData& data, const TLinkRec& link, int32_t value);
void TailFireReal(TData& data, const TLinkRec& link, double value);
void TailFireString(TData& data, const TLinkRec& link, TString value);
void TailFireCopy(TData& data, const TLinkRec& link, const TData& value);

// The process-wide link switch and start list.
void EnableLinks();
void DisableLinks();
bool LinksEnabled();

using TStartHandler = void (*)(void* object);
void AddStartHandler(TStartHandler handler, void* object);
void RunStartList();
bool StartedFlag();
void SetStartedFlag(bool started);
