// The program's compiled-in pictures ("DUZA", "BITMAP0"), reachable as ":/<name>".
#pragma once

#include <QString>

#include "core/data.h"

// The resources sit in a static library, so they are registered on first use.
QString ResourcePath(const TString& name);
