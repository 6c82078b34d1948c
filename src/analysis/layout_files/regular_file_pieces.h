// A file's bytes piece by piece, from a regular file only: a pipe or a device could block or
// never end, and a folder has no bytes; they are refused before anything is read, and so is a
// file beyond the caller's size. The file is opened without blocking and its kind asked of the
// opened file, so nothing can be swapped in between.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// What tells one state of a file from another without reading it.
struct FileStamp {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t ChangedNs = 0;
  auto operator<=>(const FileStamp&) const = default;
};

enum class FileRefusal { None, System, Folder, NotRegular, TooLarge };

struct FileReading {
  FileRefusal Refusal = FileRefusal::None;
  std::error_code Error;  // with System
  FileStamp Stamp;
};

// `start` sees the stamp before any byte is read and answers whether to read on; `piece` gets
// the bytes in order and answers whether it wants more.
FileReading ReadRegularFilePieces(const std::string& path, uint64_t most_bytes,
                                  const std::function<bool(const FileStamp&)>& start,
                                  const std::function<bool(std::string_view)>& piece);
