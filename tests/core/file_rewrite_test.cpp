/*
 * Checks, on real files, how RewriteFile and RewriteFileAsMade replace a file's bytes, and how
 * SaveFailureText words a failure. The fixture gives a test its own temporary folder; the test
 * prepares files, links or permissions in it, usually notes the folder's entries, makes the call,
 * then compares bytes, modes, inode numbers and entries with what it noted. The parameter tables
 * pick the route: a temporary renamed over the file, an overwrite in place, or a refusal.
 * Permissions, umask and the file size limit are changed only around the call and put back before
 * the results are checked.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "core/cp1251.h"
#include "core/file_rewrite.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

const std::string kNew = "new\r\nbytes\r\n";
// Longer than kNew on purpose (41 bytes against 12): an overwrite in place that did not cut the
// file to its new length would leave a tail of these bytes, and the comparison with kNew would
// fail.
const std::string kOld = "the old bytes, longer than the new ones\r\n";

class FileRewrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's in this buffer, so it must be a modifiable
    // string, and folder is set only after the call.
    std::string name = (fs::temp_directory_path() / "rewrite_XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    folder = name;
    // Only the name is set; no file exists until a test writes one, which is what the cases about
    // new files rely on.
    file = folder / "Circle.txt";
  }
  // Write permission comes back first, because a test may stop at a failed ASSERT while the folder
  // is still 0555, and its entries could not be removed then.
  void TearDown() override {
    ::chmod(folder.c_str(), 0755);
    fs::remove_all(folder);
  }

  // A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
  // comparison, not as an exception.
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Binary mode keeps \r\n as it is, and the unnamed stream closes at the end of the statement, so
  // the bytes are in the file before the next step.
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // lstat describes a link itself, not what it points to. The check is EXPECT, since ASSERT cannot
  // be used in a function that returns a value; on failure the zeroed structure is returned.
  static struct stat Status(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
  }
  // Names of the top level only, in a set, so the order in which the folder is listed does not
  // matter. Comparing two such sets shows both leftovers and losses.
  Names Entries() const {
    Names names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  fs::path folder;
  fs::path file;
};

// ---- the safe path: a temporary renamed over the file --------------------------------------

struct ModeCase {
  mode_t mode;
  bool neighbour_is_folder;  // what the user keeps under the name "Circle.txt.saving"
};

// GoogleTest finds this by the argument's type and uses it to describe the parameter; octal makes
// a mode read as 640 rather than 416.
void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << std::oct << c.mode << (c.neighbour_is_folder ? " beside a folder" : " beside a file");
}

class FileRewriteModes : public FileRewrite, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FileRewriteModes, ReplacesOnlyTheFileAndKeepsItsMode) {
  const ModeCase& c = GetParam();
  Write(file, kOld);
  ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
  // The neighbour occupies a likely name for a temporary, once as a file and once as a folder, so
  // a rewrite that took this name without looking would damage it or fail.
  const fs::path neighbour = folder / "Circle.txt.saving";
  if (c.neighbour_is_folder) {
    fs::create_directory(neighbour);
    Write(neighbour / "inside", "kept");
  } else {
    Write(neighbour, "the user's own file");
  }
  const Names before = Entries();
  // The temporary and the old file exist side by side before the rename, so their inode numbers
  // differ; an unchanged number afterwards would mean the old file was written over.
  const ino_t inode = Status(file).st_ino;

  const TFileRewriteResult result = RewriteFile(file.string(), kNew);

  EXPECT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(Contents(file), kNew);
  // The mask drops the file type bits and keeps the permissions together with the set-id and
  // sticky bits.
  EXPECT_EQ(Status(file).st_mode & 07777, c.mode);
  EXPECT_NE(Status(file).st_ino, inode) << "replaced in one step, not overwritten";
  EXPECT_EQ(Entries(), before) << "no temporary stays, no neighbour goes";
  EXPECT_EQ(Contents(c.neighbour_is_folder ? neighbour / "inside" : neighbour),
            c.neighbour_is_folder ? "kept" : "the user's own file");
}

// 04750 carries the set-user-id bit, which a change of owner or a write can clear on Linux, so
// this case catches a mode that is set too early.
INSTANTIATE_TEST_SUITE_P(Modes, FileRewriteModes,
                         ::testing::Values(ModeCase{0600, false}, ModeCase{0640, true},
                                           ModeCase{0644, false}, ModeCase{0755, true},
                                           ModeCase{04750, false}));

TEST_F(FileRewrite, KeepsTheOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  Write(file, kOld);
  // User and group numbers differ so that swapping them would be noticed.
  ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(RewriteFile(file.string(), kNew).Ok);
  const struct stat status = Status(file);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 4322u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Contents(file), kNew);
}

TEST_F(FileRewrite, NewFileGetsTheModeOfANewFile) {
  // The umask belongs to the whole process, so it is fixed here to make the result predictable:
  // 0666 without 022 is 0644. A file left with the 0600 that mkstemp gives would fail.
  const mode_t mask = ::umask(022);
  const TFileRewriteResult result = RewriteFile(file.string(), kNew);
  ::umask(mask);
  EXPECT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(Contents(file), kNew);
  EXPECT_EQ(Status(file).st_mode & 07777, 0644u);
  EXPECT_EQ(Entries(), Names{"Circle.txt"});
}

// ---- links: the file behind them changes, they stay ----------------------------------------

struct LinkCase {
  const char* name;
  const char* link_text;  // "@" stands for the folder's absolute path
  const char* second_link;  // a link in between, or nullptr
  bool target_exists;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class FileRewriteLinks : public FileRewrite, public ::testing::WithParamInterface<LinkCase> {
 protected:
  // The folder's name is known only at run time, while the parameters are fixed earlier, hence the
  // placeholder. "@/data/real.txt" becomes the folder's path followed by "/data/real.txt"; text
  // without a leading "@" comes back unchanged.
  std::string Expand(const char* text) const {
    std::string expanded = text;
    if (expanded.rfind('@', 0) == 0) expanded = folder.string() + expanded.substr(1);
    return expanded;
  }
};

TEST_P(FileRewriteLinks, RewritesTheTargetAndKeepsTheLink) {
  const LinkCase& c = GetParam();
  fs::create_directory(folder / "data");
  const fs::path target = folder / "data" / "real.txt";
  if (c.target_exists) Write(target, kOld);
  // Link text is stored as given and a relative one is resolved from the link's own folder. In the
  // Chain case Circle.txt leads to middle, and middle to data/real.txt.
  if (c.second_link != nullptr) fs::create_symlink(Expand(c.second_link), folder / "middle");
  fs::create_symlink(Expand(c.link_text), file);

  const TFileRewriteResult result = RewriteFile(file.string(), kNew);

  EXPECT_TRUE(result.Ok) << result.Error;
  // symlink_status does not follow the link, so this fails if a plain file was renamed over the
  // link instead of over its target.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
  EXPECT_EQ(fs::read_symlink(file).string(), Expand(c.link_text));
  EXPECT_EQ(Contents(target), kNew);
  EXPECT_EQ(Entries(), (c.second_link != nullptr ? Names{"Circle.txt", "data", "middle"}
                                                 : Names{"Circle.txt", "data"}));
  EXPECT_EQ(fs::directory_iterator(folder / "data")->path().filename(), "real.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Links, FileRewriteLinks,
    ::testing::Values(LinkCase{"Relative", "data/real.txt", nullptr, true},
                      LinkCase{"Absolute", "@/data/real.txt", nullptr, true},
                      LinkCase{"Chain", "middle", "data/real.txt", true},
                      LinkCase{"Dangling", "data/real.txt", nullptr, false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// ---- in place: every name sees the new bytes, the folder gains nothing -----------------------

struct InPlaceCase {
  const char* name;
  // Why a rename will not do: it would leave the other hard link with the old bytes, a read-only
  // folder accepts no new entry, and a long name leaves no room for a suffix.
  enum { hard_link, read_only_folder, long_name } why;
};

void PrintTo(const InPlaceCase& c, std::ostream* out) { *out << c.name; }

class FileRewriteInPlace : public FileRewrite, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(FileRewriteInPlace, OverwritesTheSameFile) {
  const InPlaceCase& c = GetParam();
  // No room for a temporary's suffix after a name of the longest length.
  if (c.why == InPlaceCase::long_name) file = folder / std::string(250, 'n');
  Write(file, kOld);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const fs::path other = folder / "other name.txt";
  if (c.why == InPlaceCase::hard_link) fs::create_hard_link(file, other);
  const Names before = Entries();
  const ino_t inode = Status(file).st_ino;
  // The folder is closed last, because creating the file and the hard link needs write permission
  // on it.
  if (c.why == InPlaceCase::read_only_folder) {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  }

  const TFileRewriteResult result = RewriteFile(file.string(), kNew);

  ::chmod(folder.c_str(), 0755);
  EXPECT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(Contents(file), kNew);
  // The same inode means the file was overwritten, not replaced; that is also why the second hard
  // link shows the new bytes.
  EXPECT_EQ(Status(file).st_ino, inode);
  EXPECT_EQ(Status(file).st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), before);
  if (c.why == InPlaceCase::hard_link) {
    EXPECT_EQ(Contents(other), kNew);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, FileRewriteInPlace,
    ::testing::Values(InPlaceCase{"HardLinked", InPlaceCase::hard_link},
                      InPlaceCase{"ReadOnlyFolder", InPlaceCase::read_only_folder},
                      InPlaceCase{"LongName", InPlaceCase::long_name}),
    [](const ::testing::TestParamInfo<InPlaceCase>& info) { return info.param.name; });

// ---- refusals: nothing changes, and the result says why -------------------------------------

struct RefusalCase {
  const char* name;
  enum { read_only_file, read_only_folder_no_file, name_is_folder, missing_folder, empty_name,
         link_loop } what;
  int error;
  // True only where an old file existed and is still whole; NameIsFolder expects false although
  // the folder and its content stay.
  bool old_file_kept;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class FileRewriteRefusals : public FileRewrite,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FileRewriteRefusals, ChangeNothing) {
  const RefusalCase& c = GetParam();
  // Kept apart from file because two cases aim elsewhere: a path inside a folder that does not
  // exist, and an empty one.
  std::string path = file.string();
  switch (c.what) {
    // Renaming over a file needs write permission on the folder, not on the file, so a rename
    // alone would succeed here; the refusal has to come from looking at the file's own permission.
    case RefusalCase::read_only_file:
      Write(file, kOld);
      ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
      break;
    case RefusalCase::read_only_folder_no_file:
      break;
    case RefusalCase::name_is_folder:
      fs::create_directory(file);
      Write(file / "inside", kOld);
      break;
    case RefusalCase::missing_folder:
      path = (folder / "missing" / "Circle.txt").string();
      break;
    case RefusalCase::empty_name:
      path.clear();
      break;
    case RefusalCase::link_loop:
      // The link names itself, so following it never ends and gives ELOOP.
      fs::create_symlink("Circle.txt", file);
      break;
  }
  const Names before = Entries();
  if (c.what == RefusalCase::read_only_folder_no_file) {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  }

  const TFileRewriteResult result = RewriteFile(path, kNew);

  ::chmod(folder.c_str(), 0755);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, c.error);
  EXPECT_EQ(result.OldFileKept, c.old_file_kept);
  EXPECT_EQ(Entries(), before);
  if (c.what == RefusalCase::read_only_file) {
    EXPECT_EQ(Contents(file), kOld);
  }
  if (c.what == RefusalCase::name_is_folder) {
    EXPECT_EQ(Contents(file / "inside"), kOld);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileRewriteRefusals,
    ::testing::Values(
        RefusalCase{"ReadOnlyFile", RefusalCase::read_only_file, EACCES, true},
        RefusalCase{"ReadOnlyFolderNoFile", RefusalCase::read_only_folder_no_file, EACCES, false},
        RefusalCase{"NameIsFolder", RefusalCase::name_is_folder, EISDIR, false},
        RefusalCase{"MissingFolder", RefusalCase::missing_folder, ENOENT, false},
        RefusalCase{"EmptyName", RefusalCase::empty_name, EINVAL, false},
        RefusalCase{"LinkLoop", RefusalCase::link_loop, ELOOP, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// ---- a write that fails half-way (the file size limit stands in for a full disk) -------------

class FileSizeLimit {
 public:
  // Lowers the limit for the whole process until the object goes out of scope. The signal is
  // ignored before the limit drops, since its default action ends the process; the destructor goes
  // the other way round.
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // Only the soft limit changes: an unprivileged process may raise that again up to the hard
    // limit, but could not restore a lowered hard limit.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

struct HalfWayCase {
  const char* name;
  bool old_file;
  bool hard_linked;
  bool old_file_kept;
};

void PrintTo(const HalfWayCase& c, std::ostream* out) { *out << c.name; }

class FileRewriteHalfWay : public FileRewrite, public ::testing::WithParamInterface<HalfWayCase> {};

TEST_P(FileRewriteHalfWay, SaysWhetherTheOldFileSurvived) {
  const HalfWayCase& c = GetParam();
  if (c.old_file) Write(file, kOld);
  if (c.hard_linked) fs::create_hard_link(file, folder / "second");
  const Names before = Entries();
  // 65536 bytes against a limit of 4096, so the write fails after a part of the bytes has gone in,
  // not at the start.
  const std::string big(64 * 1024, 'x');

  // Declared outside the block so that the limit is lifted before the checks, whose messages may
  // themselves go to a file.
  TFileRewriteResult result;
  {
    FileSizeLimit limit(4096);
    result = RewriteFile(file.string(), big);
  }

  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, EFBIG);
  EXPECT_EQ(result.OldFileKept, c.old_file_kept);
  EXPECT_EQ(Entries(), before) << "the temporary or the half-made new file is removed";
  // After a failed overwrite in place the old bytes are already damaged, so there is no content to
  // compare.
  if (c.old_file_kept) {
    EXPECT_EQ(Contents(file), kOld);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileRewriteHalfWay,
    ::testing::Values(HalfWayCase{"ThroughTemporary", true, false, true},
                      HalfWayCase{"InPlace", true, true, false},
                      HalfWayCase{"NewFile", false, false, false}),
    [](const ::testing::TestParamInfo<HalfWayCase>& info) { return info.param.name; });

// ---- bytes made piece by piece, as a table too large to hold is ------------------------------

struct MadeCase {
  const char* name;
  bool old_file;
  bool hard_linked;  // so the file is rewritten in place
};

void PrintTo(const MadeCase& c, std::ostream* out) { *out << c.name; }

class FileRewriteAsMade : public FileRewrite, public ::testing::WithParamInterface<MadeCase> {
 protected:
  void Prepare() {
    if (GetParam().old_file) Write(file, kOld);
    if (GetParam().hard_linked) fs::create_hard_link(file, folder / "second");
  }
  // The new bytes in three pieces; after `pieces` of them the maker gives up.
  static TFileBytesMaker Maker(int pieces) {
    // pieces is captured by value because the returned function outlives this call. With 3 the
    // loop never meets k == pieces and the parts add up to kNew; with 2 it hands over "new\r\nby"
    // and then returns false.
    return [pieces](const std::function<bool(std::string_view)>& put) {
      const std::string_view parts[] = {"new\r\n", "by", "tes\r\n"};
      for (int k = 0; k < 3; ++k) {
        if (k == pieces) return false;
        if (!put(parts[k])) return false;
      }
      return true;
    };
  }
};

TEST_P(FileRewriteAsMade, WritesEveryPiece) {
  Prepare();
  const Names before = Entries();
  const TFileRewriteResult result = RewriteFileAsMade(file.string(), Maker(3));
  EXPECT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(Contents(file), kNew);
  if (GetParam().hard_linked) {
    EXPECT_EQ(Contents(folder / "second"), kNew);
  }
  // For a new file the entries rightly grow by one name, so they are compared only where a file
  // was there before.
  if (GetParam().old_file) {
    EXPECT_EQ(Entries(), before);
  }
}

TEST_P(FileRewriteAsMade, GivingUpHalfWayLeavesTheOldFileWhole) {
  Prepare();
  const Names before = Entries();
  const TFileRewriteResult result = RewriteFileAsMade(file.string(), Maker(2));
  EXPECT_FALSE(result.Ok);
  // A maker that returns false though no piece was refused is reported as ECANCELED; a refused
  // piece keeps the error of the write, as the next test shows.
  EXPECT_EQ(result.Error, ECANCELED);
  EXPECT_EQ(result.OldFileKept, GetParam().old_file);
  EXPECT_EQ(Entries(), before) << "no temporary and no half-made file stays";
  if (GetParam().old_file) {
    EXPECT_EQ(Contents(file), kOld);
  }
}

TEST_P(FileRewriteAsMade, APieceTheDiskRefusesStopsTheMaker) {
  Prepare();
  const Names before = Entries();
  int asked = 0;
  TFileRewriteResult result;
  {
    FileSizeLimit limit(4096);
    result = RewriteFileAsMade(file.string(), [&](const std::function<bool(std::string_view)>& put) {
      const std::string piece(1024, 'x');
      // asked grows only after an accepted piece. Four pieces of 1024 bytes fill the 4096, the
      // fifth is refused and asked stays 4; the bound of 5 allows one piece more, while a maker
      // that was not stopped would reach 64.
      for (int k = 0; k < 64; ++k, ++asked)
        if (!put(piece)) return false;
      return true;
    });
  }
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, EFBIG);
  EXPECT_LE(asked, 5) << "no piece is made after one is refused";
  EXPECT_EQ(Entries(), before);
  // In place too: the pieces are made into a temporary first, so the refusal comes before the
  // old bytes are touched.
  EXPECT_EQ(result.OldFileKept, GetParam().old_file);
  if (GetParam().old_file) {
    EXPECT_EQ(Contents(file), kOld);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, FileRewriteAsMade,
    ::testing::Values(MadeCase{"NewFile", false, false}, MadeCase{"ThroughTemporary", true, false},
                      MadeCase{"InPlace", true, true}),
    [](const ::testing::TestParamInfo<MadeCase>& info) { return info.param.name; });

// ---- the sentence for the user ----------------------------------------------------------------

TEST(SaveFailureText, NamesTheFileAndTheReasonInRussian) {
  // The braces give Ok, Error and OldFileKept in that order; the last one alone decides whether
  // the second sentence appears. The text comes in code page 1251 and is turned into UTF-8 to
  // match the literals here.
  EXPECT_EQ(Utf8FromCp1251(SaveFailureText("Circle.txt", {false, EACCES, true})),
            "Не удалось сохранить файл 'Circle.txt': нет доступа.\r\nПрежний файл не изменён.");
  EXPECT_EQ(Utf8FromCp1251(SaveFailureText(Cp1251FromUtf8("Таблица.txt"), {false, EACCES, false})),
            "Не удалось сохранить файл 'Таблица.txt': нет доступа.");
  // EPERM shares its wording with EACCES. EXDEV stands for codes without a wording of their own,
  // which are shown by number, 18 on Linux.
  const struct {
    int error;
    const char* reason;  // UTF-8
  } reasons[] = {
      {EPERM, "нет доступа"},
      {EROFS, "файловая система доступна только для чтения"},
      {ENOSPC, "на устройстве не осталось места"},
      {ENOENT, "папка не найдена"},
      {EISDIR, "это имя папки"},
      {EFBIG, "файл слишком велик"},
      {EXDEV, "системная ошибка 18"},
  };
  for (const auto& r : reasons) {
    EXPECT_EQ(Utf8FromCp1251(SaveFailureText("a.txt", {false, r.error, false})),
              std::string("Не удалось сохранить файл 'a.txt': ") + r.reason + ".");
  }
}

}  // namespace
