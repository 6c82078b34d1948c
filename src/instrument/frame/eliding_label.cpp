/*
 * Draws a label's text in the longest form that fits its width. SetTexts stores the full text with
 * its shorter forms, Shown picks one from the current width, and paintEvent draws that choice, so
 * a resize needs no new call to SetTexts.
 */
#include "instrument/frame/eliding_label.h"

#include <QPainter>
#include <QStyle>

void ElidingLabel::SetTexts(const QString& text, const QStringList& shorter) {
  shown_for_ = text;
  shorter_ = shorter;
  setText(text);
  updateGeometry();
  update();
}

QString ElidingLabel::Shown() const {
  const int width = contentsRect().width();
  const QFontMetrics metrics = fontMetrics();
  QString last = text();
  // Forms set for another text (setText called since) do not apply.
  if (shown_for_ == text() && metrics.horizontalAdvance(last) > width) {
    for (const QString& form : shorter_) {
      last = form;
      if (metrics.horizontalAdvance(form) <= width) return form;
    }
  }
  // If no form fitted, `last` is now the final, shortest one and is cut here. Text that already
  // fits comes back unchanged.
  return metrics.elidedText(last, Qt::ElideRight, width);
}

QSize ElidingLabel::minimumSizeHint() const {
  const QMargins margins = contentsMargins();
  // With shorter forms, room for the shortest: the part a person must read.
  const QString least = shown_for_ == text() && !shorter_.isEmpty() ? shorter_.back() : QStringLiteral("000…");
  return {fontMetrics().horizontalAdvance(least) + margins.left() + margins.right(),
          QLabel::minimumSizeHint().height()};
}

void ElidingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                        isEnabled(), Shown(), foregroundRole());
}
