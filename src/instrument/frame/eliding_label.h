// A one-line label that, narrower than its text, shows the text's start and an ellipsis at the
// right: a reading's leading digits are never cut. text() stays the whole text. A text may come
// with shorter forms, tried in turn before the last one is cut: a reading gives up its least
// needed part first.
#pragma once

#include <QLabel>
#include <QStringList>

class ElidingLabel final : public QLabel {
 public:
  using QLabel::QLabel;

  // The text and its shorter forms, longest first.
  void SetTexts(const QString& text, const QStringList& shorter);
  // What the label draws at its current width.
  QString Shown() const;
  // Room for a few characters and the ellipsis; the layout gives it more when it has more.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString shown_for_;   // the text the shorter forms belong to
  QStringList shorter_;
};
