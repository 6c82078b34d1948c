#include "instrument/frame/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr size_t kPieceSize = 64 * 1024;

std::error_code SystemError() {
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

std::error_code ReadFilePieces(const std::string& path,
                               const std::function<bool(std::string_view)>& piece) {
  // Not blocking, so that opening a pipe with no writer returns at once; the kind is asked of
  // the opened file, so nothing can be swapped in between.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Descriptor() < 0) return SystemError();
  struct stat status {};
  if (::fstat(file.Descriptor(), &status) != 0) return SystemError();
  if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(status.st_mode)) return std::make_error_code(kNotARegularFile);
  char buffer[kPieceSize];
  for (;;) {
    const ssize_t count = ::read(file.Descriptor(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return SystemError();
    }
    if (count == 0 || !piece(std::string_view(buffer, static_cast<size_t>(count)))) return {};
  }
}
