/*
 * Passes events and data pulls across the border between a container and its inner scheme, by
 * point index. The inner scheme is built once, at SetFactory or, for a lazy container, at the
 * first use of a point. An index out of range drops an event and answers a pull with data_nolink.
 */
#include "core/containers.h"

THIMultiElement::THIMultiElement(void* parent_control, size_t call_out_count,
                                 size_t data_in_count)
    : ParentControl(parent_control), CallOut(call_out_count), DataIn(data_in_count) {}

// The container owns the scheme through InnerSide->Owner; one that was never built leaves nothing
// to delete.
THIMultiElement::~THIMultiElement() {
  if (InnerSide != nullptr) delete InnerSide->Owner;
}

void THIMultiElement::SetFactory(TMultiFactory factory) {
  Factory = factory;
  if (Lazy == 0) CreateInner();
}

void THIMultiElement::CreateInner() {
  if (InnerSide != nullptr || Factory == nullptr) return;
  // The flag is down while the factory runs, and its old value decides whether the start list runs
  // afterwards.
  const bool was_started = StartedFlag();
  SetStartedFlag(false);
  InnerSide = Factory(this, ParentControl, ParentScheme);
  // Created after the start: run the handlers the new scheme registered, now.
  if (was_started) RunStartList();
}

void THIMultiElement::CallIn(TData& data, uint16_t index) {
  CreateInner();
  if (InnerSide != nullptr && index < InnerSide->InputLinks.size())
    FireEvent(InnerSide->InputLinks[index], data);
}

void THIMultiElement::DataOut(TData& data, uint16_t index) {
  CreateInner();
  if (InnerSide != nullptr && index < InnerSide->ValueLinks.size())
    RelayPull(InnerSide->ValueLinks[index], data);
  else
    data.Kind = data_nolink;
}

void THIEditMulti::CallOut(TData& data, uint16_t index) {
  if (index < Outer->CallOut.size()) FireEvent(Outer->CallOut[index], data);
}

void THIEditMulti::DataIn(TData& data, uint16_t index) {
  if (index < Outer->DataIn.size())
    RelayPull(Outer->DataIn[index], data);
  else
    data.Kind = data_nolink;
}
