// The one array that everything beyond the program's own network describes: the antennas of
// the table (their positions and commanded phases as the table holds them, each with its own
// drive), how the array is fed, the frequency its wavelengths hold at, and the beam, with how
// the beam was set. Every window, figure and file reads this model and keeps no copy of any of
// it; a change anywhere bumps the version and tells every subscriber once. Beside them, apart,
// the beamformer chips the codebooks are made for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/array/chip_settings.h"
#include "analysis/array/element_source.h"
#include "analysis/array/element_sphere.h"
#include "analysis/array/excitation_settings.h"
#include "analysis/array/plane_point.h"

// Why a table row gives no antenna the instrument can compute with.
enum class AntennaFault {
  None,
  NotANumber,   // X or Y is no number as a whole ("0,25", "", "1-2")
  BeyondLimit,  // X or Y beyond +-kArrayPositionLimit wavelengths
};

// Wavelengths; beyond it the phases are noise and the figures would run away.
inline constexpr double kArrayPositionLimit = 1e6;

struct ModelAntenna {
  PlanePoint Position;        // wavelengths; meaningful when Fault is None
  AntennaFault Fault = AntennaFault::None;
  double PhaseDeg = 0.0;      // the table's phase column: the commanded phase, as signed as written
  bool PhaseReadable = true;  // false: the phase cell holds no number (it then counts as 0)
  AntennaExcitation Drive;    // the antenna's own amplitude, state and calibration
  // The chip channel a map file gave this antenna; it stays with the antenna, as its drive does.
  std::optional<ChannelSlot> Channel;
  // The antenna's own embedded pattern, read from an element list; none: the array's element.
  std::shared_ptr<const ElementSource> Embedded;

  bool operator==(const ModelAntenna&) const = default;
};

// How the beam the phases describe was set.
enum class BeamSetting {
  None,   // nothing steered since the table was filled
  Plane,  // the program's own steering: a direction in the array's plane
  Space,  // theta0, phi0 above the plane, written into the phase column by the instrument
  Typed,  // the phase column was typed or changed by hand since the last steering
};

struct ArrayBeam {
  BeamSetting Setting = BeamSetting::None;
  // Plane: the azimuth in the array's plane from the X axis towards Y, [0, 360).
  double PlaneDirectionDeg = 0.0;
  // Space: theta from the array's normal, 0..90; phi from the X axis towards Y.
  double ThetaDeg = 90.0;
  double PhiDeg = 0.0;

  bool operator==(const ArrayBeam&) const = default;
  static ArrayBeam InPlane(double direction_deg);
  static ArrayBeam Above(double theta_deg, double phi_deg);
  // The in-plane azimuth the beam points along (a space beam's phi); none when typed or unset.
  std::optional<double> Azimuth() const;
};

inline constexpr double kDefaultFrequencyGhz = 10.0;

// Antennas that may carry their own embedded pattern at once.
inline constexpr int kMostEmbeddedAntennas = 4096;

class ArrayModel {
 public:
  ArrayModel() = default;
  ArrayModel(const ArrayModel&) = delete;
  ArrayModel& operator=(const ArrayModel&) = delete;

  // --- reading ---
  const std::vector<ModelAntenna>& Antennas() const { return antennas_; }
  // The table's rows, antennas that are off or unreadable included: the N the sweep divides by.
  int Rows() const { return static_cast<int>(antennas_.size()); }
  const FeedSettings& Feed() const { return feed_; }
  double FrequencyGhz() const { return frequency_ghz_; }
  const ArrayBeam& Beam() const { return beam_; }
  // Changes whenever anything in the model changes.
  uint64_t Version() const { return version_; }

  // The rows whose antenna cannot be computed with, from the first.
  std::vector<int> FaultyRows() const;
  bool AllReadable() const;
  // The positions of every row (faulty rows at the origin) and the feed with every row's drive,
  // in the forms the excitation mathematics takes.
  std::vector<PlanePoint> Positions() const;
  std::vector<double> CommandedPhases() const;
  ArrayExcitation Excitation() const;

  // --- the table's rows, as the table changes them ---
  // New rows take the default drive; the other rows keep theirs.
  void InsertRows(int at, int count);
  void RemoveRows(int at, int count);
  void ClearRows();
  // A row's cells as the table holds them now (CP1251 bytes; only ASCII digits matter).
  void SetRowCells(int row, std::string_view x, std::string_view y, std::string_view phase);

  // --- the settings ---
  void SetDrive(int row, const AntennaExcitation& drive);
  // Rows first_row.. take these drives, in order (rows beyond the table are ignored).
  void SetDrives(int first_row, const std::vector<AntennaExcitation>& drives);
  std::vector<AntennaExcitation> Drives() const;
  void SetFeed(const FeedSettings& feed);
  void SetTaper(const Taper& taper);
  void SetShifterBits(int bits);
  void SetAttenuator(int bits, double step_db);
  // The kind and its settings; a table or a file given before stays for when its kind is
  // chosen again, and the component shown stays (SetPolarisation).
  void SetElement(const ElementPattern& element);
  void SetFrequencyGhz(double ghz);

  // --- the element over the sphere ---
  // The array's element (Feed().Element) as a field over the sphere, shared by every antenna
  // without an embedded pattern of its own.
  const std::shared_ptr<const SphereField>& ElementField() const { return element_field_; }
  Polarisation Shown() const { return feed_.Element.Shown; }
  void SetPolarisation(Polarisation shown);
  // Rows first_row.. take these embedded patterns (none: the array's element), in order. False,
  // and nothing changes, when more than kMostEmbeddedAntennas rows would then carry one.
  bool SetEmbedded(int first_row, const std::vector<std::shared_ptr<const ElementSource>>& patterns);
  std::vector<std::shared_ptr<const ElementSource>> Embedded() const;
  int EmbeddedCount() const;
  void SetBeam(const ArrayBeam& beam);

  // --- the beamformer chips ---
  const ChipSetup& Chips() const { return chips_; }
  void SetChipProfile(const ChipProfile& profile, std::string name);
  // A map file's rows, already fitted to the table: each antenna takes its row's channel.
  void SetChannelMapFile(std::vector<ChannelMapRow> rows, std::string name);
  void SetAutoChannels();
  void SetChipCalibration(const ChipCalibration& calibration, std::string name);
  void ClearChipCalibration();
  // Held within kLeastChipTemperatureC..kMostChipTemperatureC; a value that is no number
  // changes nothing.
  void SetChipTemperatureC(double celsius);
  // Every row's channel, as a map gave it (none: no channel), and the same put back (undo).
  std::vector<std::optional<ChannelSlot>> Channels() const;
  void SetChannels(const std::vector<std::optional<ChannelSlot>>& channels);

  // --- changes ---
  // Calls `listener` after each change (once for all changes made inside a Batch).
  int Subscribe(std::function<void()> listener);
  void Unsubscribe(int token);
  // Changes made while a batch is open are told as one, when the outermost batch closes.
  class Batch {
   public:
    explicit Batch(ArrayModel& model) : model_(model) { ++model_.batches_open_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    ArrayModel& model_;
  };

 private:
  void Changed();
  void Tell();
  void FollowElement();
  void RepickSources();

  std::vector<ModelAntenna> antennas_;
  FeedSettings feed_;
  double frequency_ghz_ = kDefaultFrequencyGhz;
  ArrayBeam beam_;
  ChipSetup chips_;
  std::shared_ptr<const SphereField> element_field_ = std::make_shared<const SphereField>(
      SphereFieldOfElement(ElementPattern{}));
  uint64_t version_ = 0;
  int batches_open_ = 0;
  bool untold_ = false;
  int next_token_ = 0;
  std::map<int, std::function<void()>> listeners_;
};
