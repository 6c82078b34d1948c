// Qt's own texts in Russian, and message boxes wide enough for their captions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "ui/caption_fit.h"
#include "ui/qt_translations.h"

namespace {

TEST(QtTranslationsTest, StandardButtonsSpeakRussian) {
  ASSERT_TRUE(LoadQtTranslations(*QCoreApplication::instance()))
      << "Debian: apt-get install qt6-translations-l10n";
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), "Отмена");
  EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove('&'), "Сохранить");
}

// "Tornavex Info" above "Сделано в Tornavex.": the box is wider than its text needs, so the
// window manager has room for the whole caption.
TEST(CaptionFitTest, BoxIsAsWideAsItsCaption) {
  QMessageBox box(QMessageBox::NoIcon, "Tornavex Info", QString::fromUtf8("Сделано в Tornavex."),
                  QMessageBox::Ok);
  FitCaption(box);
  box.show();
  EXPECT_GE(box.width(), CaptionWidth("Tornavex Info"));
  EXPECT_GT(CaptionWidth("Tornavex Info"), QFontMetrics(box.font()).horizontalAdvance("Tornavex Info"));
  box.hide();
}

}  // namespace
