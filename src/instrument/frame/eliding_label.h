// A one-line label that, narrower than its text, shows the text's start and an ellipsis at the
// right: a reading's leading digits are never cut. text() stays the whole text.
#pragma once

#include <QLabel>

class ElidingLabel final : public QLabel {
 public:
  using QLabel::QLabel;

  // What the label draws at its current width.
  QString Shown() const;
  // Room for a few characters and the ellipsis; the layout gives it more when it has more.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
