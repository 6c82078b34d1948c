// CST-kind far-field text: arbitrary bytes through the reader alone, line by line, and through the reading
// that recognises the kind, whole and in pieces. Whatever is accepted must be a field the
// program can compute with (field_fuzz_checks.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/layout_files/cst_farfield_parser.h"
#include "analysis/layout_files/text_lines.h"
#include "field_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CstFarfieldParser parser(size);
  TextLines lines(kLongestFieldLine);
  const auto line = [&](std::string_view text, int number) { return parser.Line(text, number); };
  if (lines.Feed(bytes, line) && lines.Finish(line)) {
    const std::optional<ElementFieldFile> file = parser.Finish(lines.LineNumber());
    if (file) field_fuzz::CheckField(*file);
  }
  field_fuzz::CheckReadings(bytes);
  return 0;
}
