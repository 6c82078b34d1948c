/*
 * Answers a tooltip request by measuring the cell's text against the room the style leaves for it,
 * and lets Qt show the tip only when the text is too wide.
 */
#include "ui/cell_tip_delegate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

bool CellTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && !Elided(option, index)) {
    // Takes away a tip left from another cell; returning true ends the handling here.
    QToolTip::hideText();
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool CellTipDelegate::Elided(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  // Fills the copy with the index's own text and font, which the measuring below relies on.
  initStyleOption(&item, index);
  const QWidget* widget = item.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // The style draws the text inside this rectangle, less a margin on either side.
  const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  // With a focus margin of 2 this is 3, so in a room of 100 a text wider than 94 counts as elided.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  return item.fontMetrics.horizontalAdvance(item.text) > room.width() - 2 * margin;
}
