// Text crosses into Qt only here: the program keeps CP1251 bytes, Qt wants Unicode.
#pragma once

#include <QString>

#include "core/data.h"

QString ToQString(const TString& text);
// Characters with no CP1251 form become '?'.
TString FromQString(const QString& text);
