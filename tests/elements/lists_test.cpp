/*
 * Checks a string list, a walker that visits list items through an array handle, and a writer that
 * sets cells through a matrix handle. Pulling Lines gives a handle made of functions and the
 * object they work on; the walker uses it, and some tests call it directly. The save tests work on
 * real files in a temporary folder created for each test, and take away permissions to provoke
 * failures. Those permissions must be given back before the folder can be deleted.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/cp1251.h"
#include "elements/lists.h"
#include "recorder.h"

namespace {

using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

TData Lines(THIStrList& list) { return Pull<&THIStrList::Lines>(list); }

// ---- THIArrayEnum ----------------------------------------------------------------------------

// Records each item together with the walker's Position at that moment.
struct Walk {
  THIArrayEnum* walker;
  Texts items;
  std::vector<int32_t> positions;
  // Pulls Position in the middle of the walk, which shows whether it is updated before the item is
  // fired.
  void Take(TData& data) {
    items.push_back(AsString(data));
    positions.push_back(AsInteger(Pull<&THIArrayEnum::Position>(*walker)));
  }
};

class ArrayEnumTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    // The list is asked when Enumerate runs, not here, so a test can fill it after the setup.
    walker.Source = MakeLink<&THIStrList::Lines>(0, &list);
    walker.EachItem = MakeLink<&Walk::Take>(0, &walk);
    walker.Finished = finished.Link();
  }
  THIStrList list;
  THIArrayEnum walker;
  Walk walk{&walker, {}, {}};
  Recorder finished;
};

// Position follows the item being fired and ends one past the last index, 3 for three items;
// walking backward it ends at -1.
TEST_F(ArrayEnumTest, WalksForwardWithPositionsDuringAndAfter) {
  list.SetLines("a\rb\rc");
  Call<&THIArrayEnum::Enumerate>(walker);
  EXPECT_EQ(walk.items, (Texts{"a", "b", "c"}));
  EXPECT_EQ(walk.positions, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(AsInteger(Pull<&THIArrayEnum::Position>(walker)), 3);
  ASSERT_EQ(finished.Count(), 1u);
  EXPECT_TRUE(IsNull(finished.Received[0]));
}

TEST_F(ArrayEnumTest, WalksBackward) {
  list.SetLines("a\rb\rc");
  walker.Backward = 1;
  Call<&THIArrayEnum::Enumerate>(walker);
  EXPECT_EQ(walk.items, (Texts{"c", "b", "a"}));
  EXPECT_EQ(walk.positions, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(AsInteger(Pull<&THIArrayEnum::Position>(walker)), -1);
}

TEST_F(ArrayEnumTest, EmptyListFiresOnlyFinished) {
  for (uint8_t backward : {0, 1}) {
    walker.Backward = backward;
    Call<&THIArrayEnum::Enumerate>(walker);
  }
  EXPECT_TRUE(walk.items.empty());
  EXPECT_EQ(finished.Count(), 2u);
}

// No link and a value that is not an array are both refused outright: unlike for an empty list,
// even Finished stays silent.
TEST_F(ArrayEnumTest, WithoutAnArrayNothingFires) {
  ValueSource not_an_array(Str("a"));
  for (TLinkRec source : {TLinkRec(), not_an_array.Link()}) {
    walker.Source = source;
    Call<&THIArrayEnum::Enumerate>(walker);
  }
  EXPECT_EQ(finished.Count(), 0u);
}

// Appends to the list while it is being walked.
struct Grower {
  TArrayHandleRec* array;
  int seen = 0;
  void Take(TData&) {
    // Adds on the first item only; adding on each one would keep the walk going for ever.
    if (++seen == 1) {
      TData value = Str("late");
      array->Add(array->Object, value);
    }
  }
};

// One item at the start and two seen means the walker has to ask for the count at each step, not
// once beforehand.
TEST_F(ArrayEnumTest, ItemsAddedDuringTheWalkAreWalkedToo) {
  list.SetLines("a");
  Grower grower{static_cast<TArrayHandleRec*>(Lines(list).Handle)};
  walker.EachItem = MakeLink<&Grower::Take>(0, &grower);
  Call<&THIArrayEnum::Enumerate>(walker);
  EXPECT_EQ(grower.seen, 2);
}

// The incoming 5 must not reach Finished, so data becomes a null that carries the tail flag.
TEST_F(ArrayEnumTest, EndsWithTailCallToFinished) {
  TData data = Int(5);
  walker.Enumerate(data);
  EXPECT_EQ(data.Kind, data_null | data_tail);
  EXPECT_EQ(data.TailLink, &walker.Finished);
}

// ---- THIMatrixRW -----------------------------------------------------------------------------

struct Grid {
  struct Write {
    int32_t column, row;
    std::string value;
  };
  std::vector<Write> writes;
  // Set is the one function supplied, so a write that used another entry would call a null
  // pointer. The handle stores this, so a copied Grid would still record into the original.
  TMatrixHandleRec handle{this, &Grid::Set, nullptr, nullptr, nullptr};
  // Static because the handle takes a plain function pointer and passes the object separately as
  // void*.
  static void Set(void* object, int32_t column, int32_t row, TData& value) {
    static_cast<Grid*>(object)->writes.push_back({column, row, AsString(value)});
  }
};

// A property that is set takes nothing from the chain: with "d" as the value, 1 and 2 become
// column and row. In the last case 4 is the value, the column is the default 3, and the row finds
// the chain used up and becomes 0.
TEST_F(ElementTest, MatrixRWReadsValueThenColumnThenRow) {
  struct Case {
    std::vector<TData> incoming;
    TData value_default;
    int32_t column_default;
    std::string expected;  // "column,row=value"
  };
  for (const Case& c : {Case{{Str("v"), Int(1), Int(2)}, TData(), 0, "1,2=v"},
                        Case{{Int(1), Int(2)}, Str("d"), 0, "1,2=d"},
                        Case{{Int(4)}, TData(), 3, "3,0=4"}}) {
    Grid grid;
    ValueSource matrix;
    SetMatrix(matrix.Answer, &grid.handle);
    THIMatrixRW write;
    write.Matrix = matrix.Link();
    write.ValueDefault = c.value_default;
    write.ColumnDefault = c.column_default;
    TestChain chain(c.incoming);
    Call<&THIMatrixRW::Write>(write, chain.Head());
    ASSERT_EQ(grid.writes.size(), 1u);
    const Grid::Write& w = grid.writes[0];
    EXPECT_EQ(std::to_string(w.column) + "," + std::to_string(w.row) + "=" + w.value, c.expected);
  }
}

TEST_F(ElementTest, MatrixRWWithoutAMatrixWritesNothing) {
  THIMatrixRW write;
  ValueSource not_a_matrix(Int(1));
  write.Matrix = not_a_matrix.Link();
  Call<&THIMatrixRW::Write>(write, Int(1));  // must not crash or read anything
  // The source must have been asked once before the element gave up.
  EXPECT_EQ(not_a_matrix.Pulls, 1);
}

// ---- THIStrList ------------------------------------------------------------------------------

TEST(StrListLines, SplitAtCarriageReturns) {
  struct Case {
    std::string text;
    Texts lines;
  };
  for (const Case& c : {Case{"-0.6666;0;0\r\n0;0;0\r\n0.6666;0;0",
                             {"-0.6666;0;0", "0;0;0", "0.6666;0;0"}},
                        Case{"", {}}, Case{"a\r\n", {"a"}}, Case{"a\r", {"a"}},
                        Case{"a\r\rb", {"a", "", "b"}}, Case{"a\nb", {"a\nb"}},
                        Case{"a\r\n\nb", {"a", "\nb"}}, Case{"\r\n", {""}}}) {
    THIStrList list;
    list.SetLines(c.text);
    EXPECT_EQ(list.Items(), c.lines) << testing::PrintToString(c.text);
  }
}

// Items are stored as text, so the real 1.5 becomes "1.5". Changed fires with null for each Add
// and for Clear.
TEST_F(ElementTest, StrListAddAndClearFireChanged) {
  THIStrList list;
  Recorder changed;
  list.Changed = changed.Link();
  Call<&THIStrList::Add>(list, Str("x"));
  Call<&THIStrList::Add>(list, Real(1.5));
  EXPECT_EQ(list.Items(), (Texts{"x", "1.5"}));
  Call<&THIStrList::Clear>(list);
  EXPECT_TRUE(list.Items().empty());
  ASSERT_EQ(changed.Count(), 3u);
  for (const TData& d : changed.Received) EXPECT_TRUE(IsNull(d));
}

TEST_F(ElementTest, StrListHandleIsBuiltOnceAndWorksOnTheLines) {
  THIStrList list;
  list.SetLines("a\rb");
  const TData first = Lines(list);
  ASSERT_EQ(first.Kind, data_array);
  EXPECT_EQ(Lines(list).Handle, first.Handle);

  auto* array = static_cast<TArrayHandleRec*>(first.Handle);
  TData index = Str("1");
  TData value = Int(7);
  array->Set(array->Object, index, value);
  // With two lines, index 2 is one past the end: Set must ignore it and not append. The third line
  // comes from Add alone.
  TData out_of_range = Int(2);
  array->Set(array->Object, out_of_range, value);
  array->Add(array->Object, value);
  EXPECT_EQ(list.Items(), (Texts{"a", "7", "7"}));
  EXPECT_EQ(array->Count(array->Object), 3);

  TData item = Str("untouched");
  // A refused index returns false and leaves item as it was. "-0" and empty text are refused and
  // not read as 0, while "0" is accepted below.
  for (TData bad : {Int(-1), Int(3), Str(""), Str("-0"), TData()})
    EXPECT_FALSE(array->Get(array->Object, bad, item));
  EXPECT_EQ(item.String, "untouched");
  TData zero = Str("0");
  EXPECT_TRUE(array->Get(array->Object, zero, item));
  EXPECT_EQ(item.Kind, data_str);
  EXPECT_EQ(item.String, "a");
}

class StrListSave : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    // The test name in the path keeps tests from sharing a folder, and remove_all clears what an
    // interrupted run may have left.
    folder = fs::temp_directory_path() /
             ("strlist_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "Circle.txt";
    list.FileNameDefault = file.string();
  }
  void TearDown() override { fs::remove_all(folder); }

  // Binary mode keeps line ends as they are in the file. A file that cannot be opened reads as an
  // empty string.
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Counts folders as well as files.
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  fs::path folder;
  fs::path file;
  THIStrList list;
};

TEST_F(StrListSave, WritesEveryLineWithCrLfAndCutsALongerFile) {
  struct Case {
    std::string lines;
    std::string bytes;
  };
  for (const Case& c : {Case{"a\rb", "a\r\nb\r\n"}, Case{"", ""},
                        Case{"\xE0\xE1;0\r\r", "\xE0\xE1;0\r\n\r\n"}}) {
    // The 100 bytes already there are longer than any of the saved texts, so a save that did not
    // cut the file would leave some of them at the end.
    Write(file, std::string(100, 'z'));
    list.SetLines(c.lines);
    Call<&THIStrList::Save>(list);
    EXPECT_EQ(Contents(file), c.bytes);
    EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file left behind";
  }
}

TEST_F(StrListSave, LinkedFileNameWinsAndNothingFires) {
  Recorder changed;
  ValueSource name(Str((folder / "other.txt").string().c_str()));
  list.FileName = name.Link();
  list.Changed = changed.Link();
  list.SetLines("x");
  Call<&THIStrList::Save>(list);
  EXPECT_EQ(Contents(folder / "other.txt"), "x\r\n");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(changed.Count(), 0u);
}

TEST_F(StrListSave, FileNameFromIncomingWhenDefaultIsEmpty) {
  // The setup fills this default, which would otherwise be used before the incoming name.
  list.FileNameDefault.clear();
  list.SetLines("y");
  Call<&THIStrList::Save>(list, Str((folder / "in.txt").string().c_str()));
  EXPECT_EQ(Contents(folder / "in.txt"), "y\r\n");
}

TEST_F(StrListSave, FailureKeepsTheOldFileAndIsReportedToTheCaller) {
  list.SetLines("new");
  EXPECT_TRUE(list.SaveToFile(file.string()));
  EXPECT_TRUE(list.LastSaveError().empty());

  // A folder with something in it occupies the target name, so the save can neither open it nor
  // replace it.
  const fs::path occupied = folder / "occupied";
  fs::create_directory(occupied);
  Write(occupied / "keep", "old");
  EXPECT_FALSE(list.SaveToFile(occupied.string()));
  EXPECT_NE(list.LastSaveError().find(occupied.string()), std::string::npos)
      << list.LastSaveError();
  EXPECT_EQ(Contents(occupied / "keep"), "old");
  // The two entries are the file saved at the start and the occupied folder.
  EXPECT_EQ(FilesInFolder(), 2u) << "the temporary file is removed";

  const fs::path missing = folder / "missing" / "x.txt";
  EXPECT_FALSE(list.SaveToFile(missing.string()));
  EXPECT_FALSE(list.LastSaveError().empty());
  EXPECT_FALSE(list.SaveToFile(""));
  EXPECT_EQ(list.Items(), Texts{"new"});
}

TEST_F(StrListSave, ReadOnlyFileOrFolderIsKeptAndSaveFailedFires) {
  Recorder failed;
  list.SaveFailed = failed.Link();
  list.SetLines("new");
  Write(file, "old");
  // Permission bits hold back an ordinary user; on POSIX systems root ignores them, and the save
  // would then succeed.
  fs::permissions(file, fs::perms::owner_read);
  Call<&THIStrList::Save>(list);
  EXPECT_EQ(Contents(file), "old");
  ASSERT_EQ(failed.Count(), 1u);
  EXPECT_NE(failed.Texts()[0].find(file.string()), std::string::npos) << failed.Texts()[0];

  // Write access is restored and the file removed, so that in the second half the read-only folder
  // alone stops the save.
  fs::permissions(file, fs::perms::owner_all);
  fs::remove(file);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  Call<&THIStrList::Save>(list);
  // Restored before the checks, so that TearDown can delete the folder whatever they find.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(failed.Count(), 2u);
}

TEST_F(StrListSave, SaveFailedCarriesTheSentenceForTheUser) {
  struct Case {
    fs::perms file;    // fs::perms::none: no file before the save
    fs::perms folder;
    // The second sentence, saying that the old file is unchanged, is expected just where a file
    // existed before.
    const char* ending;  // UTF-8, after the file name
  };
  const fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec;
  const Case cases[] = {
      {fs::perms::owner_read, fs::perms::owner_all, "': нет доступа.\r\nПрежний файл не изменён."},
      {fs::perms::none, read_only, "': нет доступа."},
  };
  list.SetLines("new");
  for (const Case& c : cases) {
    Recorder failed;
    list.SaveFailed = failed.Link();
    fs::remove(file);
    if (c.file != fs::perms::none) {
      Write(file, "old");
      fs::permissions(file, c.file);
    }
    fs::permissions(folder, c.folder);
    Call<&THIStrList::Save>(list);
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(failed.Count(), 1u);
    // The message is sent in code page 1251 while the expected text here is UTF-8, so it is
    // converted before comparing.
    EXPECT_EQ(Utf8FromCp1251(failed.Texts()[0]),
              "Не удалось сохранить файл '" + file.string() + c.ending);
    EXPECT_EQ(failed.Texts()[0], list.LastSaveError());
    if (c.file != fs::perms::none) {
      EXPECT_EQ(Contents(file), "old");
    }
  }
}

// No new file can be created in this folder, so the save has to write into the existing one. Its
// 14 old bytes must be cut down to the 5 of "new\r\n".
TEST_F(StrListSave, WritableFileInAReadOnlyFolderIsSaved) {
  Recorder failed;
  list.SaveFailed = failed.Link();
  list.SetLines("new");
  Write(file, "old and longer");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  Call<&THIStrList::Save>(list);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Contents(file), "new\r\n");
  EXPECT_EQ(failed.Count(), 0u);
}

// Without a link on SaveFailed the failure must not come out through Changed, and the lines stay
// as they were.
TEST_F(StrListSave, UnlinkedFailureStaysSilent) {
  Recorder changed;
  list.Changed = changed.Link();
  list.SetLines("new");
  list.FileNameDefault = (folder / "missing" / "x.txt").string();
  Call<&THIStrList::Save>(list);
  EXPECT_EQ(changed.Count(), 0u);
  EXPECT_FALSE(list.LastSaveError().empty()) << "the caller can still ask why";
  EXPECT_EQ(list.Items(), Texts{"new"});
}

}  // namespace
