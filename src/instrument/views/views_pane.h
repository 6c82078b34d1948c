// The window "Виды и частота": the pattern in dB (polar and against direction) with a pinned
// pattern to compare, the space above a planar array in sine space with its lattice lobes and
// a beam steered by (theta, phi), the scan loss, the beam across a band with phase shifters or
// time delay, and the antennas in millimetres at the chosen frequency. Like the
// characteristics window it links nothing into the network: every view reads the array model
// (the table, the drives, the feed, the frequency, the beam) and recomputes in analysis/; its
// frequency and shifter bits are the model's, and "Повернуть" steers the array itself.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/excitation/excitation.h"
#include "analysis/figures/band_sweep.h"
#include "analysis/figures/space_beam.h"
#include "analysis/pattern/half_space_pattern.h"
#include "core/shared_text.h"
#include "instrument/views/pattern_views.h"
#include "instrument/views/view_drawing.h"

class QComboBox;
class QObject;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class ArrayModel;
class ProgramDoor;
class PictureWidget;
class Workbench;

// "polar-db", "rect-db", "sine-space", "squint", "scan-loss", "cuts"; none for another name.
std::optional<ViewName> ViewNamed(const std::string& name);

class ViewsPane {
 public:
  // steer_above steers the array above the plane (the phases into the table); false when refused.
  ViewsPane(const ProgramDoor& door, ArrayModel& array, Workbench& workbench,
            std::function<bool(SpaceDirection)> steer_above);
  ~ViewsPane();
  ViewsPane(const ViewsPane&) = delete;
  ViewsPane& operator=(const ViewsPane&) = delete;

  void Show();
  // Reads the model again and redraws what the pane shows.
  void Refresh();
  QWidget* Widget() const;

  // The model's frequency, which the table's wavelengths hold at; false (nothing changes)
  // outside the layouts' frequencies (physical_units.h: IsFrequencyInRange).
  bool SetFrequencyGhz(double ghz);
  double FrequencyGhz() const;
  // The array's phase shifters of `bits` bits (0: continuous); false unless 0..16.
  bool SetShifterBits(int bits);
  // Steers the array above the plane (theta from the normal, 0..90; phi from X) and answers
  // the beam's figures (space_beam.h); none when refused or nothing radiates.
  std::optional<SpaceBeamFigures> SteerSpace(SpaceDirection beam);
  // The model's beam as a direction above the plane (an in-plane beam at theta 90).
  SpaceDirection Beam() const;
  // The beam and its figures as the status line shows them.
  QString BeamText() const;
  // The current beam across the band; empty when the band is malformed or too long, or over the
  // work budget (BandRefusal says why).
  std::vector<BandPoint> Band(double from_ghz, double to_ghz, double step_ghz, BandSteering steering);
  // Why the band is over the work budget (UTF-8); empty when it is not, or is malformed.
  std::string BandRefusal(double from_ghz, double to_ghz, double step_ghz) const;
  // The band the squint view shows; false (nothing changes) when malformed.
  bool SetBand(double from_ghz, double to_ghz, double step_ghz);
  void SetRangeDb(double range_db);
  // Pins the current pattern to compare later ones with it; Unpin forgets it.
  void Pin();
  void Unpin();

  // Adds an antenna typed in millimetres at the current frequency, as the array generator adds
  // its rows (the table panel's row and end points), with phase 0; false for texts that are
  // no finite numbers or lie beyond the layouts' reach, with the reason in the status line.
  bool AddAntennaMm(const QString& x_mm, const QString& y_mm);
  // Moves the antenna of table row `row` (from 0) to X and/or Y typed in millimetres at the
  // current frequency (none: that one stays), written into the table's cells in wavelengths as
  // the user's typing into them would be. Refused as AddAntennaMm refuses, and for a row the
  // table lacks; then nothing changes.
  bool MoveAntennaMm(int row, const std::optional<QString>& x_mm, const std::optional<QString>& y_mm);
  // The table's X and Y cells of `row` as they are written; none outside the table.
  std::optional<std::array<TString, 2>> PositionCells(int row) const;
  QString StatusText() const;

  // At the size the driver saves it (each view's own), or for a frame.
  ViewPicture Picture(ViewName view);
  ViewPicture Picture(ViewName view, const PictureFrame& frame);
  // Whether a tab's picture is being drawn away from the window's thread.
  bool Computing() const;
  // The figures as text, one "name: value" a line, and to the clipboard.
  QString FiguresText();
  void CopyFigures();
  // Directions and levels of the current (and pinned) pattern, CSV; false when not written.
  bool SavePatternCsv(const QString& file);

 private:
  // What the views are drawn from, as the model is now.
  ViewInputs Inputs() const;
  void Build();
  std::vector<PlanePoint> Antennas() const;
  void ShowModel();
  void ShowAntennas();
  void AntennaCellTyped(QTableWidgetItem* item);
  // Typed millimetres in wavelengths at the current frequency; none, with the reason in the
  // status line, for what cannot be a position.
  std::optional<double> WavelengthsTyped(const QString& mm);
  void ApplyFrequencyField();
  void ApplyBeamFields();
  void ApplyBandFields();
  void SaveCurrentView();
  void AskCsv();

  const ProgramDoor& door_;
  ArrayModel& array_;
  std::function<bool(SpaceDirection)> steer_above_;
  std::unique_ptr<QWidget> widget_;
  Workbench& workbench_;
  QTabWidget* tabs_ = nullptr;
  std::vector<PictureWidget*> pictures_;  // by ViewName
  QLineEdit* frequency_field_ = nullptr;
  QLabel* wavelength_label_ = nullptr;
  QComboBox* range_box_ = nullptr;
  QComboBox* file_size_box_ = nullptr;
  QLineEdit* theta_field_ = nullptr;
  QComboBox* bits_box_ = nullptr;
  QLineEdit* phi_field_ = nullptr;
  QLineEdit* band_fields_[3] = {nullptr, nullptr, nullptr};
  QLabel* status_ = nullptr;
  QLabel* beam_text_ = nullptr;
  QTableWidget* antennas_table_ = nullptr;
  QLineEdit* x_mm_field_ = nullptr;
  QLineEdit* y_mm_field_ = nullptr;

  double shown_frequency_ghz_ = 0.0;  // the band fields follow a new frequency
  double range_db_ = 40.0;
  double band_from_ = 8.0, band_to_ = 12.0, band_step_ = 0.1;
  std::optional<PlaneCurve> pinned_;
  std::optional<uint64_t> shown_version_;  // the model's version the pane last showed
};
