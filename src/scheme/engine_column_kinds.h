// The element kinds of the engine (elements and formulas) that a walk may run as columns.
#pragma once

#include "core/columns/column_plan.h"

TColumnCatalog EngineColumnKinds();
