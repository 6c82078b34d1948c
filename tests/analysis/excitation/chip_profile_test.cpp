/*
 * Checks ReadChipProfile, which turns a text description of a beamformer chip into a ChipProfile
 * or into one problem with its line and field. A profile gives phase and gain either as ideal
 * states, by bits and step, or as measured states listed code by code. Valid texts are read and
 * compared field by field, then passed to ProfileWithinRanges, so that what the reader accepts
 * also satisfies the separate range check. Invalid ones run through a table of refusals, most of
 * them built from a shared head so that the fault falls on a predictable line.
 */
#include "analysis/excitation/chip_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kHeader = "# Tornavex chip profile\n";
const std::string kIdealTail = "phase: 6 bits\ngain: 5 bits 0.5 dB\n";
const std::string kHead = kHeader + "name: test\nchannels: 4\nbeam-memory: 121\n";

TEST(ChipProfileTest, ReadsTheIdealExample) {
  const ChipProfileReading reading = ReadChipProfile(
      "# Tornavex chip profile\n"
      "name: 4-channel receive beamformer\n"
      "channels: 4\n"
      "beam-memory: 121\n"
      "phase: 6 bits              # ideal states: 64 steps of 5.625°\n"
      "gain: 5 bits 0.5 dB        # ideal states: 0, 0.5 … 15.5 dB of attenuation\n");
  // On failure the fault and line are printed, since the reader stops at a problem and the profile
  // alone would not tell which.
  ASSERT_TRUE(reading.Ok()) << static_cast<int>(reading.Problem.Fault) << " line " << reading.Problem.Line;
  const ChipProfile& p = reading.Profile;
  EXPECT_EQ(p.Name, "4-channel receive beamformer");
  EXPECT_EQ(p.Channels, 4);
  EXPECT_EQ(p.BeamMemory, 121);
  EXPECT_EQ(p.PhaseBits, 6);
  EXPECT_TRUE(p.IdealPhase());
  EXPECT_EQ(p.GainBits, 5);
  // Exact equality is fair here because 0.5 has an exact binary form.
  EXPECT_EQ(p.GainStepDb, 0.5);
  EXPECT_FALSE(p.ContinuousGain());
  EXPECT_FALSE(p.OffCode);
  EXPECT_TRUE(ProfileWithinRanges(p));
}

TEST(ChipProfileTest, ReadsMeasuredStatesWithTheirCrossEffects) {
  // The text also tries the tolerances of the reader: a UTF-8 byte order mark, CRLF line ends, a
  // header in other letter case with a doubled space, a capitalised key, a blank line and a
  // comment in the middle, and numbers with a plus sign or an exponent.
  const ChipProfileReading reading = ReadChipProfile(
      "\xEF\xBB\xBF# TORNAVEX  Chip Profile\r\n"
      "Name: Приёмник 8 каналов\r\n"
      "channels: 8\r\n"
      "beam-memory: 1\r\n"
      "\r\n"
      "# measured at 28 GHz\r\n"
      "phase-state 0 0 -0.4\r\n"
      "phase-state 1 44.1\r\n"
      "phase-state 2 +91.25 -1.5e0\r\n"
      "gain-state 0 0\r\n"
      "gain-state 1 1.02 -2.5\r\n"
      "off-state 63\r\n");
  ASSERT_TRUE(reading.Ok()) << static_cast<int>(reading.Problem.Fault) << " line " << reading.Problem.Line;
  const ChipProfile& p = reading.Profile;
  EXPECT_EQ(p.Name, "Приёмник 8 каналов");
  // The third number, the gain that comes with a phase state, may be left out and is then 0, as
  // for code 1.
  EXPECT_EQ(p.PhaseStates, (std::vector<PhaseState>{{0, 0, -0.4}, {1, 44.1, 0}, {2, 91.25, -1.5}}));
  // For a gain state the order is code, attenuation, then the phase shift it brings: code 1
  // attenuates by 1.02 dB and turns the phase by -2.5 degrees.
  EXPECT_EQ(p.GainStates, (std::vector<GainState>{{0, 0, 0}, {1, 1.02, -2.5}}));
  // The off code need not follow the listed gain codes 0 and 1, but it must differ from them.
  EXPECT_EQ(p.OffCode, 63);
  EXPECT_FALSE(p.IdealPhase());
  EXPECT_FALSE(p.IdealGain());
  EXPECT_TRUE(ProfileWithinRanges(p));
}

TEST(ChipProfileTest, ZeroGainBitsIsAContinuousAttenuatorWithOrWithoutAStep) {
  // A step after 0 bits is accepted, even a step of 0, which is refused when there are bits. With
  // no bits there are no steps for it to size.
  for (const std::string gain : {"gain: 0 bits\n", "gain: 0 bits 0.5 dB\n", "gain: 0 bits 0\n"}) {
    const ChipProfileReading reading = ReadChipProfile(kHead + "phase: 1 bit\n" + gain);
    ASSERT_TRUE(reading.Ok()) << gain;
    EXPECT_TRUE(reading.Profile.ContinuousGain());
    // The singular word is accepted as well as the plural.
    EXPECT_EQ(reading.Profile.PhaseBits, 1);
  }
}

struct Refusal {
  std::string Text;
  ChipFileFault Fault;
  int Line;
  std::string Field;
};

class ChipProfileRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(ChipProfileRefusalTest, NamesTheLineAndTheReason) {
  const Refusal& r = GetParam();
  const ChipProfileReading reading = ReadChipProfile(r.Text);
  ASSERT_FALSE(reading.Ok());
  EXPECT_EQ(reading.Problem.Fault, r.Fault);
  // Comparing the line as well as the fault catches a reader that finds the right fault at the
  // wrong place, for instance on the first of two conflicting lines.
  EXPECT_EQ(reading.Problem.Line, r.Line);
  EXPECT_EQ(reading.Problem.Field, r.Field);
  // No partly filled profile is left behind: even when the name and channels were read well, a
  // refusal gives back the default one.
  EXPECT_EQ(reading.Profile, ChipProfile{});
}

const std::string k4096PhaseStates = [] {
  std::string states;
  for (int k = 0; k <= 4096; ++k) states += "phase-state " + std::to_string(k) + " 0\n";
  return states;
}();

INSTANTIATE_TEST_SUITE_P(
    Profiles, ChipProfileRefusalTest,
    ::testing::Values(
        Refusal{"", ChipFileFault::NoHeader, 1, ""},
        Refusal{"name: x\n", ChipFileFault::NoHeader, 1, ""},
        Refusal{"# Tornavex chip\n", ChipFileFault::NoHeader, 1, ""},
        Refusal{kHead + "phases: 6 bits\n", ChipFileFault::UnknownLine, 5, "phases"},
        Refusal{kHead + "6 bits\n", ChipFileFault::UnknownLine, 5, "6"},
        Refusal{kHead + "channels: 8\n" + kIdealTail, ChipFileFault::RepeatedKey, 5, "channels"},
        Refusal{kHeader + "channels: 4\nbeam-memory: 121\n" + kIdealTail, ChipFileFault::MissingKey, 0, "name"},
        Refusal{kHeader + "name: a\nbeam-memory: 121\n" + kIdealTail, ChipFileFault::MissingKey, 0, "channels"},
        Refusal{kHeader + "name: a\nchannels: 4\n" + kIdealTail, ChipFileFault::MissingKey, 0, "beam-memory"},
        Refusal{kHead + "gain: 0 bits\n", ChipFileFault::MissingKey, 0, "phase"},
        Refusal{kHead + "phase: 6 bits\n", ChipFileFault::MissingKey, 0, "gain"},
        Refusal{kHead + "phase: 6 bits\nphase-state 0 0\n", ChipFileFault::MixedStates, 6, "phase-state"},
        Refusal{kHead + "gain-state 0 0\ngain-state 1 1\ngain: 0 bits\n", ChipFileFault::MixedStates, 7, "gain"},
        Refusal{kHead + "phase-state 3 0\nphase-state 3 90\n", ChipFileFault::RepeatedCode, 6, "phase-state"},
        Refusal{kHead + "phase-state 3 0\ngain: 0 bits\n", ChipFileFault::TooFewStates, 5, "phase-state"},
        Refusal{kHead + k4096PhaseStates, ChipFileFault::TooManyStates, 4101, "phase-state"},
        Refusal{kHead + "phase: 6 bits\ngain: 5 bits 0.5\noff-state 31\n", ChipFileFault::OffStateClash, 7, "off-state"},
        Refusal{kHead + "phase: 6 bits\ngain: 0 bits\noff-state 0\n", ChipFileFault::OffStateClash, 7, "off-state"},
        Refusal{kHead + "phase: 6 bits\noff-state 1\ngain-state 0 0\ngain-state 1 3\n", ChipFileFault::OffStateClash, 6,
                "off-state"},
        Refusal{kHead + "phase: 6 bits\ngain: 0 bits\noff-state 40\noff-state 41\n", ChipFileFault::RepeatedKey, 8,
                "off-state"},
        Refusal{kHeader + "name:\n", ChipFileFault::BadName, 2, "name"},
        Refusal{kHeader + "name: a\tb\n", ChipFileFault::BadName, 2, "name"},
        Refusal{kHeader + "name: \xC3\x28\n", ChipFileFault::BadName, 2, "name"},
        Refusal{kHeader + "name: " + std::string(201, 'x') + "\n", ChipFileFault::BadName, 2, "name"},
        Refusal{kHeader + "name: a\nchannels: 0\n", ChipFileFault::OutOfRange, 3, "channels"},
        Refusal{kHeader + "name: a\nchannels: 65\n", ChipFileFault::OutOfRange, 3, "channels"},
        Refusal{kHeader + "name: a\nchannels: 4.0\n", ChipFileFault::NotANumber, 3, "channels"},
        Refusal{kHeader + "name: a\nchannels: 4 8\n", ChipFileFault::FieldCount, 3, "channels"},
        Refusal{kHeader + "name: a\nbeam-memory: 65537\n", ChipFileFault::OutOfRange, 3, "beam-memory"},
        Refusal{kHeader + "name: a\nbeam-memory: 99999999999999999999\n", ChipFileFault::OutOfRange, 3, "beam-memory"},
        Refusal{kHead + "phase: 0 bits\n", ChipFileFault::OutOfRange, 5, "phase"},
        Refusal{kHead + "phase: 17 bits\n", ChipFileFault::OutOfRange, 5, "phase"},
        Refusal{kHead + "phase: 6 steps\n", ChipFileFault::BadWord, 5, "phase"},
        Refusal{kHead + "phase: 6\n", ChipFileFault::FieldCount, 5, "phase"},
        Refusal{kHead + "gain: 5 bits\n", ChipFileFault::FieldCount, 5, "gain"},
        Refusal{kHead + "gain: 5 bits 0 dB\n", ChipFileFault::OutOfRange, 5, "gain"},
        Refusal{kHead + "gain: 5 bits -0.5 dB\n", ChipFileFault::OutOfRange, 5, "gain"},
        Refusal{kHead + "gain: 5 bits nan dB\n", ChipFileFault::NotANumber, 5, "gain"},
        Refusal{kHead + "gain: 5 bits inf dB\n", ChipFileFault::NotANumber, 5, "gain"},
        Refusal{kHead + "gain: 5 bits 0,5 dB\n", ChipFileFault::NotANumber, 5, "gain"},
        Refusal{kHead + "gain: 5 bits 0.5 dBm\n", ChipFileFault::BadWord, 5, "gain"},
        Refusal{kHead + "gain: 16 bits 0.01 dB\n", ChipFileFault::OutOfRange, 5, "gain"},  // 655 dB deep
        Refusal{kHead + "gain: 17 bits 0.001 dB\n", ChipFileFault::OutOfRange, 5, "gain"},
        Refusal{kHead + "phase-state 0 400\n", ChipFileFault::OutOfRange, 5, "phase"},
        Refusal{kHead + "phase-state 0 10 50\n", ChipFileFault::OutOfRange, 5, "gain"},
        Refusal{kHead + "phase-state 65536 10\n", ChipFileFault::OutOfRange, 5, "code"},
        Refusal{kHead + "phase-state -1 10\n", ChipFileFault::OutOfRange, 5, "code"},
        Refusal{kHead + "phase-state 1\n", ChipFileFault::FieldCount, 5, "phase-state"},
        Refusal{kHead + "gain-state 0 -1\n", ChipFileFault::OutOfRange, 5, "attenuation"},
        Refusal{kHead + "gain-state 0 201\n", ChipFileFault::OutOfRange, 5, "attenuation"},
        Refusal{kHead + "gain-state 0 1 1 1\n", ChipFileFault::FieldCount, 5, "gain-state"},
        Refusal{kHead + "off-state x\n", ChipFileFault::NotANumber, 5, "code"},
        Refusal{kHead + "# " + std::string(1000, 'x') + "\n", ChipFileFault::LongLine, 5, ""}));

TEST(ChipProfileTest, ARepeatNamesTheFirstLineToo) {
  const ChipProfileReading reading = ReadChipProfile(kHead + "gain-state 0 0\ngain-state 7 1\n\ngain-state 7 2\n");
  ASSERT_EQ(reading.Problem.Fault, ChipFileFault::RepeatedCode);
  EXPECT_EQ(reading.Problem.Line, 8);
  EXPECT_EQ(reading.Problem.OtherLine, 6);
  EXPECT_EQ(reading.Problem.LineText, "gain-state 7 2");
  // FieldText is the repeated code as written, while LineText keeps the whole line for quoting.
  EXPECT_EQ(reading.Problem.FieldText, "7");
}

TEST(ChipProfileTest, ARangeRefusalCarriesTheRange) {
  const ChipProfileReading reading = ReadChipProfile(kHead + "gain: 8 bits 1 dB\n");
  ASSERT_EQ(reading.Problem.Fault, ChipFileFault::OutOfRange);
  EXPECT_EQ(reading.Problem.FieldText, "1");
  EXPECT_DOUBLE_EQ(reading.Problem.Least, 1e-6);
  // The greatest step follows from the bits: the deepest of 8-bit codes is 255 steps down, and the
  // whole depth may be at most 200 dB. A step of 1 dB would reach 255 dB.
  EXPECT_DOUBLE_EQ(reading.Problem.Most, 200.0 / 255);
  // Tells the message that the limits are real numbers and not a range of whole ones.
  EXPECT_FALSE(reading.Problem.Integer);
}

TEST(ChipProfileTest, TheMostStatesOfEachKindAreRead) {
  std::string text = kHead;
  // The limit itself must pass, where one state more is refused in the table above. Phase and gain
  // lines alternate, so the two kinds also have to be counted apart.
  for (int k = 0; k < kMostMeasuredStates; ++k) {
    // Steps of 360 / 4096 keep the last phase, about 359.91 degrees, inside the allowed range; the
    // gain states below end at 40.95 dB.
    text += "phase-state " + std::to_string(k) + " " + std::to_string(k * 360.0 / 4096) + "\n";
    text += "gain-state " + std::to_string(k) + " " + std::to_string(k * 0.01) + "\n";
  }
  const ChipProfileReading reading = ReadChipProfile(text);
  ASSERT_TRUE(reading.Ok());
  EXPECT_EQ(reading.Profile.PhaseStates.size(), 4096u);
  EXPECT_EQ(reading.Profile.GainStates.size(), 4096u);
  EXPECT_TRUE(ProfileWithinRanges(reading.Profile));
}

}  // namespace
