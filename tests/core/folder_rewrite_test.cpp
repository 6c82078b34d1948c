/*
 * Tests RewriteFolder against a real temporary directory, checking that a set of files is replaced
 * as a whole or not at all. Each test gets a fresh parent directory and writes sets through Write,
 * which feeds RewriteFolder from a name-to-bytes map. Read then turns the folder back into such a
 * map, so one comparison covers both names and contents. Counting the entries of the parent shows
 * whether a call left anything beside the folder.
 */
#include "core/folder_rewrite.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// With position 0, rfind only tests the prefix, so part_9 passes although no set here contains it.
bool Ours(std::string_view name) { return name.rfind("part_", 0) == 0; }

class FolderRewrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the name has to be a writable string.
    std::string name = (fs::temp_directory_path() / "folder_rewrite_XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    parent = name;
    folder = parent / "set";
  }
  void TearDown() override { fs::remove_all(parent); }

  static Files Read(const fs::path& at) {
    Files files;
    for (const auto& entry : fs::directory_iterator(at)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }
  // The map's sorted order fixes each file's index: with kNew, 1 is part_1. The default SIZE_MAX
  // matches no index, so no file is cancelled.
  static TFolderRewriteResult Write(const fs::path& at, const Files& files, size_t fail_at = SIZE_MAX) {
    std::vector<std::string> names;
    std::vector<std::string> contents;
    for (const auto& [name, bytes] : files) names.push_back(name), contents.push_back(bytes);
    return RewriteFolder(at.string(), names, Ours, [&](size_t i, std::string& out) {
      out = contents[i];
      return i != fail_at;
    });
  }
  // Nothing but the set (and what a test put there) in the parent: no half-built folder stays.
  size_t EntriesOfParent() const { return static_cast<size_t>(std::distance(fs::directory_iterator(parent), {})); }

  // SetUp creates only parent; folder stays a mere path until a test makes something there.
  fs::path parent, folder;
};

const Files kOld = {{"part_0", "old zero"}, {"part_1", "old one"}, {"part_2", "old two, of a larger set"}};
// Fewer files than kOld, so a leftover part_2 would show. The sizes matter too: 9 bytes fit under
// the 1000-byte limit set further down, 100000 do not.
const Files kNew = {{"part_0", "new zero\n"}, {"part_1", std::string(100000, 'n')}};

TEST_F(FolderRewrite, MakesANewFolderWithTheFiles) {
  const TFolderRewriteResult result = Write(folder, kNew);
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(Read(folder), kNew);
  EXPECT_EQ(EntriesOfParent(), 1u);
}

TEST_F(FolderRewrite, ANewSetLeavesNoFileOfTheOlderLargerOne) {
  ASSERT_TRUE(Write(folder, kOld).Ok);
  ASSERT_TRUE(Write(folder, kNew).Ok);
  EXPECT_EQ(Read(folder), kNew);
  EXPECT_EQ(EntriesOfParent(), 1u);
}

TEST_F(FolderRewrite, ACancelledSetLeavesTheOldOneWhole) {
  ASSERT_TRUE(Write(folder, kOld).Ok);
  // Index 1 supplies part_0 first and then cancels at part_1, so the set is already under way.
  const TFolderRewriteResult result = Write(folder, kNew, 1);
  EXPECT_FALSE(result.Ok);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_TRUE(result.OldFolderKept);
  EXPECT_EQ(Read(folder), kOld);
  EXPECT_EQ(EntriesOfParent(), 1u);
}

// A write that fails half-way through the second file, as a full disk fails it.
TEST_F(FolderRewrite, AFailedWriteLeavesTheOldSetWhole) {
  ASSERT_TRUE(Write(folder, kOld).Ok);
  // The default action of SIGXFSZ would end the whole test process.
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
  rlimit old_limit{};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit limit = old_limit;
  // Only the soft limit drops; with the hard limit untouched, the old value can be restored
  // without privileges.
  limit.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const TFolderRewriteResult result = Write(folder, kNew);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, EFBIG);
  EXPECT_EQ(result.Name, "part_1");
  EXPECT_TRUE(result.OldFolderKept);
  EXPECT_EQ(Read(folder), kOld);
  EXPECT_EQ(EntriesOfParent(), 1u);
}

TEST_F(FolderRewrite, AFolderOfOtherFilesIsLeftAlone) {
  ASSERT_TRUE(Write(folder, kOld).Ok);
  std::ofstream(folder / "notes.txt") << "mine";
  const TFolderRewriteResult result = Write(folder, kNew);
  EXPECT_FALSE(result.Ok);
  EXPECT_TRUE(result.Stranger);
  EXPECT_EQ(result.Name, "notes.txt");
  EXPECT_TRUE(result.OldFolderKept);
  Files expected = kOld;
  expected["notes.txt"] = "mine";
  EXPECT_EQ(Read(folder), expected);

  fs::remove(folder / "notes.txt");
  // The name passes Ours, so the refusal has to come from the entry's type.
  fs::create_directory(folder / "part_9");  // a folder named as a file of the set is no file of it
  EXPECT_TRUE(Write(folder, kNew).Stranger);
  EXPECT_EQ(EntriesOfParent(), 1u);
}

TEST_F(FolderRewrite, ALinkToTheFolderStaysALinkAndTheFolderKeepsItsMode) {
  const fs::path real = parent / "real";
  ASSERT_TRUE(Write(real, kOld).Ok);
  ASSERT_EQ(::chmod(real.c_str(), 0750), 0);
  // The relative target resolves from the link's own directory, which is parent.
  fs::create_directory_symlink("real", folder);
  ASSERT_TRUE(Write(folder / "", kNew).Ok);  // a trailing "/" names the folder too
  EXPECT_TRUE(fs::is_symlink(folder));
  EXPECT_EQ(Read(real), kNew);
  struct stat status {};
  ASSERT_EQ(::stat(real.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0750u);
  // The two entries are the real folder and the link.
  EXPECT_EQ(EntriesOfParent(), 2u);
}

TEST_F(FolderRewrite, RefusesWhatIsNoFolderOrNoPlainName) {
  std::ofstream(folder) << "a file";
  EXPECT_EQ(Write(folder, kNew).Error, ENOTDIR);
  EXPECT_EQ(Write(parent / "missing" / "set", kNew).Error, ENOENT);
  // A plain file still stands at folder, yet EINVAL is expected rather than ENOTDIR: a bad name is
  // reported ahead of a bad folder.
  EXPECT_EQ(Write(folder, {{"../part_0", "x"}}).Error, EINVAL);
  EXPECT_EQ(Write(folder, {{"", "x"}}).Error, EINVAL);
  EXPECT_EQ(RewriteFolder("", {}, Ours, {}).Error, EINVAL);
  EXPECT_EQ(EntriesOfParent(), 1u);
  std::ifstream in(folder);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file");
}

}  // namespace
