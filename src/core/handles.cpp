/*
 * Fills an array handle so that its Set and Add can be called without a null check.
 */
#include "core/handles.h"

namespace {
void IgnoreSet(void*, TData&, TData&) {}
void IgnoreAdd(void*, TData&) {}
}  // namespace

TArrayHandleRec MakeArrayHandle(void* object, void (*set)(void*, TData&, TData&),
                                bool (*get)(void*, TData&, TData&), int32_t (*count)(void*),
                                void (*add)(void*, TData&)) {
  TArrayHandleRec handle;
  handle.Object = object;
  handle.Set = set != nullptr ? set : &IgnoreSet;
  // Get and Count have no fallback: a null passed here stays null.
  handle.Get = get;
  handle.Count = count;
  handle.Add = add != nullptr ? add : &IgnoreAdd;
  return handle;
}
