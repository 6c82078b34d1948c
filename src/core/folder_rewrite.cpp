#include "core/folder_rewrite.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;   // the kernel's own bound on a chain of symbolic links
constexpr int kNameAttempts = 64;  // fresh names tried for the new folder

TFolderRewriteResult Failed(int error, bool kept, std::string name = {}) {
  TFolderRewriteResult result;
  result.Error = error;
  result.OldFolderKept = kept;
  result.Name = std::move(name);
  return result;
}

// The folder the name leads to: absolute, without a trailing "/" or ".", its links followed
// (the links must stay links).
bool ResolveFolder(const std::string& folder, fs::path& path, int& error) {
  std::error_code code;
  path = fs::absolute(fs::path(folder), code).lexically_normal();
  if (code) {
    error = code.value();
    return false;
  }
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (!path.has_filename()) path = path.parent_path();
    if (!path.has_filename()) {  // the root
      error = EBUSY;
      return false;
    }
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    const fs::path target = fs::read_symlink(path, code);
    if (code) {
      error = code.value();
      return false;
    }
    path = (path.parent_path() / target).lexically_normal();  // an absolute target replaces it
  }
  error = ELOOP;
  return false;
}

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The first entry of the folder that is not a regular file of the set, if any.
bool FindStranger(const fs::path& folder, const std::function<bool(std::string_view)>& ours, std::string& stranger,
                  int& error) {
  std::error_code code;
  for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    const std::string name = it->path().filename().string();
    const fs::file_status status = it->symlink_status(code);
    if (code) break;
    if (status.type() != fs::file_type::regular || !ours || !ours(name)) {
      stranger = name;
      return true;
    }
  }
  error = code ? code.value() : 0;
  return false;
}

// False with errno set when the bytes could not all be written.
bool WriteAll(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// 0, or errno of the step that failed.
int WriteFile(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes) ? 0 : errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// A new, empty folder beside `folder` under a name nobody has, with the mode a new folder
// gets (mkdir applies the process's mask).
bool MakeSibling(const fs::path& folder, const char* role, fs::path& sibling, int& error) {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x", digits(device));
    sibling = folder.parent_path() / ("." + folder.filename().string() + "." + role + "-" + suffix);
    if (::mkdir(sibling.c_str(), 0777) == 0) return true;
    if (errno != EEXIST) {
      error = errno;
      return false;
    }
  }
  error = EEXIST;
  return false;
}

void RemoveQuietly(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// The new folder takes the old one's place: one exchange where the file system offers it, else
// two renames, the old set put back if the second fails. `old_set` is where the old files are
// afterwards.
int Swap(const fs::path& fresh, const fs::path& folder, fs::path& old_set) {
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0) {
    old_set = fresh;
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  int error = 0;
  if (!MakeSibling(folder, "old", old_set, error)) return error;
  if (::rename(folder.c_str(), old_set.c_str()) != 0) {  // onto the empty sibling
    error = errno;
    ::rmdir(old_set.c_str());
    return error;
  }
  if (::rename(fresh.c_str(), folder.c_str()) == 0) return 0;
  error = errno;
  ::rename(old_set.c_str(), folder.c_str());
  return error;
}

}  // namespace

TFolderRewriteResult RewriteFolder(const std::string& folder_utf8, const std::vector<std::string>& names,
                                   const std::function<bool(std::string_view name)>& ours,
                                   const std::function<bool(size_t index, std::string& bytes)>& bytes) {
  if (folder_utf8.empty()) return Failed(EINVAL, false);
  for (const std::string& name : names)
    if (!PlainName(name)) return Failed(EINVAL, false, name);
  fs::path folder;
  int error = 0;
  if (!ResolveFolder(folder_utf8, folder, error)) return Failed(error, false);

  struct stat old {};
  const bool had_old = ::stat(folder.c_str(), &old) == 0;
  if (!had_old && errno != ENOENT) return Failed(errno, false);
  if (had_old && !S_ISDIR(old.st_mode)) return Failed(ENOTDIR, false);
  if (had_old) {
    TFolderRewriteResult stranger = Failed(0, true);
    if (FindStranger(folder, ours, stranger.Name, error)) {
      stranger.Stranger = true;
      return stranger;
    }
    if (error) return Failed(error, true);
  }

  fs::path fresh;
  if (!MakeSibling(folder, "new", fresh, error)) return Failed(error, had_old);
  std::string content;
  for (size_t i = 0; i < names.size(); ++i) {
    content.clear();
    if (!bytes(i, content)) {
      RemoveQuietly(fresh);
      TFolderRewriteResult cancelled = Failed(0, had_old, names[i]);
      cancelled.Cancelled = true;
      return cancelled;
    }
    if ((error = WriteFile(fresh / names[i], content)) != 0) {
      RemoveQuietly(fresh);
      return Failed(error, had_old, names[i]);
    }
  }
  content = std::string();
  if (had_old) {
    // The old folder's owner where we may give it (root may; others keep their own), then its
    // mode: a change of owner may clear set-ID bits.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      if (::chown(fresh.c_str(), old.st_uid, old.st_gid) != 0) (void)::chown(fresh.c_str(), -1, old.st_gid);
    if (::chmod(fresh.c_str(), old.st_mode & 07777) != 0) error = errno;
  }
  if (error == 0) error = SyncFolder(fresh);
  fs::path old_set;
  if (error == 0) error = had_old ? Swap(fresh, folder, old_set) : (::rename(fresh.c_str(), folder.c_str()) == 0 ? 0 : errno);
  if (error != 0) {
    RemoveQuietly(fresh);
    return Failed(error, had_old);
  }
  SyncFolder(folder.parent_path());  // the swap itself on the disk; it has happened either way
  if (had_old) {
    (void)::chmod(old_set.c_str(), 0700);  // a read-only old folder must still give up its files
    RemoveQuietly(old_set);
  }
  TFolderRewriteResult done;
  done.Ok = true;
  return done;
}
