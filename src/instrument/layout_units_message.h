// The box that says why a layout's unit or frequency header was not understood; Russian, CP1251.
#pragma once

#include "analysis/layout_files/layout_units.h"
#include "core/data.h"

TString BadLayoutUnitsText(const TString& name, const LayoutUnits& units);
