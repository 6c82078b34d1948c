// Containers: a network of elements behind a few indexed points of its own.
// The outer side lives in the parent scheme; the inner side in the inner scheme.
#pragma once

#include <vector>

#include "core/links.h"

class THIEditMulti;
class THIMultiElement;
class TClassMultiBase;

// Creates the inner scheme and answers its inner side.
using TMultiFactory = THIEditMulti* (*)(THIMultiElement* outer, void* parent_control,
                                        void* parent_scheme);

class THIMultiElement {
 public:
  THIMultiElement(void* parent_control, size_t call_out_count = 0, size_t data_in_count = 0);
  ~THIMultiElement();
  THIMultiElement(const THIMultiElement&) = delete;
  THIMultiElement& operator=(const THIMultiElement&) = delete;

  void SetFactory(TMultiFactory factory);
  void CreateInner();

  void CallIn(TData& data, uint16_t index);   // method point family
  void DataOut(TData& data, uint16_t index);  // value point family

  THIEditMulti* InnerSide = nullptr;
  TMultiFactory Factory = nullptr;
  void* ParentControl = nullptr;
  uint8_t Lazy = 0;
  std::vector<TLinkRec> CallOut;
  std::vector<TLinkRec> DataIn;
  void* ParentScheme = nullptr;
};

class THIEditMulti {
 public:
  THIEditMulti(size_t call_in_count, size_t data_out_count)
      : InputLinks(call_in_count), ValueLinks(data_out_count) {}

  void CallOut(TData& data, uint16_t index);  // inner elements fire into it to leave
  void DataIn(TData& data, uint16_t index);   // inner elements pull the container's data points

  THIMultiElement* Outer = nullptr;
  TClassMultiBase* Owner = nullptr;
  std::vector<TLinkRec> InputLinks;
  std::vector<TLinkRec> ValueLinks;
};

class THIWin;

class TClassMultiBase {
 public:
  virtual ~TClassMultiBase() = default;

  THIWin* Panel = nullptr;
  THIEditMulti* InnerSide = nullptr;

 protected:
  // Joins the sides once the inner elements exist.
  void JoinSides(THIEditMulti& inner, THIMultiElement* outer) {
    InnerSide = &inner;
    inner.Owner = this;
    inner.Outer = outer;
  }
};

// The factory entry of a generated container class.
template <class TClass>
THIEditMulti* MakeContainer(THIMultiElement* outer, void* parent_control, void* parent_scheme) {
  auto* scheme = new TClass(outer, parent_scheme, parent_control);
  return scheme->InnerSide;
}
