// Short forms for the links of a network, so that its construction reads like a table.
#pragma once

#include <memory>

#include "core/containers.h"
#include "core/links.h"

// A link into a member entry of an element held by a scheme.
template <auto Method, class T>
TLinkRec To(const std::unique_ptr<T>& element, uint16_t index = 0) {
  return MakeLink<Method>(index, element.get());
}

// A container's CallIn / DataOut point, seen from the parent scheme.
inline TLinkRec CallIn(const std::unique_ptr<THIMultiElement>& container, uint16_t index) {
  return MakeLink<&THIMultiElement::CallIn>(index, container.get());
}
inline TLinkRec DataOut(const std::unique_ptr<THIMultiElement>& container, uint16_t index) {
  return MakeLink<&THIMultiElement::DataOut>(index, container.get());
}

// The same points seen from inside, through the container's inner side.
inline TLinkRec CallOut(const std::unique_ptr<THIEditMulti>& inner, uint16_t index) {
  return MakeLink<&THIEditMulti::CallOut>(index, inner.get());
}
inline TLinkRec DataIn(const std::unique_ptr<THIEditMulti>& inner, uint16_t index) {
  return MakeLink<&THIEditMulti::DataIn>(index, inner.get());
}

// Places a container in a parent scheme (lazy 0, sized point families).
inline std::unique_ptr<THIMultiElement> PlaceContainer(void* parent_control, void* parent_scheme,
                                                       size_t call_outs, size_t data_ins) {
  auto container = std::make_unique<THIMultiElement>(parent_control, call_outs, data_ins);
  container->Lazy = 0;
  container->ParentScheme = parent_scheme;
  return container;
}
