/*
 * Copies, joins and frees linked values whose head is the caller's own object, while the later
 * nodes are allocated here with new.
 */
#include "core/chains.h"

void CopyChain(TData& dest, const TData& source) {
  // Read before writing: dest may be source itself, whose old nodes stay with their owner.
  const TData* from = source.Next;
  dest = source;
  TData* tail = &dest;
  // A node of kind data_null ends the copy and is itself copied.
  while (tail->Kind != data_null && from != nullptr) {
    TData* node = new TData(*from);
    from = from->Next;
    tail->Next = node;
    tail = node;
  }
  tail->Next = nullptr;
}

void AppendChain(TData& dest, const TData& source, TData*& last) {
  const TData* from = &source;
  TData* tail = &dest;
  // An empty dest takes over the source's head value, so no new node is needed for it.
  if (dest.Kind == data_null) {
    dest = source;
    dest.Next = nullptr;
    from = source.Next;
  } else {
    while (tail->Next != nullptr) tail = tail->Next;
  }
  for (; from != nullptr && from->Kind != data_null; from = from->Next) {
    TData* node = new TData(*from);
    node->Next = nullptr;
    tail->Next = node;
    tail = node;
  }
  tail->Next = nullptr;
  last = tail;
}

void FreeChain(TData& head) {
  TData* node = head.Next;
  // The head itself stays, detached, so freeing again does nothing.
  head.Next = nullptr;
  while (node != nullptr) {
    TData* next = node->Next;
    delete node;
    node = next;
  }
}
