#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/qt_text.h"

void SetClipboardText(const TString& text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

TString ClipboardText() { return FromQString(QGuiApplication::clipboard()->text()); }
