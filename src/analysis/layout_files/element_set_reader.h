// An element list with the far fields of its files: each antenna's position and its own
// embedded pattern, ready for the array model.
//
// The cache belongs to whoever reads lists (the array model), not to the program: a file whose
// stamp (device, inode, size, time of change) is one read before is not read again, and files
// with the same bytes (same size and hash, and the same field once read) share one field, so a
// list of 64 antennas naming one file holds one field. A list is read whole or not at all: on
// any refusal the cache is as it was and nothing is returned.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/layout_files/element_field_file.h"
#include "analysis/layout_files/element_list_reader.h"

class ElementFieldCache {
 public:
  struct Lookup {
    std::shared_ptr<const ElementFieldFile> File;  // none on a refusal
    FieldFileProblem Problem;
  };
  Lookup Read(const std::string& path);
  // Distinct fields held.
  size_t Fields() const;
  // What the owner does when the lists it served are gone.
  void Clear() { *this = ElementFieldCache{}; }

 private:
  std::map<FileStamp, std::shared_ptr<const ElementFieldFile>> by_stamp_;
  std::multimap<std::pair<uint64_t, uint64_t>, std::shared_ptr<const ElementFieldFile>> by_content_;  // size, hash
};

struct ElementSetAntenna {
  ListedElement Element;
  size_t Field = 0;  // into ElementSet::Fields
};

struct ElementSet {
  std::vector<ElementSetAntenna> Antennas;
  std::vector<std::shared_ptr<const ElementFieldFile>> Fields;  // distinct, in the list's order
  // The frequencies every file that names one holds (to 1e-9); empty when no file names one.
  std::vector<double> CommonFrequenciesHz;
  size_t Samples() const;
};

struct ElementSetReading {
  std::optional<ElementSet> Set;
  FieldFileProblem Problem;
  bool Ok() const { return Set.has_value(); }
};

ElementSetReading ReadElementSet(const std::string& list_path, ElementFieldCache& cache);
// The list already read (tests; a list from memory), its files from disk.
ElementSetReading ReadElementSet(const ElementListReading& list, const std::string& list_path, ElementFieldCache& cache);
