/*
 * Keeps the array's editable state and turns edits into version steps and listener calls. Setters
 * write their fields first and finish in Changed, which tells listeners at once or leaves that to
 * the closing Batch; many compare beforehand and stay silent when nothing differs. Feed settings
 * pass through SetFeed, which also keeps the shared sphere field in step with the element. A new
 * frequency goes through RepickSources instead, since it can replace the pattern sources
 * themselves. Positions, CommandedPhases, Drives, Channels and Embedded return lists indexed by
 * table row, so they line up with one another.
 */
#include "analysis/array/array_model.h"

#include <algorithm>
#include <cmath>

#include "analysis/array/cell_number.h"

ArrayBeam ArrayBeam::InPlane(double direction_deg) {
  ArrayBeam beam;
  beam.Setting = BeamSetting::Plane;
  beam.PlaneDirectionDeg = direction_deg;
  beam.ThetaDeg = 90.0;
  beam.PhiDeg = direction_deg;
  return beam;
}

ArrayBeam ArrayBeam::Above(double theta_deg, double phi_deg) {
  ArrayBeam beam;
  beam.Setting = BeamSetting::Space;
  beam.ThetaDeg = theta_deg;
  beam.PhiDeg = phi_deg;
  return beam;
}

std::optional<double> ArrayBeam::Azimuth() const {
  switch (Setting) {
    case BeamSetting::Plane: return PlaneDirectionDeg;
    case BeamSetting::Space: return PhiDeg;
    case BeamSetting::None:
    case BeamSetting::Typed: break;
  }
  return std::nullopt;
}

std::vector<int> ArrayModel::FaultyRows() const {
  std::vector<int> rows;
  for (int row = 0; row < Rows(); ++row)
    if (antennas_[row].Fault != AntennaFault::None) rows.push_back(row);
  return rows;
}

bool ArrayModel::AllReadable() const {
  return std::all_of(antennas_.begin(), antennas_.end(),
                     [](const ModelAntenna& a) { return a.Fault == AntennaFault::None; });
}

std::vector<PlanePoint> ArrayModel::Positions() const {
  std::vector<PlanePoint> positions;
  positions.reserve(antennas_.size());
  // A faulty row still fills its place, so that index k stays row k; dropping it would shift later
  // positions against the phases and drives.
  for (const ModelAntenna& a : antennas_)
    positions.push_back(a.Fault == AntennaFault::None ? a.Position : PlanePoint{});
  return positions;
}

std::vector<double> ArrayModel::CommandedPhases() const {
  std::vector<double> phases;
  phases.reserve(antennas_.size());
  for (const ModelAntenna& a : antennas_) phases.push_back(a.PhaseDeg);
  return phases;
}

ArrayExcitation ArrayModel::Excitation() const {
  ArrayExcitation excitation;
  // Assigning through the base reference copies the feed's part alone; the drives are filled in
  // separately from the rows.
  static_cast<FeedSettings&>(excitation) = feed_;
  excitation.Antennas = Drives();
  return excitation;
}

std::vector<AntennaExcitation> ArrayModel::Drives() const {
  std::vector<AntennaExcitation> drives;
  drives.reserve(antennas_.size());
  for (const ModelAntenna& a : antennas_) drives.push_back(a.Drive);
  return drives;
}

void ArrayModel::InsertRows(int at, int count) {
  if (count <= 0) return;
  // An index outside the table is pulled to its nearer end: at 9 in a table of 5 rows appends, at
  // -2 inserts before the first row.
  at = std::clamp(at, 0, Rows());
  antennas_.insert(antennas_.begin() + at, static_cast<size_t>(count), ModelAntenna{});
  Changed();
}

void ArrayModel::RemoveRows(int at, int count) {
  if (at < 0 || count <= 0 || at >= Rows()) return;
  // Cuts the count to the rows that exist: at 3, count 10 in a table of 5 removes two. Subtracting
  // here also keeps at + count below from overflowing.
  count = std::min(count, Rows() - at);
  antennas_.erase(antennas_.begin() + at, antennas_.begin() + at + count);
  Changed();
}

void ArrayModel::ClearRows() {
  // An empty table with a beam still set counts as a change, because the beam is reset along with
  // the rows. Feed, frequency and chips stay.
  if (antennas_.empty() && beam_.Setting == BeamSetting::None) return;
  antennas_.clear();
  beam_ = ArrayBeam{};
  Changed();
}

namespace {

// A position cell: a whole number within the limit.
AntennaFault ReadPosition(std::string_view text, double& value) {
  const std::optional<double> number = ReadCellNumber(text);
  if (!number) return AntennaFault::NotANumber;
  // The limit itself passes. The caller's value is written only on success, so a faulty cell
  // leaves it as it was.
  if (std::fabs(*number) > kArrayPositionLimit) return AntennaFault::BeyondLimit;
  value = *number;
  return AntennaFault::None;
}

}  // namespace

void ArrayModel::SetRowCells(int row, std::string_view x, std::string_view y, std::string_view phase) {
  if (row < 0 || row >= Rows()) return;
  // Starts from a copy of the row, so its drive, channel and embedded pattern outlive an edit of
  // the cells.
  ModelAntenna updated = antennas_[row];
  updated.Position = {};
  const AntennaFault x_fault = ReadPosition(x, updated.Position.X);
  const AntennaFault y_fault = ReadPosition(y, updated.Position.Y);
  // When both cells are faulty, X's fault is the one kept.
  updated.Fault = x_fault != AntennaFault::None ? x_fault : y_fault;
  // X may already be written when Y fails; clearing both keeps half a position from staying in a
  // faulty row.
  if (updated.Fault != AntennaFault::None) updated.Position = {};
  // An empty phase is phase 0, as a layout reads it.
  const std::optional<double> read = phase.empty() ? 0.0 : ReadCellNumber(phase);
  // An unreadable phase sets this flag and counts as 0, but is no Fault: the antenna still has a
  // usable position, and AllReadable ignores it.
  updated.PhaseReadable = read.has_value();
  updated.PhaseDeg = read.value_or(0.0);
  if (updated == antennas_[row]) return;
  antennas_[row] = updated;
  Changed();
}

void ArrayModel::SetDrive(int row, const AntennaExcitation& drive) {
  if (row < 0 || row >= Rows() || antennas_[row].Drive == drive) return;
  antennas_[row].Drive = drive;
  Changed();
}

void ArrayModel::SetDrives(int first_row, const std::vector<AntennaExcitation>& drives) {
  // Each changed row still raises the version, but the batch holds the listeners back until the
  // loop is done. SetDrive skips rows outside the table, negative ones included.
  Batch batch(*this);
  for (size_t k = 0; k < drives.size(); ++k) SetDrive(first_row + static_cast<int>(k), drives[k]);
}

void ArrayModel::SetFeed(const FeedSettings& feed) {
  if (feed == feed_) return;
  const ElementPattern was = feed_.Element;
  feed_ = feed;
  // Compares the elements with the shown component made equal. A switch of polarisation alone is
  // thus a change to tell, but keeps the existing sphere field, which does not depend on the
  // component shown.
  ElementPattern shape = feed_.Element;
  shape.Shown = was.Shown;
  if (!(shape == was)) FollowElement();
  Changed();
}

// The element over the sphere, made once for each element set: every reader shares it.
void ArrayModel::FollowElement() {
  const ElementPattern& element = feed_.Element;
  if (element.Kind == ElementKind::File && element.Source != nullptr)
    element_field_ = std::shared_ptr<const SphereField>(element.Source, &element.Source->Field());
  else
    element_field_ = std::make_shared<const SphereField>(SphereFieldOfElement(element));
}

void ArrayModel::SetPolarisation(Polarisation shown) {
  FeedSettings feed = feed_;
  feed.Element.Shown = shown;
  SetFeed(feed);
}

bool ArrayModel::SetEmbedded(int first_row, const std::vector<std::shared_ptr<const ElementSource>>& patterns) {
  if (first_row < 0) return false;
  // The first pass only counts, so a refusal leaves every row untouched. A row gaining a pattern
  // adds 1, one losing it takes 1 away, and a swap adds 0; with 4096 rows already carrying one,
  // replacing patterns still passes.
  int carrying = EmbeddedCount();
  for (size_t k = 0; k < patterns.size(); ++k) {
    const size_t row = static_cast<size_t>(first_row) + k;
    if (row >= antennas_.size()) break;
    carrying += (patterns[k] != nullptr) - (antennas_[row].Embedded != nullptr);
  }
  if (carrying > kMostEmbeddedAntennas) return false;
  bool changed = false;
  for (size_t k = 0; k < patterns.size(); ++k) {
    const size_t row = static_cast<size_t>(first_row) + k;
    if (row >= antennas_.size()) break;
    // Compares pointers, not contents: an equal pattern loaded as a separate object counts as a
    // change.
    if (antennas_[row].Embedded == patterns[k]) continue;
    antennas_[row].Embedded = patterns[k];
    changed = true;
  }
  if (changed) Changed();
  return true;
}

std::vector<std::shared_ptr<const ElementSource>> ArrayModel::Embedded() const {
  std::vector<std::shared_ptr<const ElementSource>> patterns;
  patterns.reserve(antennas_.size());
  for (const ModelAntenna& a : antennas_) patterns.push_back(a.Embedded);
  return patterns;
}

int ArrayModel::EmbeddedCount() const {
  return static_cast<int>(std::count_if(antennas_.begin(), antennas_.end(),
                                        [](const ModelAntenna& a) { return a.Embedded != nullptr; }));
}

// Files holding several frequencies follow the array's; antennas that shared a pattern still do.
void ArrayModel::RepickSources() {
  const double hz = frequency_ghz_ * 1e9;
  // Writes the feed directly, past SetFeed, so the sphere field has to be renewed here.
  if (feed_.Element.Source != nullptr) {
    feed_.Element.Source = RepickElementSource(feed_.Element.Source, hz);
    FollowElement();
  }
  // Maps each old source to its replacement, so a source is repicked once however many antennas
  // carry it, and they share the result again.
  std::map<const ElementSource*, std::shared_ptr<const ElementSource>> repicked;
  for (ModelAntenna& a : antennas_) {
    if (a.Embedded == nullptr) continue;
    auto [at, added] = repicked.try_emplace(a.Embedded.get());
    if (added) at->second = RepickElementSource(a.Embedded, hz);
    a.Embedded = at->second;
  }
}

void ArrayModel::SetTaper(const Taper& taper) {
  // Edits a copy of the feed and hands it to SetFeed, where the comparison with the stored feed is
  // made; the stored one must not be altered first, or no change would be seen.
  FeedSettings feed = feed_;
  feed.ArrayTaper = taper;
  SetFeed(feed);
}

void ArrayModel::SetShifterBits(int bits) {
  FeedSettings feed = feed_;
  feed.ShifterBits = std::clamp(bits, 0, kMostShifterBits);
  SetFeed(feed);
}

void ArrayModel::SetAttenuator(int bits, double step_db) {
  FeedSettings feed = feed_;
  feed.AttenuatorBits = std::clamp(bits, 0, kMostAttenuatorBits);
  feed.AttenuatorStepDb = step_db;
  SetFeed(feed);
}

// The settings of the kinds not chosen stay, so that choosing a kind again brings its table or
// its file back; the component shown is a setting of its own.
void ArrayModel::SetElement(const ElementPattern& element) {
  FeedSettings feed = feed_;
  feed.Element = element;
  feed.Element.Shown = feed_.Element.Shown;
  // Choosing Cosine with no points, for example, keeps the stored table. Choosing Table with no
  // points does replace it, since the list then belongs to the chosen kind.
  if (element.Kind != ElementKind::Table && element.Points.empty()) feed.Element.Points = feed_.Element.Points;
  if (element.Kind != ElementKind::File && element.Source == nullptr) feed.Element.Source = feed_.Element.Source;
  SetFeed(feed);
}

void ArrayModel::SetFrequencyGhz(double ghz) {
  // Written as !(ghz > 0) so that NaN is turned away along with zero and negative values.
  if (!(ghz > 0) || !std::isfinite(ghz) || ghz == frequency_ghz_) return;
  frequency_ghz_ = ghz;
  // Runs after the frequency is stored, because it reads it, and before Changed, so listeners find
  // sources and frequency in agreement.
  RepickSources();
  Changed();
}

void ArrayModel::SetBeam(const ArrayBeam& beam) {
  if (beam == beam_) return;
  beam_ = beam;
  Changed();
}

void ArrayModel::SetChipProfile(const ChipProfile& profile, std::string name) {
  // With no profile stored yet the comparison is false, so the first one counts as a change. A new
  // name alone does too.
  if (chips_.Profile == profile && chips_.ProfileName == name) return;
  chips_.Profile = profile;
  chips_.ProfileName = std::move(name);
  Changed();
}

void ArrayModel::SetChannelMapFile(std::vector<ChannelMapRow> rows, std::string name) {
  // Clears every channel first, so antennas the map does not mention end with none. If an antenna
  // appears twice, its later row wins.
  for (ModelAntenna& a : antennas_) a.Channel.reset();
  for (const ChannelMapRow& row : rows)
    if (row.Antenna >= 0 && row.Antenna < Rows()) antennas_[row.Antenna].Channel = row.Slot;
  chips_.Map = ChannelMapKind::File;
  // The rows are moved away only after the loop above has read them.
  chips_.MapRows = std::move(rows);
  chips_.MapName = std::move(name);
  Changed();
}

// The table's order needs nothing kept: it is the order at the moment of asking.
void ArrayModel::SetAutoChannels() {
  if (chips_.Map == ChannelMapKind::Auto) return;
  for (ModelAntenna& a : antennas_) a.Channel.reset();
  chips_.Map = ChannelMapKind::Auto;
  chips_.MapRows.clear();
  chips_.MapName.clear();
  Changed();
}

void ArrayModel::SetChipCalibration(const ChipCalibration& calibration, std::string name) {
  if (chips_.Calibration == calibration && chips_.CalibrationName == name) return;
  chips_.Calibration = calibration;
  chips_.CalibrationName = std::move(name);
  Changed();
}

void ArrayModel::ClearChipCalibration() {
  if (!chips_.Calibration) return;
  chips_.Calibration.reset();
  chips_.CalibrationName.clear();
  Changed();
}

void ArrayModel::SetChipTemperatureC(double celsius) {
  // NaN has to leave before the clamp, which would pass it through, and it would then compare
  // unequal to any stored temperature.
  if (std::isnan(celsius)) return;
  celsius = std::clamp(celsius, kLeastChipTemperatureC, kMostChipTemperatureC);
  if (celsius == chips_.TemperatureC) return;
  chips_.TemperatureC = celsius;
  Changed();
}

std::vector<std::optional<ChannelSlot>> ArrayModel::Channels() const {
  std::vector<std::optional<ChannelSlot>> channels;
  channels.reserve(antennas_.size());
  for (const ModelAntenna& a : antennas_) channels.push_back(a.Channel);
  return channels;
}

void ArrayModel::SetChannels(const std::vector<std::optional<ChannelSlot>>& channels) {
  bool changed = false;
  for (size_t row = 0; row < antennas_.size(); ++row) {
    // Rows past the end of a shorter list lose their channel, and surplus entries are ignored. The
    // map kind and its rows are left alone.
    const std::optional<ChannelSlot> channel = row < channels.size() ? channels[row] : std::nullopt;
    if (antennas_[row].Channel == channel) continue;
    antennas_[row].Channel = channel;
    changed = true;
  }
  if (changed) Changed();
}

int ArrayModel::Subscribe(std::function<void()> listener) {
  // Tokens only count up, so an old token cannot remove a later listener. The map is ordered by
  // token, which makes listeners hear in the order they subscribed.
  const int token = next_token_++;
  listeners_.emplace(token, std::move(listener));
  return token;
}

void ArrayModel::Unsubscribe(int token) { listeners_.erase(token); }

ArrayModel::Batch::~Batch() {
  // Nested batches count down, 2 to 1 to 0, and only the last one tells, provided something
  // changed meanwhile.
  if (--model_.batches_open_ == 0 && model_.untold_) model_.Tell();
}

void ArrayModel::Changed() {
  // The version rises with each change, even inside a batch; only the telling waits.
  ++version_;
  untold_ = true;
  if (batches_open_ == 0) Tell();
}

void ArrayModel::Tell() {
  // Cleared before the calls, so that a listener's own change can set it again and a batch it
  // opens without changing anything does not start another round.
  untold_ = false;
  // A listener may subscribe or leave while being told.
  std::vector<std::function<void()>> listeners;
  listeners.reserve(listeners_.size());
  for (const auto& [token, listener] : listeners_) listeners.push_back(listener);
  for (const auto& listener : listeners) listener();
}
