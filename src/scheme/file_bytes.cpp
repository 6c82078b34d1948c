#include "scheme/file_bytes.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The streams keep no reason of their own; errno holds the system's.
std::error_code SystemError() {
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace

std::error_code ReadFileBytes(const std::string& path, std::string& bytes) {
  std::error_code error;
  // A folder opens as a stream on this system and then fails only on reading.
  if (std::filesystem::is_directory(path, error))
    return std::make_error_code(std::errc::is_a_directory);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return SystemError();
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return SystemError();
  return {};
}
