// An element's far field read from a file of one of four kinds, recognised by its content
// (the name's ending plays no part):
//   - HFSS kind (.ffd): "start stop count" for theta, then for phi (degrees), then optionally
//     "Frequencies K" and K blocks of "Frequency F" (Hz) followed by theta-count x phi-count
//     lines "Re(E_theta) Im(E_theta) Re(E_phi) Im(E_phi)", theta outer, phi inner;
//   - CST kind (.txt): a line of column names ("Theta [deg.]  Phi [deg.]  Abs(Dir.)[dBi] ..."),
//     a line of dashes, then rows in any order (ffd_reader.h and the others say each variant);
//   - FEKO kind (.ffe): "#Key: value" header lines per frequency block with the samples'
//     counts and a line of quoted column names, then rows;
//   - CSV: a header naming the columns, theta, phi and the components, then rows.
// Theta from 0 to 90 or 180, phi round one turn, on any even steps. One bad line, a count that
// does not match, a hole in the grid, or anything beyond field_file_limits.h refuses the file
// whole, naming the line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/element/sphere_field.h"
#include "analysis/layout_files/field_file_problem.h"
#include "analysis/layout_files/regular_file_pieces.h"

enum class FieldFileKind { Ffd, CstFarfield, Ffe, Csv };

struct ElementFieldFile {
  FieldFileKind Kind = FieldFileKind::Ffd;
  // On one grid, in increasing frequency; a file that names no frequency gives one block of
  // frequency 0.
  std::vector<SphereField> Blocks;

  bool operator==(const ElementFieldFile&) const = default;
  size_t Samples() const;
};

struct ElementFieldReading {
  std::optional<ElementFieldFile> File;
  FieldFileProblem Problem;
  FileStamp Stamp;           // of the file read
  uint64_t ContentHash = 0;  // of its bytes
  bool Ok() const { return File.has_value(); }
};

// Reads piece by piece; what it holds is the samples read so far and the line being read.
class ElementFieldReader {
 public:
  // file_size bounds what the declared counts may ask for; name is the file as the person
  // gave it, for the problem.
  ElementFieldReader(uint64_t file_size, std::string name);
  ~ElementFieldReader();
  ElementFieldReader(const ElementFieldReader&) = delete;
  ElementFieldReader& operator=(const ElementFieldReader&) = delete;

  // False once the reading has failed; the rest need not be fed.
  bool Feed(std::string_view piece);
  ElementFieldReading Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A regular file only, read without blocking and refused beyond kMostFieldFileBytes. `wanted`,
// if given, sees the file's stamp first; when it answers false nothing is read, and the reading
// holds the stamp alone.
ElementFieldReading ReadElementFieldFile(const std::string& path,
                                         const std::function<bool(const FileStamp&)>& wanted = {});
// Bytes in memory, as if a file of that name (tests and fuzzing).
ElementFieldReading ReadElementFieldBytes(std::string_view bytes, const std::string& name = "");
