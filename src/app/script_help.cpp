/*
 * Assembles the text of --help: an introduction, the verbs grouped under section titles, then two
 * fixed passages. The verbs' forms and help come from the rows of ScriptVerbs(), so a new row
 * appears here by itself. The passage on metrics is written by hand and has to be kept in step
 * with the lines that metrics prints.
 */
#include "app/script_help.h"

#include <string_view>
#include <utility>

#include "app/script_verbs.h"

namespace {

// Where a verb's help starts, after its form; a longer form has the help on the lines below.
constexpr size_t kHelpColumn = 29;

// Sections are printed in this order. A verb whose section has no entry here is left out of the
// help without any error.
constexpr std::pair<VerbSection, const char*> kSections[] = {
    {VerbSection::Window, "The main window"},
    {VerbSection::Plot, "The plot, at plot values"},
    {VerbSection::Table, "The antenna table"},
    {VerbSection::Files, "Files"},
    {VerbSection::Excitation, "The excitation window (the table, its phases and the main plot stay as they are)"},
    {VerbSection::Views, "Steering and the views window"},
    {VerbSection::Print, "Printing"},
};

// Raw strings are printed exactly as they stand, so spaces and line breaks inside them are part of
// the output.
constexpr const char* kIntroduction = R"(Usage: tornavex-script [FILE]
Starts Tornavex and performs the commands of FILE (or standard input), one a line.
Blank lines and lines starting with "#" are skipped. TEXT is the rest of the line.
)";

// Starts with a line break to leave a blank line after the last verb. The half-power points are at
// peak / sqrt 2 because power goes with the square of the radius: for a peak of 10 that is about
// 7.07, whose square is half of 100.
constexpr const char* kMetricsFigures = R"(
The figures of metrics, found on the table's antennas (directions in degrees 0..360, levels
in dB below the peak, "none" where a figure does not exist):
    peak_direction, peak     the main lobe's top (the lobe within 1 dB of the highest nearest
                             the steering) and its radius in the plot's units (10 in phase)
    beamwidth_3db            between the half-power points (peak / sqrt 2) either side
    sidelobe_db, sidelobe_direction   the highest lobe below -1 dB
    nulls                    how many valleys lie 10 dB or more below the peak
    steering_direction       the direction the plotted pattern was steered to
    first_null_beamwidth     between the first valleys either side of the main lobe, however
                             deep (a single valley: 360)
    directivity_db           in the array's plane: 2 pi Pmax / integral of P round the circle
                             (not dBi)
    equal_lobes, mirror_beam lobes within 1 dB of the peak; the line's mirror image of the beam
    grating_warning          1 when an equal lobe is not the mirror beam
    antennas, largest_distance, smallest_spacing   of the table (wavelengths)
    stale                    1 when the table changed after the sweep: pattern figures and the
                             steering are then none until the next sweep
    half_power_before, half_power_after     the half-power points' directions
    first_null_before, first_null_after     the first valleys' directions, and
    first_null_before_db, first_null_after_db   their levels (-300 at most: a zero of the sum)
    lobes, lobe_levels       how many lobes but the main one reach -40 dB, and each as
                             direction:level
    search_step              degrees between the first pass's samples (a tenth of the
                             narrowest lobe the aperture allows); directions are written to 1e-5
    too_wide                 1 when the search round the plane is over the work budget (the
                             antennas over about 59 300 wavelengths apart): no figures
metrics also gives, for the pattern with its excitation: directivity_dbi,
taper_efficiency_db, quantisation_loss_db, pointing_error, quantisation_lobe_db, and
    refused                  why a computation was over the work budget (2^24 samples or
                             512 MB), with the count and the limit; none when nothing was
)";

constexpr const char* kClosing = R"(
The rotation timer's ticks are handled only during ticks and wait-rotation, so a script
sees exactly the ticks it asks for. A malformed or unknown command prints "line N: WHY" and
ends with status 2.
)";

// Each form on a line of its own, the help beside the last one when it leaves room.
std::string VerbText(const ScriptVerb& verb) {
  // The usage must have at least one line: an empty one would give no forms, and back() below
  // needs one.
  const std::vector<std::string_view> forms = TextLines(verb.usage);
  const std::vector<std::string_view> help = TextLines(verb.help);
  std::string text;
  // Stops before the last form, which may share its line with help. Writing at + 1 on the left
  // avoids subtracting from an unsigned size.
  for (size_t at = 0; at + 1 < forms.size(); ++at) text += "  " + std::string(forms[at]) + "\n";
  std::string last = "  " + std::string(forms.back());
  size_t beside = 0;
  // Strictly less, so at least one space separates form and help. With the indent of two, a form
  // of 26 characters fills 28 columns and has its help beside it; one of 27 fills 29 and has it
  // below.
  if (last.size() < kHelpColumn && !help.empty()) {
    last.resize(kHelpColumn, ' ');
    // Moves beside to 1, so the loop below starts at the second help line. When there was no room
    // it stays 0 and all the help goes below.
    last += help[beside++];
  }
  text += last + "\n";
  for (size_t at = beside; at < help.size(); ++at) text += std::string(kHelpColumn, ' ') + std::string(help[at]) + "\n";
  return text;
}

}  // namespace

std::string ScriptUsage() {
  std::string text = kIntroduction;
  for (const auto& [section, title] : kSections) {
    text += std::string("\n") + title + ":\n";
    // The rows are gone through once per section, so verbs keep their row order within it and need
    // not be sorted by section.
    for (const ScriptVerb& verb : ScriptVerbs())
      if (verb.section == section) text += VerbText(verb);
  }
  return text + kMetricsFigures + kClosing;
}
