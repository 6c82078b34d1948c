#include "core/file_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/cp1251.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // the kernel's own bound on a chain of symbolic links

TFileRewriteResult Done() { return {true, 0, false}; }
TFileRewriteResult Failed(int error, bool old_file_kept) { return {false, error, old_file_kept}; }

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Follows the symbolic links of the last name to the file they lead to (which may not exist
// yet): that file is what the user edits, and the links must stay links.
bool ResolveLinks(fs::path& path, int& error) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    std::error_code read_error;
    const fs::path target = fs::read_symlink(path, read_error);
    if (read_error) {
      error = read_error.value();
      return false;
    }
    path = path.parent_path() / target;  // an absolute target replaces the whole path
  }
  error = ELOOP;
  return false;
}

// A file or folder whose write bits are all off is read-only for us too, even when the process
// could override that (as root can): going past them would defeat the user's intent.
bool WriteBitsOff(const struct stat& status) {
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// 0 when the process may open the object for writing, else why not.
int WriteRefusal(const fs::path& path, const struct stat& status) {
  if (WriteBitsOff(status)) return EACCES;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool FolderTakesNewNames(const fs::path& folder) {
  struct stat status {};
  return ::stat(folder.c_str(), &status) == 0 && !WriteBitsOff(status) &&
         ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Errors that only say the folder will not take our new name; nothing has changed yet, so
// the file may still be rewritten in place.
bool FolderRefuses(int error) { return error == EACCES || error == EPERM || error == ENAMETOOLONG; }

// False with errno set when the bytes could not all be written; `written` counts those that were.
bool WriteAll(int fd, std::string_view bytes, size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // a file that takes nothing would loop forever
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// Writes the new bytes to a descriptor: false with errno set when they could not all be
// written (ECANCELED when their maker gave up); `written` counts those that were.
using BytesWriter = std::function<bool(int fd, size_t& written)>;

BytesWriter WholeBytes(std::string_view bytes) {
  return [bytes](int fd, size_t& written) { return WriteAll(fd, bytes, written); };
}

BytesWriter MadeBytes(const TFileBytesMaker& make) {
  return [&make](int fd, size_t& written) {
    written = 0;
    int error = 0;
    const bool made = make([&](std::string_view piece) {
      size_t done = 0;
      const bool ok = WriteAll(fd, piece, done);
      written += done;
      if (!ok) error = errno;
      return ok;
    });
    if (made && error == 0) return true;
    errno = error != 0 ? error : ECANCELED;
    return false;
  };
}

// No previous file: create it. A half-written new file is removed again.
TFileRewriteResult CreateNew(const fs::path& path, const BytesWriter& write) {
  struct stat folder {};
  if (::stat(FolderOf(path).c_str(), &folder) == 0 && WriteBitsOff(folder))
    return Failed(EACCES, false);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Failed(errno, false);
  size_t written = 0;
  int error = write(fd, written) ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return Done();
  ::unlink(path.c_str());
  return Failed(error, false);
}

// The temporary takes the old file's owner (when that fails the file is better rewritten in
// place, which keeps it) and then its mode: a change of owner may clear set-ID bits.
int TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) return errno;
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// The new bytes go to a fresh file beside the old one, which then takes the old one's name in
// one step: readers see the old file or the new one, never a mix, and a failure on the way
// leaves the old file as it was. No answer means the folder or the owner stood in the way
// before anything changed.
std::optional<TFileRewriteResult> ReplaceThroughTemporary(const fs::path& path,
                                                          const struct stat& old,
                                                          const BytesWriter& write) {
  std::string temporary = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // a name nobody has: the folder's own files stay
  if (fd < 0) {
    if (FolderRefuses(errno)) return std::nullopt;
    return Failed(errno, true);
  }
  int error = TakeOwnerAndMode(fd, old);
  const bool refused = error != 0;
  size_t written = 0;
  if (error == 0 && !write(fd, written)) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;  // on the disk before it replaces the old
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) == 0) return Done();
  const bool rename_refused = error == 0 && FolderRefuses(errno);  // e.g. a sticky folder
  if (error == 0) error = errno;
  ::unlink(temporary.c_str());
  if (refused || rename_refused) return std::nullopt;
  return Failed(error, true);
}

// Over the old bytes, then cut after the new ones. The old bytes are gone once the first
// new byte is written, so only a failure before that keeps them.
TFileRewriteResult OverwriteInPlace(const fs::path& path, const struct stat& old,
                                    const BytesWriter& write) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Failed(errno, true);
  size_t written = 0;
  bool cut = false;
  int error = write(fd, written) ? 0 : errno;
  if (error == 0 && S_ISREG(old.st_mode)) {
    cut = ::ftruncate(fd, static_cast<off_t>(written)) == 0;
    if (!cut) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return Done();
  return Failed(error, written == 0 && !cut);
}

// A file of the system's temporary folder that has no name, so nothing is left behind.
int NamelessTemporary() {
  const char* folder = std::getenv("TMPDIR");
  const std::string where = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = where + "/tornavex.XXXXXX";
  const int named = ::mkstemp(name.data());
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

// Bytes made piece by piece cannot go over the old ones as they come, or giving up half-way
// would leave neither: they are made into a temporary first, then copied in place.
TFileRewriteResult OverwriteInPlaceAsMade(const fs::path& path, const struct stat& old,
                                          const BytesWriter& make) {
  const int staged = NamelessTemporary();
  if (staged < 0) return Failed(errno, true);
  size_t made = 0;
  if (!make(staged, made) || ::lseek(staged, 0, SEEK_SET) != 0) {
    const int error = errno;
    ::close(staged);
    return Failed(error, true);
  }
  const TFileRewriteResult result = OverwriteInPlace(path, old, [staged](int fd, size_t& written) {
    written = 0;
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(staged, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      size_t done = 0;
      const bool ok = WriteAll(fd, std::string_view(buffer, static_cast<size_t>(n)), done);
      written += done;
      if (!ok) return false;
    }
  });
  ::close(staged);
  return result;
}

struct Reason {
  int error;
  const char* text;  // UTF-8 here, CP1251 in the message
};

constexpr Reason kReasons[] = {
    {EACCES, "нет доступа"},
    {EPERM, "нет доступа"},
    {EROFS, "файловая система доступна только для чтения"},
    {ENOSPC, "на устройстве не осталось места"},
    {EDQUOT, "превышена дисковая квота"},
    {ENOENT, "папка не найдена"},
    {ENOTDIR, "папка не найдена"},
    {EISDIR, "это имя папки"},
    {EINVAL, "недопустимое имя файла"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {ELOOP, "слишком длинная цепочка символических ссылок"},
    {EFBIG, "файл слишком велик"},
    {EIO, "ошибка ввода-вывода"},
    {ECANCELED, "отменено"},
};

TString ReasonText(int error) {
  for (const Reason& reason : kReasons)
    if (reason.error == error) return Cp1251FromUtf8(reason.text);
  return Cp1251FromUtf8("системная ошибка ") + std::to_string(error);
}

// Which way the bytes go:
// - no file yet: it is created, with the mode a new file gets;
// - an existing regular file with one name, in a folder that takes new names: a temporary beside
//   it with the file's owner and mode, renamed over it. Nothing is lost if a step fails.
// - otherwise in place (open, write, cut), as any editor does: a hard-linked file (every name
//   must see the new bytes), a folder we may not add names to (the file itself is still ours
//   to write), an owner the temporary cannot take, a device or pipe.
// Links of the name are followed first, so the file behind them is rewritten and they stay.
// Only a file that cannot be opened for writing, or a folder that takes no new file, refuses.
TFileRewriteResult Rewrite(const std::string& path_utf8, const BytesWriter& write, bool made) {
  if (path_utf8.empty()) return Failed(EINVAL, false);
  fs::path path(path_utf8);
  int error = 0;
  if (!ResolveLinks(path, error)) return Failed(error, false);
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0) {
    if (errno == ENOENT) return CreateNew(path, write);
    return Failed(errno, false);
  }
  if (S_ISDIR(old.st_mode)) return Failed(EISDIR, false);
  if (const int refusal = WriteRefusal(path, old)) return Failed(refusal, true);
  if (S_ISREG(old.st_mode) && old.st_nlink == 1 && FolderTakesNewNames(FolderOf(path))) {
    if (const auto replaced = ReplaceThroughTemporary(path, old, write)) return *replaced;
  }
  return made ? OverwriteInPlaceAsMade(path, old, write) : OverwriteInPlace(path, old, write);
}

}  // namespace

TFileRewriteResult RewriteFile(const std::string& path_utf8, std::string_view bytes) {
  return Rewrite(path_utf8, WholeBytes(bytes), false);
}

TFileRewriteResult RewriteFileAsMade(const std::string& path_utf8, const TFileBytesMaker& make) {
  return Rewrite(path_utf8, MadeBytes(make), true);
}

TString FileErrorReason(int error) { return ReasonText(error); }

TString SaveFailureText(const TString& display_name_cp1251, const TFileRewriteResult& result) {
  TString text = Cp1251FromUtf8("Не удалось сохранить файл '") + display_name_cp1251 + "': " +
                 ReasonText(result.Error) + ".";
  if (result.OldFileKept) text += Cp1251FromUtf8("\r\nПрежний файл не изменён.");
  return text;
}
