// Qt's own texts (the file dialogs, the standard buttons, a line edit's menu) in Russian, as
// the rest of the program speaks.
#pragma once

class QCoreApplication;

// Answers whether Qt's Russian translations were found (Debian: qt6-translations-l10n); without
// them Qt's texts stay English and nothing else changes.
bool LoadQtTranslations(QCoreApplication& application);
