/*
 * Writes whole codebooks to a temporary folder with WriteCodebookFolder and reads the folder back
 * to see exactly which files are there and what they hold. The helper Book builds a codebook for a
 * row of antennas on four-channel chips, so the antenna count decides the number of chip files.
 * The tests then replace one set by another, or cancel midway, and check that the old set is
 * either fully replaced or fully kept. The last test checks which file names are recognised as
 * belonging to a set.
 */
#include "analysis/excitation/codebook_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "analysis/excitation/codebook_files.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/planar_grids.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Maps file names to contents. The map is sorted, so the list of names can be compared in a fixed
// order whatever order the directory gives.
Files Read(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Binary mode keeps the line ends as they are on disk; the comparison with the text functions
    // is byte for byte.
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// count antennas on four-channel chips, 200 beams in the plane.
Codebook Book(int count) {
  ChipProfile profile;
  profile.Name = "four channels";
  const std::vector<PlanePoint> antennas = Grid(count, 1, 0.5, 0.5);
  std::vector<CodebookBeam> beams;
  // The beams run from 0 to 358.2 degrees in steps of 1.8.
  for (int b = 0; b < 200; ++b) beams.push_back({ArrayBeam::InPlane(b * 1.8), SteeringPhases(antennas, b * 1.8)});
  const CodebookBuild build = BuildCodebook(profile, AutoChannels(antennas.size(), 4).ByAntenna, nullptr, {28, 25},
                                            std::vector<CodebookAntenna>(antennas.size()), beams);
  // An ASSERT cannot stand in a function that returns a value, so a failed build is recorded here
  // and the caller goes on.
  EXPECT_TRUE(build.Ok());
  return build.Book;
}

class CodebookFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "codebook_XXXXXX").string();
    // mkdtemp replaces the six X in the string itself, so the path is taken from name after the
    // call.
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    parent = name;
    // The folder is not created here: the writer has to make it on the first export.
    folder = parent / "codebook";
  }
  void TearDown() override { fs::remove_all(parent); }
  fs::path parent, folder;
};

TEST_F(CodebookFolderTest, WritesAFilePerChipBesideTheLoadOrderAndTheSummary) {
  // Ten antennas fill two chips and half of a third, so three chip files are expected.
  const Codebook book = Book(10);
  const CodebookSummary summary = *SummariseCodebook(book, {});
  ASSERT_TRUE(WriteCodebookFolder(folder.string(), book, summary).Ok);
  const Files files = Read(folder);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"beams.csv", "chip_00.csv", "chip_01.csv", "chip_02.csv",
                                             "load_order.csv", "summary.csv"}));
  EXPECT_EQ(files.at("chip_01.csv"), ChipFileText(book, 1));
  EXPECT_EQ(files.at("load_order.csv"), LoadOrderText(book));
  EXPECT_EQ(files.at("summary.csv"), SummaryText(book, summary));
  for (const auto& [name, bytes] : files) {
    // Searches the raw text, so an unset or infinite number is found in whichever column it was
    // printed.
    EXPECT_EQ(bytes.find("nan"), std::string::npos) << name;
    EXPECT_EQ(bytes.find("inf"), std::string::npos) << name;
  }
}

TEST_F(CodebookFolderTest, AnOlderLargerSetLeavesNoFilesBehind) {
  // Twelve antennas take three chips and eight take two, so chip_02.csv must vanish with the
  // second export, leaving two chip files and the three common ones.
  const Codebook larger = Book(12), smaller = Book(8);
  ASSERT_TRUE(WriteCodebookFolder(folder.string(), larger, *SummariseCodebook(larger, {})).Ok);
  ASSERT_TRUE(Read(folder).count("chip_02.csv"));
  ASSERT_TRUE(WriteCodebookFolder(folder.string(), smaller, *SummariseCodebook(smaller, {})).Ok);
  const Files files = Read(folder);
  EXPECT_EQ(files.size(), 5u);
  EXPECT_FALSE(files.count("chip_02.csv"));
  EXPECT_EQ(files.at("chip_00.csv"), ChipFileText(smaller, 0));
  // The parent holds the set and nothing else, so no working or backup folder stays beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(parent), {}), 1);
}

TEST_F(CodebookFolderTest, AFailedExportLeavesTheOldSetWhole) {
  const Codebook old = Book(12), fresh = Book(4);
  ASSERT_TRUE(WriteCodebookFolder(folder.string(), old, *SummariseCodebook(old, {})).Ok);
  const Files before = Read(folder);
  // The progress callback answers false once two steps are done, which stops the export partway,
  // when some of the new files could already have been written.
  const TFolderRewriteResult result = WriteCodebookFolder(folder.string(), fresh, *SummariseCodebook(fresh, {}),
                                                          [](size_t done, size_t) { return done < 2; });
  EXPECT_FALSE(result.Ok);
  EXPECT_TRUE(result.OldFolderKept);
  EXPECT_EQ(Read(folder), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(parent), {}), 1);
}

TEST(CodebookFileNamesTest, OnlyTheSetsOwnNamesAreTheSets) {
  // The chip number may have more than two digits, as 4095 shows.
  for (const char* name : {"chip_00.csv", "chip_4095.csv", "load_order.csv", "summary.csv", "beams.csv"})
    EXPECT_TRUE(IsCodebookFileName(name)) << name;
  // A chip name without digits, another extension, a trailing tilde or a leading dot is enough to
  // make a file foreign to the set.
  for (const char* name : {"chip_.csv", "chip_0a.csv", "chip_00.txt", "Circle.txt", "summary.csv~", ".chip_00.csv"})
    EXPECT_FALSE(IsCodebookFileName(name)) << name;
}

}  // namespace
