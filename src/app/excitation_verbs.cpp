/*
 * Turns the words of a script line into typed arguments and carries them out on the excitation
 * window. A reading function hands back nothing when the words do not fit, and the complaint stays
 * with the ArgumentReader; a carrying-out function answers an empty string on success and the
 * reason otherwise. The second step leans on the first: ranges, signs and the order of FROM and TO
 * are settled while reading and are not looked at again. The exports judge the size of the table
 * from counts alone, then make the beams, then let the window write the file.
 */
#include "app/excitation_verbs.h"

#include <cmath>

#include "analysis/excitation/excitation.h"
#include "analysis/figures/work_budget.h"
#include "analysis/pattern/model_drive.h"
#include "app/driven_program.h"
#include "app/element_file_verbs.h"
#include "instrument/excitation/excitation_pane.h"
#include "instrument/excitation/hardware_beam_table_save.h"
#include "instrument/instrument.h"

namespace {

// Only bounds what the reader accepts as a row number, well inside a 32-bit int. Whether the table
// has such a row is decided later, in SwitchAntenna.
constexpr int kMostRow = 1 << 30;

ExcitationPane& Window(const DrivenProgram& program) { return program.instrument.Excitation(); }

bool Within(ArgumentReader& words, double value, const NumberRange& range, const char* name) {
  return words.Within(value, range, name);
}

}  // namespace

// A pedestal is below the centre whichever sign it is written with, as a level behind is.
std::optional<Taper> ReadTaper(ArgumentReader& words) {
  // At least one word must be known to exist before word 0 is looked at. The exact count depends
  // on the kind, so each branch asks for its own with Need.
  if (!words.NeedAtLeast(1) || !words.OneOf(0, {"uniform", "cosine", "hamming", "hann", "taylor", "chebyshev"}))
    return std::nullopt;
  const std::string& kind = words[0];
  Taper taper;
  if (kind == "cosine") {
    double pedestal_db = 0.0;
    // The order of the tests matters: a number has to be read into its variable before Within can
    // judge it, and the first failure stops the rest.
    if (!words.Need(3) || !words.FiniteReal(1, taper.Power) || !words.FiniteReal(2, pedestal_db) ||
        !Within(words, taper.Power, kCosinePowerRange, "POWER") ||
        !Within(words, std::abs(pedestal_db), kLevelBelowRange, "PEDESTAL_DB (either sign)"))
      return std::nullopt;
    // The pedestal is kept as a positive number of dB, so "cosine 2 -12" and "cosine 2 12" give
    // the same taper.
    return Taper{TaperKind::Cosine, taper.Power, std::abs(pedestal_db)};
  }
  if (kind == "taylor") {
    if (!words.Need(3) || !words.Integer(1, taper.NBar, kFewestNBar, kMostNBar) ||
        !words.FiniteReal(2, taper.SidelobeDb) || !Within(words, taper.SidelobeDb, kSidelobeRange, "SLL_DB"))
      return std::nullopt;
    // The 1.0 and 0.0 only fill the places of the power and the pedestal, which "taylor" does not
    // take from the script.
    return Taper{TaperKind::Taylor, 1.0, 0.0, taper.NBar, taper.SidelobeDb};
  }
  if (kind == "chebyshev") {
    if (!words.Need(2) || !words.FiniteReal(1, taper.SidelobeDb) ||
        !Within(words, taper.SidelobeDb, kSidelobeRange, "SLL_DB"))
      return std::nullopt;
    // The 4 fills the place of NBar, which this kind does not take, so that the sidelobe level
    // lands in the last place.
    return Taper{TaperKind::Chebyshev, 1.0, 0.0, 4, taper.SidelobeDb};
  }
  if (!words.Need(1)) return std::nullopt;
  // OneOf let six names through and three have returned above, so what is neither "hamming" nor
  // "hann" here is "uniform".
  taper.Kind = kind == "hamming" ? TaperKind::Hamming : kind == "hann" ? TaperKind::Hann : TaperKind::Uniform;
  return taper;
}

std::optional<ShifterBits> ReadShifterBits(ArgumentReader& words) {
  ShifterBits shifter;
  if (!words.Need(1) || !words.Integer(0, shifter.bits, 0, kMostShifterBits)) return std::nullopt;
  return shifter;
}

std::optional<AttenuatorSteps> ReadAttenuatorSteps(ArgumentReader& words) {
  AttenuatorSteps attenuator;
  // STEP_DB has to be given and in range even with 0 bits, since Need(2) does not depend on the
  // first word.
  if (!words.Need(2) || !words.Integer(0, attenuator.bits, 0, kMostAttenuatorBits) ||
      !words.FiniteReal(1, attenuator.step_db) || !Within(words, attenuator.step_db, kAttenuatorStepRange, "STEP_DB"))
    return std::nullopt;
  return attenuator;
}

// A level behind is below the peak whichever sign it is written with.
std::optional<ElementChoice> ReadElementChoice(ArgumentReader& words) {
  if (!words.NeedAtLeast(1) || !words.OneOf(0, {"isotropic", "cos", "table", "file", "files"})) return std::nullopt;
  if (words[0] != "isotropic" && words[0] != "cos") {
    // The path is everything after the first word, so it may hold spaces. The count check above is
    // already met by "table" alone, which is why a missing path has to be caught here.
    const std::string path = words.Rest(1);
    if (path.empty()) {
      words.Expected();
      return std::nullopt;
    }
    if (words[0] == "table") return ElementTableFile{path};
    return SolverElementFile{path, words[0] == "files"};
  }
  ElementPattern element;
  if (words[0] == "isotropic") {
    if (!words.Need(1)) return std::nullopt;
    return element;
  }
  element.Kind = ElementKind::Cosine;
  // BACK_DB is judged by its size and folded to a positive number only after all the checks have
  // passed, so -30 and 30 end up as the same element.
  if (!words.Need(4) || !words.FiniteReal(1, element.Power) || !words.FiniteReal(2, element.BoresightDeg) ||
      !words.FiniteReal(3, element.BackDb) || !Within(words, element.Power, kCosinePowerRange, "POWER") ||
      !Within(words, element.BoresightDeg, kBoresightRange, "BORESIGHT_DEG") ||
      !Within(words, std::abs(element.BackDb), kLevelBelowRange, "BACK_DB (either sign)"))
    return std::nullopt;
  element.BackDb = std::abs(element.BackDb);
  return element;
}

std::optional<AntennaSwitch> ReadAntennaSwitch(ArgumentReader& words) {
  AntennaSwitch antenna;
  if (!words.Need(2) || !words.Integer(0, antenna.row, 0, kMostRow) || !words.OneOf(1, {"on", "off"}))
    return std::nullopt;
  antenna.on = words[1] == "on";
  return antenna;
}

// The file is everything between the verb and the last four words, so it may hold spaces.
std::optional<BeamExport> ReadBeamExport(ArgumentReader& words) {
  // One word of path and four of arguments. This also keeps the index arithmetic on `last` from
  // running below zero.
  if (!words.NeedAtLeast(5)) return std::nullopt;
  const size_t last = words.Count() - 1;
  BeamExport beams;
  if (!words.OneOf(last, {"long", "matrix"}) || !words.FiniteReal(last - 3, beams.from_deg) ||
      !words.FiniteReal(last - 2, beams.to_deg) || !words.FiniteReal(last - 1, beams.step_deg))
    return std::nullopt;
  beams.layout = words[last] == "long" ? BeamTableLayout::Long : BeamTableLayout::Matrix;
  // Adds up the length of what follows the path, one space before each word. For "my beams.csv -60
  // 60 0.5 long" that is 4 + 3 + 2 + 3 + 4 = 16; the whole text has 28 characters, so the path is
  // the first 12.
  size_t tail = 4;  // the spaces before the last four words
  for (size_t at = last - 3; at <= last; ++at) tail += words[at].size();
  const std::string rest = words.Rest(0);
  beams.path = rest.substr(0, rest.size() - tail);
  // ExportBeams takes the value of RangeCount for these three numbers without asking whether there
  // is one, so it must only be given what has passed these checks.
  if (!Within(words, beams.from_deg, kPlaneBeams.From, "FROM") || !Within(words, beams.to_deg, kPlaneBeams.To, "TO") ||
      !Within(words, beams.step_deg, kPlaneBeams.Step, "STEP"))
    return std::nullopt;
  // Each end being in its own range says nothing about their order. Equal ends are let through.
  if (beams.to_deg < beams.from_deg) {
    words.Fail("TO must not be below FROM");
    return std::nullopt;
  }
  return beams;
}

// The unnamed last parameter is the verb's printed output. It is there so that all these verbs
// share one signature, though only ApplyElement passes it on.
std::string ApplyTaper(DrivenProgram& program, const Taper& taper, std::string&) {
  Window(program).SetTaper(taper);
  return std::string();
}

std::string ApplyShifter(DrivenProgram& program, const ShifterBits& shifter, std::string&) {
  Window(program).SetShifterBits(shifter.bits);
  return std::string();
}

std::string ApplyAttenuator(DrivenProgram& program, const AttenuatorSteps& attenuator, std::string&) {
  Window(program).SetAttenuator(attenuator.bits, attenuator.step_db);
  return std::string();
}

// Exactly one of the three alternatives is held. The two kinds of file return from their own
// branches, so the final std::get can only meet an ElementPattern and does not throw.
std::string ApplyElement(DrivenProgram& program, const ElementChoice& element, std::string& out) {
  ExcitationPane& window = Window(program);
  if (const auto* file = std::get_if<SolverElementFile>(&element)) return OpenSolverElement(program, *file, out);
  if (const auto* table = std::get_if<ElementTableFile>(&element)) {
    const std::string why = window.LoadElementTable(table->path);
    // An empty answer means success and must stay empty, so the prefix is added to a real reason
    // only.
    return why.empty() ? why : "element table: " + why;
  }
  window.SetElement(std::get<ElementPattern>(element));
  return std::string();
}

std::optional<PolarisationChoice> ReadPolarisation(ArgumentReader& words) {
  if (!words.Need(1) || !words.OneOf(0, {"total", "theta", "phi", "co-x", "co-y"})) return std::nullopt;
  const std::string& name = words[0];
  if (name == "theta") return PolarisationChoice{Polarisation::Theta};
  if (name == "phi") return PolarisationChoice{Polarisation::Phi};
  if (name == "co-x") return PolarisationChoice{Polarisation::CoX};
  if (name == "co-y") return PolarisationChoice{Polarisation::CoY};
  // Only "total" is left of the five names OneOf accepts.
  return PolarisationChoice{Polarisation::Total};
}

// The array holds the choice, not the excitation window, so the window is refreshed afterwards to
// take it up.
std::string ApplyPolarisation(DrivenProgram& program, const PolarisationChoice& choice, std::string&) {
  program.instrument.Array().SetPolarisation(choice.shown);
  Window(program).Refresh();
  return std::string();
}

// Takes the antenna's whole excitation, changes only its switch and puts it back, so the other
// settings of that antenna are kept.
std::string SwitchAntenna(DrivenProgram& program, const AntennaSwitch& to, std::string&) {
  ExcitationPane& window = Window(program);
  AntennaExcitation antenna = window.AntennaAt(to.row);
  antenna.On = to.on;
  if (!window.SetAntenna(to.row, antenna)) return "no row " + std::to_string(to.row) + " in the table";
  return std::string();
}

// FILE (which may hold spaces) then six numbers and the layout, within `ranges`.
std::optional<GridBeamExport> ReadGridBeamExport(ArgumentReader& words, const BeamGridRanges& ranges) {
  if (!words.NeedAtLeast(8)) return std::nullopt;
  const size_t last = words.Count() - 1;
  GridBeamExport beams;
  if (!words.OneOf(last, {"long", "matrix"})) return std::nullopt;
  // The three numbers of the first axis stand just before the three of the second. With "grid.csv
  // 0 60 5 0 355 5 long", `last` is 7, so words 1 to 3 fill `first` and words 4 to 6 fill
  // `second`.
  for (int k = 0; k < 3; ++k)
    if (!words.FiniteReal(last - 6 + k, beams.first[k]) || !words.FiniteReal(last - 3 + k, beams.second[k]))
      return std::nullopt;
  beams.layout = words[last] == "long" ? BeamTableLayout::Long : BeamTableLayout::Matrix;
  // The path is cut off as in ReadBeamExport, with seven words behind it: in the example above 7 +
  // 13 = 20 of 28 characters, leaving the 8 of "grid.csv".
  size_t tail = 7;  // the spaces before the last seven words
  for (size_t at = last - 6; at <= last; ++at) tail += words[at].size();
  const std::string rest = words.Rest(0);
  beams.path = rest.substr(0, rest.size() - tail);
  const BeamRange* axes[] = {&ranges.First, &ranges.Second};
  for (int axis = 0; axis < 2; ++axis) {
    const double* values = axis == 0 ? beams.first : beams.second;
    const std::string name = axis == 0 ? ranges.FirstName : ranges.SecondName;
    // The joined names are temporaries that live until the whole condition has been evaluated,
    // which covers the calls that use their pointers.
    if (!Within(words, values[0], axes[axis]->From, (name + "_FROM").c_str()) ||
        !Within(words, values[1], axes[axis]->To, (name + "_TO").c_str()) ||
        !Within(words, values[2], axes[axis]->Step, (name + "_STEP").c_str()))
      return std::nullopt;
  }
  if (beams.first[1] < beams.first[0] || beams.second[1] < beams.second[0]) {
    words.Fail("TO must not be below FROM");
    return std::nullopt;
  }
  return beams;
}

std::optional<GridBeamExport> ReadThetaPhiBeamExport(ArgumentReader& words) {
  return ReadGridBeamExport(words, kThetaPhiBeams);
}

std::optional<GridBeamExport> ReadSineSpaceBeamExport(ArgumentReader& words) {
  return ReadGridBeamExport(words, kSineSpaceBeams);
}

namespace {

size_t AntennaCount(const DrivenProgram& program) { return DriveOf(program.instrument.Array()).Positions.size(); }

// The grid's points, every one of them a beam at most; the budget judges them before any is made.
std::string GridRefusal(const DrivenProgram& program, const GridBeamExport& beams) {
  // Both counts are taken without a test, so the beams must come from ReadGridBeamExport, which
  // has checked the ranges and the order of the ends.
  const double points = *RangeCount(beams.first[0], beams.first[1], beams.first[2]) *
                        *RangeCount(beams.second[0], beams.second[1], beams.second[2]);
  return BeamTableRefusal(points, points, AntennaCount(program));
}

// An empty `set` means the beams could not be made within the cap. The infinite counts let
// BeamTableRefusal word that refusal too, so the script sees the same kind of message as for a
// grid refused by its count.
std::string ExportGrid(DrivenProgram& program, const GridBeamExport& beams, const std::optional<BeamSet>& set,
                       const char* verb) {
  if (!set) return std::string(verb) + ": " + BeamTableRefusal(INFINITY, INFINITY, AntennaCount(program));
  const BeamExportResult result = Window(program).ExportBeams(beams.path, *set, beams.layout, false);
  return result.Written ? std::string() : std::string(verb) + ": " + result.Why;
}

}  // namespace

// The refusal comes first because it needs only the counts; a huge grid is turned away before
// memory is spent on its beams. The cap handed to ThetaPhiBeams uses the same number of antennas
// as the refusal.
std::string ExportThetaPhiBeams(DrivenProgram& program, const GridBeamExport& beams, std::string&) {
  if (const std::string refused = GridRefusal(program, beams); !refused.empty()) return "export-beams3d: " + refused;
  const auto set = ThetaPhiBeams(beams.first[0], beams.first[1], beams.first[2], beams.second[0],
                                 beams.second[1], beams.second[2], MostTableBeams(AntennaCount(program)));
  return ExportGrid(program, beams, set, "export-beams3d");
}

std::string ExportSineSpaceBeams(DrivenProgram& program, const GridBeamExport& beams, std::string&) {
  if (const std::string refused = GridRefusal(program, beams); !refused.empty()) return "export-beams-uv: " + refused;
  const auto set = SineSpaceBeams(beams.first[0], beams.first[1], beams.first[2], beams.second[0],
                                  beams.second[1], beams.second[2], MostTableBeams(AntennaCount(program)));
  return ExportGrid(program, beams, set, "export-beams-uv");
}

// One axis only, so the count of the range is the count of beams. As with the grids, it is judged
// before the directions are made.
std::string ExportBeams(DrivenProgram& program, const BeamExport& beams, std::string&) {
  const double count = *RangeCount(beams.from_deg, beams.to_deg, beams.step_deg);
  const size_t antennas = AntennaCount(program);
  if (const std::string refused = BeamTableRefusal(count, count, antennas); !refused.empty())
    return "export-beams: " + refused;
  const auto directions = DirectionRange(beams.from_deg, beams.to_deg, beams.step_deg, MostTableBeams(antennas));
  const BeamExportResult result = Window(program).ExportBeams(beams.path, *directions, beams.layout, false);
  return result.Written ? std::string() : "export-beams: " + result.Why;
}
