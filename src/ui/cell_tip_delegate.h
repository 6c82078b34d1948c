// Draws table cells on one line, elided at the right, and shows the whole text of a cell as
// its tooltip only where the cell cannot show it.
#pragma once

#include <QStyledItemDelegate>

class CellTipDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Whether the cell's text is wider than the room the style gives it.
  bool Elided(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
