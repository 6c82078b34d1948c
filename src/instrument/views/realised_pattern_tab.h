// The views' tab of the chips: the realised pattern of the current beam over the wanted one
// (realised_pattern_view.h). It follows the array model itself and draws only when shown.
#pragma once

#include <QString>

#include "instrument/views/picture_widget.h"

class ArrayModel;

class RealisedPatternTab final : public PictureWidget {
 public:
  explicit RealisedPatternTab(ArrayModel& model, QWidget* parent = nullptr);
  ~RealisedPatternTab() override;

  static QString Caption() { return QStringLiteral("Микросхемы"); }

 private:
  ArrayModel& model_;
  int subscription_ = 0;
};
