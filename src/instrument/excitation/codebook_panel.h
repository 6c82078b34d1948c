// The excitation pane's part for the beamformer chips ("Микросхемы и кодовая книга"): the chip
// profile, the channels (a map file or the table's order), the calibration and the chips'
// temperature, all of them the array model's; what the chips make of the current beam, antenna
// by antenna (codes, realised amplitude and phase) with the beam's figures and its realised
// pattern over the wanted one; and the export of a codebook. Whatever keeps the codebook from
// being built, or makes the map or the calibration describe less than they did, is said here.
//
// It reads the model when shown and after each change of it; hidden, it computes nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instrument/excitation/codebook_export.h"

class ArrayModel;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;
class QWidget;
class RefreshWatch;

class CodebookPanel {
 public:
  explicit CodebookPanel(ArrayModel& model);
  ~CodebookPanel();
  CodebookPanel(const CodebookPanel&) = delete;
  CodebookPanel& operator=(const CodebookPanel&) = delete;

  QWidget* Widget() const;
  void Refresh();

  // Each answers empty when done, else why not (UTF-8), as chip_files.h says.
  std::string OpenProfile(const std::string& path_utf8);
  std::string OpenChannelMap(const std::string& path_utf8);
  void UseTableOrder();
  std::string OpenCalibration(const std::string& path_utf8);
  void DropCalibration();
  void SetTemperatureC(double celsius);
  // `interactive`: a progress dialog over the pane for a long export, and a box when it fails.
  CodebookExportResult Export(const std::string& folder_utf8, const CodebookBeamRange& range, bool interactive);

  // The same asked of the person: a file, a temperature, the export's beams and folder.
  void AskProfile();
  void AskChannelMap();
  void AskCalibration();
  void AskTemperature();
  void AskAndExport();

  // Told after each set written: its folder and how many chips and beams it holds.
  std::function<void(const std::string& folder, size_t chips, size_t beams)> Saved;

 private:
  void Build();
  void Ask(const char* caption, const char* filter, std::string (CodebookPanel::*open)(const std::string&));
  void Tell(const std::string& why);

  ArrayModel& model_;
  std::unique_ptr<QWidget> widget_;
  QLabel* setup_ = nullptr;
  QLabel* notes_ = nullptr;
  QLabel* refusal_ = nullptr;
  QDoubleSpinBox* temperature_ = nullptr;
  QTableWidget* drive_ = nullptr;
  std::vector<QLabel*> figures_;
  std::optional<uint64_t> shown_version_;
};
