// The instrument: the windows beyond the program's own, created by the application after the
// main scheme and offered through the scheme's door for tool windows (tool_windows.h).
#pragma once

#include <memory>

class TClassMainForm_3DC1500;
class ExcitationWindow;

class Instrument {
 public:
  explicit Instrument(TClassMainForm_3DC1500& scheme);
  ~Instrument();
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  ExcitationWindow& Excitation() const { return *excitation_; }

 private:
  TClassMainForm_3DC1500& scheme_;
  std::unique_ptr<ExcitationWindow> excitation_;
};
