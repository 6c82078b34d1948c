/*
 * Builds the Russian text of a note about a written file, reading the size from the disk, so the
 * file has to be written out before the call.
 */
#include "instrument/frame/saved_note.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

QString SavedNote(const std::string& path_utf8, const QString& holds) {
  const QFileInfo file(QString::fromStdString(path_utf8));
  const QLocale russian(QLocale::Russian);
  const QString size = russian.formattedDataSize(file.size(), 1, QLocale::DataSizeTraditionalFormat);
  QString text = QStringLiteral("Сохранено: %1 — %2").arg(file.fileName(), size);
  if (!holds.isEmpty()) text += QStringLiteral(", ") + holds;
  return text + QStringLiteral(" (папка %1)").arg(QDir::toNativeSeparators(file.absolutePath()));
}

QString CountText(long long count, const char* one, const char* few, const char* many) {
  const long long tens = count % 100, units = count % 10;
  // 11 to 14 take the third form whatever their last digit: 12 gives `many`, while 22 gives `few`
  // and 21 gives `one`.
  const char* word = tens >= 11 && tens <= 14 ? many : units == 1 ? one : units >= 2 && units <= 4 ? few : many;
  return QLocale(QLocale::Russian).toString(count) + QStringLiteral(" ") + QString::fromUtf8(word);
}
