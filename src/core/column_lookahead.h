// Batches run ahead on a second thread. A sweep walks the same items once per direction, and
// its batches differ only in what they read from outside the items (the direction's cosine and
// sine, the sums' starting values); sweep after sweep, that sequence comes round again. The
// sequence since a batch last read what the first of it read is taken as the guess: when it
// comes round again, a second thread computes its later batches, from the end backwards, on a
// twin plan, while the walking thread computes the earlier ones itself, until the two meet.
// A batch is taken from the twin only when the walk asks for it with the very values it was
// computed for and the same items; anything else stops the guess. The twin runs the plan's own
// kernels, so the results do not depend on which thread computed them, and only the walking
// thread touches elements.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/column_plan.h"

class TColumnLookahead {
 public:
  explicit TColumnLookahead(TColumnPlan& owner) : owner_(owner) {}
  ~TColumnLookahead();
  TColumnLookahead(const TColumnLookahead&) = delete;
  TColumnLookahead& operator=(const TColumnLookahead&) = delete;

  enum Answer { not_ahead, ran_ahead, failed_ahead };
  // Before the owner runs a batch that reads `slots`; `new_items` when the walk read its items
  // anew. ran_ahead: the batch was computed ahead and is now committed; failed_ahead: some item
  // of it would fail, and nothing changed; not_ahead: the owner runs it itself. `launch`: a
  // guess that comes round may start the second thread.
  Answer Batch(const TSlotValues& slots, bool new_items, bool launch);

 private:
  enum Claim : uint8_t { free, by_owner, by_twin, done };
  struct Record {
    std::atomic<uint8_t> Claim{free};
    bool Finite = false;
    std::vector<double> Kept;
  };
  // A sequence of batches' slots, each batch `width` values.
  struct Sequence {
    std::vector<TSlotValue> Values;
    std::vector<uint8_t> Usable;
    size_t Count = 0;
  };

  bool Matches(const TSlotValues& slots, const Sequence& sequence, size_t batch) const;
  void Append(const TSlotValues& slots);
  void Launch();
  Answer Take(size_t batch);
  // Waits until the second thread has nothing in hand; nothing runs ahead after.
  void Stop();
  void Serve();

  TColumnPlan& owner_;
  std::unique_ptr<TColumnPlan> twin_;
  size_t width_ = 0;
  Sequence trail_;  // the batches since the guess came round
  Sequence guess_;  // the batches of its last round
  std::unique_ptr<Record[]> records_;  // one per batch of the guess
  size_t record_count_ = 0;
  size_t launched_ = 0;  // batches of the guess in play; 0: none

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool has_work_ = false;  // these four under mutex_
  bool busy_ = false;
  bool quit_ = false;
  size_t highest_ = 0;  // the batch the second thread starts from, going down to 1
  std::atomic<bool> cancel_{false};
};
