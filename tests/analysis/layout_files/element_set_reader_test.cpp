/*
 * Writes lists of antennas and the field files they name into a temporary folder, and reads each
 * list as one set through a cache of fields. The good sets are judged by what they are for: the
 * array's summed pattern and directivity must match a direct sum of closed forms. The bad lists
 * must be refused with the right fault, list line and file line, and must leave the cache as it
 * was. The closing test fixes the wording of the messages built from such a problem.
 */
#include "analysis/layout_files/element_set_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>

#include "analysis/layout_files/element_file_messages.h"
#include "analysis/layout_files/field_file_limits.h"
#include "analysis/layout_files/field_file_texts.h"
#include "analysis/pattern/element_directivity.h"
#include "core/cp1251.h"

namespace {

using analytic::Db;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFrequency = 10e9;
// About 0.02998 m at 10 GHz; it turns the lists' metres into the wavelengths the array code takes.
constexpr double kWavelengthM = 299792458.0 / kFrequency;

// The embedded pattern of antenna k of the 4 x 4 array: a Huygens source whose level, tilt and
// phase each differ a little from antenna to antenna, as its neighbours make them.
analytic::Field Embedded(int k) {
  return [k](double theta_deg, double phi_deg) -> FieldVector {
    const double t = theta_deg * analytic::kDegree, p = phi_deg * analytic::kDegree;
    // k % 4 is the column and k / 4 the row; taking off 1.5 centres them, from -1.5 to 1.5. Both
    // terms vanish at theta 0, so the tilt leaves the level straight ahead unchanged.
    const double tilt = 0.15 * ((k % 4) - 1.5) * std::sin(t) * std::cos(p) + 0.1 * ((k / 4) - 1.5) * std::sin(t) * std::sin(p);
    // The level grows by 0.04 and the phase by 0.05 rad with each antenna: antenna 15 has 1.6
    // times the level of antenna 0 and leads it by 0.75 rad.
    const std::complex<double> level = std::polar((1 + 0.04 * k) * (1 + std::cos(t)) / 2 * (1 + tilt), 0.05 * k);
    return {level * std::cos(p), -level * std::sin(p)};
  };
}

std::string SmallFfdText(double hz = kFrequency) { return field_texts::Ffd(analytic::ShortDipoleX, {30.0}, {{hz, 1.0}}); }

std::string FirstLines(const std::string& text, int count) {
  size_t at = 0;
  // Steps past one line feed at a time. The text must hold at least `count` of them, since a
  // failed find would wrap round to the start.
  for (int line = 0; line < count; ++line) at = text.find('\n', at) + 1;
  return text.substr(0, at);
}

class ElementSets : public ::testing::Test {
 protected:
  // A new folder for each test, so lists and fields of one test are never found by another.
  void SetUp() override {
    char name[] = "/tmp/tornavex-sets-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
  }
  void TearDown() override { std::system(("rm -rf " + folder_).c_str()); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const { field_texts::WriteFile(Path(name), text); }
  std::string SmallFfd(double hz = kFrequency) const { return SmallFfdText(hz); }

  // The 4 x 4 array half a wavelength apart: a file per antenna and a list of the HFSS kind.
  void WriteFourByFour(double step_deg) const {
    // Files are listed without their extension, which the reader must supply, and positions are in
    // metres because the list names no unit.
    std::string list = "Source Name  File Name  X  Y  Z\n";
    for (int k = 0; k < 16; ++k) {
      Write("e" + std::to_string(k) + ".ffd", field_texts::Ffd(Embedded(k), {step_deg}, {{kFrequency, 1.0}}));
      // x follows the column and y the row, half a wavelength apart: antenna 5 is column 1, row 1,
      // so both its coordinates are about 0.015 m.
      list += "p" + std::to_string(k) + "  e" + std::to_string(k) + "  " + field_texts::E((k % 4) * kWavelengthM / 2) +
              "  " + field_texts::E((k / 4) * kWavelengthM / 2) + "  0\n";
    }
    Write("array.txt", list);
  }

  std::string folder_;
};

// The array of the set, steered to (20, 30): positions in wavelengths, each antenna's own field.
struct SetArray {
  std::vector<PlanePoint> Positions;
  std::vector<std::complex<double>> Weights;
  std::vector<const SphereField*> Fields;
  // The field pointers lead into the set, so the set must outlive this object.
  explicit SetArray(const ElementSet& set) {
    // The steering direction as direction cosines: u0 is about 0.296 and v0 about 0.171.
    const double u0 = std::sin(20 * analytic::kDegree) * std::cos(30 * analytic::kDegree);
    const double v0 = std::sin(20 * analytic::kDegree) * std::sin(30 * analytic::kDegree);
    for (const ElementSetAntenna& a : set.Antennas) {
      Positions.push_back({a.Element.XM / kWavelengthM, a.Element.YM / kWavelengthM});
      // This phase is the opposite of the path phase that Exact adds, so at (20, 30) the two
      // cancel for each antenna. It reads Positions.back(), so the position has to be pushed
      // first.
      Weights.push_back(std::polar(1.0, -kTwoPi * (Positions.back().X * u0 + Positions.back().Y * v0)));
      // a.Field is an index into the set's fields and not the antenna's own number, since antennas
      // with equal files share one.
      Fields.push_back(&set.Fields[a.Field]->Blocks.front());
    }
  }
  ElementArray View() const { return {Positions, Weights, Fields}; }
  FieldVector Exact(double t, double p) const {
    const double s = std::sin(t * analytic::kDegree);
    const double u = s * std::cos(p * analytic::kDegree), v = s * std::sin(p * analytic::kDegree);
    FieldVector e{};
    // Embedded is chosen by k, so this sum agrees with the set only if the reader keeps the
    // antennas in list order.
    for (size_t k = 0; k < Positions.size(); ++k)
      e += Weights[k] * std::polar(1.0, kTwoPi * (Positions[k].X * u + Positions[k].Y * v)) * Embedded(static_cast<int>(k))(t, p);
    return e;
  }
};

TEST_F(ElementSets, AnEmbeddedListIsTheSumOfItsParts) {
  // The same limits must hold for files sampled at 1° and at 2°.
  for (const double step : {1.0, 2.0}) {
    WriteFourByFour(step);
    ElementFieldCache cache;
    const ElementSetReading reading = ReadElementSet(Path("array.txt"), cache);
    ASSERT_TRUE(reading.Ok()) << reading.Problem.File << " " << static_cast<int>(reading.Problem.Fault);
    const ElementSet& set = *reading.Set;
    ASSERT_EQ(set.Antennas.size(), 16u);
    EXPECT_EQ(set.Fields.size(), 16u);
    EXPECT_EQ(set.CommonFrequenciesHz, std::vector<double>{kFrequency});
    EXPECT_EQ(set.Antennas[5].Element.Name, "p5");
    // Antenna 5 is in column 1, so its x is half a wavelength.
    EXPECT_NEAR(set.Antennas[5].Element.XM, kWavelengthM / 2, 1e-12);
    const SetArray array(set);
    // The pattern: within 0.05 dB of the closed-form sum within 30 dB of its peak.
    double peak = 0;
    for (double t = 0; t <= 180; t += 1)
      for (double p = 0; p < 360; p += 1) peak = std::max(peak, array.Exact(t, p).Power());
    // A fixed seed repeats the same directions, and an even draw of the cosine of theta spreads
    // them evenly over the sphere.
    std::mt19937 random(9);
    std::uniform_real_distribution<double> mu(-1, 1), phi(-180, 180);
    double worst = 0, apart = 0;
    // A list of one field serves for all 16 antennas. Its error must be large, or the check on
    // `worst` would pass even if the reader gave each antenna the same field.
    const std::vector<const SphereField*> shared{array.Fields.front()};
    const ElementArray one_element{array.Positions, array.Weights, shared};
    for (int i = 0; i < 3000; ++i) {
      const double t = std::acos(mu(random)) / analytic::kDegree, p = phi(random);
      const double exact = array.Exact(t, p).Power();
      // Close to a null small errors grow large in decibels, and a zero would spoil the ratios
      // below.
      if (Db(exact / peak) < -30) continue;
      worst = std::max(worst, std::abs(Db(ElementArrayField(array.View(), t, p).Power() / exact)));
      apart = std::max(apart, std::abs(Db(ElementArrayField(one_element, t, p).Power() / exact)));
    }
    EXPECT_LT(worst, 0.05) << step;
    EXPECT_GT(apart, 0.5) << "one shared element would not tell the antennas apart";
    // The directivity: against a 0.5° midpoint rule over the closed form.
    double brute = 0;
    const double h = 0.5;
    // Samples sit at the middle of each cell, from 0.25° to 179.75°, and sin(theta) weights a cell
    // by its share of the sphere.
    for (double t = h / 2; t < 180; t += h)
      for (double p = h / 2; p < 360; p += h) brute += array.Exact(t, p).Power() * std::sin(t * analytic::kDegree);
    // The cell's size in radians is the same throughout, so it is multiplied in once after the
    // sum.
    brute *= std::pow(h * analytic::kDegree, 2);
    const RadiatedPower power = IntegrateRadiatedPower(array.View());
    ASSERT_TRUE(power.Ok());
    // Compared in the steering direction, where 4 pi times the power is divided by the integral
    // over the sphere.
    EXPECT_NEAR(*DirectivityDbi(power, ElementArrayField(array.View(), 20, 30)),
                Db(4 * std::numbers::pi * array.Exact(20, 30).Power() / brute), 0.05)
        << step;
  }
}

TEST_F(ElementSets, ACsvListInMillimetresMayMixKinds) {
  Write("a.ffd", SmallFfd());
  // The csv states 10 GHz to match the ffd; without a shared frequency the set would be refused.
  Write("b.csv", "# frequency: 10 GHz\n" + field_texts::Csv(analytic::ShortDipoleX, {30.0}, field_texts::CsvStyle::ReIm));
  // The quoted name holds a comma, which must not split the row. The unit applies to all three
  // coordinates: 15 mm becomes 0.015 m.
  Write("list.csv", "# unit: mm\nname,x,y,z,file\n\"first, left\",0,0,0,a.ffd\nsecond,15,-7.5,0.2,b.csv\n");
  ElementFieldCache cache;
  const ElementSetReading reading = ReadElementSet(Path("list.csv"), cache);
  ASSERT_TRUE(reading.Ok()) << static_cast<int>(reading.Problem.Fault) << " " << reading.Problem.Line;
  const ElementSet& set = *reading.Set;
  ASSERT_EQ(set.Antennas.size(), 2u);
  EXPECT_EQ(set.Antennas[0].Element.Name, "first, left");
  EXPECT_DOUBLE_EQ(set.Antennas[1].Element.XM, 0.015);
  EXPECT_DOUBLE_EQ(set.Antennas[1].Element.YM, -0.0075);
  EXPECT_DOUBLE_EQ(set.Antennas[1].Element.ZM, 0.0002);
  EXPECT_EQ(set.Antennas[1].Element.Path, Path("b.csv"));
  EXPECT_EQ(set.Fields[set.Antennas[1].Field]->Kind, FieldFileKind::Csv);
}

TEST_F(ElementSets, IdenticalFilesShareOneField) {
  Write("same.ffd", SmallFfd());
  Write("copy.ffd", SmallFfd());
  std::string list = "Source Name  File Name  X  Y  Z\n";
  // Odd antennas name one file and even ones the other. The bytes are the same, so one field must
  // result, which shows that sharing goes by content and not by name.
  for (int k = 0; k < 64; ++k) list += "p" + std::to_string(k) + (k % 2 ? " same " : " copy ") + std::to_string(k * 0.01) + " 0 0\n";
  Write("list.txt", list);
  ElementFieldCache cache;
  const ElementSetReading reading = ReadElementSet(Path("list.txt"), cache);
  ASSERT_TRUE(reading.Ok());
  EXPECT_EQ(reading.Set->Fields.size(), 1u);
  EXPECT_EQ(cache.Fields(), 1u);
  // Read again: nothing new; a file that changes is read anew.
  ASSERT_TRUE(ReadElementSet(Path("list.txt"), cache).Ok());
  EXPECT_EQ(cache.Fields(), 1u);
  // A reader that remembered copy.ffd by its path alone would miss this change. The earlier field
  // stays in use through same.ffd, so two fields are expected.
  Write("copy.ffd", field_texts::Ffd(analytic::ShortDipoleY, {30.0}, {{kFrequency, 1.0}}));
  const ElementSetReading changed = ReadElementSet(Path("list.txt"), cache);
  ASSERT_TRUE(changed.Ok());
  EXPECT_EQ(changed.Set->Fields.size(), 2u);
  EXPECT_EQ(cache.Fields(), 2u);
}

// A list that must be refused, and where the blame falls. For a fault in the list itself the two
// line numbers are equal; for one in a listed file, list_line is the row that names it and line is
// inside that file, or 0 if no line there is at fault.
struct BadList {
  const char* name;
  std::string list;
  FieldFileFault fault;
  int list_line;
  std::string file;  // the listed file the problem is in, "" for the list itself
  int line;          // in that file, or in the list
};

void PrintTo(const BadList& c, std::ostream* out) { *out << c.name; }

// ElementSets is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in the Test base a second time.
class BadElementLists : public ElementSets, public ::testing::WithParamInterface<BadList> {};

TEST_P(BadElementLists, AreRefusedAndChangeNothing) {
  const BadList& c = GetParam();
  // The files the lists may name: a whole one at 10 GHz, a whole one at 12 GHz, and one cut after
  // 30 lines.
  Write("good.ffd", SmallFfd());
  Write("other.ffd", SmallFfd(12e9));
  Write("cut.ffd", FirstLines(SmallFfd(), 30));
  Write("list.txt", c.list);
  ElementFieldCache cache;
  // A good list is read first so that the cache holds one field. In the case without a common
  // frequency other.ffd is itself readable, and it would make two if fields were stored before the
  // whole list was accepted.
  ASSERT_TRUE(ReadElementSet(ReadElementListBytes("name,x,y,z,file\nx,0,0,0,good.ffd\n", Path("l")), Path("l"), cache).Ok());
  const ElementSetReading reading = ReadElementSet(Path("list.txt"), cache);
  EXPECT_FALSE(reading.Ok());
  EXPECT_EQ(reading.Problem.Fault, c.fault) << reading.Problem.Line << " " << reading.Problem.Detail;
  EXPECT_EQ(reading.Problem.ListFile, Path("list.txt"));
  EXPECT_EQ(reading.Problem.ListLine, c.list_line);
  EXPECT_EQ(reading.Problem.File, c.file.empty() ? "" : Path(c.file));
  EXPECT_EQ(reading.Problem.Line, c.line);
  EXPECT_EQ(cache.Fields(), 1u) << "a refused list leaves the cache as it was";
  // The text names the list, the line and the reason.
  const std::string text = Utf8FromCp1251(FieldFileProblemText(reading.Problem));
  EXPECT_NE(text.find("list.txt"), std::string::npos) << text;
  EXPECT_NE(text.find("Ничего не изменено."), std::string::npos) << text;
}

std::string ManyElements(size_t count) {
  std::string list = "Source Name  File Name  X  Y  Z\n";
  // Every row names the same file, so the limit must count the listed antennas and not the
  // distinct fields.
  for (size_t k = 0; k < count; ++k) list += "p good 0 0 0\n";
  return list;
}

const std::string kHeader = "Source Name  File Name  X  Y  Z\n";
using F = FieldFileFault;

INSTANTIATE_TEST_SUITE_P(
    Lists, BadElementLists,
    ::testing::Values(
        BadList{"missing_file", kHeader + "a good 0 0 0\nb absent 0.01 0 0\n", F::Unreadable, 3, "absent.ffd", 0},
        BadList{"a_file_cut_short", kHeader + "a good 0 0 0\n\nb cut 0.01 0 0\n", F::Truncated, 4, "cut.ffd", 30},
        BadList{"no_common_frequency", kHeader + "a good 0 0 0\nb other 0.01 0 0\n", F::NoCommonFrequency, 3, "other.ffd", 0},
        BadList{"too_many_elements", ManyElements(kMostListedElements + 1), F::TooManyElements,
                static_cast<int>(kMostListedElements) + 2, "", static_cast<int>(kMostListedElements) + 2},
        BadList{"no_elements", kHeader + "\n# nothing\n", F::NoElements, 0, "", 0},
        BadList{"position_too_far", kHeader + "a good 0 0 0\nb good 1500 0 0\n", F::PositionRange, 3, "", 3},
        BadList{"millimetres_too_far", "# unit: mm\nname,x,y,z,file\na,0,2e6,0,good.ffd\n", F::PositionRange, 3, "", 3},
        BadList{"unknown_unit", "# unit: furlong\nname,x,y,z,file\n", F::UnknownUnit, 1, "", 1},
        BadList{"fields_missing", kHeader + "a good 0 0\n", F::FieldCount, 2, "", 2},
        BadList{"not_a_number", kHeader + "a good 0 zero 0\n", F::NotANumber, 2, "", 2},
        BadList{"csv_column_missing", "name,x,y,file\na,0,0,good.ffd\n", F::MissingColumn, 1, "", 1},
        BadList{"no_list_at_all", "just words\n", F::Unrecognised, 1, "", 1}));

// With no ListFile the message opens with the field file, and with no Line it quotes none; a hole
// is described by its angles instead.
TEST(ElementFileMessagesTest, SayTheFileTheLineAndTheReason) {
  FieldFileProblem p;
  p.Fault = FieldFileFault::GridHole;
  p.File = "/data/patch.txt";
  p.ThetaDeg = 30;
  p.PhiDeg = 45;
  EXPECT_EQ(Utf8FromCp1251(FieldFileProblemText(p)),
            "Диаграмма элемента «/data/patch.txt» не открыта.\r\nВ сетке нет отсчёта тета = 30°, фи = 45°.\r\n"
            "Ничего не изменено.");
  // The same problem is now filled in as if met through a list: the list and its row come first,
  // then the line in the field file. The angles are still set but must not appear, because the
  // fault decides which details are worded.
  p.Fault = FieldFileFault::NotFinite;
  p.Line = 12;
  p.LineText = "0 nan 0 0";
  p.Detail = "nan";
  p.ListFile = "/data/array.txt";
  p.ListLine = 3;
  EXPECT_EQ(Utf8FromCp1251(FieldFileProblemText(p)),
            "Список элементов «/data/array.txt» не открыт: строка 3 называет диаграмму «/data/patch.txt».\r\n"
            "Строка 12: «0 nan 0 0»\r\n«nan» не конечное число или вне допустимых пределов.\r\nНичего не изменено.");
}

}  // namespace
