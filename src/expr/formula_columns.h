// The formula element's column form, for a walk's column plan.
#pragma once

#include "core/columns/column_plan.h"

// Adds THIMathParse to the kinds a plan may run as columns, and its last result to the value
// points that answer without side effects.
void AddFormulaColumnKind(TColumnCatalog& catalog);
