/*
 * Asks the person for a file or folder and hands back the choice as the file system's bytes, or an
 * empty string when nothing was chosen. Each public function first lets the platform answer in the
 * dialog's place, then sets up a QFileDialog and passes it to Ask, which labels it, runs it and
 * converts the first selected path.
 */
#include "ui/file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>

#include "core/cp1251.h"
#include "core/platform.h"
#include "ui/qt_text.h"

namespace {

QString Russian(const char* utf8) { return ToQString(Cp1251FromUtf8(utf8)); }

// The dialog's own words; Qt's are English unless a translation is installed.
void SetRussianLabels(QFileDialog& dialog) {
  dialog.setLabelText(QFileDialog::LookIn, Russian("Папка:"));
  dialog.setLabelText(QFileDialog::FileName, Russian("Имя файла:"));
  dialog.setLabelText(QFileDialog::FileType, Russian("Тип файлов:"));
  dialog.setLabelText(
      QFileDialog::Accept,
      Russian(dialog.acceptMode() == QFileDialog::AcceptSave ? "Сохранить" : "Открыть"));
  dialog.setLabelText(QFileDialog::Reject, Russian("Отмена"));
}

// The accept mode must be set before this call, since the accept button's word is picked from it.
std::string Ask(QFileDialog& dialog) {
  SetRussianLabels(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace

std::string AskFileToOpen(QWidget* parent, const TString& caption, const TString& filter) {
  // An answer from the platform is returned as it is, even an empty one, and no dialog is built.
  if (std::optional<std::string> answer = CurrentPlatform().AnswerFileDialog()) return *answer;
  QFileDialog dialog(parent, ToQString(caption), QString(), ToQString(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return Ask(dialog);
}

std::string AskFileToSave(QWidget* parent, const TString& caption, const TString& filter,
                          const char* suffix) {
  if (std::optional<std::string> answer = CurrentPlatform().AnswerFileDialog()) return *answer;
  QFileDialog dialog(parent, ToQString(caption), QString(), ToQString(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromLatin1(suffix));
  // Once another type is chosen, a name typed without an extension takes that type's.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
    // The first "*.ext" pattern counts: "Table (*.txt *.csv)" gives "txt". A type such as "All
    // (*)" has no match and leaves the suffix as it was.
    const QRegularExpressionMatch first = QRegularExpression(R"(\*\.(\w+))").match(chosen);
    if (first.hasMatch()) dialog.setDefaultSuffix(first.captured(1));
  });
  return Ask(dialog);
}

std::string AskFolder(QWidget* parent, const TString& caption) {
  if (std::optional<std::string> answer = CurrentPlatform().AnswerFileDialog()) return *answer;
  QFileDialog dialog(parent, ToQString(caption));
  // Save mode goes with a folder that need not exist yet; it also makes the button read
  // "Сохранить".
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return Ask(dialog);
}
