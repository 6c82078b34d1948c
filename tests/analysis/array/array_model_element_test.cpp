#include <gtest/gtest.h>

#include "analysis/analytic_fields.h"
#include "analysis/array/array_model.h"
#include "analysis/array_model_fields.h"
#include "analysis/pattern/model_drive.h"

namespace {

using model_fields::Source;

// A field at two frequencies, its level at 12 GHz twice that at 10 GHz.
std::shared_ptr<const ElementSource> TwoBlocks() {
  auto blocks = std::make_shared<const std::vector<SphereField>>(std::vector<SphereField>{
      analytic::Sampled(analytic::ShortDipoleX, 5.0, 180.0, 10e9),
      analytic::Sampled(analytic::ShortDipoleX, 5.0, 180.0, 12e9, 0.0, 2.0)});
  return PickElementSource("two.ffd", blocks, 10e9);
}

class ArrayModelElementTest : public ::testing::Test {
 protected:
  void SetUp() override { model_fields::Place(model_, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}); }
  std::vector<const ElementSource*> Patterns() const {
    std::vector<const ElementSource*> patterns;
    for (const ModelAntenna& a : model_.Antennas()) patterns.push_back(a.Embedded.get());
    return patterns;
  }
  ArrayModel model_;
};

// Embedded patterns belong to their rows, as drives do; a row added later has none.
TEST_F(ArrayModelElementTest, EmbeddedPatternsStayWithTheirRows) {
  const auto a = Source(analytic::Sampled(analytic::ShortDipoleX, 5.0));
  const auto b = Source(analytic::Sampled(analytic::ShortDipoleY, 5.0));
  ASSERT_TRUE(model_.SetEmbedded(0, {a, b, nullptr, a}));
  model_.RemoveRows(1, 1);
  EXPECT_EQ(Patterns(), (std::vector<const ElementSource*>{a.get(), nullptr, a.get()}));
  model_.InsertRows(1, 1);
  EXPECT_EQ(Patterns(), (std::vector<const ElementSource*>{a.get(), nullptr, nullptr, a.get()}));
  EXPECT_EQ(model_.EmbeddedCount(), 2);
}

// Beyond kMostEmbeddedAntennas the rows keep what they had.
TEST_F(ArrayModelElementTest, MoreOwnPatternsThanTheLimitAreRefused) {
  const auto a = Source(analytic::Sampled(analytic::ShortDipoleX, 5.0));
  model_fields::Place(model_, std::vector<PlanePoint>(kMostEmbeddedAntennas + 1, PlanePoint{}));
  const uint64_t version = model_.Version();
  EXPECT_FALSE(model_.SetEmbedded(0, std::vector<std::shared_ptr<const ElementSource>>(kMostEmbeddedAntennas + 1, a)));
  EXPECT_EQ(model_.EmbeddedCount(), 0);
  EXPECT_EQ(model_.Version(), version);
  EXPECT_TRUE(model_.SetEmbedded(1, std::vector<std::shared_ptr<const ElementSource>>(kMostEmbeddedAntennas, a)));
  EXPECT_FALSE(model_.SetEmbedded(0, {a}));
  EXPECT_TRUE(model_.SetEmbedded(0, {a, nullptr}));  // one in, one out
  EXPECT_EQ(model_.EmbeddedCount(), kMostEmbeddedAntennas);
}

// A file of several frequencies follows the array's; the antennas that shared one pattern
// still share one, and the array's element moves with them.
TEST_F(ArrayModelElementTest, AFrequencyChangeRepicksEveryFileAndKeepsItShared) {
  const auto both = TwoBlocks();
  model_fields::UseFile(model_, both);
  ASSERT_TRUE(model_.SetEmbedded(0, {both, both, nullptr, nullptr}));
  model_.SetFrequencyGhz(11.0);
  const ModelAntenna& first = model_.Antennas()[0];
  ASSERT_NE(first.Embedded, nullptr);
  EXPECT_EQ(first.Embedded, model_.Antennas()[1].Embedded);
  EXPECT_NE(first.Embedded, both);
  EXPECT_EQ(first.Embedded->Picked.How, FrequencyPicked::Interpolated);
  EXPECT_NEAR(first.Embedded->Field().PeakMagnitude(), 1.5, 1e-6);
  EXPECT_EQ(model_.Feed().Element.Source->Picked.How, FrequencyPicked::Interpolated);
  EXPECT_EQ(model_.ElementField().get(), &model_.Feed().Element.Source->Field());
}

// The component shown is a setting of the element; the element's field is made once for each
// element, not for each setting.
TEST_F(ArrayModelElementTest, ThePolarisationLeavesTheElementsFieldAlone) {
  ElementPattern cosine;
  cosine.Kind = ElementKind::Cosine;
  cosine.Power = 2;
  model_.SetElement(cosine);
  const SphereField* field = model_.ElementField().get();
  model_.SetPolarisation(Polarisation::Theta);
  EXPECT_EQ(model_.ElementField().get(), field);
  EXPECT_EQ(DriveOf(model_).Shown, Polarisation::Theta);
  // In the plane today's elements radiate along phi-hat at 90 deg: E_theta is cos a of the level.
  EXPECT_NEAR(DriveOf(model_).Excitation.Element.Level(30), std::pow(std::cos(30 * analytic::kDegree), 3), 1e-12);
  EXPECT_FALSE(DriveOf(model_).ArrayFactorAlone());
}

// Choosing another kind keeps the table and the file for when their kind is chosen again, and
// the component shown is no part of the kind.
TEST_F(ArrayModelElementTest, EachKindsSettingsStayInTheModel) {
  model_.SetPolarisation(Polarisation::CoY);
  ElementPattern table;
  table.Kind = ElementKind::Table;
  table.Points = {{0, 0}, {90, -6}};
  model_.SetElement(table);
  const auto file = Source(analytic::Sampled(analytic::ShortDipoleX, 5.0));
  model_fields::UseFile(model_, file);
  model_.SetElement(ElementPattern{});  // isotropic, as "element isotropic" sets it
  EXPECT_EQ(model_.Shown(), Polarisation::CoY);
  ElementPattern again = model_.Feed().Element;
  EXPECT_EQ(again.Points, table.Points);
  EXPECT_EQ(again.Source, file);
  again.Kind = ElementKind::Table;
  model_.SetFeed([&] { FeedSettings f = model_.Feed(); f.Element = again; return f; }());
  EXPECT_NEAR(model_.Feed().Element.TotalLevel(90), std::pow(10.0, -6.0 / 20), 1e-12);
}

// One antenna with its own pattern makes every antenna read its own field; those without
// take the array's element.
TEST_F(ArrayModelElementTest, AnyOwnPatternGivesEachAntennaItsField) {
  const ModelDrive shared = DriveOf(model_);
  EXPECT_TRUE(shared.ArrayFactorAlone());
  EXPECT_EQ(shared.Fields.size(), 1u);
  const auto a = Source(analytic::Sampled(analytic::ShortDipoleX, 5.0));
  ASSERT_TRUE(model_.SetEmbedded(2, {a}));
  const ModelDrive drive = DriveOf(model_);
  ASSERT_TRUE(drive.PerAntenna);
  ASSERT_EQ(drive.Fields.size(), 4u);
  EXPECT_EQ(&drive.FieldOf(2), &a->Field());
  EXPECT_EQ(&drive.FieldOf(0), model_.ElementField().get());
}

}  // namespace
