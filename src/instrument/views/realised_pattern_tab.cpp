/*
 * Ties a picture widget to the array model, so that each change of the model makes the picture out
 * of date.
 */
#include "instrument/views/realised_pattern_tab.h"

#include "analysis/array/array_model.h"
#include "instrument/views/realised_pattern_view.h"

namespace {

constexpr double kRangeDb = 50.0;

}  // namespace

RealisedPatternTab::RealisedPatternTab(ArrayModel& model, QWidget* parent)
    : PictureWidget(
          [&model](const PictureFrame& frame) {
            // The layout happens here; the callable only returns the finished picture and never
            // reads the model.
            return PreparedPicture{[picture = RealisedPatternView(frame, model, kRangeDb)] { return picture; }};
          },
          parent),
      model_(model) {
  setObjectName("realisedPatternView");
  subscription_ = model_.Subscribe([this] { Invalidate(); });
}

RealisedPatternTab::~RealisedPatternTab() { model_.Unsubscribe(subscription_); }
