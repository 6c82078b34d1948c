/*
 * Reads a regular file through the shared piece reader with no size limit and turns its refusal
 * into a std::error_code.
 */
#include "instrument/frame/file_bytes.h"

#include <cstdint>
#include <limits>

#include "analysis/layout_files/regular_file_pieces.h"

std::error_code ReadFilePieces(const std::string& path,
                               const std::function<bool(std::string_view)>& piece) {
  const FileReading reading = ReadRegularFilePieces(
      path, std::numeric_limits<uint64_t>::max(), [](const FileStamp&) { return true; }, piece);
  switch (reading.Refusal) {
    case FileRefusal::None: return {};
    case FileRefusal::Folder: return std::make_error_code(std::errc::is_a_directory);
    case FileRefusal::NotRegular: return std::make_error_code(kNotARegularFile);
    case FileRefusal::System:
    case FileRefusal::TooLarge: break;
  }
  // A refusal must not look like success: if the reader left no system error, a general
  // input/output error stands in.
  return reading.Error ? reading.Error : std::make_error_code(std::errc::io_error);
}
