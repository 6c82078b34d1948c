// Directions in blocks. A sweep walks the same items once per direction, and its batches
// differ only in what they read from outside the items (the direction's cosine and sine, the
// sums' starting values); sweep after sweep that sequence comes round again. The sequence
// since a batch last read what the first of it read is the guess: when it comes round again,
// its later batches are computed in blocks, a lane per batch, by the plan's fused program
// (lane_program.h), while the walk goes on. The walking thread takes the blocks from the
// round's start; with a second thread, that one takes them from the end, until the two meet.
//
// A batch's result is taken only when the walk asks for it with the very values its lane was
// computed for, over the same items; anything else ends the round's blocks. Blocks read
// nothing but the round's columns, bound before the round starts, and their slot values: only
// the walking thread touches elements.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/columns/column_plan.h"
#include "core/columns/lane_program.h"

class TColumnLookahead {
 public:
  TColumnLookahead(TColumnPlan& owner, std::unique_ptr<TLaneProgram> program)
      : owner_(owner), program_(std::move(program)) {}
  ~TColumnLookahead();
  TColumnLookahead(const TColumnLookahead&) = delete;
  TColumnLookahead& operator=(const TColumnLookahead&) = delete;

  enum Answer { not_ahead, ran_ahead, failed_ahead };
  // Before the owner runs a batch that reads `slots`; `new_items` when the walk read its items
  // anew. ran_ahead: the batch's lane is committed; failed_ahead: some item of it would fail,
  // and nothing changed; not_ahead: the owner runs the batch itself.
  Answer Batch(const TSlotValues& slots, bool new_items, const TColumnCatalog& catalog);
  // After the owner ran a batch itself: when it was a round's first, the round's blocks start.
  void Ran(bool done);
  // Waits until the other thread has nothing in hand; no block runs after. Called before the
  // walk writes new items where a round's blocks read.
  void Stop();

 private:
  enum Claim : uint8_t { free, by_owner, by_other, done };
  struct Block {
    std::atomic<uint8_t> Claim{free};
    std::vector<uint8_t> Refused;
    std::vector<double> Outputs;
  };
  // A sequence of batches' slots, each batch `width_` values.
  struct Sequence {
    std::vector<TSlotValue> Values;
    std::vector<double> Readings;  // the values as reals, as the lanes read them
    std::vector<uint8_t> Usable;
    size_t Count = 0;
  };

  bool Matches(const TSlotValues& slots, const Sequence& sequence, size_t batch) const;
  void Append(const TSlotValues& slots);
  void StartRound();
  bool Bind();
  size_t BlockOf(size_t batch) const { return (batch - 1) / lanes_; }
  void RunBlock(size_t block, TLaneState& state);
  Answer Take(size_t batch);
  void Serve();

  TColumnPlan& owner_;
  const std::unique_ptr<const TLaneProgram> program_;
  TLaneInputs inputs_;
  size_t width_ = 0;
  size_t lanes_ = 4;
  int threads_ = 1;
  bool round_pending_ = false;
  Sequence trail_;  // the batches since the guess came round
  Sequence guess_;  // the batches of its last round
  std::unique_ptr<Block[]> blocks_;
  size_t block_count_ = 0;
  size_t launched_ = 0;  // batches of the guess in play; 0: none
  TLaneState state_;     // the walking thread's

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool has_work_ = false;  // these three under mutex_
  bool busy_ = false;
  bool quit_ = false;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> work_posted_{false};  // has_work_, seen without the lock
};
