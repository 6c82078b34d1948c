// The upper halves of the processor's vector registers, which code using AVX may leave in use.
#pragma once

// Some code in the process (libraries built for AVX) returns with the upper halves of the
// vector registers in use; on many Intel processors every SSE instruction after that waits on
// them, and plain double arithmetic runs several times slower. This clears them where the
// processor has them; it changes no value.
void ClearUpperVectorState();
