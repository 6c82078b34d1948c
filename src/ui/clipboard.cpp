/*
 * Moves text to and from the system clipboard through QString: one pair of functions converts the
 * program's TString, the other UTF-8 strings.
 */
#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/qt_text.h"

void SetClipboardText(const TString& text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

TString ClipboardText() { return FromQString(QGuiApplication::clipboard()->text()); }

void SetClipboardUtf8(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ClipboardUtf8() { return QGuiApplication::clipboard()->text().toStdString(); }
