#include "core/links.h"

#include <utility>
#include <vector>

namespace {

struct StartEntry {
  TStartHandler handler;
  void* object;
};

// These three are process-wide by nature: every element of every scheme shares them.
bool links_on = false;
bool started = false;
std::vector<StartEntry>& StartList() {
  static std::vector<StartEntry> list;
  return list;
}

}  // namespace

void FireEvent(const TLinkRec& link, TData& data) {
  if (!links_on) return;
  const TLinkRec* next = &link;
  while (next != nullptr && next->Handler != nullptr) {
    next->Handler(next->Target, data, next->Index);
    if ((data.Kind & data_tail) == 0) return;
    data.Kind &= static_cast<uint8_t>(~data_tail);
    next = data.TailLink;
  }
}

void PullData(const TLinkRec& link, TData& data) {
  if (links_on && link.Handler != nullptr) link.Handler(link.Target, data, link.Index);
}

void RelayPull(const TLinkRec& link, TData& data) {
  if (link.Handler != nullptr)
    PullData(link, data);
  else
    data.Kind = data_nolink;
}

void FireCopy(const TLinkRec& link, const TData& data) {
  if (link.Handler == nullptr || !links_on) return;
  TData copy = data;
  FireEvent(link, copy);
}

void FireInteger(const TLinkRec& link, int32_t value) {
  if (link.Handler == nullptr || !links_on) return;
  TData data;
  SetInteger(data, value);
  FireEvent(link, data);
}

void FireReal(const TLinkRec& link, double value) {
  if (link.Handler == nullptr || !links_on) return;
  TData data;
  SetReal(data, value);
  FireEvent(link, data);
}

void FireString(const TLinkRec& link, const TString& value) {
  if (link.Handler == nullptr || !links_on) return;
  TData data;
  SetString(data, value);
  FireEvent(link, data);
}

void FireNull(const TLinkRec& link) {
  if (link.Handler == nullptr || !links_on) return;
  TData data;
  FireEvent(link, data);
}

void TailFire(TData& data, const TLinkRec& link) {
  data.Kind |= data_tail;
  data.TailLink = &link;
}

void TailFireNull(TData& data, const TLinkRec& link) {
  data.Kind = data_null | data_tail;
  data.TailLink = &link;
}

void TailFireInteger(TData& data, const TLinkRec& link, int32_t value) {
  data.Kind = data_int | data_tail;
  data.Integer = value;
  data.Next = nullptr;
  data.TailLink = &link;
}

void TailFireReal(TData& data, const TLinkRec& link, double value) {
  data.Kind = data_real | data_tail;
  data.Real = value;
  data.Next = nullptr;
  data.TailLink = &link;
}

void TailFireString(TData& data, const TLinkRec& link, TString value) {
  data.Kind = data_str | data_tail;
  data.String = std::move(value);
  data.Next = nullptr;
  data.TailLink = &link;
}

void TailFireCopy(TData& data, const TLinkRec& link, const TData& value) {
  if (&data != &value) data = value;
  data.Kind |= data_tail;
  data.TailLink = &link;
}

void EnableLinks() { links_on = true; }
void DisableLinks() { links_on = false; }
bool LinksEnabled() { return links_on; }

void AddStartHandler(TStartHandler handler, void* object) {
  StartList().push_back({handler, object});
}

void RunStartList() {
  auto& list = StartList();
  // Handlers may register more handlers; the length is read again before each call.
  for (size_t i = 0; i < list.size(); ++i) {
    const StartEntry entry = list[i];
    entry.handler(entry.object);
  }
  list.clear();
  started = true;
}

bool StartedFlag() { return started; }
void SetStartedFlag(bool value) { started = value; }
