/*
 * Drives a plot with mouse events and checks what the attached readout reports for them. Each
 * report arrives as a linked chain of values, X first and then Y, and a recorder notes it under
 * the name of the call, so tests can compare both the order of the calls and the numbers. The
 * fixture fixes the axes at -3..5 and -10..10, which makes the value under a pixel easy to work
 * out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/plot_fixture.h"
#include "plot/thiplotmousevalues.h"

namespace {

// Records every call as a name and the values of its chain.
struct Recorder {
  std::vector<std::string> calls;
  // Runs parallel to calls: entry i holds the values of call i.
  std::vector<std::vector<double>> values;
  // Follows Next to the end of the chain and copies the numbers, so nothing in the recorder points
  // into the caller's data.
  void Note(const char* name, const TData& data) {
    calls.push_back(name);
    std::vector<double> chain;
    for (const TData* node = &data; node != nullptr; node = node->Next) chain.push_back(node->Real);
    values.push_back(chain);
  }
  void Pressed(TData& data) { Note("Pressed", data); }
  void Moved(TData& data) { Note("Moved", data); }
  void Released(TData& data) { Note("Released", data); }
  void Down(TData& data) { Note("onMouseDown", data); }
  void Up(TData& data) { Note("onMouseUp", data); }
};

class MouseValuesTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    UseSquareRange();
    // UseSquareRange has just set X to -10..10; this narrower range replaces it before the image
    // is rendered.
    plot.MinX = -3;
    plot.MaxX = 5;
    readout.Pressed = MakeLink<&Recorder::Pressed>(0, &recorder);
    readout.Moved = MakeLink<&Recorder::Moved>(0, &recorder);
    readout.Released = MakeLink<&Recorder::Released>(0, &recorder);
    readout.Attach(&plot);
    plot.RenderImage();
  }

  Recorder recorder;
  THIPlotMouseValues readout;
};

struct ReadoutCase {
  QPoint at;
  uint8_t pixel_mode;
  std::vector<double> expected;
};

class ReadoutTest : public MouseValuesTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(ReadoutTest, MoveFiresXThenY) {
  readout.PixelMode = GetParam().pixel_mode;
  Move(GetParam().at);
  ASSERT_EQ(recorder.calls, std::vector<std::string>{"Moved"});
  ASSERT_EQ(recorder.values[0].size(), 2u);
  EXPECT_NEAR(recorder.values[0][0], GetParam().expected[0], 1e-12);
  EXPECT_NEAR(recorder.values[0][1], GetParam().expected[1], 1e-12);
}

// The margins leave x = 30 to 302 for 8 units, 34 pixels each, so pixel 166 is 136 / 34 - 3 = 1.
// Pixels outside the plot area are not clamped: -4 gives -4. With pixel_mode 1 the pixel itself is
// reported.
INSTANTIATE_TEST_SUITE_P(Pixels, ReadoutTest,
                         ::testing::Values(ReadoutCase{{30, 15}, 0, {-3, 10}},
                                           ReadoutCase{{302, 277}, 0, {5, -10}},
                                           ReadoutCase{{166, 146}, 0, {1, 0}},
                                           ReadoutCase{{-4, 290}, 0, {-4, -10.99236641221374}},
                                           ReadoutCase{{100, 50}, 1, {100, 50}}));

TEST_F(MouseValuesTest, BaseEventFiresBeforeTheReadout) {
  plot.onMouseDown = MakeLink<&Recorder::Down>(0, &recorder);
  plot.onMouseUp = MakeLink<&Recorder::Up>(0, &recorder);
  Press(Qt::LeftButton, {30, 15});
  Release(Qt::LeftButton, {30, 15});
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"onMouseDown", "Pressed", "onMouseUp", "Released"}));
  EXPECT_EQ(recorder.values[1], (std::vector<double>{-3, 10}));
}

TEST_F(MouseValuesTest, ReleaseReportsTheZoomedRange) {
  platform.ctrl = true;
  Press(Qt::LeftButton, {100, 50});
  Move({200, 150});
  Release(Qt::LeftButton, {200, 150});
  ASSERT_EQ(recorder.calls.back(), "Released");
  EXPECT_DOUBLE_EQ(recorder.values.back()[0], plot.ValueAtX(200));
  // Before the zoom pixel 200 stood for 170 / 34 - 3 = 2, so a smaller value shows that the new
  // range was used.
  EXPECT_LT(recorder.values.back()[0], 2.0) << "2.5 would be the range before the zoom";
}

TEST_F(MouseValuesTest, MoveReportsThePannedRange) {
  Press(Qt::MiddleButton, {166, 146});
  // Ten pixels to the right of the press. The axis moves along, so the pointer still reads 1.
  Move({176, 146});
  // The value under the pointer stays put while the picture follows it; 1.29 before the pan.
  EXPECT_NEAR(recorder.values.back()[0], 1.0, 1e-12);
  Release(Qt::MiddleButton, {176, 146});
}

TEST_F(MouseValuesTest, DetachStopsTheReports) {
  readout.Detach();
  // The counts are unsigned, so a sum of 0 means that each of the three lists is empty.
  EXPECT_EQ(plot.PressHandlers.Count() + plot.MoveHandlers.Count() +
                plot.ReleaseHandlers.Count(), 0u);
  Move({50, 50});
  EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
