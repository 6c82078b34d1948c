#include "ui/file_dialogs.h"

#include <QFile>
#include <QFileDialog>

#include "ui/qt_text.h"

namespace {

std::string Ask(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace

std::string AskFileToOpen(QWidget* parent, const TString& caption, const TString& filter) {
  QFileDialog dialog(parent, ToQString(caption), QString(), ToQString(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return Ask(dialog);
}

std::string AskFileToSave(QWidget* parent, const TString& caption, const TString& filter,
                          const char* suffix) {
  QFileDialog dialog(parent, ToQString(caption), QString(), ToQString(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromLatin1(suffix));
  return Ask(dialog);
}
