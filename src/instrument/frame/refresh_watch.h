// How a window of its own (characteristics, excitation, views) keeps up with the network
// without touching it: it links nothing and fires nothing, but watches from outside the main
// plot's paint events (the plot repaints after every sweep and after "Clear" empties it) and,
// when given, the antenna table's change signals (rows added or removed, cells written). Either
// asks for one refresh, queued to the event loop, so it runs once after the network's call
// chain has returned.
#pragma once

#include <QObject>
#include <functional>

class ArrayModel;
class QAbstractItemModel;
class QWidget;

class RefreshWatch final : public QObject {
 public:
  // A child of `window`; `table_changed` runs at once on every change of the table, before the
  // refresh is queued.
  RefreshWatch(QWidget& window, QWidget& plot, QAbstractItemModel* table,
               std::function<void()> refresh, std::function<void()> table_changed = {});

  ~RefreshWatch() override;

  // Every change of the array model asks for a refresh too.
  void Follow(ArrayModel& model);
  // Queues one refresh unless one is queued already.
  void Schedule();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> refresh_;
  std::function<void()> table_changed_;
  bool queued_ = false;
  ArrayModel* model_ = nullptr;
  int subscription_ = 0;
};
