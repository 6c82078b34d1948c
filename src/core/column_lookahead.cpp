#include "core/column_lookahead.h"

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

}  // namespace

TColumnLookahead::~TColumnLookahead() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    cancel_.store(true, std::memory_order_relaxed);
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
  if (trail_.Values.size() < at + width_) trail_.Values.resize(at + width_);
  if (trail_.Usable.size() <= trail_.Count) trail_.Usable.resize(trail_.Count + 1);
  std::copy(slots.Values.begin(), slots.Values.end(), trail_.Values.begin() + static_cast<ptrdiff_t>(at));
  trail_.Usable[trail_.Count] = slots.Usable ? 1 : 0;
  ++trail_.Count;
}

TColumnLookahead::Answer TColumnLookahead::Batch(const TSlotValues& slots, bool new_items, bool launch) {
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
    if (launch && guess_.Count >= 3) Launch();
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

// The owner takes the round's first batch; the twin's first runs here, on its last: it cuts
// and reads the items, which only this thread may touch.
void TColumnLookahead::Launch() {
  const size_t count = guess_.Count;
  if (record_count_ != count) {
    records_ = std::make_unique<Record[]>(count);
    record_count_ = count;
  }
  for (size_t j = 0; j < count; ++j) records_[j].Claim.store(free, std::memory_order_relaxed);
  records_[0].Claim.store(by_owner, std::memory_order_relaxed);
  if (!twin_) twin_ = owner_.Twin();
  if (!twin_) return;
  Record& last = records_[count - 1];
  if (!twin_->Prime(owner_, guess_.Values.data() + (count - 1) * width_, last.Kept)) return;
  last.Finite = true;
  last.Claim.store(done, std::memory_order_relaxed);
  launched_ = count;
  cancel_.store(false, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    highest_ = count - 2;
    has_work_ = true;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Serve(); });
  wake_.notify_one();
}

TColumnLookahead::Answer TColumnLookahead::Take(size_t batch) {
  Record& record = records_[batch];
  uint8_t expected = free;
  if (record.Claim.compare_exchange_strong(expected, by_owner, std::memory_order_acq_rel)) return not_ahead;
  // The second thread has it: at most one batch's work away, unless the system has put that
  // thread aside, when spinning on would only keep it waiting.
  for (int round = 0; record.Claim.load(std::memory_order_acquire) != done; ++round) {
    if (round < 4096)
      Pause();
    else
      std::this_thread::yield();
  }
  if (!record.Finite) return failed_ahead;
  owner_.CommitKept(record.Kept);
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
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return quit_ || has_work_; });
    if (quit_) return;
    has_work_ = false;
    busy_ = true;
    const size_t highest = highest_;
    const size_t width = width_;
    lock.unlock();
    // From the round's end backwards, until the walking thread has taken the next one itself.
    for (size_t j = highest; j >= 1 && !cancel_.load(std::memory_order_relaxed); --j) {
      Record& record = records_[j];
      uint8_t expected = free;
      if (!record.Claim.compare_exchange_strong(expected, by_twin, std::memory_order_acq_rel)) break;
      record.Finite = twin_->RunAhead(guess_.Values.data() + j * width, record.Kept);
      record.Claim.store(done, std::memory_order_release);
    }
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}
