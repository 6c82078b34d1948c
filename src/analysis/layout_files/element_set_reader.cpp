/*
 * Joins an element list to the far fields its files hold, loading each distinct field once and
 * pointing antennas at it by index. Each path goes through a cache that looks first at the file's
 * stamp and then at its content. While the fields are gathered, their total size is checked and
 * the frequencies common to them are narrowed down. All of this works on a copy of the cache,
 * which replaces the caller's only when the whole list has succeeded.
 */
#include "analysis/layout_files/element_set_reader.h"

#include <algorithm>
#include <cmath>

#include "analysis/layout_files/field_file_limits.h"

namespace {

// Relative, not in hertz: at 10 GHz two frequencies up to 10 Hz apart count as the same.
constexpr double kSameFrequency = 1e-9;

bool Holds(const std::vector<double>& frequencies, double hz) {
  return std::any_of(frequencies.begin(), frequencies.end(),
                     [&](double f) { return std::abs(f - hz) <= kSameFrequency * std::max(f, hz); });
}

std::vector<double> FrequenciesOf(const ElementFieldFile& file) {
  std::vector<double> frequencies;
  for (const SphereField& block : file.Blocks)
    if (block.FrequencyHz() > 0) frequencies.push_back(block.FrequencyHz());
  return frequencies;
}

// Adds the list and its line to a problem that came from the far-field file, so the message can
// point at both.
ElementSetReading Refused(FieldFileProblem problem, const std::string& list_path, int list_line) {
  problem.ListFile = list_path;
  problem.ListLine = list_line;
  return {std::nullopt, std::move(problem)};
}

}  // namespace

ElementFieldCache::Lookup ElementFieldCache::Read(const std::string& path) {
  std::shared_ptr<const ElementFieldFile> known;
  // Called with the stamp before the content is read; returning false stops the reading when the
  // field is already held. That leaves reading without a field, so known must be tested before
  // reading.Ok().
  ElementFieldReading reading = ReadElementFieldFile(path, [&](const FileStamp& stamp) {
    const auto found = by_stamp_.find(stamp);
    if (found != by_stamp_.end()) known = found->second;
    return !known;
  });
  if (known) return {known, {}};
  if (!reading.Ok()) return {nullptr, reading.Problem};
  const std::pair<uint64_t, uint64_t> content{reading.Stamp.Size, reading.ContentHash};
  // Equal size and hash only make a candidate; the fields themselves are compared before one is
  // shared. The new stamp is then tied to the old field, so the next lookup needs no reading.
  const auto [first, last] = by_content_.equal_range(content);
  for (auto it = first; it != last; ++it)
    if (*it->second == *reading.File) {
      by_stamp_[reading.Stamp] = it->second;
      return {it->second, {}};
    }
  auto field = std::make_shared<const ElementFieldFile>(std::move(*reading.File));
  by_stamp_[reading.Stamp] = field;
  by_content_.emplace(content, field);
  return {field, {}};
}

size_t ElementFieldCache::Fields() const { return by_content_.size(); }

size_t ElementSet::Samples() const {
  size_t samples = 0;
  for (const auto& field : Fields) samples += field->Samples();
  return samples;
}

ElementSetReading ReadElementSet(const std::string& list_path, ElementFieldCache& cache) {
  return ReadElementSet(ReadElementList(list_path), list_path, cache);
}

ElementSetReading ReadElementSet(const ElementListReading& list, const std::string& list_path, ElementFieldCache& cache) {
  if (!list.Ok()) return {std::nullopt, list.Problem};
  // Copies the maps and their shared pointers, not the fields.
  ElementFieldCache trial = cache;
  ElementSet set;
  std::map<const ElementFieldFile*, size_t> index;
  bool any_frequency = false;
  size_t samples = 0;
  for (const ListedElement& element : list.Elements) {
    ElementFieldCache::Lookup lookup = trial.Read(element.Path);
    if (!lookup.File) return Refused(lookup.Problem, list_path, element.Line);
    // Keyed by the field's address, so two paths with the same content get one index. Its samples
    // and frequencies are counted once.
    const auto [at, added] = index.try_emplace(lookup.File.get(), set.Fields.size());
    if (added) {
      set.Fields.push_back(lookup.File);
      samples += lookup.File->Samples();
      if (samples > kMostElementSetSamples) {
        FieldFileProblem problem;
        problem.Fault = FieldFileFault::SetTooLarge;
        problem.File = element.Path;
        problem.Found = samples;
        problem.Expected = kMostElementSetSamples;
        return Refused(problem, list_path, element.Line);
      }
      const std::vector<double> own = FrequenciesOf(*lookup.File);
      if (!own.empty()) {
        std::vector<double> common;
        if (!any_frequency) common = own;
        // Intersects with what earlier files left: {1, 2, 3} GHz, then {2, 3}, then {3} leaves
        // {3}. For the first file with frequencies the loop has nothing to visit, and its own list
        // is taken.
        for (const double hz : set.CommonFrequenciesHz)
          if (Holds(own, hz)) common.push_back(hz);
        if (common.empty()) {
          FieldFileProblem problem;
          problem.Fault = FieldFileFault::NoCommonFrequency;
          problem.File = element.Path;
          return Refused(problem, list_path, element.Line);
        }
        set.CommonFrequenciesHz = std::move(common);
        any_frequency = true;
      }
    }
    set.Antennas.push_back({element, at->second});
  }
  cache = std::move(trial);
  return {std::move(set), {}};
}
