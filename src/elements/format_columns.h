// The template formatter's column form, for a walk whose items each append a field to a
// memory's row (the phase table's export: "%1;%2" with %1 the row).
#pragma once

#include <memory>

#include "core/columns/column_plan.h"

std::unique_ptr<TColumnStep> MakeFormatColumns(void* element, TColumnBuilder& builder,
                                               const TLinkRec*& next);
