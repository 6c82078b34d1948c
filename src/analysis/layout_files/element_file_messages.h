// What the person reads about far-field files and element lists, in the program's CP1251:
// why one was refused (with the file, the line, and the list's line that named the file), which
// of a file's frequencies the array took, and whether a file's grid is too coarse to read
// between its samples. Every such text is here.
#pragma once

#include "analysis/element/frequency_pick.h"
#include "analysis/element/interpolation_error.h"
#include "analysis/layout_files/field_file_problem.h"
#include "core/data.h"

TString FieldFileProblemText(const FieldFileProblem& problem);

// "Поле взято на ближайшей частоте 10 ГГц (частота решётки 10.2 ГГц)." and the like.
TString FrequencyPickedText(const PickedField& picked, double array_frequency_hz);

// Empty unless the estimate exceeds kInterpolationErrorLimitDb.
TString InterpolationErrorText(const InterpolationError& error);

// Refused: more antennas would carry their own embedded pattern than the array holds.
TString TooManyEmbeddedText();
