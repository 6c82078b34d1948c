/*
 * Reads measured phase and gain offsets of chip channels, optionally over frequency and
 * temperature, and interpolates them. The reader collects rows and the distinct values of both
 * axes, then sorts the rows and requires each channel to fill the whole grid. OffsetAt relies on
 * that layout: channels in ascending order and, within each, temperature running fastest.
 * HoldWithinMeasured tells a caller where a wanted point lies outside the measured span, and
 * CalibrationWithinRanges checks the same layout and limits on a calibration that did not come
 * from the reader.
 */
#include "analysis/excitation/chip_calibration.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "analysis/excitation/chip_file_text.h"

namespace {

// Indexes the names, the limits, the column places and the values of a row alike, so their orders
// must agree. The first four are the required columns (the 4 passed to ReadCsvHeader); frequency
// and temperature may be absent.
enum Column { kChip, kChannel, kPhase, kGain, kFrequency, kTemperature, kColumnCount };
constexpr std::string_view kNames[kColumnCount] = {"chip", "channel", "phase_deg", "gain_db", "frequency_ghz",
                                                   "temperature_c"};
constexpr double kLeast[kColumnCount] = {0, 0, -kMostCalibrationPhaseDeg, -kMostCalibrationGainDb,
                                         kLeastCalibrationFrequencyGhz, kLeastCalibrationTemperatureC};
constexpr double kMost[kColumnCount] = {kMostChips - 1, kMostMapChannel, kMostCalibrationPhaseDeg,
                                        kMostCalibrationGainDb, kMostCalibrationFrequencyGhz,
                                        kMostCalibrationTemperatureC};

// One data line, with 0 for a frequency or temperature the file has no column for.
struct Row {
  ChannelSlot Slot;
  double FrequencyGhz = 0.0;
  double TemperatureC = 0.0;
  ChannelOffset Offset;
  int Line = 0;

  // A tuple of references, valid only as long as the row. Its order, channel then frequency then
  // temperature, is the order in which Grid walks the cells.
  auto Key() const { return std::tie(Slot, FrequencyGhz, TemperatureC); }
};

// Reads one file per object: Read moves the result out, and problem_ is another name for the
// problem inside it, so a fault set by any method leaves with the result.
class CalibrationReader {
 public:
  ChipCalibrationReading Read(std::string_view bytes);

 private:
  bool ReadRow(const std::vector<std::string_view>& fields, int line, std::string_view text);
  bool Grid();

  ChipCalibrationReading reading_;
  ChipFileProblem& problem_ = reading_.Problem;
  std::vector<int> columns_;
  std::vector<Row> rows_;
  std::set<double> frequencies_, temperatures_;
};

bool CalibrationReader::ReadRow(const std::vector<std::string_view>& fields, int line, std::string_view text) {
  // Counts the columns the header named; an absent one has a negative place. A header with
  // temperature but no frequency makes the width 5.
  size_t width = 0;
  for (const int c : columns_) width += c >= 0;
  if (fields.size() != width) {
    SetLine(problem_, ChipFileFault::FieldCount, line, text);
    problem_.Field = std::to_string(fields.size());
    return false;
  }
  if (rows_.size() == kMostCalibrationRows) {
    SetLine(problem_, ChipFileFault::TooManyRows, line, text);
    return false;
  }
  double values[kColumnCount] = {};
  for (int c = 0; c < kColumnCount; ++c) {
    // The value stays 0, so all rows share it and the axis shrinks to the single value 0. The rest
    // of the code then needs no special case for a missing axis.
    if (columns_[c] < 0) continue;
    const std::string_view field = fields[static_cast<size_t>(columns_[c])];
    const bool integer = c == kChip || c == kChannel;
    ChipNumberReading read = ChipNumberReading::Ok;
    if (integer) {
      long long whole = 0;
      read = ReadInteger(field, 0, static_cast<long long>(kMost[c]), whole);
      values[c] = static_cast<double>(whole);
    } else {
      read = ReadReal(field, kLeast[c], kMost[c], values[c]);
    }
    if (read != ChipNumberReading::Ok) {
      SetLine(problem_, ChipFileFault::NotANumber, line, text);
      FailNumber(problem_, read, kNames[c], field, kLeast[c], kMost[c], integer);
      return false;
    }
  }
  // The sets drop duplicates and keep the values ascending. Values are matched exactly: 28 and
  // 28.001 are two frequencies, and each channel must then have both.
  frequencies_.insert(values[kFrequency]);
  temperatures_.insert(values[kTemperature]);
  // Checked on each row, so the message can name the line that brought in the first value too
  // many.
  if (frequencies_.size() > kMostCalibrationValues || temperatures_.size() > kMostCalibrationValues) {
    SetLine(problem_, ChipFileFault::TooManyValues, line, text);
    problem_.Field = std::string(kNames[frequencies_.size() > kMostCalibrationValues ? kFrequency : kTemperature]);
    return false;
  }
  Row row;
  row.Slot = {static_cast<int>(values[kChip]), static_cast<int>(values[kChannel])};
  row.FrequencyGhz = values[kFrequency];
  row.TemperatureC = values[kTemperature];
  row.Offset = {values[kPhase], values[kGain]};
  row.Line = line;
  rows_.push_back(row);
  return true;
}

// Sorted by channel, frequency and temperature, the rows of each channel must walk the grid of
// every frequency and temperature given, once each.
bool CalibrationReader::Grid() {
  ChipCalibration& c = reading_.Calibration;
  c.FrequenciesGhz.assign(frequencies_.begin(), frequencies_.end());
  c.TemperaturesC.assign(temperatures_.begin(), temperatures_.end());
  // Equal points are ordered by line, so that a repeat is reported at the later line with the
  // earlier one as the other.
  std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
    return a.Key() != b.Key() ? a.Key() < b.Key() : a.Line < b.Line;
  });
  // Comes before the walk below, where a repeated point would push the following rows out of step
  // and be reported as a hole.
  for (size_t i = 1; i < rows_.size(); ++i)
    if (rows_[i].Key() == rows_[i - 1].Key()) {
      problem_.Fault = ChipFileFault::RepeatedPoint;
      problem_.Line = rows_[i].Line;
      problem_.OtherLine = rows_[i - 1].Line;
      return false;
    }
  const size_t cells = c.FrequenciesGhz.size() * c.TemperaturesC.size();
  for (size_t start = 0; start < rows_.size();) {
    size_t end = start;
    // Sorting has lost the file's order, so the channel's earliest line is searched for; a missing
    // point has no line of its own to report.
    int first_line = rows_[start].Line;
    while (end < rows_.size() && rows_[end].Slot == rows_[start].Slot) first_line = std::min(first_line, rows_[end++].Line);
    CalibratedChannel channel{rows_[start].Slot, {}};
    // With 2 frequencies and 3 temperatures, cell 4 is frequency 1, temperature 1. Any gap shows
    // as a mismatch at the first missing cell. No rows can be left over, since the points are
    // distinct and all their values are on the axes.
    for (size_t cell = 0; cell < cells; ++cell) {
      const double f = c.FrequenciesGhz[cell / c.TemperaturesC.size()];
      const double t = c.TemperaturesC[cell % c.TemperaturesC.size()];
      const size_t at = start + cell;
      if (at >= end || rows_[at].FrequencyGhz != f || rows_[at].TemperatureC != t) {
        problem_.Fault = ChipFileFault::GridHole;
        problem_.Line = first_line;
        problem_.Chip = channel.Slot.Chip;
        problem_.Channel = channel.Slot.Channel;
        problem_.FrequencyGhz = f;
        problem_.TemperatureC = t;
        problem_.ByFrequency = c.ByFrequency;
        problem_.ByTemperature = c.ByTemperature;
        return false;
      }
      channel.Grid.push_back(rows_[at].Offset);
    }
    c.Channels.push_back(std::move(channel));
    start = end;
  }
  return true;
}

ChipCalibrationReading CalibrationReader::Read(std::string_view bytes) {
  ChipFileLines lines(bytes);
  std::string_view line;
  bool header = true;
  while (lines.Next(line)) {
    const int number = lines.Number();
    if (line.size() > kLongestChipFileLine) {
      SetLine(problem_, ChipFileFault::LongLine, number, line);
      // reading_ is a member and would be copied without the move. It may hold part of a
      // calibration here, which ReadChipCalibration clears.
      return std::move(reading_);
    }
    const std::string_view content = TrimBlanks(line);
    if (content.empty() || content.front() == '#' || content.find_first_not_of(", \t") == std::string_view::npos)
      continue;
    const std::vector<std::string_view> fields = SplitCommaFields(line);
    if (header) {
      header = false;
      // The first line that is not skipped must be the header, even if it has digits; unlike a
      // channel map, this file has no default column order.
      if (!ReadCsvHeader(fields, {std::begin(kNames), std::end(kNames)}, 4, columns_, problem_)) {
        SetLine(problem_, problem_.Fault, number, line);
        return std::move(reading_);
      }
      reading_.Calibration.ByFrequency = columns_[kFrequency] >= 0;
      reading_.Calibration.ByTemperature = columns_[kTemperature] >= 0;
      continue;
    }
    if (!ReadRow(fields, number, line)) return std::move(reading_);
  }
  // Not one line was left after skipping, so the first required column is named as missing. A
  // header without rows is the other case, below.
  if (header) {
    problem_.Fault = ChipFileFault::MissingColumn;
    problem_.Field = std::string(kNames[kChip]);
    return std::move(reading_);
  }
  if (rows_.empty()) {
    problem_.Fault = ChipFileFault::NothingRead;
    return std::move(reading_);
  }
  if (!Grid()) {
    // The rows keep no text; the line a grid fault names is looked up again.
    ChipFileLines again(bytes);
    // Stops at the named line, with line holding its text; the number is compared again in case
    // the lines ran out.
    while (again.Next(line) && again.Number() < problem_.Line) {
    }
    if (again.Number() == problem_.Line) problem_.LineText = std::string(line);
  }
  return std::move(reading_);
}

// Where x lies among ascending values: the two to interpolate between and the weight of the
// second; exactly at a value, that value alone.
struct Bracket {
  size_t Low = 0;
  size_t High = 0;
  double Weight = 0.0;
};

// Needs at least one value, in ascending order. Among 24, 26, 28 the point 26.5 lies between
// indexes 1 and 2 with weight 0.25. Outside the span the nearest end value is used alone, so
// nothing is extrapolated.
Bracket Find(const std::vector<double>& values, double x) {
  const size_t high = static_cast<size_t>(std::lower_bound(values.begin(), values.end(), x) - values.begin());
  if (high == values.size()) return {values.size() - 1, values.size() - 1, 0.0};
  // The test for high == 0 catches a point below the first value, which has no lower neighbour to
  // read.
  if (values[high] == x || high == 0) return {high, high, 0.0};
  return {high - 1, high, (x - values[high - 1]) / (values[high] - values[high - 1])};
}

// The difference b - a along the shorter way round, in (-180, 180].
double Turn(double a, double b) {
  double d = std::fmod(b - a, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Phase goes the shorter way and is not wrapped afterwards: from 170 to -170 at weight 0.75 it is
// 185. Gain is interpolated in dB, not as a linear ratio.
ChannelOffset Between(const ChannelOffset& a, const ChannelOffset& b, double weight) {
  if (weight == 0) return a;
  return {a.PhaseDeg + weight * Turn(a.PhaseDeg, b.PhaseDeg), a.GainDb + weight * (b.GainDb - a.GainDb)};
}

double Held(const std::vector<double>& values, double x, bool& held) {
  // Written as a negation so that NaN, which fails both comparisons, counts as held; it then takes
  // the first value.
  held = !(x >= values.front() && x <= values.back());
  if (!held) return x;
  return x > values.back() ? values.back() : values.front();
}

bool Within(double x, double least, double most) { return std::isfinite(x) && x >= least && x <= most; }

}  // namespace

ChipCalibrationReading ReadChipCalibration(std::string_view bytes) {
  ChipCalibrationReading reading = CalibrationReader().Read(bytes);
  // Keeps the rule that a failed reading carries no calibration, whichever step gave up.
  if (!reading.Ok()) reading.Calibration = ChipCalibration{};
  return reading;
}

// An axis the file has no column for does not limit the point: its wanted value passes through and
// is not marked as held.
HeldCalibrationPoint HoldWithinMeasured(const ChipCalibration& calibration, CalibrationPoint wanted) {
  HeldCalibrationPoint point{wanted, false, false};
  if (calibration.ByFrequency && !calibration.FrequenciesGhz.empty())
    point.Used.FrequencyGhz = Held(calibration.FrequenciesGhz, wanted.FrequencyGhz, point.FrequencyHeld);
  if (calibration.ByTemperature && !calibration.TemperaturesC.empty())
    point.Used.TemperatureC = Held(calibration.TemperaturesC, wanted.TemperatureC, point.TemperatureHeld);
  return point;
}

// Nothing if the calibration lacks the channel. The binary search needs the channels sorted by
// slot, which Grid's sorting provides.
std::optional<ChannelOffset> OffsetAt(const ChipCalibration& calibration, ChannelSlot slot, CalibrationPoint at) {
  const auto channel = std::lower_bound(calibration.Channels.begin(), calibration.Channels.end(), slot,
                                        [](const CalibratedChannel& c, ChannelSlot s) { return c.Slot < s; });
  if (channel == calibration.Channels.end() || channel->Slot != slot) return std::nullopt;
  const size_t temperatures = calibration.TemperaturesC.size();
  // A missing axis takes index 0 with weight 0, which is its single value, whatever the point asks
  // for.
  const Bracket f = calibration.ByFrequency ? Find(calibration.FrequenciesGhz, at.FrequencyGhz) : Bracket{};
  const Bracket t = calibration.ByTemperature ? Find(calibration.TemperaturesC, at.TemperatureC) : Bracket{};
  const auto cell = [&](size_t fi, size_t ti) { return channel->Grid[fi * temperatures + ti]; };
  // Along temperature first, at both neighbouring frequencies, then along frequency between the
  // two results. With one frequency both are the same cell and the last step returns the first
  // unchanged.
  const ChannelOffset low = Between(cell(f.Low, t.Low), cell(f.Low, t.High), t.Weight);
  const ChannelOffset high = Between(cell(f.High, t.Low), cell(f.High, t.High), t.Weight);
  return Between(low, high, f.Weight);
}

// Tests what OffsetAt takes for granted: axes that are not empty and rise strictly, channels in
// order, and a full grid for each, as a short one would be indexed past its end.
bool CalibrationWithinRanges(const ChipCalibration& c) {
  if (c.FrequenciesGhz.empty() || c.TemperaturesC.empty() || c.Channels.empty()) return false;
  if (c.FrequenciesGhz.size() > kMostCalibrationValues || c.TemperaturesC.size() > kMostCalibrationValues)
    return false;
  const auto ascending = [](const std::vector<double>& v) {
    // Finds the first neighbours where the left is not less than the right, so equal values fail
    // as well. NaN compares false and slips through, but the range checks below refuse it.
    return std::adjacent_find(v.begin(), v.end(), std::greater_equal<double>()) == v.end();
  };
  if (!ascending(c.FrequenciesGhz) || !ascending(c.TemperaturesC)) return false;
  // An axis without a column may hold only 0, and as the values must rise strictly, that means
  // exactly one.
  for (const double f : c.FrequenciesGhz)
    if (c.ByFrequency ? !Within(f, kLeastCalibrationFrequencyGhz, kMostCalibrationFrequencyGhz) : f != 0) return false;
  for (const double t : c.TemperaturesC)
    if (c.ByTemperature ? !Within(t, kLeastCalibrationTemperatureC, kMostCalibrationTemperatureC) : t != 0) return false;
  const size_t cells = c.FrequenciesGhz.size() * c.TemperaturesC.size();
  if (c.Channels.size() * cells > kMostCalibrationRows) return false;
  for (size_t i = 0; i < c.Channels.size(); ++i) {
    const CalibratedChannel& channel = c.Channels[i];
    // Strictly rising slots rule out both disorder and a channel given twice.
    if (i > 0 && !(c.Channels[i - 1].Slot < channel.Slot)) return false;
    if (channel.Slot.Chip < 0 || channel.Slot.Chip >= kMostChips || channel.Slot.Channel < 0 ||
        channel.Slot.Channel > kMostMapChannel || channel.Grid.size() != cells)
      return false;
    for (const ChannelOffset& o : channel.Grid)
      if (!Within(o.PhaseDeg, -kMostCalibrationPhaseDeg, kMostCalibrationPhaseDeg) ||
          !Within(o.GainDb, -kMostCalibrationGainDb, kMostCalibrationGainDb))
        return false;
  }
  return true;
}
