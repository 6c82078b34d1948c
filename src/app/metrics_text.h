// The script driver's "metrics": the characteristics the window shows, as name=value lines.
#pragma once

#include <string>

#include "analysis/figures/characteristics.h"

std::string MetricsText(const Characteristics& characteristics);
