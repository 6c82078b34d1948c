#include "ui/caption_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
// Window managers draw titles in a bold face, often larger than the controls' text.
constexpr double kTitleScale = 1.3;
// The icon, the close, minimise and maximise buttons and the margins of a title bar.
constexpr int kTitleBarButtons = 110;
}  // namespace

int CaptionWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * kTitleScale);
  return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarButtons;
}

// QMessageBox sets its own size from its grid; a spacer across the grid's width is the way to
// ask it for more.
void FitCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(CaptionWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}
