// The pattern the chips make for the current beam over the pattern they were asked for
// (realised_pattern.h): in the array's plane against the direction, above it along the cut
// through the beam, both in dB below the wanted peak; with the beam's figures under the title,
// or, when the model gives no codebook, why not.
#pragma once

#include "analysis/array/array_model.h"
#include "instrument/views/view_picture.h"

// Laid out for its frame, as the other views are.
ViewPicture RealisedPatternView(const PictureFrame& frame, const ArrayModel& model, double range_db);
