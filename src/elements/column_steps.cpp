#include "elements/column_steps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/columns/lane_program.h"
#include "core/readers.h"
#include "elements/arithmetic.h"
#include "elements/flow.h"
#include "elements/lists.h"
#include "elements/format_columns.h"
#include "elements/matrix_writer_columns.h"
#include "elements/strings.h"
#include "elements/trigonometry.h"
#include "elements/vector_trigonometry.h"

namespace {

constexpr double largest = std::numeric_limits<double>::max();

// A pass's result checked where it is made, so the check costs no pass of its own.
bool IsFinite(double value) { return std::fabs(value) <= largest; }

}  // namespace

// ---- THIMath as columns ----------------------------------------------------------------------

// One operation over each item, its operands read as Operate reads them; a sum reading its own
// last result is a scan in item order, so the sum is the one the items make one by one.
class TMathColumns final : public TColumnStep {
 public:
  static std::unique_ptr<TColumnStep> Make(void* element, TColumnBuilder& builder,
                                           const TLinkRec*& next) {
    auto& math = *static_cast<THIMath*>(element);
    auto step = std::unique_ptr<TMathColumns>(new TMathColumns(math, builder.Position()));
    switch (math.Operation) {
      case THIMath::op_cos:
      case THIMath::op_sin:
        step->binary_ = false;
        break;
      case THIMath::op_sum:
      case THIMath::op_product:
      case THIMath::op_quotient:
      case THIMath::op_angle:
        step->binary_ = true;
        break;
      default: return nullptr;
    }
    if (!builder.Resolve(math.Left, step->left_)) return nullptr;
    if (step->binary_ && !builder.Resolve(math.Right, step->right_)) return nullptr;
    next = &math.Computed;
    return step;
  }

  bool Unchanged() const override { return math_.Settings() == settings_; }

  // A later sine of the argument this cosine takes is computed with it.
  void Follows(TColumnStep& next) override {
    auto* sine = dynamic_cast<TMathColumns*>(&next);
    if (settings_.Operation != THIMath::op_cos || partner_ != nullptr || sine == nullptr ||
        sine->settings_.Operation != THIMath::op_sin || sine->settings_.Factor != settings_.Factor || sine->settings_.VectorTrigonometry != settings_.VectorTrigonometry ||
        sine->shared_)
      return;
    partner_ = sine;
    sine->shared_ = true;
  }

  bool Run(TColumnPlan& plan) override {
    const size_t count = plan.Count();
    results_.resize(count);
    bool incoming_left = true;
    const double* left = Operand(plan, left_, settings_.LeftDefault, incoming_left, left_scratch_);
    if (binary_) {
      const double* right = Operand(plan, right_, settings_.RightDefault, incoming_left, right_scratch_);
      return Binary(plan, left, right);
    }
    if (shared_ && ready_) {
      ready_ = false;  // the cosine before it has written both
      return true;
    }
    return Trigonometry(plan, left);
  }

  void Commit(const TColumnPlan& plan) override {
    if (plan.Count() == 0) return;
    math_.result_ = results_.back();
    math_.no_result_ = false;
  }

  // The operation in lanes: a sum or product of its own last result becomes an accumulator,
  // a cosine and the sine of the same argument one call.
  bool EmitLanes(TLaneBuilder& lanes) const override {
    if (settings_.RealOutput != 1) return false;
    bool incoming_left = true;
    int result = -1;
    if (!binary_) {
      if (left_.Of == TColumnSource::own) return false;
      const int x = LaneOperand(lanes, left_, settings_.LeftDefault, incoming_left);
      if (x < 0) return false;
      int cosine = -1, sine = -1;
      lanes.CosineSine(x, settings_.Factor, settings_.VectorTrigonometry ? &vector_trigonometry::CosinesAndSines : &GlibcCosinesAndSines,
                       cosine, sine);
      result = settings_.Operation == THIMath::op_cos ? cosine : sine;
    } else {
      const bool own_left = left_.Of == TColumnSource::own, own_right = right_.Of == TColumnSource::own;
      const int a = own_left ? -1 : LaneOperand(lanes, left_, settings_.LeftDefault, incoming_left);
      const int b = own_right ? -1 : LaneOperand(lanes, right_, settings_.RightDefault, incoming_left);
      if ((!own_left && a < 0) || (!own_right && b < 0) || (own_left && own_right)) return false;
      const bool sum = settings_.Operation == THIMath::op_sum;
      if (own_left || own_right) {
        if (!sum && settings_.Operation != THIMath::op_product) return false;
        // x + y and x * y give the same bits either way round.
        result = lanes.Accumulate(sum ? TLaneOp::sum : TLaneOp::product, own_left ? left_ : right_,
                                  own_left ? b : a);
      } else if (sum || settings_.Operation == THIMath::op_product) {
        result = lanes.Apply(sum ? TLaneOp::add : TLaneOp::multiply, a, b, true, true);
      } else if (settings_.Operation == THIMath::op_quotient) {
        result = lanes.Apply(TLaneOp::function, a, b, true, false, 0.0, &MathResult<THIMath::op_quotient>);
      } else {
        result = lanes.Apply(TLaneOp::function, a, b, true, false, settings_.Factor, &MathResult<THIMath::op_angle>);
      }
    }
    lanes.Settle(result);
    lanes.Defines(position_, result);
    lanes.Keep(result);
    return true;
  }
  void CommitLane(const TColumnPlan&, const double*& kept) override {
    math_.result_ = *kept++;
    math_.no_result_ = false;
  }

  // A real output is the result itself: no column of its own.
  TColumnValues Values(int32_t) const override { return {Out(), nullptr, settings_.RealOutput != 1}; }

 private:
  TMathColumns(THIMath& math, int32_t position)
      : math_(math), position_(position), settings_(math.Settings()) {}

  // What one operand reads for each item; null for the element's own last result. An
  // unlinked point takes its default when that is set, otherwise the incoming value once.
  const double* Operand(const TColumnPlan& plan, const TColumnSource& source, double fallback,
                        bool& incoming_left, std::vector<double>& scratch) const {
    switch (source.Of) {
      case TColumnSource::column: return plan.Column(source);
      case TColumnSource::own: return nullptr;
      case TColumnSource::constant:
        scratch.assign(plan.Count(), AsReal(plan.Constant(source)));
        return scratch.data();
      case TColumnSource::unlinked: break;
    }
    if (fallback == 0.0 && incoming_left) {
      incoming_left = false;
      return plan.IncomingReals(position_);
    }
    scratch.assign(plan.Count(), fallback);
    return scratch.data();
  }

  // An operand's register in lanes, read as Operand reads it.
  int LaneOperand(TLaneBuilder& lanes, const TColumnSource& source, double fallback,
                  bool& incoming_left) const {
    if (source.Of != TColumnSource::unlinked) return lanes.Value(source);
    if (fallback == 0.0 && incoming_left) {
      incoming_left = false;
      return lanes.Incoming(position_);
    }
    return lanes.Constant(fallback);
  }

  static void GlibcCosinesAndSines(const double* arguments, double factor, size_t count,
                                   double* cosines, double* sines) {
    for (size_t i = 0; i < count; ++i)
      trigonometry::CosineAndSine(arguments[i] * factor, cosines[i], sines[i]);
  }

  // The record LastResult answers before the batch, read as a real: asked of the plan, which
  // answers for a batch run ahead what the element held when the batch was seen.
  double LastReading(const TColumnPlan& plan) const {
    return AsReal(plan.Constant(left_.Of == TColumnSource::own ? left_ : right_));
  }

  double Output(double result) const {
    return settings_.RealOutput == 1 ? result : static_cast<double>(RoundToInteger(result));
  }

  const double* Out() const { return settings_.RealOutput == 1 ? results_.data() : values_.data(); }

  // The values fired for the results, where they differ from them.
  void MakeValues(size_t count) {
    if (settings_.RealOutput == 1) return;
    values_.resize(count);
    for (size_t i = 0; i < count; ++i) values_[i] = Output(results_[i]);
  }

  bool Binary(const TColumnPlan& plan, const double* left, const double* right) {
    switch (settings_.Operation) {
      case THIMath::op_sum:
        return Each(plan, left, right, [](double a, double b) { return MathResult<THIMath::op_sum>(a, b, 1.0); }, true);
      case THIMath::op_product:
        return Each(plan, left, right, [](double a, double b) { return MathResult<THIMath::op_product>(a, b, 1.0); }, true);
      case THIMath::op_quotient:  // a zero divisor's NaN refuses the batch: ZeroDivisor fires
        return Each(plan, left, right, [](double a, double b) { return MathResult<THIMath::op_quotient>(a, b, 1.0); });
      default: {
        const double factor = settings_.Factor;
        return Each(plan, left, right,
                    [factor](double a, double b) { return MathResult<THIMath::op_angle>(a, b, factor); });
      }
    }
  }

  // One operation over the items, false when a result is not finite; an operand that is the
  // element's own last result makes it a scan, one item after the other.
  template <class Operation>
  bool Each(const TColumnPlan& plan, const double* left, const double* right, Operation operation,
            bool absorbing = false) {
    const size_t count = plan.Count();
    bool finite = true;
    if (left != nullptr && right != nullptr) {
      for (size_t i = 0; i < count; ++i) finite &= IsFinite(results_[i] = operation(left[i], right[i]));
      MakeValues(count);
      return finite;
    }
    double last = LastReading(plan);
    if (settings_.RealOutput == 1 && left == nullptr && right != nullptr) {  // a running sum's shape
      // A sum or product that is once infinite or NaN stays so: its last result tells for all.
      if (absorbing) {
        for (size_t i = 0; i < count; ++i) results_[i] = last = operation(last, right[i]);
        return IsFinite(last) || count == 0;
      }
      for (size_t i = 0; i < count; ++i) finite &= IsFinite(results_[i] = last = operation(last, right[i]));
      return finite;
    }
    values_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      results_[i] = operation(left != nullptr ? left[i] : last, right != nullptr ? right[i] : last);
      finite &= IsFinite(results_[i]);
      values_[i] = last = Output(results_[i]);
    }
    return finite;
  }

  // False when a result is not finite: a cosine or sine is NaN just where its argument is, and
  // the cosine and the sine of one argument are NaN together, so the cosine tells for both.
  bool Trigonometry(const TColumnPlan& plan, const double* left) {
    const size_t count = plan.Count();
    bool finite = true;
    if (left == nullptr) {  // reads its own last result: one item after the other
      values_.resize(count);
      double last = LastReading(plan);
      for (size_t i = 0; i < count; ++i) {
        const double x = last * settings_.Factor;
        results_[i] = One(x);
        finite &= IsFinite(results_[i]);
        values_[i] = last = Output(results_[i]);
      }
      return finite;
    }
    if (partner_ != nullptr) partner_->ready_ = false;
    if (partner_ != nullptr && partner_->SharesArgument(plan, left)) {
      partner_->results_.resize(count);
      double* sines = partner_->results_.data();
      if (settings_.VectorTrigonometry) {
        vector_trigonometry::CosinesAndSines(left, settings_.Factor, count, results_.data(), sines);
        for (size_t i = 0; i < count; ++i) finite &= !std::isnan(results_[i]);
      } else {
        for (size_t i = 0; i < count; ++i) {
          trigonometry::CosineAndSine(left[i] * settings_.Factor, results_[i], sines[i]);
          finite &= !std::isnan(results_[i]);
        }
      }
      partner_->MakeValues(count);
      partner_->ready_ = true;
    } else {
      for (size_t i = 0; i < count; ++i) {
        results_[i] = One(left[i] * settings_.Factor);
        finite &= !std::isnan(results_[i]);
      }
    }
    MakeValues(count);
    return finite;
  }

  // The cosine or sine of one argument, as Operate computes it.
  double One(double x) const {
    if (settings_.VectorTrigonometry) return settings_.Operation == THIMath::op_cos ? vector_trigonometry::Cosine(x) : vector_trigonometry::Sine(x);
    return settings_.Operation == THIMath::op_cos ? trigonometry::Cosine(x) : trigonometry::Sine(x);
  }

  // Whether this sine reads `argument` itself (the column the cosine read).
  bool SharesArgument(const TColumnPlan& plan, const double* argument) const {
    if (left_.Of == TColumnSource::column) return plan.Column(left_) == argument;
    return left_.Of == TColumnSource::unlinked && settings_.LeftDefault == 0.0 &&
           plan.IncomingReals(position_) == argument;
  }

  THIMath& math_;
  int32_t position_;
  const TMathSettings settings_;
  bool binary_ = false;
  TColumnSource left_;
  TColumnSource right_;
  TMathColumns* partner_ = nullptr;  // the sine this cosine computes with it
  bool shared_ = false;              // a sine whose cosine computes it
  bool ready_ = false;               // ... and has, for this batch
  std::vector<double> results_;      // as the element keeps them
  std::vector<double> values_;       // as it fires and answers them
  std::vector<double> left_scratch_;
  std::vector<double> right_scratch_;
};

// ---- THIMultiStrPart as columns --------------------------------------------------------------

// The cuts of each row are kept with the row they were made from, so a walk over the same rows
// cuts and reads nothing again: a row is met again when it shares its bytes with the one kept.
class TPartColumns final : public TColumnStep {
 public:
  static std::unique_ptr<TColumnStep> Make(void* element, TColumnBuilder& builder,
                                           const TLinkRec*& next) {
    auto& splitter = *static_cast<THIMultiStrPart*>(element);
    builder.Watch(splitter.Text);
    if (splitter.Text.Handler != nullptr || splitter.SkipCount != 0 || splitter.Count() == 0)
      return nullptr;
    next = &splitter.PartsReady;
    return std::unique_ptr<TColumnStep>(new TPartColumns(splitter, builder.Position()));
  }

  bool Unchanged() const override {
    return splitter_.Settings() == settings_ && splitter_.Count() == parts_.size();
  }

  bool TakesFieldReadings(char& delimiter, size_t& fields) const override {
    if (position_ != 0 || delimiter_.empty()) return false;
    delimiter = delimiter_[0];
    fields = parts_.size();
    return true;
  }
  bool ReadsTexts() const override { return true; }

  bool Run(TColumnPlan& plan) override {
    const size_t count = plan.Count();
    // The walk's own items again: every row is the one cut last time.
    if (position_ == 0 && plan.Again() && whole_ && rows_.size() == count) return true;
    whole_ = false;
    std::fill(finite_.begin(), finite_.end(), unknown);
    if (plan.FieldReadings() != nullptr) return TakeFields(plan);
    const TString* texts = plan.IncomingTexts(position_);
    if (texts == nullptr) return false;
    Resize(count);
    const char delimiter = delimiter_.empty() ? '\0' : delimiter_[0];
    for (size_t i = 0; i < count; ++i) {
      if (rows_[i].SharesBytesWith(texts[i]) && !rows_[i].empty()) continue;
      if (!Cut(texts[i], delimiter, i)) {
        rows_[i].clear();
        return false;  // no delimiter: NoDelimiter would fire instead
      }
      rows_[i] = texts[i];
    }
    whole_ = true;
    return true;
  }

  void Commit(const TColumnPlan& plan) override {
    if (plan.Count() == 0) return;
    const size_t last = plan.Count() - 1;
    splitter_.text_ = rows_[last];
    for (size_t k = 0; k < parts_.size(); ++k) splitter_.parts_[k] = parts_[k][last];
  }

  // Cutting the walk's own items again cuts nothing: its columns are the same for every batch
  // of a round, so a block reads them as they are, and a lane commits from them.
  bool EmitLanes(TLaneBuilder& lanes) const override {
    if (position_ != 0) return false;
    lanes.DefinesInputs(position_);
    return true;
  }

  // The parts' readings; what it passes on is the rest, as a text and its reading.
  TColumnValues Values(int32_t index) const override {
    if (index == kFired) return {rest_readings_.data(), rests_.data(), false};
    return {static_cast<size_t>(index) < readings_.size() ? readings_[static_cast<size_t>(index)].data() : zeros_.data()};
  }

  // Kept with the readings until a row is cut again.
  bool Finite(int32_t index, size_t count) const override {
    if (index == kFired) return Known(finite_.back(), rest_readings_.data(), count);
    if (static_cast<size_t>(index) >= readings_.size()) return true;
    return Known(finite_[static_cast<size_t>(index)], readings_[static_cast<size_t>(index)].data(), count);
  }

 private:
  TPartColumns(THIMultiStrPart& splitter, int32_t position)
      : splitter_(splitter),
        position_(position),
        settings_(splitter.Settings()),
        delimiter_(splitter.Delimiter),
        parts_(splitter.Count()),
        readings_(splitter.Count()),
        finite_(splitter.Count() + 1, unknown) {}

  enum Finiteness : int8_t { unknown, finite, not_finite };

  static bool Known(Finiteness& known, const double* values, size_t count) {
    if (known == unknown) {
      bool all = true;
      for (size_t i = 0; i < count; ++i) all &= IsFinite(values[i]);
      known = all ? finite : not_finite;
    }
    return known == finite;
  }

  void Resize(size_t count) {
    rows_.resize(count);
    rests_.resize(count);
    rest_readings_.resize(count);
    zeros_.assign(count, 0.0);
    for (auto& part : parts_) part.resize(count);
    for (auto& reading : readings_) reading.resize(count);
  }

  // The items' field readings as they come; only the last item, which the element keeps, is
  // cut as a text. Its rows are then none of the texts a later walk may bring.
  bool TakeFields(const TColumnPlan& plan) {
    const size_t count = plan.Count();
    Resize(count);
    const size_t width = parts_.size() + 1;
    const double* fields = plan.FieldReadings();
    for (size_t i = 0; i < count; ++i) {
      for (size_t k = 0; k < parts_.size(); ++k) readings_[k][i] = fields[i * width + k];
      rest_readings_[i] = fields[i * width + parts_.size()];
      rows_[i].clear();
    }
    const size_t last = count - 1;
    const TString& text = plan.IncomingTexts(position_)[last];
    if (!Cut(text, delimiter_[0], last)) return false;
    // The cut's readings are the fields' own: the text is the one they were read from.
    for (size_t k = 0; k < parts_.size(); ++k) readings_[k][last] = fields[last * width + k];
    rest_readings_[last] = fields[last * width + parts_.size()];
    rows_[last] = text;
    whole_ = true;
    return true;
  }

  // The cuts Split makes: the first at the delimiter, which must be there, then one per part.
  bool Cut(const TString& text, char delimiter, size_t i) {
    TString rest;
    if (!text.CutAt(delimiter, parts_[0][i], rest)) return false;
    for (size_t k = 1; k < parts_.size(); ++k) CutToken(rest, delimiter, parts_[k][i]);
    for (size_t k = 0; k < parts_.size(); ++k) readings_[k][i] = parts_[k][i].RealReading();
    rest_readings_[i] = rest.RealReading();
    rests_[i] = std::move(rest);
    return true;
  }

  THIMultiStrPart& splitter_;
  int32_t position_;
  const TPartSettings settings_;
  TString delimiter_;
  std::vector<TString> rows_;  // the row each item's cuts were made from
  std::vector<std::vector<TString>> parts_;
  std::vector<std::vector<double>> readings_;
  std::vector<TString> rests_;
  std::vector<double> rest_readings_;
  std::vector<double> zeros_;
  bool whole_ = false;  // every row of the last batch is cut
  mutable std::vector<Finiteness> finite_;  // of each part's readings, then the rest's
};

// ---- The catalog -----------------------------------------------------------------------------

void AddElementColumnKinds(TColumnCatalog& catalog) {
  catalog.BlockWidth = vector_trigonometry::Lanes();
  catalog.Kinds.push_back({EntryOf<&THIMatrixRW::Write>(), nullptr, &MakeMatrixWriterColumns});
  catalog.Kinds.push_back({EntryOf<&THIFormatStr::Format>(), nullptr, &MakeFormatColumns});
  catalog.Kinds.push_back({EntryOf<&THIMath::Operate>(), EntryOf<&THIMath::LastResult>(),
                           &TMathColumns::Make});
  catalog.Kinds.push_back({EntryOf<&THIMultiStrPart::Split>(), EntryOf<&THIMultiStrPart::Part>(),
                           &TPartColumns::Make});
  catalog.PureValues.push_back(EntryOf<&THIMath::LastResult>());
  catalog.PureValues.push_back(EntryOf<&THIMultiStrPart::Part>());
  catalog.PureValues.push_back(EntryOf<&THIMemory::Value>());
  catalog.PureValues.push_back(EntryOf<&THIFor::Current>());
  catalog.PureValues.push_back(EntryOf<&THIArrayEnum::Position>());
}
