// The column forms of the arithmetic element and the part splitter, for a walk's column plan.
#pragma once

#include "core/columns/column_plan.h"

// Adds THIMath and THIMultiStrPart to the kinds a plan may run as columns, and the element
// library's value points that answer without side effects.
void AddElementColumnKinds(TColumnCatalog& catalog);
