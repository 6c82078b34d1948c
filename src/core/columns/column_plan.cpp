#include "core/columns/column_plan.h"

#include "core/columns/column_lookahead.h"
#include "core/columns/lane_program.h"
#include "core/containers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

bool SameLink(const TLinkRec& a, const TLinkRec& b) {
  return a.Handler == b.Handler && a.Target == b.Target && a.Index == b.Index;
}

bool AllFinite(const double* values, size_t count) {
  bool finite = true;
  for (size_t i = 0; i < count; ++i) finite &= std::fabs(values[i]) <= std::numeric_limits<double>::max();
  return finite;
}

}  // namespace

bool TSlotValue::operator==(const TSlotValue& other) const {
  if (Kind != other.Kind || Integer != other.Integer) return false;
  return std::bit_cast<uint64_t>(Real) == std::bit_cast<uint64_t>(other.Real);
}

bool TColumnStep::Finite(int32_t index, size_t count) const {
  return AllFinite(Values(index).Reals, count);
}

const TColumnKind* TColumnCatalog::Find(THandler method) const {
  for (const TColumnKind& kind : Kinds)
    if (kind.Method == method) return &kind;
  return nullptr;
}

// ---- TColumnBuilder --------------------------------------------------------------------------

int32_t TColumnBuilder::Position() const { return static_cast<int32_t>(plan_.steps_.size()); }

void TColumnBuilder::Watch(const TLinkRec& point) { plan_.watched_.push_back({&point, point}); }

// Its node has no value point, so that any point of it refuses the plan.
void TColumnBuilder::Absorb(void* element) {
  static const TColumnKind absorbed{};
  plan_.nodes_.push_back({element, &absorbed});
}

// A value point of the chain's own elements is a column (or, the element's own, a scan); any
// other point must answer without side effects, and then nothing in the chain changes it.
bool TColumnBuilder::Resolve(const TLinkRec& point, TColumnSource& source) {
  Watch(point);
  source = TColumnSource{};
  if (point.Handler == nullptr) return true;
  const int32_t self = Position();
  for (size_t j = 0; j < plan_.nodes_.size(); ++j) {
    const TColumnPlan::Node& node = plan_.nodes_[j];
    if (node.Element != point.Target) continue;
    if (point.Handler != node.Kind->Value) return false;
    const auto step = static_cast<int32_t>(j);
    if (step > self) return false;  // a later element's result: not a column
    source.Of = step == self ? TColumnSource::own : TColumnSource::column;
    source.Step = step;
    source.Index = point.Index;
    if (source.Of == TColumnSource::own) {
      source.Point = point;
      source.Slot = static_cast<int32_t>(plan_.slot_points_.size());
      plan_.slot_points_.push_back(point);
    }
    return true;
  }
  if (point.Target == plan_.walker_ && point.Handler == plan_.position_point_) {
    source.Of = TColumnSource::column;
    return true;
  }
  // A container's value point relays to a point inside it, which must answer as purely; a
  // container not yet built would be built by the pull.
  const TLinkRec* answering = &point;
  while (answering->Handler == EntryOf<&THIMultiElement::DataOut>()) {
    const auto* container = static_cast<const THIMultiElement*>(answering->Target);
    if (container->InnerSide == nullptr || answering->Index >= container->InnerSide->ValueLinks.size())
      return false;
    answering = &container->InnerSide->ValueLinks[answering->Index];
    Watch(*answering);
  }
  if (std::find(catalog_.PureValues.begin(), catalog_.PureValues.end(), answering->Handler) ==
      catalog_.PureValues.end())
    return false;
  source.Of = TColumnSource::constant;
  source.Point = point;
  source.Slot = static_cast<int32_t>(plan_.slot_points_.size());
  plan_.slot_points_.push_back(point);
  plan_.constant_targets_.push_back(point.Target);  // checked when the chain is complete
  return true;
}

// ---- TColumnPlan -----------------------------------------------------------------------------

TColumnPlan::TColumnPlan() = default;
// The other thread goes first: its blocks read columns declared after the lookahead.
TColumnPlan::~TColumnPlan() { lookahead_.reset(); }

std::unique_ptr<TColumnPlan> TColumnPlan::Build(const TColumnCatalog& catalog,
                                                const TLinkRec& each_item, THandler position,
                                                void* walker) {
  auto plan = std::make_unique<TColumnPlan>();
  plan->catalog_ = &catalog;
  plan->each_item_ = &each_item;
  plan->position_point_ = position;
  plan->walker_ = walker;
  TColumnBuilder builder(catalog, *plan);
  const TLinkRec* link = &each_item;
  while (true) {
    builder.Watch(*link);
    if (link->Handler == nullptr) break;
    const TColumnKind* kind = catalog.Find(link->Handler);
    if (kind == nullptr || link->Target == walker) return nullptr;
    for (const Node& node : plan->nodes_)
      if (node.Element == link->Target) return nullptr;  // an element met twice: a loop
    plan->nodes_.push_back({link->Target, kind});
    const TLinkRec* next = nullptr;
    std::unique_ptr<TColumnStep> step = kind->Make(link->Target, builder, next);
    if (!step || next == nullptr) return nullptr;
    plan->steps_.push_back(std::move(step));
    link = next;
  }
  if (plan->steps_.empty()) return nullptr;
  // A value point of an element met later in the chain changes during the batch.
  for (const void* target : plan->constant_targets_)
    for (const Node& node : plan->nodes_)
      if (node.Element == target) return nullptr;
  for (size_t i = 0; i < plan->steps_.size(); ++i)
    for (size_t j = i + 1; j < plan->steps_.size(); ++j) plan->steps_[i]->Follows(*plan->steps_[j]);
  // A chain whose every step has a lane form runs the later batches of a round in blocks.
  auto program = std::make_unique<TLaneProgram>();
  TLaneBuilder lanes(*program, plan->steps_.size());
  bool fused = true;
  for (const auto& step : plan->steps_) fused = fused && step->EmitLanes(lanes);
  if (fused && lanes.Complete())
    plan->lookahead_ = std::make_unique<TColumnLookahead>(*plan, std::move(program));
  return plan;
}

void TColumnPlan::ReadSlots(TSlotValues& slots) const {
  slots.Values.resize(slot_points_.size());
  slots.Usable = true;
  for (size_t k = 0; k < slot_points_.size(); ++k) {
    TData value;
    PullData(slot_points_[k], value);
    TSlotValue& slot = slots.Values[k];
    slot.Kind = value.Kind;
    slot.Integer = value.Integer;
    slot.Real = value.Real;
    // Only numbers can be matched by their bits; a null that carries a text (a failed
    // formula's marker) means more than its reading.
    if (value.Kind != data_int && value.Kind != data_real && value.Kind != data_null) slots.Usable = false;
    if (value.Kind == data_null && !value.String.empty()) slots.Usable = false;
  }
}

void TColumnPlan::CommitLane(const double* kept) {
  for (const auto& column_step : steps_) column_step->CommitLane(*this, kept);
}

// The steps first: a step whose element replaced its points tells so before they are read.
bool TColumnPlan::Unchanged() const {
  for (const auto& step : steps_)
    if (!step->Unchanged()) return false;
  for (const Watched& watched : watched_)
    if (!SameLink(*watched.Point, watched.Link)) return false;
  return true;
}

bool TColumnPlan::Run(std::vector<TData>& items, size_t count, int32_t first,
                      int32_t step) {
  if (lookahead_) lookahead_->Stop();  // blocks may still read the last round's columns
  fields_ = false;
  count_ = count;
  if (count_ == 0) return true;
  item_texts_.resize(count_);
  positions_.resize(count_);
  int32_t position = first;
  for (size_t i = 0; i < count_; ++i) {
    if (items[i].Kind != data_str) return false;
    item_texts_[i].swap(items[i].String);
    positions_[i] = position;
    position += step;
  }
  items_read_ = false;
  again_ = false;
  ran_ahead_ = false;
  return RunWithLookahead(true);
}

bool TColumnPlan::WantsFieldReadings(char& delimiter, size_t& fields) const {
  return steps_[0]->TakesFieldReadings(delimiter, fields) &&
         (steps_.size() < 2 || !steps_[1]->ReadsTexts());
}

double* TColumnPlan::FieldRows(size_t count, size_t fields) {
  field_rows_.resize(count * (fields + 1));
  return field_rows_.data();
}

bool TColumnPlan::RunFields(size_t count, int32_t first, int32_t step, const TString& last_text) {
  if (lookahead_) lookahead_->Stop();  // blocks may still read the last round's columns
  count_ = count;
  if (count_ == 0) return true;
  item_texts_.resize(count_);
  item_texts_[count_ - 1] = last_text;
  positions_.resize(count_);
  int32_t position = first;
  for (size_t i = 0; i < count_; ++i, position += step) positions_[i] = position;
  fields_ = true;
  items_read_ = false;
  again_ = false;
  ran_ahead_ = false;
  return RunWithLookahead(true);
}

bool TColumnPlan::RunAgain() {
  again_ = true;
  ran_ahead_ = false;
  return RunWithLookahead(false);
}

bool TColumnPlan::RunWithLookahead(bool new_items) {
  if (!lookahead_ || count_ == 0) return RunSteps();
  ReadSlots(slots_now_);
  switch (lookahead_->Batch(slots_now_, new_items, *catalog_)) {
    case TColumnLookahead::ran_ahead: return ran_ahead_ = true;
    case TColumnLookahead::failed_ahead: return false;
    case TColumnLookahead::not_ahead: break;
  }
  const bool done = RunSteps();
  lookahead_->Ran(done);
  return done;
}

bool TColumnPlan::RunSteps() {
  if (count_ == 0) return true;
  for (const auto& column_step : steps_)
    if (!column_step->Run(*this)) return false;
  for (const auto& column_step : steps_) column_step->Commit(*this);
  return true;
}

const double* TColumnPlan::IncomingReals(int32_t step) const {
  if (step > 0) return steps_[static_cast<size_t>(step - 1)]->Values(kFired).Reals;
  if (!items_read_) {
    item_readings_.resize(count_);
    for (size_t i = 0; i < count_; ++i) item_readings_[i] = item_texts_[i].RealReading();
    items_read_ = true;
  }
  return item_readings_.data();
}

bool TColumnPlan::IncomingFinite(int32_t step) const {
  if (step > 0) return steps_[static_cast<size_t>(step - 1)]->Finite(kFired, count_);
  return AllFinite(IncomingReals(step), count_);
}

const TString* TColumnPlan::IncomingTexts(int32_t step) const {
  if (step > 0) return steps_[static_cast<size_t>(step - 1)]->Values(kFired).Texts;
  return item_texts_.data();
}

bool TColumnPlan::IncomingIntegers(int32_t step) const {
  return step > 0 && steps_[static_cast<size_t>(step - 1)]->Values(kFired).Integers;
}

const double* TColumnPlan::Column(const TColumnSource& source) const {
  if (source.Step < 0) return positions_.data();
  return steps_[static_cast<size_t>(source.Step)]->Values(source.Index).Reals;
}

bool TColumnPlan::ColumnFinite(const TColumnSource& source) const {
  if (source.Step < 0) return true;  // the walker's positions
  return steps_[static_cast<size_t>(source.Step)]->Finite(source.Index, count_);
}

TData TColumnPlan::Constant(const TColumnSource& source) const {
  TData answer;
  PullData(source.Point, answer);
  return answer;
}
