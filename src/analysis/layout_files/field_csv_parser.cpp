/*
 * Turns the lines of a comma- or semicolon-separated far field into one SphereField. Line takes
 * the lines in order and sends each to Comment, Header or Row, by its first character and by
 * whether a header has been read. Header fixes the column indices and the form of the components
 * that Row relies on. Rows only gather samples, since the grid is known only once every direction
 * has been seen, so placement, gain scaling and the building of the field wait for Finish.
 */
#include "analysis/layout_files/field_csv_parser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/layout_files/field_file_limits.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// 2000 dB is a magnitude of 1e100, whose square, 1e200, still fits in a double when powers are
// summed.
constexpr double kLargestDb = 2000.0;
constexpr double kLargestGainDb = 1000.0;

struct Unit {
  const char* Name;
  double Hz;
};
// The names are in lower case because Comment lowers the file's unit before comparing.
constexpr Unit kUnits[] = {{"hz", 1.0}, {"khz", 1e3}, {"mhz", 1e6}, {"ghz", 1e9}};

}  // namespace

bool FieldCsvParser::Line(std::string_view line, int number) {
  const std::string_view content = Trimmed(line);
  if (content.empty()) return true;
  if (content.front() == '#') return Comment(content, number);
  return header_read_ ? Row(line, number) : Header(line, number);
}

bool FieldCsvParser::Comment(std::string_view line, int number) {
  const std::string_view text = Trimmed(line.substr(1));
  if (!StartsWithNoCase(text, "frequency")) return true;
  const size_t colon = text.find(':');
  // Text such as "# frequency range: 1 to 2" stays an ordinary comment: only the one word may
  // stand before the colon.
  if (colon == std::string_view::npos || Squeezed(text.substr(0, colon)) != "frequency") return true;
  SplitBlanks(text.substr(colon + 1), words_);
  if (words_.empty() || words_.size() > 2) return Fail(FieldFileFault::BadHeader, number, line, "# frequency: F GHz");
  double value = 0.0;
  if (!Number(words_[0], number, line, value)) return false;
  double hz = 1.0;
  if (words_.size() == 2) {
    const std::string unit = Lowered(words_[1]);
    const auto known = std::find_if(std::begin(kUnits), std::end(kUnits), [&](const Unit& u) { return unit == u.Name; });
    if (known == std::end(kUnits)) return Fail(FieldFileFault::UnknownUnit, number, line, words_[1]);
    hz = known->Hz;
  }
  // "2.4 GHz" gives 2.4 x 1e9 = 2.4e9 Hz. The limits apply to this scaled value, while a fault
  // quotes the number as written.
  frequency_ = value * hz;
  return FrequencyValue(frequency_, number, line, words_[0]);
}

bool FieldCsvParser::Header(std::string_view line, int number) {
  header_read_ = true;
  separator_ = line.find(';') != std::string_view::npos && line.find(',') == std::string_view::npos ? ';' : ',';
  SplitSeparated(line, separator_, fields_);
  columns_ = fields_.size();
  int re_t = -1, im_t = -1, re_p = -1, im_p = -1, db_t = -1, deg_t = -1, db_p = -1, deg_p = -1;
  // Names not listed here are passed over, and of two columns with the same name the later one
  // counts.
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::string n = Squeezed(Unquoted(fields_[i]));
    const int at = static_cast<int>(i);
    if (n == "theta" || n == "theta_deg") theta_ = at;
    else if (n == "phi" || n == "phi_deg") phi_ = at;
    else if (n == "re_etheta") re_t = at;
    else if (n == "im_etheta") im_t = at;
    else if (n == "re_ephi") re_p = at;
    else if (n == "im_ephi") im_p = at;
    else if (n == "etheta_db") db_t = at;
    else if (n == "etheta_deg") deg_t = at;
    else if (n == "ephi_db") db_p = at;
    else if (n == "ephi_deg") deg_p = at;
    else if (n == "gain_dbi") gain_ = at, scale_ = FieldScale::Gain;
    else if (n == "realised_gain_dbi" || n == "realized_gain_dbi") gain_ = at, scale_ = FieldScale::RealisedGain;
  }
  if (theta_ < 0) return Fail(FieldFileFault::MissingColumn, number, line, "theta");
  if (phi_ < 0) return Fail(FieldFileFault::MissingColumn, number, line, "phi");
  // Real and imaginary parts win when both forms are present. With neither re_etheta nor
  // etheta_db, polar_ is false and re_etheta is the column reported missing.
  polar_ = re_t < 0 && db_t >= 0;
  a_t_ = polar_ ? db_t : re_t;
  b_t_ = polar_ ? deg_t : im_t;
  a_p_ = polar_ ? db_p : re_p;
  b_p_ = polar_ ? deg_p : im_p;
  const char* names[4] = {polar_ ? "etheta_db" : "re_etheta", polar_ ? "etheta_deg" : "im_etheta",
                          polar_ ? "ephi_db" : "re_ephi", polar_ ? "ephi_deg" : "im_ephi"};
  const int found[4] = {a_t_, b_t_, a_p_, b_p_};
  for (int k = 0; k < 4; ++k)
    if (found[k] < 0) return Fail(FieldFileFault::MissingColumn, number, line, names[k]);
  return true;
}

bool FieldCsvParser::Row(std::string_view line, int number) {
  SplitSeparated(line, separator_, fields_);
  if (fields_.size() != columns_) return FailCounts(FieldFileFault::FieldCount, number, line, columns_, fields_.size());
  if (samples_.size() == kMostFieldFileSamples)
    return FailCounts(FieldFileFault::TooManySamples, number, line, kMostFieldFileSamples, samples_.size() + 1);
  values_.resize(columns_);
  // Columns the header did not recognise are read too, so a word in an unused column refuses the
  // row.
  for (size_t i = 0; i < columns_; ++i) {
    const std::string_view field = fields_[i].size() >= 2 && fields_[i].front() == '"' ? fields_[i].substr(1, fields_[i].size() - 2) : fields_[i];
    if (!FieldValue(Trimmed(field), number, line, values_[i])) return false;
  }
  const auto component = [&](int a, int b, std::complex<double>& value) {
    if (!polar_) {
      value = {values_[a], values_[b]};
      return true;
    }
    if (values_[a] > kLargestDb) return Fail(FieldFileFault::NotFinite, number, line, fields_[a]);
    // The phase is brought within one turn before the conversion to radians: 20 dB at 450 degrees
    // becomes magnitude 10 at 90 degrees, about (0, 10).
    value = std::polar(std::pow(10.0, values_[a] / 20.0), std::fmod(values_[b], 360.0) * kDegree);
    return true;
  };
  PlacedSample s{values_[theta_], values_[phi_], 0.0, 0.0, number};
  if (!component(a_t_, b_t_, s.Theta) || !component(a_p_, b_p_, s.Phi)) return false;
  if (gain_ >= 0) {
    if (values_[gain_] > kLargestGainDb) return Fail(FieldFileFault::NotFinite, number, line, fields_[gain_]);
    // See weighs the sample by its components, so both must be filled in before this call.
    gain_column_.See(s, values_[gain_]);
  }
  samples_.push_back(s);
  return true;
}

std::optional<ElementFieldFile> FieldCsvParser::Finish(int last_line) {
  if (!problem_.Ok()) return std::nullopt;
  if (!header_read_) {
    Fail(FieldFileFault::Empty, 0, {});
    return std::nullopt;
  }
  // A header without rows arrives here with no samples and is refused as too few.
  GridPlacement placement = PlaceOnGrid(samples_);
  if (!placement.Ok()) {
    FailAt(placement.Problem);
    return std::nullopt;
  }
  // Scaling has to precede FieldOf, which builds the field from the placement's values as they
  // stand.
  gain_column_.Scale(placement);
  std::optional<SphereField> field = FieldOf(placement, frequency_, gain_ >= 0 ? scale_ : FieldScale::Relative, last_line);
  if (!field) return std::nullopt;
  return ElementFieldFile{FieldFileKind::Csv, {std::move(*field)}};
}
