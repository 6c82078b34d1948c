// Keeps the array model in step with the program's antenna table: rows added, removed or
// cleared move each antenna's drive with its row; changed cells are read again; a change of
// the phase column says how the beam was set: by the program's own steering through the
// table's handles, or by the person (the table says when a change is theirs).
#pragma once

#include <QObject>
#include <functional>
#include <cstdint>
#include <optional>
#include <utility>

class ArrayModel;
class ProgramDoor;
class StringTableModel;

class ArrayModelFeed {
 public:
  ArrayModelFeed(ArrayModel& model, const ProgramDoor& door);
  ~ArrayModelFeed();
  ArrayModelFeed(const ArrayModelFeed&) = delete;
  ArrayModelFeed& operator=(const ArrayModelFeed&) = delete;

  // Runs `write`, whose phase writes steer the array above the plane: the model's beam is set
  // by the caller, not taken from the program's steering.
  void WritingSpaceBeam(const std::function<void()>& write);

 private:
  void ReadAll();
  void ReadRows(int first, int last);
  void CellsChanged(int top, int bottom, int left, int right);
  // The direction of the program's last steering, from its cosine and sine.
  std::optional<double> SteeringNow() const;
  void FollowSteering();

  ArrayModel& model_;
  const ProgramDoor& door_;
  StringTableModel& table_;
  bool writing_space_beam_ = false;
  std::optional<double> last_steering_;
  std::pair<uint64_t, size_t> judged_plot_{0, 0};  // the model's version and the plot's points last judged
  QObject context_;  // the connections and posted calls die with the feed
};
