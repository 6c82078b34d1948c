// The files a chip takes its codebook from, UTF-8 CSV with "," between fields, "." as the
// decimal point and "\n" line ends; numbers to a millionth (file_numbers.h).
//
// chip_NN.csv, one per chip that drives an antenna (NN its number, two digits or as many as the
// highest chip needs): "# key: value" lines (profile, chip, channels, beam_memory,
// frequency_ghz, temperature_c, the calibration's point when calibrated, beams, pages), then
//   beam,page,index,direction,theta,phi,channel,antenna,phase_code,gain_code,on,realised_amplitude,realised_phase_deg
// and a row per beam and channel of the chip: beams and channels counted from 0, the page and
// the index in the chip's memory, "direction" for a beam in the plane or "theta,phi" above it
// (the other left empty), the antenna the channel drives (empty, with the off state, for a
// channel that drives none), the codes, "on" 1 or 0, and the realised weight at the full
// scale (codebook.h), the phase in [0, 360).
//
// load_order.csv: page,first_beam,last_beam,start_index,stop_index, a row per page: which
// beams a page holds and where they lie in the chip's memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/excitation/codebook.h"

// A file name per chip of book.Chips(), in that order.
std::vector<std::string> ChipFileNames(const Codebook& book);
std::string ChipFileText(const Codebook& book, int chip);
std::string LoadOrderText(const Codebook& book);

inline constexpr std::string_view kLoadOrderFileName = "load_order.csv";
inline constexpr std::string_view kSummaryFileName = "summary.csv";
inline constexpr std::string_view kBeamFiguresFileName = "beams.csv";

// Whether a file of that name is one a codebook set holds (so a folder of nothing else may be
// replaced by a new set).
bool IsCodebookFileName(std::string_view name);

// The "# key: value" lines every file of a set opens with.
std::string CodebookKeyLines(const Codebook& book);
// "direction,theta,phi" of a beam, one of them filled.
void AppendPointing(std::string& out, const ArrayBeam& pointing);
