#include "core/columns/column_lookahead.h"

#include <algorithm>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// A short wait for the other core, without giving the processor away.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// A round longer than this is no sweep: the trail starts again rather than grow.
constexpr size_t kLongestRound = 1 << 14;
// How long the other thread looks for the next round before it sleeps (a few hundred
// microseconds): sweep after sweep, waking it would cost more than a small sweep's blocks.
constexpr int kLookBeforeSleeping = 1 << 13;

double Reading(const TSlotValue& value) {
  return value.Kind == data_int ? value.Integer : value.Kind == data_real ? value.Real : 0.0;
}

}  // namespace

TColumnLookahead::~TColumnLookahead() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    cancel_.store(true, std::memory_order_relaxed);
    work_posted_.store(true, std::memory_order_release);
  }
  wake_.notify_one();
  thread_.join();
}

bool TColumnLookahead::Matches(const TSlotValues& slots, const Sequence& sequence,
                               size_t batch) const {
  if (!slots.Usable || batch >= sequence.Count || !sequence.Usable[batch]) return false;
  const TSlotValue* kept = sequence.Values.data() + batch * width_;
  for (size_t k = 0; k < width_; ++k)
    if (!(slots.Values[k] == kept[k])) return false;
  return true;
}

void TColumnLookahead::Append(const TSlotValues& slots) {
  if (trail_.Count >= kLongestRound) trail_.Count = 0;
  const size_t at = trail_.Count * width_;
  if (trail_.Values.size() < at + width_) {
    trail_.Values.resize(at + width_);
    trail_.Readings.resize(at + width_);
  }
  if (trail_.Usable.size() <= trail_.Count) trail_.Usable.resize(trail_.Count + 1);
  for (size_t k = 0; k < width_; ++k) {
    trail_.Values[at + k] = slots.Values[k];
    trail_.Readings[at + k] = Reading(slots.Values[k]);
  }
  trail_.Usable[trail_.Count] = slots.Usable ? 1 : 0;
  ++trail_.Count;
}

TColumnLookahead::Answer TColumnLookahead::Batch(const TSlotValues& slots, bool new_items,
                                                 const TColumnCatalog& catalog) {
  round_pending_ = false;
  if (width_ != slots.Values.size()) {  // the plan's slots are fixed: this is the first batch
    Stop();
    width_ = slots.Values.size();
  }
  if (new_items) Stop();
  if (Matches(slots, trail_, 0)) {  // the round comes round again
    Stop();
    std::swap(guess_, trail_);
    trail_.Count = 0;
    Append(slots);
    // The owner runs the round's first batch; its blocks start when that ran to its end.
    round_pending_ = guess_.Count >= 2;
    lanes_ = static_cast<size_t>(std::clamp(catalog.BlockWidth, 1, 8));
    threads_ = catalog.Threads;
    return not_ahead;
  }
  const size_t batch = trail_.Count;
  Append(slots);
  if (launched_ == 0) return not_ahead;
  if (batch >= launched_ || !Matches(slots, guess_, batch)) {
    Stop();
    return not_ahead;
  }
  return Take(batch);
}

void TColumnLookahead::Ran(bool done) {
  const bool pending = round_pending_;
  round_pending_ = false;
  if (pending && done) StartRound();
}

// The round's columns, as the owner's steps left them after its first batch; a column that is
// not finite everywhere keeps the round item by item, where the elements check it.
bool TColumnLookahead::Bind() {
  inputs_.Count = owner_.Count();
  inputs_.Columns.resize(program_->Inputs.size());
  for (size_t i = 0; i < program_->Inputs.size(); ++i) {
    const TLaneInput& input = program_->Inputs[i];
    if (input.Fired) {
      const int32_t next = input.Source.Step + 1;  // -2: the walk's items, fired before step 0
      const int32_t step = next < 0 ? 0 : next;
      inputs_.Columns[i] = owner_.IncomingReals(step);
      if (!owner_.IncomingFinite(step)) return false;
    } else {
      inputs_.Columns[i] = owner_.Column(input.Source);
      if (!owner_.ColumnFinite(input.Source)) return false;
    }
  }
  return inputs_.Count > 0;
}

void TColumnLookahead::StartRound() {
  if (!Bind()) return;
  const size_t count = guess_.Count;
  const size_t blocks = (count - 1 + lanes_ - 1) / lanes_;
  if (block_count_ != blocks) {
    blocks_ = std::make_unique<Block[]>(blocks);
    block_count_ = blocks;
  }
  for (size_t b = 0; b < blocks; ++b) blocks_[b].Claim.store(free, std::memory_order_relaxed);
  launched_ = count;
  if (threads_ < 2) return;
  cancel_.store(false, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    has_work_ = true;
    work_posted_.store(true, std::memory_order_release);
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Serve(); });
  wake_.notify_one();
}

// Block b holds the batches 1 + b * lanes on: the round's first one the owner ran itself.
void TColumnLookahead::RunBlock(size_t block, TLaneState& state) {
  const size_t first = 1 + block * lanes_;
  const size_t lanes = std::min(lanes_, launched_ - first);
  RunLanes(*program_, inputs_, guess_.Readings.data() + first * width_, width_, lanes, state);
  Block& record = blocks_[block];
  record.Refused.assign(state.Refused.begin(), state.Refused.end());
  record.Outputs.assign(state.Outputs.begin(), state.Outputs.end());
}

TColumnLookahead::Answer TColumnLookahead::Take(size_t batch) {
  Block& record = blocks_[BlockOf(batch)];
  uint8_t expected = free;
  if (record.Claim.compare_exchange_strong(expected, by_owner, std::memory_order_acq_rel)) {
    RunBlock(BlockOf(batch), state_);
    record.Claim.store(done, std::memory_order_relaxed);
  }
  // The other thread has it: at most one block's work away, unless the system has put that
  // thread aside, when spinning on would only keep it waiting.
  for (int round = 0; record.Claim.load(std::memory_order_acquire) != done; ++round) {
    if (round < 4096)
      Pause();
    else
      std::this_thread::yield();
  }
  const size_t lane = (batch - 1) % lanes_;
  if (record.Refused[lane] != 0) return failed_ahead;
  const size_t outputs = program_->Outputs.size();
  owner_.CommitLane(record.Outputs.data() + lane * outputs);
  return ran_ahead;
}

void TColumnLookahead::Stop() {
  if (launched_ == 0) return;
  cancel_.store(true, std::memory_order_relaxed);
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !busy_ && !has_work_; });
  launched_ = 0;
}

void TColumnLookahead::Serve() {
  TLaneState state;  // this thread's own
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    lock.unlock();
    for (int look = 0; look < kLookBeforeSleeping && !work_posted_.load(std::memory_order_acquire); ++look)
      Pause();
    lock.lock();
    wake_.wait(lock, [this] { return quit_ || has_work_; });
    if (quit_) return;
    has_work_ = false;
    work_posted_.store(false, std::memory_order_relaxed);
    busy_ = true;
    const size_t blocks = block_count_;
    lock.unlock();
    // From the round's end backwards, until the walking thread has taken the next one itself.
    for (size_t b = blocks; b-- > 0 && !cancel_.load(std::memory_order_relaxed);) {
      Block& record = blocks_[b];
      uint8_t expected = free;
      if (!record.Claim.compare_exchange_strong(expected, by_other, std::memory_order_acq_rel)) break;
      RunBlock(b, state);
      record.Claim.store(done, std::memory_order_release);
    }
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}
