// The column plan: a walk's per-item chain run over whole columns. Built from the links behind
// the walker's EachItem when every element of the chain can take a column; each element then
// fires once per batch. The elements themselves stay the meaning: a batch that any item would
// make fail, fire a failure point or show a box is refused before anything changed, and the
// walker runs it item by item from its start.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/links.h"

class TColumnPlan;
class TColumnBuilder;
class TColumnLookahead;
class TLaneBuilder;

// Where an element's data point takes its value from during a batch.
struct TColumnSource {
  enum Kind : uint8_t {
    unlinked,  // the default or the incoming value, as the element's reader decides
    column,    // a value point of an earlier step, or the walker's position: one value per item
    own,       // the element's own last result: the previous item's, an in-order scan
    constant,  // a value point outside the chain, which nothing in the chain changes
  };
  Kind Of = unlinked;
  int32_t Step = -1;   // column: the step whose value point it is; -1 for the walker's position
  uint16_t Index = 0;  // column: the value point's index
  TLinkRec Point;      // constant and own: the point that answers it
  int32_t Slot = -1;   // constant and own: its place among what a batch reads from outside
};

// A value a batch reads from outside its items: a constant, or an element's last result
// before the batch. Only numbers can be compared, so a block's lane is matched to the batch
// the walk then asks for by their bits.
struct TSlotValue {
  uint8_t Kind = 0;
  int32_t Integer = 0;
  double Real = 0.0;

  bool operator==(const TSlotValue& other) const;
};

// What one batch reads from outside its items; not Usable when some value is not a number.
struct TSlotValues {
  std::vector<TSlotValue> Values;
  bool Usable = true;
};

// What a step answers for each item of a batch: reals, the texts where the values are texts,
// and whether the reals are whole because the values are integers.
struct TColumnValues {
  const double* Reals = nullptr;
  const TString* Texts = nullptr;
  bool Integers = false;
};
inline constexpr int32_t kFired = -1;  // Values(kFired): what a step passes on

// One element of the chain in its column form.
class TColumnStep {
 public:
  virtual ~TColumnStep() = default;
  // Whether the element's settings are still those the step was made for.
  virtual bool Unchanged() const = 0;
  // The batch's values, into the step's own columns; false when some item would fail.
  virtual bool Run(TColumnPlan& plan) = 0;
  // Leaves the element as the batch's last item would have left it.
  virtual void Commit(const TColumnPlan& plan) = 0;
  // What value point `index` answers for each item, or with kFired what the element passes on.
  virtual TColumnValues Values(int32_t index) const = 0;
  // Whether every real of Values(index) is finite, for the batch's `count` items; a step that
  // keeps its columns from batch to batch may keep the answer too.
  virtual bool Finite(int32_t index, size_t count) const;
  // Whether the step takes the walk's items as their field readings (the delimiter, the
  // number of fields), and whether it reads the texts the step before it passes on.
  virtual bool TakesFieldReadings(char& /*delimiter*/, size_t& /*fields*/) const { return false; }
  virtual bool ReadsTexts() const { return false; }
  // A later step of the chain, offered once the chain is complete: a step may share work with
  // it (a cosine and the sine of the same argument).
  virtual void Follows(TColumnStep& /*next*/) {}

  // The step's lane form, for a block of batches at once (lane_program.h): false when the
  // step cannot take one. A step whose columns the walk's items alone decide (the cuts of the
  // walk's own rows) offers them as the block's inputs.
  virtual bool EmitLanes(TLaneBuilder& /*builder*/) const { return false; }
  // Leaves the element as a lane's batch would have left it, from the values it asked the
  // builder to keep, in that order.
  virtual void CommitLane(const TColumnPlan& plan, const double*& /*kept*/) { Commit(plan); }
};

// How a column step is made for an element: `next` is set to the point that continues the
// chain. Null when the element's settings or links keep it from taking columns.
using TMakeColumnStep = std::unique_ptr<TColumnStep> (*)(void* element, TColumnBuilder& builder,
                                                         const TLinkRec*& next);

struct TColumnKind {
  THandler Method = nullptr;  // the entry a chain's link calls
  THandler Value = nullptr;   // the element's value point, read by later steps
  TMakeColumnStep Make = nullptr;
};

// The element kinds that can take columns, and the value points that answer without side
// effects (read once per batch when their element is outside the chain).
struct TColumnCatalog {
  std::vector<TColumnKind> Kinds;
  std::vector<THandler> PureValues;
  // Threads a walk's batches may run on: with two, a chain with a lane form has the later
  // batches of a walk seen before computed on a second thread while this one walks on. Read
  // as each round of a walk's batches starts.
  int Threads = 1;
  // Batches computed together in a block, a lane each (1 to 8).
  int BlockWidth = 4;

  const TColumnKind* Find(THandler method) const;
};

// What a step being made asks about its element's links.
class TColumnBuilder {
 public:
  TColumnBuilder(const TColumnCatalog& catalog, TColumnPlan& plan) : catalog_(catalog), plan_(plan) {}
  // The source of a data point of the step being made; false when the plan cannot follow it.
  bool Resolve(const TLinkRec& point, TColumnSource& source);
  // A point whose link the plan relies on staying as it is.
  void Watch(const TLinkRec& point);
  // An element the step being made changes besides its own: no step may read it.
  void Absorb(void* element);
  // The number of the step being made.
  int32_t Position() const;

 private:
  const TColumnCatalog& catalog_;
  TColumnPlan& plan_;
};

class TColumnPlan {
 public:
  TColumnPlan();
  ~TColumnPlan();

  // The plan for the chain behind `each_item` of the walker `walker` (whose position point is
  // `position`), or null when some element of it cannot take columns.
  static std::unique_ptr<TColumnPlan> Build(const TColumnCatalog& catalog, const TLinkRec& each_item,
                                            THandler position, void* walker);

  // Whether every link and setting is still the one the plan was built from.
  bool Unchanged() const;
  // The first `count` items' batch through every step, the walker's position going from `first` by `step`;
  // false when it must run item by item. Nothing is changed unless the answer is true. The
  // items' texts are taken over; the records keep texts for the next Get to replace.
  bool Run(std::vector<TData>& items, size_t count, int32_t first, int32_t step);
  // The items of the last run again, which ran to its end: their array has not changed.
  bool RunAgain();
  // Whether the chain starts with a splitter that can take each item's field readings in place
  // of its text (and no step after it reads the texts it passes on): the delimiter and the
  // number of fields it reads.
  bool WantsFieldReadings(char& delimiter, size_t& fields) const;
  // Room for `count` items' field readings, fields + 1 each (the rest last); then the batch
  // over them, with the last item's text (the splitter keeps its cut).
  double* FieldRows(size_t count, size_t fields);
  bool RunFields(size_t count, int32_t first, int32_t step, const TString& last_text);
  // The items' field readings, or none when the batch holds the items' texts.
  const double* FieldReadings() const { return fields_ ? field_rows_.data() : nullptr; }

  size_t Count() const { return count_; }
  // Whether the batch holds the very items of the last, which ran to its end.
  bool Again() const { return again_; }
  // Whether the last batch was computed in a block, as a lane.
  bool RanAhead() const { return ran_ahead_; }
  // The incoming values of step `step`: what the step before it fired (the walk's items for
  // the first), as reals or as texts (null where they are not texts).
  const double* IncomingReals(int32_t step) const;
  bool IncomingFinite(int32_t step) const;
  const TString* IncomingTexts(int32_t step) const;
  bool IncomingIntegers(int32_t step) const;
  // A column source's values for each item as reals; the record a constant's point answers.
  const double* Column(const TColumnSource& source) const;
  bool ColumnFinite(const TColumnSource& source) const;
  // The record a constant's point answers, or an element's own last result before the batch.
  TData Constant(const TColumnSource& source) const;

 private:
  friend class TColumnBuilder;
  friend class TColumnLookahead;
  bool RunSteps();
  bool RunWithLookahead(bool new_items);
  // Every slot's value as it stands now.
  void ReadSlots(TSlotValues& slots) const;
  // Leaves every element as a lane of a block left it.
  void CommitLane(const double* kept);

  struct Watched {
    const TLinkRec* Point;
    TLinkRec Link;
  };
  struct Node {
    void* Element;
    const TColumnKind* Kind;
  };

  std::vector<Node> nodes_;
  std::vector<std::unique_ptr<TColumnStep>> steps_;
  std::vector<Watched> watched_;
  std::vector<const void*> constant_targets_;
  std::vector<TLinkRec> slot_points_;
  const TColumnCatalog* catalog_ = nullptr;
  const TLinkRec* each_item_ = nullptr;
  THandler position_point_ = nullptr;
  void* walker_ = nullptr;
  std::unique_ptr<TColumnLookahead> lookahead_;
  TSlotValues slots_now_;

  size_t count_ = 0;
  std::vector<TString> item_texts_;
  mutable std::vector<double> item_readings_;  // read only when a step asks for them
  mutable bool items_read_ = false;
  bool again_ = false;
  bool ran_ahead_ = false;
  std::vector<double> positions_;
  bool fields_ = false;  // the batch holds field readings, and the last item's text only
  std::vector<double> field_rows_;
};
