/*
 * Turns one line of script text into a command that is ready to run. ParseScriptLine takes the
 * first word, looks it up in a constant table of verbs and lets the row's read function check the
 * remaining words. That function is an instance of Bound, which ties the arguments it read to the
 * verb's action. Nothing is performed while a line is parsed; the action runs later, when the
 * session calls the command. The same rows carry the usage and help texts, and the lookup depends
 * on their order by name, which is checked at compile time.
 */
#include "app/script_verbs.h"

#include <algorithm>

#include "app/chip_verbs.h"
#include "app/excitation_verbs.h"
#include "app/layout_verbs.h"
#include "app/plot_verbs.h"
#include "app/print_verbs.h"
#include "app/table_verbs.h"
#include "app/views_verbs.h"
#include "app/window_verbs.h"
#include "app/workbench_verbs.h"

namespace {

// Short names for the table's second column. The section only places a verb in the help; finding
// and reading a verb do not look at it, so moving a verb to another section changes no script.
constexpr VerbSection kWindow = VerbSection::Window;
constexpr VerbSection kPlot = VerbSection::Plot;
constexpr VerbSection kTable = VerbSection::Table;
// Not every verb that writes a file is listed here: save-view stands with the views, and the
// export verbs with the excitation.
constexpr VerbSection kFiles = VerbSection::Files;
constexpr VerbSection kExcitation = VerbSection::Excitation;
constexpr VerbSection kViews = VerbSection::Views;
// Only metrics and print stand here. Other verbs that print figures, such as readout and
// view-figures, are listed with the thing they act on.
constexpr VerbSection kPrint = VerbSection::Print;

// One row a verb, sorted by name. The help runs on under its first line; --help lists the rows
// by section.
constexpr ScriptVerb kVerbs[] = {
    {"aim", kPlot, "aim X Y", "press and release the left button at the plot value (X, Y)",
     Bound<ReadPlotValue, Aim>},
    {"antenna", kExcitation, "antenna ROW on|off", "switch the antenna of table row ROW (from 0) on or off",
     Bound<ReadAntennaSwitch, SwitchAntenna>},
    {"antenna-mm", kViews, "antenna-mm ROW X_MM Y_MM",
     "type X and Y of table row ROW (from 0) in millimetres at the views'\n"
     "frequency, as in their tab \"Антенны, мм\"; prints the cells written,\n"
     "x_wavelengths= and y_wavelengths=, and them read back, x_mm= and\n"
     "y_mm=; a refused text ends the script with the window's reason",
     Bound<ReadAntennaMillimetres, MoveAntennaMm>},
    {"attenuator", kExcitation, "attenuator BITS STEP_DB",
     "attenuators of BITS bits (0: continuous, at most 16) and a step\nof STEP_DB",
     Bound<ReadAttenuatorSteps, ApplyAttenuator>},
    {"band", kViews, "band FROM_GHZ TO_GHZ STEP_GHZ phase|delay",
     "the current beam across the band with phase shifters or true time\n"
     "delay, a line per frequency: frequency;pointing;beamwidth_3db;grating",
     Bound<ReadBandSweep, Band>},
    {"calibration", kExcitation, "calibration FILE|none",
     "the chips' own offsets: a CSV chip,channel,phase_deg,gain_db with\n"
     "optional frequency_ghz and temperature_c columns; none: no\n"
     "calibration; prints note: lines where the array's frequency or\n"
     "the chips' temperature lies beyond what was measured",
     Bound<ReadCalibrationChoice, ChooseCalibration>},
    {"chip", kExcitation, "chip FILE",
     "the beamformer chip's profile: its channels, beam memory and phase\n"
     "and gain states, ideal or measured",
     Bound<ReadFile, LoadChipProfile>},
    {"chip-map", kExcitation, "chip-map FILE|auto",
     "which chip and channel drives each antenna: a CSV antenna,chip,\n"
     "channel (antennas numbered as in Circle.txt, from 0), or auto: the\n"
     "table's order, as many antennas a chip as it has channels",
     Bound<ReadChannelMapChoice, ChooseChannelMap>},
    {"click", kWindow, "click save|clear|plot|rotate", "click one of the four buttons", Bound<ReadButtonName, Click>},
    {"copy", kTable, "copy", "the menu's \"Копировать\"; prints the text it put on the clipboard",
     Bound<ReadNothing, Copy>},
    {"delete-rows", kTable, "delete-rows", "the menu's \"Удалить строки\" on the selected rows",
     Bound<ReadNothing, DeleteRows>},
    {"edit", kTable, "edit ROW COL TEXT", "double-click the cell, paste TEXT over it, Enter, Escape",
     Bound<ReadCellEdit, Edit>},
    {"element", kExcitation,
     "element isotropic\nelement cos POWER BORESIGHT_DEG BACK_DB\nelement table FILE\nelement file FILE\n"
     "element files LIST",
     "the antennas' own pattern (a table: degrees and dB, one a line); a\n"
     "solver's far field for every antenna (HFSS .ffd, CST .txt, FEKO\n"
     ".ffe or CSV, told by content), printing kind=, scale=, frequency=,\n"
     "field_frequency_ghz=, frequency_note=, interpolation_error_db= and\n"
     "interpolation_warning=; or an element list (HFSS list or CSV\n"
     "name,x,y,z,file) opened as the array, an embedded pattern per\n"
     "antenna (at most 4096), printing antennas=, fields=, frequency_ghz=\n"
     "and the worst file's lines",
     Bound<ReadElementChoice, ApplyElement>},
    {"enter", kWindow, "enter left|right", "press Enter in the field", Bound<ReadFieldName, Enter>},
    {"export-beams", kExcitation, "export-beams FILE FROM TO STEP long|matrix",
     "the hardware beam table for the directions FROM to TO by STEP,\n"
     "written as \"Save\" writes its file",
     Bound<ReadBeamExport, ExportBeams>},
    {"export-beams-uv", kExcitation, "export-beams-uv FILE U_FROM U_TO U_STEP V_FROM V_TO V_STEP long|matrix",
     "the hardware beam table above the plane for the sine-space grid\n"
     "(u, v) (points outside the visible circle are skipped); the long\n"
     "layout gives theta,phi,u,v of each beam, the matrix theta,phi",
     Bound<ReadSineSpaceBeamExport, ExportSineSpaceBeams>},
    {"export-beams3d", kExcitation,
     "export-beams3d FILE THETA_FROM THETA_TO THETA_STEP PHI_FROM PHI_TO PHI_STEP long|matrix",
     "the hardware beam table above the plane for the beams (theta, phi),\n"
     "theta from the normal (0..90, written once at 0), phi from X",
     Bound<ReadThetaPhiBeamExport, ExportThetaPhiBeams>},
    {"export-codebook", kExcitation,
     "export-codebook DIR plane FROM TO STEP\n"
     "export-codebook DIR space THETA_FROM THETA_TO THETA_STEP PHI_FROM PHI_TO PHI_STEP",
     "the chips' codebook for the directions in the plane, or above it\n"
     "(theta from the normal, 0..90, once at 0): chip_NN.csv a chip,\n"
     "load_order.csv, summary.csv and beams.csv in DIR, which takes the\n"
     "old set's place only when every file is whole; prints chips=,\n"
     "beams=, pages= and each summary figure's _worst=, _worst_beam=\n"
     "and _rms=, then note: lines",
     Bound<ReadCodebookExport, ExportChipCodebook>},
    {"frequency", kViews, "frequency GHZ", "the frequency the table's wavelengths hold at; prints\nwavelength_mm=",
     Bound<ReadFrequency, SetFrequency>},
    {"generate", kTable, "generate line N D\ngenerate grid ROWS COLS DX DY",
     "fill the generator dialog (a line of N antennas D wavelengths\n"
     "apart, or a grid) and press OK; refused values end the script\n"
     "with the dialog's reason",
     Bound<ReadGeneratedShape, Generate>},
    {"key", kWindow, "key SEQUENCE",
     "press a key sequence as Qt names it (\"Shift+F10\", \"Tab\", \"Ctrl+Z,\n"
     "Del\") at the widget with the focus (after select: the table)",
     Bound<ReadKeySequence, Key>},
    {"menu", kWindow, "menu PATH [FILE]",
     "run the menu bar's entry PATH, its menu and entry by their texts\n"
     "(\"Файл/Сохранить расположение…\"); FILE answers the file dialog\n"
     "it opens (an entry that opens none takes no FILE)",
     Bound<ReadMenuEntry, RunMenuEntry>},
    {"metrics", kPrint, "metrics",
     "the figures of the characteristics window, name=value, found on\n"
     "the table's antennas (below)",
     Bound<ReadNothing, Metrics>},
    {"open", kFiles, "open FILE", "open a layout file, as chosen in the table's menu", Bound<ReadFile, Open>},
    {"paste", kTable, "paste TEXT", R"(put TEXT on the clipboard ("\t" tab, "\n" line break) and paste)",
     Bound<ReadClipboardText, Paste>},
    {"pattern3d", kViews, "pattern3d THETA PHI",
     "the array's field in the direction (theta 0..180 from the normal,\n"
     "phi from X), the elements in: gain_dbi= (none unless every file\n"
     "gives gain), directivity_dbi=, level_db=, co_db= and cross_db=\n"
     "(Ludwig-3, below the peak of the component shown), etheta=RE,IM\n"
     "and ephi=RE,IM",
     Bound<ReadSpaceDirection, Pattern3d>},
    {"pin", kViews, "pin", "the views' \"Закрепить\": keep the current pattern to compare\nlater ones with",
     Bound<ReadNothing, Pin>},
    {"plot", kPlot,
     "plot press X Y [left|right|middle] [ctrl]\nplot move X Y\nplot release X Y [left|right|middle]\nplot wheel N",
     "press, move or release a button at the plot value (X, Y), or turn\n"
     "the wheel N notches at the last pointer position (negative: back;\n"
     "at most 32767 either way)",
     Bound<ReadPlotGesture, Gesture>},
    {"polarisation", kExcitation, "polarisation total|theta|phi|co-x|co-y",
     "the field component every pattern shows: the total, E_theta,\n"
     "E_phi, or Ludwig-3 co-polar with reference X or Y",
     Bound<ReadPolarisation, ApplyPolarisation>},
    {"print", kPrint,
     "print table|count|fields|pattern|series|range|messages\nprint memory\nprint window\nprint excitation\n"
     "print beam\nprint overlay\nprint codebook",
     "the table's rows; the count label; the fields and the ring box; the\n"
     "pattern's points, x;y; the plot's series and its range; the message\n"
     "boxes since the last \"print messages\"; the driver's resident\n"
     "memory, \"rss_kb=N\" (Linux only); the main window's outer and inner\n"
     "size, \"outer=WxH inner=WxH\"; per antenna: amplitude;phase;\n"
     "phase_code;attenuation_db;attenuator_code;on (codes -1 where there\n"
     "are none); the array's beam, beam=plane|space|typed|none with\n"
     "plane_direction= (azimuth from X) or theta= and phi= (theta from\n"
     "the normal), and u= and v=; the pattern drawn over the plot for\n"
     "arrays over 20 wavelengths across or a beam above the plane,\n"
     "overlay=0|1 with points=, largest_radius=, largest_direction=; the\n"
     "chips' current beam per antenna: antenna;chip;channel;phase_code;\n"
     "gain_code;realised_amplitude;realised_phase (note: lines first,\n"
     "or refused: WHY)",
     Bound<ReadPrintChoice, Print>},
    {"readout", kViews, "readout X Y",
     "the pointer over the plot at the plot value (X, Y); prints\n"
     "direction=, radius= and level_db= (dB below the peak)",
     Bound<ReadFinitePlotValue, Readout>},
    {"redo", kTable, "redo", "Ctrl+Shift+Z: the table's rows one change forth", Bound<ReadNothing, Redo>},
    {"resize", kWindow, "resize W H", "the main window's outer size (1 to 8192 each)", Bound<ReadWindowSize, Resize>},
    {"ring", kWindow, "ring on|off", "click the ring check box unless it is already so", Bound<ReadRingChoice, Ring>},
    {"save-layout", kFiles, "save-layout FILE", "save the table's rows as a layout file", Bound<ReadFile, SaveLayout>},
    {"save-plot", kFiles, "save-plot FILE", "the plot's picture: SVG for FILE ending in .svg, else PNG",
     Bound<ReadFile, SavePlot>},
    {"save-view", kViews, "save-view NAME FILE",
     "a view as PNG or SVG (by FILE's ending); NAME: polar-db, rect-db,\n"
     "sine-space, squint, scan-loss, cuts",
     Bound<ReadSavedView, SaveView>},
    {"screenshot", kFiles, "screenshot FILE", "PNG of the main window", Bound<ReadFile, Screenshot>},
    {"screenshot-screen", kFiles, "screenshot-screen FILE", "PNG of the whole screen, every window on it",
     Bound<ReadFile, ScreenShot>},
    {"select", kTable, "select ROW [ROW2]", "select the table's rows ROW to ROW2 (from 0)", Bound<ReadRowRange, Select>},
    {"shifter", kExcitation, "shifter BITS", "phase shifters of BITS bits (0: continuous, at most 16)",
     Bound<ReadShifterBits, ApplyShifter>},
    {"show", kWindow, "show characteristics|excitation|views",
     "open the workbench with that pane in front, as Ctrl+I, Ctrl+E or\n\"Виды…\" do",
     Bound<ReadPaneChoice, ShowPane>},
    {"steer", kViews, "steer DEG",
     "type DEG into the direction field and press Enter; a refused\n"
     "text ends the script with the field's reason",
     Bound<ReadText, Steer>},
    {"steer3d", kViews, "steer3d THETA PHI",
     "steer the array above the plane (theta from the normal, phi from\n"
     "X): the phases go into the table as the program's steering writes them;\n"
     "prints theta=, phi=, directivity_dbi=, scan_loss_db=, grating_lobes=",
     Bound<ReadSpaceDirection, SteerSpace>},
    {"taper", kExcitation,
     "taper uniform|hamming|hann\ntaper cosine POWER PEDESTAL_DB\ntaper taylor NBAR SLL_DB\ntaper chebyshev SLL_DB",
     "the amplitude taper: cos^POWER on a pedestal PEDESTAL_DB below the\n"
     "centre; Taylor and Chebyshev with side lobes SLL_DB below the peak",
     Bound<ReadTaper, ApplyTaper>},
    {"temperature", kExcitation, "temperature C",
     "the chips' temperature (-273..1000 degrees C) the calibration is\n"
     "read at; prints note: lines beyond its measured temperatures",
     Bound<ReadChipTemperature, SetChipTemperature>},
    {"ticks", kWindow, "ticks N", "run until N more rotation ticks have been handled (at most 3600)",
     Bound<ReadTickCount, Ticks>},
    {"type", kWindow, "type left|right TEXT", "select the field's text and type TEXT key by key",
     Bound<ReadFieldText, Type>},
    {"undo", kTable, "undo", "Ctrl+Z: the table's rows one change back", Bound<ReadNothing, Undo>},
    {"unpin", kViews, "unpin", "the views' \"Открепить\": forget the pinned pattern", Bound<ReadNothing, Unpin>},
    {"view-figures", kViews, "view-figures",
     "the views' figures (what Ctrl+C copies there), name=value; with a\n"
     "pinned pattern also pinned_* and difference_* (current - pinned)",
     Bound<ReadNothing, ViewFigures>},
    {"wait-rotation", kWindow, "wait-rotation", "run until the rotation timer has stopped",
     Bound<ReadNothing, WaitRotation>},
};

// The binary search in FindScriptVerb relies on this order, and a row put in the wrong place stops
// the build. Names compare character by character: a hyphen comes before digits and letters, so
// export-beams-uv stands before export-beams3d, and a name comes before longer names that begin
// with it, as antenna does before antenna-mm.
static_assert(std::ranges::is_sorted(kVerbs, {}, &ScriptVerb::name), "the verbs are sorted by name");
// The check above lets equal neighbours pass, so repeats need a check of their own. In sorted rows
// equal names stand side by side, which is why comparing neighbours is enough. Without it, the
// search would find the first of two such rows and the second could never be run.
static_assert(std::ranges::adjacent_find(kVerbs, {}, &ScriptVerb::name) == std::end(kVerbs),
              "no verb is named twice");

}  // namespace

// A view of the constant table, not a copy, so it stays valid for the whole run. The rows come by
// name; a caller that wants them by section has to group them by the section field.
std::span<const ScriptVerb> ScriptVerbs() { return kVerbs; }

// Matches the whole name, and case matters: "plot" is found, "Plot" and "plo" are not. The result
// points into the constant table, so the caller neither frees it nor needs to copy it. An unknown
// name gives null, which has to be tested before the row is read.
const ScriptVerb* FindScriptVerb(std::string_view name) {
  // Gives the first row whose name is not less than the one asked for. That is the row itself if
  // it exists, and otherwise its next neighbour or the end of the table.
  const auto* found = std::ranges::lower_bound(kVerbs, name, {}, &ScriptVerb::name);
  // The end is tested first, because a name after the last row, such as "zoom", leaves no row to
  // read. The comparison then turns away a mere neighbour: "plo" stops at the row "plot", which
  // follows it in order but is not the verb asked for.
  return found != std::end(kVerbs) && found->name == name ? found : nullptr;
}

// Has three outcomes: a command with no error, an error with no command, or neither for a blank or
// comment line. RunScript tests the error first and then whether there is a command, so a line
// with neither is passed over. The line is taken by value because it is trimmed here and then
// moved into the reader.
ParsedLine ParseScriptLine(std::string line) {
  // std::getline cuts at LF only and main opens the script file in binary mode, so a script with
  // CR LF line ends leaves a CR on each line. If it stayed, an empty line would not count as blank
  // and the CR would go to the verb's reader with the last word. One CR is dropped, not a run of
  // them.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A comment has its # in the very first column. A # further along belongs to the arguments, so
  // text and file names may contain one. A line of spaces is not blank by this test and goes on to
  // the lookup.
  if (line.empty() || line[0] == '#') return ParsedLine{};
  // Taken as a copy while the line is still whole; the line is moved into the reader below and
  // must not be used after that.
  const std::string name = FirstWord(line);
  const ScriptVerb* verb = FindScriptVerb(name);
  if (verb == nullptr) return ParsedLine{std::nullopt, "unknown command '" + name + "'"};
  // The reader gets the verb's usage so that it can quote the accepted forms when the words do not
  // fit. The verb itself is not counted among the arguments: in "select 2 5", word 0 is 2 and word
  // 1 is 5.
  ArgumentReader words(std::move(line), verb->usage);
  // Calls the Bound instance of the row. Its Read part checks the words and fills the arguments;
  // its Act part is only stored together with them and is not called here. When a check fails, the
  // result is empty and the reason stays in the reader.
  std::optional<ScriptCommand> command = verb->read(words);
  // The error has to be asked for after read has run, since the checks made there are what set it.
  // A failed check thus comes back as no command together with the reader's reason.
  return ParsedLine{std::move(command), words.Error()};
}
