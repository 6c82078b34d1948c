// What the four far-field readers share: reading a line's numbers with the faults named, and
// the problem they end with.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/layout_files/element_field_file.h"
#include "analysis/layout_files/field_grid_placement.h"
#include "analysis/layout_files/field_text.h"

class FieldParser {
 public:
  explicit FieldParser(uint64_t file_size) : file_size_(file_size) {}
  const FieldFileProblem& Problem() const { return problem_; }

 protected:
  // Each sets the problem for the line and answers false.
  bool Fail(FieldFileFault fault, int line, std::string_view text, std::string_view detail = {});
  bool FailCounts(FieldFileFault fault, int line, std::string_view text, size_t expected, size_t found,
                  std::string_view detail = {});
  bool FailAngles(FieldFileFault fault, int line, std::string_view text, double theta_deg, double phi_deg);
  bool FailAt(const FieldFileProblem& placed, std::string_view text = {});

  // A number of the file; a field value must also lie within kLargestFieldValue.
  bool Number(std::string_view word, int line, std::string_view text, double& value);
  bool FieldValue(std::string_view word, int line, std::string_view text, double& value);
  // A whole count from 1 to `most`.
  bool Count(std::string_view word, int line, std::string_view text, double most, size_t& count);
  // A frequency in hertz within the limits, and not one of an earlier block.
  bool Frequency(std::string_view word, int line, std::string_view text, double& hz);
  bool FrequencyValue(double hz, int line, std::string_view text, std::string_view word);

  // That many samples fit in the limit and, at `least_bytes` a line, in the file.
  bool Fits(size_t samples, size_t lines, size_t least_bytes, int line, std::string_view text);

  // The placed grid as a field; the problem set when the field cannot be made.
  std::optional<SphereField> FieldOf(const GridPlacement& placement, double frequency_hz, FieldScale scale,
                                     int line);

  uint64_t file_size_;
  FieldFileProblem problem_;
  std::vector<std::string_view> words_;
  std::vector<double> frequencies_;  // of the blocks so far
};

// A gain column read with the components: the ratio of the gain to |E|^2 at the strongest
// sample, which scales the whole grid so that |E|^2 is the gain (the gain and |E|^2 have the
// same shape; the strongest sample is where both are read best).
class GainColumn {
 public:
  void See(const PlacedSample& sample, double gain_db);
  void Scale(GridPlacement& placement) const;

 private:
  double strongest_ = -1.0;
  double ratio_ = 0.0;
};

// A file's blocks in increasing frequency.
void SortBlocks(std::vector<SphereField>& blocks);
