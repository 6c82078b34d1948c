// Reading the chips' files into the array model: a chip profile, a channel map and a
// calibration (analysis/excitation: chip_profile.h, channel_map.h, chip_calibration.h). Only a
// regular file is read (file_bytes.h), and no more of it than a file of its kind can hold;
// nothing in the model changes until the whole file has been read and accepted. A map is fitted
// to the table as it is: each antenna takes the channel its number names, and keeps it.
//
// Each answers empty when the file was taken, else why not, in UTF-8: the file as named, the
// line and what it held, and the reason.
#pragma once

#include <string>

class ArrayModel;

// Far beyond any file of its kind: the most states, rows and grid points, at a few dozen bytes
// a line.
inline constexpr size_t kMostProfileBytes = size_t{4} << 20;
inline constexpr size_t kMostChannelMapBytes = size_t{16} << 20;
inline constexpr size_t kMostCalibrationBytes = size_t{96} << 20;

std::string OpenChipProfile(ArrayModel& model, const std::string& path_utf8);
std::string OpenChannelMap(ArrayModel& model, const std::string& path_utf8);
std::string OpenChipCalibration(ArrayModel& model, const std::string& path_utf8);
