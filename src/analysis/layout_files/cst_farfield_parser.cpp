/*
 * Turns a table of directions, magnitudes and phases into one field on a grid. Line passes over
 * blank and dashed lines, gives the first other line to Header, which stores where the wanted
 * columns stand, and later ones to Row, which relies on those places to build samples. Finish puts
 * the samples on a grid and makes the field from it. A failing step records its problem through
 * the base class and returns false, or no file in the case of Finish.
 */
#include "analysis/layout_files/cst_farfield_parser.h"

#include <cmath>
#include <numbers>

#include "analysis/element/polarisation.h"
#include "analysis/layout_files/field_file_limits.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// 20 log10 of kLargestFieldValue: a magnitude in dB beyond it is no field.
constexpr double kLargestDb = 2000.0;

struct Column {
  std::string Name;  // squeezed: "abs(phi)"
  std::string Unit;  // squeezed: "dbi"
};

// "Name [unit]" pieces up to each "]"; a header without brackets is a list of bare names.
std::vector<Column> Columns(std::string_view line) {
  std::vector<Column> columns;
  if (line.find(']') == std::string_view::npos) {
    std::vector<std::string_view> words;
    SplitBlanks(line, words);
    for (const std::string_view w : words) columns.push_back({Squeezed(w), ""});
    return columns;
  }
  size_t start = 0;
  // "Theta [deg.]  Phi [deg.]" first gives the piece "Theta [deg.", so the name is "theta" and the
  // unit "deg."; the next piece starts just after the bracket. Text after the last bracket makes
  // no column.
  for (size_t close = line.find(']'); close != std::string_view::npos; close = line.find(']', start)) {
    const std::string_view piece = line.substr(start, close - start);
    const size_t open = piece.find('[');
    columns.push_back({Squeezed(piece.substr(0, open)), open == std::string_view::npos ? "" : Squeezed(piece.substr(open + 1))});
    start = close + 1;
  }
  return columns;
}

bool IsDashes(std::string_view line) {
  line = Trimmed(line);
  return !line.empty() && line.find_first_not_of("-= \t") == std::string_view::npos;
}

}  // namespace

bool CstFarfieldParser::Line(std::string_view line, int number) {
  // A row of numbers contains digits, so IsDashes does not swallow it even when its values are
  // negative.
  if (Trimmed(line).empty() || IsDashes(line)) return true;
  return header_read_ ? Row(line, number) : Header(line, number);
}

bool CstFarfieldParser::Header(std::string_view line, int number) {
  const std::vector<Column> columns = Columns(line);
  header_read_ = true;
  columns_ = columns.size();
  int theta_abs = -1, phi_abs = -1, horiz_abs = -1, vert_abs = -1;
  int theta_phase = -1, phi_phase = -1, horiz_phase = -1, vert_phase = -1;
  std::string total_unit;
  for (size_t i = 0; i < columns.size(); ++i) {
    const std::string& n = columns[i].Name;
    const int at = static_cast<int>(i);
    if (n == "theta") theta_ = at;
    else if (n == "phi") phi_ = at;
    else if (n == "abs(theta)") theta_abs = at;
    else if (n == "abs(phi)") phi_abs = at;
    else if (n == "abs(horiz)") horiz_abs = at;
    else if (n == "abs(vert)") vert_abs = at;
    else if (n == "phase(theta)") theta_phase = at;
    else if (n == "phase(phi)") phi_phase = at;
    else if (n == "phase(horiz)") horiz_phase = at;
    else if (n == "phase(vert)") vert_phase = at;
    else if (n == "abs(dir.)" || n == "abs(dir)") scale_ = FieldScale::Directivity;
    else if (n == "abs(gain)") scale_ = FieldScale::Gain;
    else if (n == "abs(grlz)" || n == "abs(realizedgain)" || n == "abs(realisedgain)") scale_ = FieldScale::RealisedGain;
  }
  power_ = scale_ != FieldScale::Relative;
  if (theta_ < 0) return Fail(FieldFileFault::MissingColumn, number, line, "Theta");
  if (phi_ < 0) return Fail(FieldFileFault::MissingColumn, number, line, "Phi");
  // The Ludwig-3 pair is used only when Abs(Theta) is missing; with both pairs present, theta and
  // phi win. With neither, the problem below names Abs(Theta).
  ludwig_ = theta_abs < 0 && horiz_abs >= 0;
  const int a = ludwig_ ? horiz_abs : theta_abs, b = ludwig_ ? vert_abs : phi_abs;
  first_phase_ = ludwig_ ? horiz_phase : theta_phase;
  second_phase_ = ludwig_ ? vert_phase : phi_phase;
  const char* names[4] = {ludwig_ ? "Abs(Horiz)" : "Abs(Theta)", ludwig_ ? "Phase(Horiz)" : "Phase(Theta)",
                          ludwig_ ? "Abs(Vert)" : "Abs(Phi)", ludwig_ ? "Phase(Vert)" : "Phase(Phi)"};
  const int found[4] = {a, first_phase_, b, second_phase_};
  // Must come before columns[a] and columns[b] are read: a column not found is -1, which is no
  // index.
  for (int k = 0; k < 4; ++k)
    if (found[k] < 0) return Fail(FieldFileFault::MissingColumn, number, line, names[k]);
  first_ = {a, columns[a].Unit.find("db") != std::string::npos};
  second_ = {b, columns[b].Unit.find("db") != std::string::npos};
  return true;
}

bool CstFarfieldParser::Component(const Magnitude& magnitude, int phase_column, int number, std::string_view line,
                                  std::complex<double>& value) {
  const double m = values_[magnitude.Column], phase = values_[phase_column];
  double amplitude = 0.0;
  // One formula serves power and field strength in dB: 20 dBi is |E|^2 = 100, so |E| = 10^(20/20)
  // = 10. There is no lower limit, since a very low level just comes out as 0 or close to it.
  if (magnitude.Db) {
    if (m > kLargestDb) return Fail(FieldFileFault::NotFinite, number, line, words_[magnitude.Column]);
    amplitude = std::pow(10.0, m / 20.0);
  } else {
    if (m < 0) return Fail(FieldFileFault::Negative, number, line, words_[magnitude.Column]);
    // A linear directivity of 4 gives the amplitude 2; the sign check above keeps the root real.
    amplitude = power_ ? std::sqrt(m) : m;
  }
  // Whole turns are dropped before the conversion to radians, so a large phase keeps its
  // precision; -450 becomes -90.
  value = std::polar(amplitude, std::fmod(phase, 360.0) * kDegree);
  return true;
}

bool CstFarfieldParser::Row(std::string_view line, int number) {
  SplitBlanks(line, words_);
  // The column places stored by Header index words_ and values_ below, so the row must have
  // exactly as many fields as the header.
  if (words_.size() != columns_) return FailCounts(FieldFileFault::FieldCount, number, line, columns_, words_.size());
  if (samples_.size() == kMostFieldFileSamples)
    return FailCounts(FieldFileFault::TooManySamples, number, line, kMostFieldFileSamples, samples_.size() + 1);
  values_.resize(columns_);
  for (size_t i = 0; i < columns_; ++i)
    if (!FieldValue(words_[i], number, line, values_[i])) return false;
  PlacedSample s{values_[theta_], values_[phi_], 0.0, 0.0, number};
  std::complex<double> first, second;
  if (!Component(first_, first_phase_, number, line, first) || !Component(second_, second_phase_, number, line, second))
    return false;
  // The Ludwig-3 directions turn with phi, so the conversion needs the sample's own angle: at phi
  // = 90, E_theta is V and E_phi is -H.
  if (ludwig_) {
    const FieldVector e = FromLudwig3({first, second}, s.PhiDeg, PolarisationReference::X);
    s.Theta = e.Theta;
    s.Phi = e.Phi;
  } else {
    s.Theta = first;
    s.Phi = second;
  }
  samples_.push_back(s);
  return true;
}

std::optional<ElementFieldFile> CstFarfieldParser::Finish(int last_line) {
  if (!problem_.Ok()) return std::nullopt;
  if (!header_read_) {
    Fail(FieldFileFault::Empty, 0, {});
    return std::nullopt;
  }
  // Rows may come in any order, so holes and repeats can be judged only once the last sample is
  // in.
  const GridPlacement placement = PlaceOnGrid(samples_);
  if (!placement.Ok()) {
    FailAt(placement.Problem);
    return std::nullopt;
  }
  // The 0.0 is the frequency, which this kind of file does not name.
  std::optional<SphereField> field = FieldOf(placement, 0.0, scale_, last_line);
  if (!field) return std::nullopt;
  return ElementFieldFile{FieldFileKind::CstFarfield, {std::move(*field)}};
}
