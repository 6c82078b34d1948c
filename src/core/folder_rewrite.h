// Rewriting a folder of files as one set: the new files are written into a new folder beside
// it, each flushed to the disk, and the new folder then takes the old one's place in one step.
// Readers see the old set or the new one, never a mix; a failure on the way leaves the old set
// as it was; files of an older set that the new one lacks do not linger. No window system here.
//
// The folder is replaced only when it holds nothing but files of the set's kind (`ours`), so a
// folder of the user's own files is never swept away. A symbolic link to the folder stays a
// link, and the folder it leads to is replaced; the new folder takes the old one's mode (and
// its owner, where the process may give it), or a new folder's mode when there was none.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TFolderRewriteResult {
  bool Ok = false;
  int Error = 0;               // errno of the step that failed
  bool OldFolderKept = false;  // a previous folder existed and still holds its old files
  bool Stranger = false;       // the folder holds `Name`, which is not a file of the set
  bool Cancelled = false;      // `bytes` answered false
  std::string Name;            // the file that failed or the stranger
};

// names: plain file names (no "/", not "." or ".."), each once. bytes(i, out) fills the i-th
// file's bytes; false cancels. Files are built one at a time, so a set larger than memory may
// be written.
TFolderRewriteResult RewriteFolder(const std::string& folder_utf8, const std::vector<std::string>& names,
                                   const std::function<bool(std::string_view name)>& ours,
                                   const std::function<bool(size_t index, std::string& bytes)>& bytes);
