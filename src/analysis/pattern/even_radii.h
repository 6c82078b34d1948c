// The radius of a pattern at count + 1 evenly spaced directions 360 i / count, i = 0..count, as
// the curves draw it: the sums themselves while they are cheap (fewer than kDirectSumTerms
// antenna terms in all) or the series would not fit, the array factor's series
// (band_limited_pattern.h) beyond, within
// 1e-11 of the sums' reach, a few products a direction in place of a sum over every antenna.
// Empty when stop is requested.
#pragma once

#include <stop_token>
#include <vector>

#include "analysis/pattern/excited_pattern.h"
#include "analysis/pattern/pattern_evaluator.h"

inline constexpr double kDirectSumTerms = 1 << 20;

std::vector<double> EvenRadii(const PatternEvaluator& pattern, int count, std::stop_token stop = {});
// The element pattern multiplied in.
std::vector<double> EvenRadii(const ExcitedPattern& pattern, int count, std::stop_token stop = {});
