/*
 * Checks the Russian messages shown when a chip profile, a channel map or a calibration file is
 * refused, or when a calibration is held at its edge. Most tests run a real reader on a short bad
 * text and pass its problem to the matching text function, so the wording is tested together with
 * the line, field and limits the reader fills in. Two tests build the problem by hand to reach
 * faults and odd characters directly. The messages are converted from CP1251 to UTF-8 before they
 * are compared with the literals.
 */
#include "analysis/excitation/chip_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/excitation/channel_map.h"
#include "analysis/excitation/chip_profile.h"
#include "core/cp1251.h"

namespace {

std::string Utf8(const TString& text) { return Utf8FromCp1251(text); }
TString Name(const char* utf8) { return Cp1251FromUtf8(utf8); }

TEST(ChipMessagesTest, AProfileRefusalNamesTheLineWhatItHeldAndTheRange) {
  // The upper limit in the message depends on the bits: 8 bits have 255 steps above zero, and a
  // depth of at most 200 dB leaves 200 / 255 = 0.784314 dB a step.
  const ChipProfileReading reading =
      ReadChipProfile("# Tornavex chip profile\nname: x\nchannels: 4\nbeam-memory: 121\ngain: 8 bits 1 dB\n");
  EXPECT_EQ(Utf8(ChipProfileRefusalText(Name("чип.txt"), reading.Problem)),
            "Профиль микросхемы «чип.txt» не открыт.\r\n"
            "Строка 5: «gain: 8 bits 1 dB»\r\n"
            "«1» вне пределов от 0.000001 до 0.784314 («gain»).");
}

// Every fault a reader gives has its own reason after the quoted line (or after the colon, for
// the file as a whole).
TEST(ChipMessagesTest, EveryFaultAReaderGivesHasAReason) {
  using F = ChipFileFault;
  // The three text functions share one signature, so the same check serves them all through a
  // function pointer.
  const auto reasons = [](const std::vector<F>& faults, TString (*text)(const TString&, const ChipFileProblem&)) {
    for (const F fault : faults) {
      ChipFileProblem problem;
      problem.Fault = fault;
      problem.Line = fault == F::NothingRead || fault == F::AntennaWithoutChannel || fault == F::TooManyChips ? 0 : 3;
      problem.LineText = "a,b";
      problem.Field = "phase";
      const std::string utf8 = Utf8(text(Name("file"), problem));
      // Finds where the reason starts: after the last line break if a line is quoted, otherwise
      // after the first colon. The file name passed above has no colon that could be found first.
      const size_t reason = problem.Line > 0 ? utf8.rfind("\r\n") + 2 : utf8.find(": ") + 2;
      // A fault without wording would end the message at or near this position. More than four
      // bytes, two Cyrillic letters in UTF-8, must follow.
      EXPECT_GT(utf8.size(), reason + 4) << "fault " << static_cast<int>(fault) << ": " << utf8;
      EXPECT_EQ(utf8.find("\r\n\r\n"), std::string::npos) << utf8;
    }
  };
  // Each list holds the faults expected from one reader. A new fault in a reader has to be added
  // to its list by hand, or its wording goes untested.
  reasons({F::LongLine, F::NotANumber, F::OutOfRange, F::NoHeader, F::UnknownLine, F::RepeatedKey, F::MissingKey,
           F::MixedStates, F::RepeatedCode, F::TooFewStates, F::TooManyStates, F::OffStateClash, F::BadName,
           F::BadWord, F::FieldCount},
          ChipProfileRefusalText);
  reasons({F::LongLine, F::NotANumber, F::OutOfRange, F::NothingRead, F::FieldCount, F::UnknownColumn,
           F::RepeatedColumn, F::MissingColumn, F::RepeatedAntenna, F::RepeatedChannel, F::AntennaBeyondTable,
           F::ChannelBeyondChip, F::AntennaWithoutChannel, F::TooManyChips, F::TooManyRows},
          ChannelMapRefusalText);
  reasons({F::LongLine, F::NotANumber, F::OutOfRange, F::NothingRead, F::FieldCount, F::UnknownColumn,
           F::RepeatedColumn, F::MissingColumn, F::TooManyRows, F::TooManyValues, F::RepeatedPoint, F::GridHole},
          CalibrationRefusalText);
}

TEST(ChipMessagesTest, MapRefusalsNameBothRowsOrTheAntenna) {
  const ChannelMapReading twice = ReadChannelMap("0,0,0\n1,0,0\n");
  EXPECT_EQ(Utf8(ChannelMapRefusalText(Name("map.csv"), twice.Problem)),
            "Карта каналов «map.csv» не принята.\r\nСтрока 2: «1,0,0»\r\n"
            "Этот канал 0 микросхемы 0 уже отдан антенне в строке 1.");
  // This map reads well; the refusal comes later, from AssignChannels, because two antennas need
  // channels and one row was given. Antennas count from 0 and table rows from 1, hence antenna 1
  // in row 2.
  const ChannelAssignment short_map = AssignChannels(ReadChannelMap("0,0,0\n").Rows, 2, 4);
  EXPECT_EQ(Utf8(ChannelMapRefusalText(Name("map.csv"), short_map.Problem)),
            "Карта каналов «map.csv» не принята: антенне 1 таблицы (строка 2) не назначен канал.");
}

TEST(ChipMessagesTest, AHoleNamesTheMissingPoint) {
  const ChipCalibrationReading reading = ReadChipCalibration(
      "chip,channel,phase_deg,gain_db,frequency_ghz\n0,0,1,0,28\n0,0,1,0,29.5\n0,1,1,0,28\n");
  EXPECT_EQ(Utf8(CalibrationRefusalText(Name("cal.csv"), reading.Problem)),
            "Калибровка «cal.csv» не открыта.\r\nСтрока 4: «0,1,1,0,28»\r\n"
            "Для канала 1 микросхемы 0 (первая его строка здесь) нет строки на частоте 29.5 ГГц. "
            "Строки должны покрывать каждую частоту и температуру файла для каждого канала.");
}

TEST(ChipMessagesTest, AHeldCalibrationSaysWhereItWasHeld) {
  const ChipCalibration c =
      ReadChipCalibration("chip,channel,phase_deg,gain_db,frequency_ghz\n0,0,1,0,27\n0,0,1,0,30\n").Calibration;
  // A point inside the range gives an empty text, so a caller can tell from it that there is
  // nothing to report.
  EXPECT_EQ(Utf8(HeldCalibrationText(c, HoldWithinMeasured(c, {28, 25}), {28, 25})), "");
  // The file has no temperature column, so the message speaks of frequency alone.
  EXPECT_EQ(Utf8(HeldCalibrationText(c, HoldWithinMeasured(c, {31.5, 25}), {31.5, 25})),
            "Калибровка измерена на частотах от 27 ГГц до 30 ГГц; для 31.5 ГГц взяты значения при 30 ГГц.");
}

TEST(ChipMessagesTest, QuotedLinesAreCutAndShowWhatCannotBeSeen) {
  ChipFileProblem problem;
  problem.Fault = ChipFileFault::UnknownLine;
  problem.Line = 2;
  // 71 characters in all. The quote keeps 60 of them, and the tab counts as one although it is
  // shown as <U+0009>, which leaves 59 of the 70 letters before the ellipsis.
  problem.LineText = "\t" + std::string(70, 'x');
  problem.Field = "x";
  const std::string text = Utf8(ChipProfileRefusalText(Name("p"), problem));
  EXPECT_NE(text.find("«<U+0009>" + std::string(59, 'x') + "…»"), std::string::npos) << text;
}

}  // namespace
