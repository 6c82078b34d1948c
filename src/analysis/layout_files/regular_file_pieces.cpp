/*
 * Reads a regular file in order through one reused buffer, handing each piece to the caller. The
 * opened descriptor is examined first, then `start` may decline, and only then are bytes read.
 * Refusal stays None both at the end of the file and when a callback declines, so a caller that
 * must tell these apart has to remember its own answer.
 */
#include "analysis/layout_files/regular_file_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

constexpr size_t kPieceSize = 256 * 1024;

// Must run before another call can change errno; EIO stands in for 0 so that a failure never
// carries a success code.
std::error_code SystemError() { return std::error_code(errno != 0 ? errno : EIO, std::generic_category()); }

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

FileReading Refused(FileRefusal refusal, std::error_code error = {}) { return {refusal, error, {}}; }

}  // namespace

FileReading ReadRegularFilePieces(const std::string& path, uint64_t most_bytes,
                                  const std::function<bool(const FileStamp&)>& start,
                                  const std::function<bool(std::string_view)>& piece) {
  // O_NONBLOCK keeps the open from waiting for a pipe's writer, and O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Descriptor() < 0) return Refused(FileRefusal::System, SystemError());
  struct stat status {};
  if (::fstat(file.Descriptor(), &status) != 0) return Refused(FileRefusal::System, SystemError());
  if (S_ISDIR(status.st_mode)) return Refused(FileRefusal::Folder);
  if (!S_ISREG(status.st_mode)) return Refused(FileRefusal::NotRegular);
  FileReading reading;
  // The time is joined into whole nanoseconds: 2 s and 5 ns give 2000000005.
  reading.Stamp = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                   static_cast<uint64_t>(status.st_size),
                   static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
  if (reading.Stamp.Size > most_bytes) {
    reading.Refusal = FileRefusal::TooLarge;
    return reading;
  }
  if (!start(reading.Stamp)) return reading;
  std::vector<char> buffer(kPieceSize);
  uint64_t read = 0;
  for (;;) {
    const ssize_t count = ::read(file.Descriptor(), buffer.data(), buffer.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      reading.Refusal = FileRefusal::System;
      reading.Error = SystemError();
      return reading;
    }
    read += static_cast<uint64_t>(count);
    // A file that grows while it is read is held to the same limit.
    if (read > most_bytes) {
      reading.Refusal = FileRefusal::TooLarge;
      reading.Stamp.Size = read;
      return reading;
    }
    // The view points into the buffer, which the next read overwrites, so `piece` must copy what
    // it keeps.
    if (count == 0 || !piece(std::string_view(buffer.data(), static_cast<size_t>(count)))) return reading;
  }
}
