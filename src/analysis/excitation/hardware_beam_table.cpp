#include "analysis/excitation/hardware_beam_table.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "core/data.h"

namespace {

// Degrees and dB to a millionth: finer than any shifter or attenuator, short enough that a
// table of millions of lines stays a file an editor opens.
constexpr int kDecimals = 6;

void Append(std::string& out, double value, int decimals = kDecimals) {
  char buffer[64];
  if (value == 0) value = 0;  // no "-0"
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) {
    out += std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    return;
  }
  // Trailing zeros say nothing; "12.500000" is written "12.5", "3.000000" is "3".
  const char* last = end;
  if (decimals > 0) {
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
  }
  out.append(buffer, static_cast<size_t>(last - buffer));
}

// Positions as the program writes its reals: 15 significant digits, never an exponent, so a
// typed -0.6666 is written -0.6666 again.
void AppendPosition(std::string& out, double value) {
  const TString text = RealToText(value == 0 ? 0.0 : value);
  out.append(text.data(), text.size());
}

void AppendInteger(std::string& out, long long value) {
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;
  out.append(buffer, static_cast<size_t>(end - buffer));
}

// What does not change from beam to beam: ",x,y," before the phase and
// ",amplitude,attenuation_db,attenuator_code,on" after the codes.
struct AntennaColumns {
  std::string Position;
  std::string Amplitude;
};

std::vector<AntennaColumns> FixedColumns(const std::vector<PlanePoint>& antennas, const AmplitudePlan& plan) {
  std::vector<AntennaColumns> columns(antennas.size());
  for (size_t k = 0; k < antennas.size(); ++k) {
    std::string& p = columns[k].Position;
    p += ',';
    AppendInteger(p, static_cast<long long>(k));
    p += ',';
    AppendPosition(p, antennas[k].X);
    p += ',';
    AppendPosition(p, antennas[k].Y);
    p += ',';
    const AntennaAmplitude& a = plan.Antennas[k];
    std::string& m = columns[k].Amplitude;
    m += ',';
    Append(m, a.Quantised);
    m += ',';
    Append(m, a.AttenuationDb);
    m += ',';
    AppendInteger(m, a.AttenuatorCode);
    m += a.On ? ",1\n" : ",0\n";
  }
  return columns;
}

void LongLines(std::string& out, const std::string& direction, const std::vector<AntennaDrive>& drives,
               const std::vector<AntennaColumns>& columns) {
  for (size_t k = 0; k < drives.size(); ++k) {
    out += direction;
    out += columns[k].Position;
    Append(out, drives[k].PhaseDeg);
    out += ',';
    AppendInteger(out, drives[k].PhaseCode);
    out += columns[k].Amplitude;
  }
}

void MatrixLine(std::string& out, const std::string& direction, const std::vector<AntennaDrive>& drives) {
  out += direction;
  for (const AntennaDrive& d : drives) {
    out += ',';
    if (!d.On) out += "-1";
    else if (d.PhaseCode >= 0) AppendInteger(out, d.PhaseCode);
    else Append(out, d.PhaseDeg);
  }
  for (const AntennaDrive& d : drives) {
    out += ',';
    AppendInteger(out, d.On ? d.AttenuatorCode : -1);
  }
  out += '\n';
}

std::string Header(BeamTableLayout layout, size_t count) {
  if (layout == BeamTableLayout::Long)
    return "direction,antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on\n";
  std::string header = "direction";
  for (char group : {'p', 'a'})
    for (size_t k = 0; k < count; ++k) {
      header += ',';
      header += group;
      AppendInteger(header, static_cast<long long>(k));
    }
  return header + '\n';
}

}  // namespace

std::optional<std::vector<double>> DirectionRange(double from, double to, double step, size_t most) {
  if (!(step > 0) || !std::isfinite(from) || !std::isfinite(to) || to < from) return std::nullopt;
  // A hair over the span counts the end that rounding in from + i * step leaves just short.
  const double span = std::floor((to - from) / step * (1 + 1e-12));
  if (span + 1 > static_cast<double>(most)) return std::nullopt;
  const size_t count = static_cast<size_t>(span) + 1;
  std::vector<double> directions;
  for (size_t i = 0; i < count; ++i) directions.push_back(from + i * step);
  return directions;
}

std::vector<double> SteeringPhases(const std::vector<PlanePoint>& antennas, double direction_deg) {
  const double c0 = std::cos(direction_deg * std::numbers::pi / 180);
  const double s0 = std::sin(direction_deg * std::numbers::pi / 180);
  std::vector<double> phases;
  phases.reserve(antennas.size());
  for (const PlanePoint& p : antennas) phases.push_back(std::fmod((-p.X * c0 - p.Y * s0) * 360, 360));
  return phases;
}

std::optional<std::string> BuildBeamTable(const std::vector<PlanePoint>& antennas,
                                          const ArrayExcitation& excitation,
                                          const std::vector<double>& directions, BeamTableLayout layout,
                                          const std::function<bool(size_t, size_t)>& progress) {
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  if (!plan.Ok()) return std::nullopt;
  const std::vector<AntennaColumns> columns = FixedColumns(antennas, plan);
  std::string out = Header(layout, antennas.size());
  const size_t line_bytes = layout == BeamTableLayout::Long ? 64 : 8;
  out.reserve(out.size() + directions.size() * antennas.size() * line_bytes);
  std::string direction;
  for (size_t i = 0; i < directions.size(); ++i) {
    direction.clear();
    Append(direction, directions[i]);
    const std::vector<AntennaDrive> drives =
        DriveAntennas(plan, SteeringPhases(antennas, directions[i]), excitation, true);
    if (layout == BeamTableLayout::Long) LongLines(out, direction, drives, columns);
    else MatrixLine(out, direction, drives);
    if (progress && !progress(i + 1, directions.size())) return std::nullopt;
  }
  return out;
}
