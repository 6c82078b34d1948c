// The matrix writer as the last step of a column plan: the steering's walk writes each row's
// phase into its own row.
#pragma once

#include <memory>

#include "core/columns/column_plan.h"

std::unique_ptr<TColumnStep> MakeMatrixWriterColumns(void* element, TColumnBuilder& builder,
                                                     const TLinkRec*& next);
