// The excitation window ("Возбуждение и таблица лучей"): how the array is fed (taper, phase
// shifters, attenuators, element pattern, each antenna's amplitude, state and calibration),
// the quantised pattern drawn over the ideal one with the figures that compare them, the
// export of hardware beam tables and, in a part of its own, the beamformer chips and their
// codebook (codebook_panel.h).
//
// Like the characteristics window it links nothing and fires nothing: it watches the main
// plot's paint events and the antenna table's changes, and reads the rows (their positions and
// the phases the last steering wrote) when it refreshes. A hidden window computes nothing.
#pragma once

#include <QKeySequence>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/excitation/excitation.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/figures/excitation_curves.h"
#include "analysis/figures/excitation_reading.h"
#include "instrument/excitation/hardware_beam_table_save.h"
#include "instrument/table/element_files.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class DrivesTable;
class QWidget;
class THIPlotLines;
class PlotViewMenu;
class THIPlotter;
class ArrayModel;
class CodebookPanel;
class ProgramDoor;
class Workbench;
class BackgroundWork;

QKeySequence ExcitationShortcut();

class ExcitationPane {
 public:
  ExcitationPane(const ProgramDoor& door, ArrayModel& array, Workbench& workbench);
  ~ExcitationPane();
  ExcitationPane(const ExcitationPane&) = delete;
  ExcitationPane& operator=(const ExcitationPane&) = delete;

  void Show();
  // Shows the model's excitation: the drives at once, the figures and curves at once for a
  // small array, else from a worker while the last ones stay, marked as such.
  void Refresh();
  bool Computing() const;
  QWidget* Widget() const;
  THIPlotter& Plot() const { return *plot_; }
  // The beamformer chips and their codebook, a part of the pane of its own.
  CodebookPanel& Codebook() const { return *codebook_; }

  // The settings go into the array model; the controls show the model's.
  void SetTaper(const Taper& taper);
  void SetShifterBits(int bits);
  void SetAttenuator(int bits, double step_db);
  void SetElement(const ElementPattern& element);
  // Empty when the table was read, else why not (UTF-8).
  std::string LoadElementTable(const std::string& path_utf8);
  // A solver's far field of any of its four kinds, else an in-plane table: empty when taken,
  // else why not (UTF-8).
  std::string LoadElementFile(const std::string& path_utf8);
  // Where solver element files go (element_files.h); set by the instrument.
  std::function<ElementFileOutcome(const std::string&)> OpenElementFile;
  std::function<ElementFileOutcome(const std::string&)> OpenElementList;
  // By table row (from 0); false when there is no such row.
  bool SetAntenna(int row, const AntennaExcitation& antenna);
  AntennaExcitation AntennaAt(int row) const;

  // What the excitation gives for the array model (excitation_reading.h); `figures` false
  // skips the figures (the drives alone are cheap).
  ExcitationReading Read(bool figures) const;
  BeamExportResult ExportBeams(const std::string& path_utf8, const std::vector<double>& directions,
                               BeamTableLayout layout, bool interactive);
  BeamExportResult ExportBeams(const std::string& path_utf8, const BeamSet& beams, BeamTableLayout layout,
                               bool interactive);
  // The figures last shown as "Caption: value" lines (after the refusal, if any), as
  // "Копировать показатели" puts them on the clipboard.
  std::string FiguresText() const;
  // "Сохранить таблицу лучей…": asks the directions' file and writes it.
  void AskAndExport();
  // Told after each beam table written: its path and how many beams and antennas it holds.
  std::function<void(const std::string& path, size_t beams, size_t antennas)> Saved;

 private:
  void BuildWindow();
  QWidget* BuildSettings();
  QWidget* BuildExport();
  void Observe();
  void ControlsChanged();
  void ShowSettings();
  // What one refresh shows, made away from the window for a large array.
  struct Measured {
    ExcitationReading Reading;
    ExcitationCurves Curves;
  };
  static Measured Measure(ModelDrive drive, std::optional<double> steering, std::optional<SpaceDirection> space);
  void ShowMeasured(const Measured& measured);
  void ShowComputing(bool computing);
  void AskElementFile();
  void AskElementList();

  const ProgramDoor& door_;
  ArrayModel& array_;
  std::unique_ptr<QWidget> widget_;
  Workbench& workbench_;
  std::unique_ptr<THIPlotter> plot_;
  std::unique_ptr<PlotViewMenu> plot_menu_;
  std::unique_ptr<THIPlotLines> ideal_line_;
  std::unique_ptr<THIPlotLines> quantised_line_;

  QComboBox* taper_choice_ = nullptr;
  QDoubleSpinBox* taper_power_ = nullptr;
  QDoubleSpinBox* pedestal_ = nullptr;
  QSpinBox* nbar_ = nullptr;
  QDoubleSpinBox* sidelobe_ = nullptr;
  QSpinBox* shifter_bits_ = nullptr;
  QSpinBox* attenuator_bits_ = nullptr;
  QDoubleSpinBox* attenuator_step_ = nullptr;
  QComboBox* element_choice_ = nullptr;
  QDoubleSpinBox* element_power_ = nullptr;
  QDoubleSpinBox* boresight_ = nullptr;
  QDoubleSpinBox* back_ = nullptr;
  QLabel* element_file_ = nullptr;
  QComboBox* polarisation_choice_ = nullptr;
  std::unique_ptr<DrivesTable> antennas_;
  QLabel* refusal_ = nullptr;
  QLabel* status_ = nullptr;
  std::vector<QLabel*> captions_, values_;  // the figures' rows
  QDoubleSpinBox* from_ = nullptr;
  QDoubleSpinBox* to_ = nullptr;
  QDoubleSpinBox* step_ = nullptr;
  QLineEdit* typed_ = nullptr;
  QComboBox* layout_choice_ = nullptr;

  std::string figures_text_;
  bool showing_settings_ = false;
  // The model's version the window last showed: a paint of the main plot that changed nothing
  // costs nothing.
  std::optional<uint64_t> shown_version_;
  std::unique_ptr<BackgroundWork> work_;  // last: stopped before anything it reports to goes
  // Its widget sits in the pane's: freed before the pane's widget is.
  std::unique_ptr<CodebookPanel> codebook_;
};
