// Element lists (HFSS kind and CSV): arbitrary bytes; whatever is accepted holds at most
// kMostListedElements elements with finite positions within range and a file for each.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "analysis/layout_files/element_list_reader.h"
#include "analysis/layout_files/field_file_limits.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "element list: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ElementListReading reading = ReadElementListBytes(bytes, "/lists/array.txt");
  if (!reading.Ok()) {
    if (!reading.Elements.empty()) Fail("refused, yet elements were given");
    return 0;
  }
  if (reading.Elements.empty() || reading.Elements.size() > kMostListedElements) Fail("element count out of range");
  for (const ListedElement& e : reading.Elements) {
    for (const double v : {e.XM, e.YM, e.ZM})
      if (!std::isfinite(v) || std::abs(v) > kMostElementPositionM) Fail("position out of range");
    if (e.Path.empty() || e.Line <= 0) Fail("no file or no line");
  }
  return 0;
}
