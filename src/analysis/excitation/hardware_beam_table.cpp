#include "analysis/excitation/hardware_beam_table.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <numbers>
#include <thread>

#include "analysis/excitation/file_numbers.h"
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
    AppendWhole(p, static_cast<long long>(k));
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
    AppendWhole(m, a.AttenuatorCode);
    m += a.On ? ",1\n" : ",0\n";
  }
  return columns;
}

void AppendPhase(std::string& out, double phase_deg) {
  const size_t start = out.size();
  Append(out, phase_deg);
  if (out.compare(start, std::string::npos, "360") != 0) return;
  out.resize(start);
  out += '0';
}

// A quantised shifter's phase is its code times the step: its text, with the code after it, is
// written once per code and copied after that (formatting is most of a long table's cost).
class PhaseTexts {
 public:
  explicit PhaseTexts(int bits) : step_(bits > 0 ? 360.0 / (1 << bits) : 0.0), texts_(bits > 0 ? 1u << bits : 0u) {}
  void Append(std::string& out, const AntennaDrive& d) {
    const bool cached = d.PhaseCode >= 0 && static_cast<size_t>(d.PhaseCode) < texts_.size() &&
                        d.PhaseDeg == d.PhaseCode * step_;
    if (!cached) {
      AppendPhase(out, d.PhaseDeg);
      out += ',';
      AppendWhole(out, d.PhaseCode);
      return;
    }
    std::string& text = texts_[static_cast<size_t>(d.PhaseCode)];
    if (text.empty()) {
      AppendPhase(text, d.PhaseDeg);
      text += ',';
      AppendWhole(text, d.PhaseCode);
    }
    out += text;
  }

 private:
  double step_;
  std::vector<std::string> texts_;
};

void LongLines(std::string& out, const std::string& direction, const std::vector<AntennaDrive>& drives,
               const std::vector<AntennaColumns>& columns, PhaseTexts& phases) {
  for (size_t k = 0; k < drives.size(); ++k) {
    out += direction;
    out += columns[k].Position;
    phases.Append(out, drives[k]);
    out += columns[k].Amplitude;
  }
}

void MatrixLine(std::string& out, const std::string& direction, const std::vector<AntennaDrive>& drives) {
  out += direction;
  for (const AntennaDrive& d : drives) {
    out += ',';
    if (!d.On) out += "-1";
    else if (d.PhaseCode >= 0) AppendWhole(out, d.PhaseCode);
    else AppendPhase(out, d.PhaseDeg);
  }
  for (const AntennaDrive& d : drives) {
    out += ',';
    AppendWhole(out, d.On ? d.AttenuatorCode : -1);
  }
  out += '\n';
}

std::string DirectionColumns(BeamGrid grid) {
  switch (grid) {
    case BeamGrid::Plane: return "direction";
    case BeamGrid::ThetaPhi: return "theta,phi";
    case BeamGrid::SineSpace: return "theta,phi,u,v";
  }
  return "direction";
}

std::string Header(const BeamSet& beams, BeamTableLayout layout, size_t count) {
  std::string header;
  if (beams.Grid != BeamGrid::Plane) {
    header += "# beams: ";
    AppendWhole(header, static_cast<long long>(beams.Beams.size()));
    header += " written, ";
    AppendWhole(header, static_cast<long long>(beams.Skipped));
    header += " skipped outside the visible circle\n";
  }
  if (layout == BeamTableLayout::Long) {
    header += DirectionColumns(beams.Grid);
    return header + ",antenna,x,y,phase_deg,phase_code,amplitude,attenuation_db,attenuator_code,on\n";
  }
  header += beams.Grid == BeamGrid::Plane ? "direction" : "theta,phi";
  for (char group : {'p', 'a'})
    for (size_t k = 0; k < count; ++k) {
      header += ',';
      header += group;
      AppendWhole(header, static_cast<long long>(k));
    }
  return header + '\n';
}

std::string Label(std::initializer_list<double> values) {
  std::string label;
  for (const double value : values) {
    if (!label.empty()) label += ',';
    Append(label, value);
  }
  return label;
}

}  // namespace

std::optional<double> RangeCount(double from, double to, double step) {
  if (!(step > 0) || !std::isfinite(from) || !std::isfinite(to) || to < from) return std::nullopt;
  // A hair over the span counts the end that rounding in from + i * step leaves just short.
  return std::floor((to - from) / step * (1 + 1e-12)) + 1;
}

std::optional<std::vector<double>> DirectionRange(double from, double to, double step, size_t most) {
  const std::optional<double> counted = RangeCount(from, to, step);
  if (!counted || *counted > static_cast<double>(most)) return std::nullopt;
  const size_t count = static_cast<size_t>(*counted);
  std::vector<double> directions;
  for (size_t i = 0; i < count; ++i) directions.push_back(from + i * step);
  return directions;
}

BeamSet PlaneBeams(const std::vector<double>& directions_deg) {
  BeamSet set;
  set.Beams.reserve(directions_deg.size());
  for (const double d : directions_deg) set.Beams.push_back({Label({d}), "", SteeringCosines(d)});
  return set;
}

std::optional<BeamSet> ThetaPhiBeams(double theta_from, double theta_to, double theta_step,
                                     double phi_from, double phi_to, double phi_step, size_t most) {
  if (!(theta_from >= 0) || !(theta_to <= 90)) return std::nullopt;
  const auto thetas = DirectionRange(theta_from, theta_to, theta_step, most);
  const auto phis = DirectionRange(phi_from, phi_to, phi_step, most);
  if (!thetas || !phis) return std::nullopt;
  BeamSet set;
  set.Grid = BeamGrid::ThetaPhi;
  for (const double theta : *thetas) {
    // At the normal every phi is the same beam.
    const std::vector<double> at_normal = {0.0};
    for (const double phi : theta == 0 ? at_normal : *phis) {
      if (set.Beams.size() == most) return std::nullopt;
      set.Beams.push_back({Label({theta, phi}), "", SteeringCosines(SpaceDirection{theta, phi})});
    }
  }
  return set;
}

std::optional<BeamSet> SineSpaceBeams(double u_from, double u_to, double u_step, double v_from,
                                      double v_to, double v_step, size_t most) {
  const auto us = DirectionRange(u_from, u_to, u_step, most);
  const auto vs = DirectionRange(v_from, v_to, v_step, most);
  if (!us || !vs) return std::nullopt;
  BeamSet set;
  set.Grid = BeamGrid::SineSpace;
  for (const double u : *us)
    for (const double v : *vs) {
      if (u * u + v * v > 1) {
        ++set.Skipped;
        continue;
      }
      if (set.Beams.size() == most) return std::nullopt;
      const SpaceDirection direction = FromSineSpace({u, v});
      std::string sine_label(1, ',');
      sine_label += Label({u, v});
      set.Beams.push_back({Label({direction.ThetaDeg, direction.PhiDeg}), std::move(sine_label), SinePoint{u, v}});
    }
  return set;
}

namespace {

// Beams are made in blocks of about this many lines, two blocks at once on two threads, and put
// in order: the table's memory is two blocks' (some 30 MB in the long layout), whatever its size.
constexpr size_t kBlockLines = 262144;
// About a line's bytes in each layout, for the room a table built whole takes at once.
constexpr size_t kLongLineBytes = 64;
constexpr size_t kMatrixValueBytes = 8;

// The lines of beams [first, last) appended to out; false when `go_on` says stop.
bool AppendBeams(std::string& out, const std::vector<PlanePoint>& antennas, const ArrayExcitation& excitation,
                 const AmplitudePlan& plan, const std::vector<AntennaColumns>& columns, const BeamSet& beams,
                 BeamTableLayout layout, size_t first, size_t last, const std::function<bool()>& go_on) {
  PhaseTexts phases(excitation.ShifterBits);
  // The drives as DriveAntennas makes them: only the shifters' phases and codes move from beam
  // to beam, so the rest is made once and the shifters set in place.
  std::vector<AntennaDrive> drives = DriveAntennas(plan, {}, excitation, true);
  std::vector<double> calibration(drives.size());
  for (size_t k = 0; k < drives.size(); ++k) calibration[k] = excitation.At(k).CalibrationDeg;
  for (size_t i = first; i < last; ++i) {
    const TableBeam& beam = beams.Beams[i];
    for (size_t k = 0; k < drives.size(); ++k) {
      const double steering = k < antennas.size() ? SteeringPhase(antennas[k], beam.Cosines) : 0.0;
      const ShifterSetting shifter = SetShifter(steering + calibration[k], excitation.ShifterBits);
      drives[k].PhaseDeg = shifter.PhaseDeg;
      drives[k].PhaseCode = shifter.Code;
    }
    if (layout == BeamTableLayout::Long) LongLines(out, beam.Label + beam.SineLabel, drives, columns, phases);
    else MatrixLine(out, beam.Label, drives);
    if (!go_on()) return false;
  }
  return true;
}

}  // namespace

BeamTableEnd WriteBeamTable(const std::vector<PlanePoint>& antennas, const ArrayExcitation& excitation,
                            const BeamSet& beams, BeamTableLayout layout,
                            const std::function<bool(std::string_view)>& put,
                            const std::function<bool(size_t, size_t)>& progress) {
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  if (!plan.Ok()) return BeamTableEnd::TaperRefused;
  const std::vector<AntennaColumns> columns = FixedColumns(antennas, plan);
  std::string out = Header(beams, layout, antennas.size());
  const size_t total = beams.Beams.size();
  if (total == 0) return put(out) ? BeamTableEnd::Written : BeamTableEnd::Stopped;
  const size_t per_block = std::max<size_t>(1, kBlockLines / std::max<size_t>(1, antennas.size()));
  std::atomic<size_t> done{0};
  std::atomic<bool> stopped{false};
  size_t reported = 0;
  // The caller's progress is asked on the calling thread only, after each of its own beams, with
  // the beams both threads have finished.
  const auto asked = [&] {
    reported = ++done;
    if (progress && !progress(reported, total)) stopped = true;
    return !stopped.load();
  };
  const auto counted = [&] {
    ++done;
    return !stopped.load();
  };
  std::string later;
  // Room for a block at once; cleared, the strings keep it for the next.
  const size_t block_bytes =
      per_block * antennas.size() * (layout == BeamTableLayout::Long ? kLongLineBytes : kMatrixValueBytes);
  out.reserve(out.size() + block_bytes);
  if (total > per_block) later.reserve(block_bytes);
  for (size_t begin = 0; begin < total;) {
    const size_t middle = std::min(total, begin + per_block);
    const size_t end = std::min(total, middle + per_block);
    std::thread other;
    if (end > middle)
      other = std::thread(
          [&, middle, end] { AppendBeams(later, antennas, excitation, plan, columns, beams, layout, middle, end, counted); });
    if (!AppendBeams(out, antennas, excitation, plan, columns, beams, layout, begin, middle, asked)) stopped = true;
    if (other.joinable()) other.join();
    if (stopped.load() || !put(out) || (!later.empty() && !put(later))) return BeamTableEnd::Stopped;
    out.clear();
    later.clear();
    begin = end;
  }
  if (progress && reported != total && !progress(total, total)) return BeamTableEnd::Stopped;
  return BeamTableEnd::Written;
}

std::optional<std::string> BuildBeamTable(const std::vector<PlanePoint>& antennas,
                                          const ArrayExcitation& excitation, const BeamSet& beams,
                                          BeamTableLayout layout,
                                          const std::function<bool(size_t, size_t)>& progress) {
  std::string table;
  table.reserve(beams.Beams.size() * antennas.size() *
                (layout == BeamTableLayout::Long ? kLongLineBytes : kMatrixValueBytes));
  const auto keep = [&table](std::string_view piece) {
    table += piece;
    return true;
  };
  if (WriteBeamTable(antennas, excitation, beams, layout, keep, progress) != BeamTableEnd::Written)
    return std::nullopt;
  return table;
}

std::optional<std::string> BuildBeamTable(const std::vector<PlanePoint>& antennas,
                                          const ArrayExcitation& excitation,
                                          const std::vector<double>& directions, BeamTableLayout layout,
                                          const std::function<bool(size_t, size_t)>& progress) {
  return BuildBeamTable(antennas, excitation, PlaneBeams(directions), layout, progress);
}

std::string PhaseText(double phase_deg) {
  std::string text;
  AppendPhase(text, phase_deg);
  return text;
}
