// CST-kind far-field text: arbitrary bytes through the reader alone, line by line, and through the reading
// that recognises the kind, whole and in pieces. Whatever is accepted must be a field the
// program can compute with (field_fuzz_checks.h).
#include <cstddef>
#include <cstdint>

#include "analysis/layout_files/cst_farfield_parser.h"
#include "field_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return field_fuzz::FuzzFieldParser<CstFarfieldParser>(data, size);
}
