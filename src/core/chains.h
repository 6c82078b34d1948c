// Value chains: TData joined through Next; the holder of the head owns the nodes.
#pragma once

#include "core/data.h"

void CopyChain(TData& dest, const TData& source);
void AppendChain(TData& dest, const TData& source, TData*& last);
void FreeChain(TData& head);
