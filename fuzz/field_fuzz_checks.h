// What every far-field reader's fuzz target asks of what it accepts: a field on a valid grid
// within the limits, every sample and every reading between them finite, the frequencies in
// range and increasing; and that bytes read whole and in pieces read alike.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "analysis/element/interpolation_error.h"
#include "analysis/layout_files/element_field_file.h"
#include "analysis/layout_files/field_file_limits.h"
#include "analysis/layout_files/text_lines.h"

namespace field_fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "field file: %s\n", what);
  std::abort();
}

inline bool Finite(const FieldVector& e) {
  return std::isfinite(e.Theta.real()) && std::isfinite(e.Theta.imag()) && std::isfinite(e.Phi.real()) &&
         std::isfinite(e.Phi.imag());
}

inline void CheckField(const ElementFieldFile& file) {
  if (file.Blocks.empty()) Fail("accepted with no block");
  if (file.Samples() > kMostFieldFileSamples) Fail("more samples than allowed");
  double frequency = -1.0;
  for (const SphereField& f : file.Blocks) {
    const SphereGrid& g = f.Grid();
    if (!IsValidSphereGrid(g)) Fail("invalid grid");
    if (!(g == file.Blocks.front().Grid())) Fail("blocks on different grids");
    if (f.FrequencyHz() != 0 && (f.FrequencyHz() < kLowestFieldFrequencyHz || f.FrequencyHz() > kHighestFieldFrequencyHz))
      Fail("frequency out of range");
    if (f.FrequencyHz() <= frequency && file.Blocks.size() > 1) Fail("frequencies not increasing");
    frequency = f.FrequencyHz();
    if (!std::isfinite(f.PeakMagnitude()) || f.PeakMagnitude() > kLargestFieldValue * 2) Fail("peak out of range");
    for (int r = 0; r < g.ThetaRows; ++r)
      for (int c = 0; c < g.PhiColumns; ++c)
        if (!Finite(f.Node(r, c))) Fail("sample not finite");
    for (double t = -7.5; t <= 190; t += 13.7)
      for (double p = -400; p <= 400; p += 91.3)
        if (!Finite(f.At(t, p))) Fail("interpolated field not finite");
    const InterpolationError e = EstimateInterpolationError(f);
    if (!std::isfinite(e.WorstDb) || e.WorstDb < 0) Fail("interpolation error not finite");
  }
}

// Whole, then in pieces cut where the input's own bytes say: the same reading.
inline void CheckReadings(std::string_view bytes) {
  const ElementFieldReading whole = ReadElementFieldBytes(bytes, "fuzz");
  if (whole.Ok()) CheckField(*whole.File);
  ElementFieldReader pieces(bytes.size(), "fuzz");
  size_t at = 0;
  for (size_t k = 0; at < bytes.size(); ++k) {
    const size_t length = 1 + static_cast<unsigned char>(bytes[k % bytes.size()]) % 61;
    pieces.Feed(bytes.substr(at, length));
    at += length;
  }
  const ElementFieldReading fed = pieces.Finish();
  if (whole.Ok() != fed.Ok()) Fail("pieces read otherwise than the whole");
  if (whole.Ok() && !(*whole.File == *fed.File)) Fail("pieces gave another field");
  if (!whole.Ok() && (whole.Problem.Fault != fed.Problem.Fault || whole.Problem.Line != fed.Problem.Line))
    Fail("pieces were refused otherwise");
}

// One reader's target: the bytes through that reader alone, line by line, then through the
// reading that recognises the kind.
template <class Parser>
int FuzzFieldParser(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Parser parser(size);
  TextLines lines(kLongestFieldLine);
  const auto line = [&](std::string_view text, int number) { return parser.Line(text, number); };
  if (lines.Feed(bytes, line) && lines.Finish(line)) {
    const std::optional<ElementFieldFile> file = parser.Finish(lines.LineNumber());
    if (file) CheckField(*file);
  }
  CheckReadings(bytes);
  return 0;
}

}  // namespace field_fuzz
