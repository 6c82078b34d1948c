/*
 * Gives the far-field readers their checked number reading and one shared way to record a refusal.
 * Each check either stores its result and answers true, or fills problem_ through one of the Fail
 * methods and answers false, so a reader can return the answer straight up its call chain. The
 * frequencies accepted so far are kept here to catch a repeat. Once the samples are placed, a
 * reader applies GainColumn's scale and then calls FieldOf.
 */
#include "analysis/layout_files/field_parser.h"

#include <algorithm>
#include <cmath>

#include "analysis/layout_files/field_file_limits.h"

// Counts and angles in problem_ are left as they were; FailCounts and FailAngles add theirs on
// top.
bool FieldParser::Fail(FieldFileFault fault, int line, std::string_view text, std::string_view detail) {
  problem_.Fault = fault;
  problem_.Line = line;
  problem_.LineText = std::string(text.substr(0, kLongestFieldLine));
  problem_.Detail = std::string(detail);
  return false;
}

bool FieldParser::FailCounts(FieldFileFault fault, int line, std::string_view text, size_t expected, size_t found,
                             std::string_view detail) {
  Fail(fault, line, text, detail);
  problem_.Expected = expected;
  problem_.Found = found;
  return false;
}

bool FieldParser::FailAngles(FieldFileFault fault, int line, std::string_view text, double theta_deg, double phi_deg) {
  Fail(fault, line, text);
  problem_.ThetaDeg = theta_deg;
  problem_.PhiDeg = phi_deg;
  return false;
}

bool FieldParser::FailAt(const FieldFileProblem& placed, std::string_view text) {
  // The placement knows nothing of the file's name, so the name is carried over the assignment
  // that replaces the whole problem.
  const std::string file = problem_.File;
  problem_ = placed;
  problem_.File = file;
  problem_.LineText = std::string(text.substr(0, kLongestFieldLine));
  return false;
}

bool FieldParser::Number(std::string_view word, int line, std::string_view text, double& value) {
  switch (ReadFieldNumber(word, value)) {
    case NumberReading::Ok: return true;
    case NumberReading::NotANumber: return Fail(FieldFileFault::NotANumber, line, text, word);
    case NumberReading::NotFinite: return Fail(FieldFileFault::NotFinite, line, text, word);
  }
  return false;
}

bool FieldParser::FieldValue(std::string_view word, int line, std::string_view text, double& value) {
  if (!Number(word, line, text, value)) return false;
  if (std::abs(value) > kLargestFieldValue) return Fail(FieldFileFault::NotFinite, line, text, word);
  return true;
}

bool FieldParser::Count(std::string_view word, int line, std::string_view text, double most, size_t& count) {
  double value = 0.0;
  if (!Number(word, line, text, value)) return false;
  // The range is tested on the double before the cast, because converting a value that size_t
  // cannot hold is undefined. 37 passes; 37.5, 0 and -3 are refused.
  if (value != std::floor(value) || value < 1 || value > most) return Fail(FieldFileFault::BadHeader, line, text, word);
  count = static_cast<size_t>(value);
  return true;
}

bool FieldParser::Frequency(std::string_view word, int line, std::string_view text, double& hz) {
  return Number(word, line, text, hz) && FrequencyValue(hz, line, text, word);
}

bool FieldParser::FrequencyValue(double hz, int line, std::string_view text, std::string_view word) {
  if (hz < kLowestFieldFrequencyHz || hz > kHighestFieldFrequencyHz)
    return Fail(FieldFileFault::NotFinite, line, text, word);
  // The match is exact, and a frequency is remembered only after passing both tests.
  if (std::find(frequencies_.begin(), frequencies_.end(), hz) != frequencies_.end())
    return Fail(FieldFileFault::SameFrequency, line, text, word);
  frequencies_.push_back(hz);
  return true;
}

bool FieldParser::Fits(size_t samples, size_t lines, size_t least_bytes, int line, std::string_view text) {
  if (samples > kMostFieldFileSamples)
    return FailCounts(FieldFileFault::TooManySamples, line, text, kMostFieldFileSamples, samples);
  // The product is taken in double so that a huge declared count cannot wrap round and seem to
  // fit. At 12 bytes a line, 1000 lines need 12000 bytes; a file of 9000 is refused with 1000
  // expected and 750 found. least_bytes must not be zero, as it also divides.
  if (static_cast<double>(lines) * least_bytes > static_cast<double>(file_size_))
    return FailCounts(FieldFileFault::BeyondFileSize, line, text, lines, file_size_ / least_bytes);
  return true;
}

std::optional<SphereField> FieldParser::FieldOf(const GridPlacement& placement, double frequency_hz,
                                                FieldScale scale, int line) {
  std::optional<SphereField> field =
      SphereField::Make(placement.Grid, placement.Theta, placement.Phi, frequency_hz, scale);
  // Every value was checked as it was read: only a grid no field can be made of is left.
  if (!field) Fail(FieldFileFault::TooFewSamples, line, {}, "theta");
  return field;
}

void GainColumn::See(const PlacedSample& sample, double gain_db) {
  const double power = std::norm(sample.Theta) + std::norm(sample.Phi);
  // Of equally strong samples the first is kept. Starting from -1 lets even a sample of zero power
  // in, with a ratio of 0.
  if (power <= strongest_) return;
  strongest_ = power;
  // A gain of 10 dBi is 10 as a ratio; with |E|^2 = 4 it gives 2.5.
  ratio_ = power > 0 ? std::pow(10.0, gain_db / 10.0) / power : 0.0;
}

void GainColumn::Scale(GridPlacement& placement) const {
  // Without a gain column, or with nothing but zero samples, the field keeps its own scale.
  if (ratio_ <= 0) return;
  // The ratio is one of powers, so amplitudes take its root: 2.5 gives 1.58, and |E|^2 = 4 becomes
  // 10. One real factor for both components keeps their phases and their relative strength.
  const double scale = std::sqrt(ratio_);
  for (auto* v : {&placement.Theta, &placement.Phi})
    for (std::complex<double>& e : *v) e *= scale;
}

void SortBlocks(std::vector<SphereField>& blocks) {
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const SphereField& a, const SphereField& b) { return a.FrequencyHz() < b.FrequencyHz(); });
}
