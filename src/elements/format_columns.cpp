#include "elements/format_columns.h"

#include <vector>

#include "core/readers.h"
#include "elements/flow.h"
#include "elements/strings.h"

// A formatter whose template opens with the marker of a memory's value and which stores what
// it formats into that memory: item after item the memory's row grows by the template's other
// pieces. In one pass over the batch the row is grown by each item's pieces in item order, the
// numbers written by AsString straight into it, which is what the items one by one leave in
// the memory. Taken only where Format fills in one pass for every item: a plain template
// whose own bytes hold no '%', a plain row to start from, and values that are numbers or plain
// texts outside the chain.
class TFormatColumns final : public TColumnStep {
 public:
  static std::unique_ptr<TColumnStep> Make(void* element, TColumnBuilder& builder,
                                           const TLinkRec*& next) {
    auto& formatter = *static_cast<THIFormatStr*>(element);
    const auto count = static_cast<size_t>(formatter.Count());
    const THIFormatStr::ParsedTemplate& parsed = formatter.Parsed(count);
    for (TLinkRec& arg : formatter.Arg) builder.Watch(arg);
    builder.Watch(formatter.Formatted);
    if (!parsed.Plain || parsed.Opening == 0) return nullptr;
    const TLinkRec& store = formatter.Formatted;
    const TLinkRec& row = formatter.Arg[parsed.Opening];
    if (store.Handler != EntryOf<&THIMemory::Store>() || row.Handler != EntryOf<&THIMemory::Value>() ||
        row.Target != store.Target)
      return nullptr;
    auto& memory = *static_cast<THIMemory*>(store.Target);
    builder.Watch(memory.NewValue);
    builder.Watch(memory.Stored);
    // The chain ends at the memory: what it passes on is a text no later step takes.
    if (memory.NewValue.Handler != nullptr || memory.Stored.Handler != nullptr) return nullptr;
    for (const THIFormatStr::Piece& piece : parsed.Rest)
      if (piece.Number == 0 && parsed.Text.find('%', piece.From) < piece.From + piece.Length)
        return nullptr;  // a '%' in the row would send the next item the other way
    auto step = std::unique_ptr<TFormatColumns>(new TFormatColumns(formatter, memory, builder.Position()));
    step->sources_.resize(count + 1);
    for (size_t n = 1; n <= count; ++n) {
      if (n == parsed.Opening) continue;
      if (!builder.Resolve(formatter.Arg[n], step->sources_[n])) return nullptr;
      if (step->sources_[n].Of == TColumnSource::own) return nullptr;
    }
    step->pieces_ = parsed.Rest;
    step->text_ = parsed.Text;
    step->opening_ = parsed.Opening;
    // The memory changes with every item: no other step may read it as a column or a constant.
    builder.Absorb(&memory);
    next = &memory.Stored;
    return step;
  }

  bool Unchanged() const override {
    return formatter_.Template == template_ && formatter_.Arg.data() == arg_points_ &&
           formatter_.Arg.size() == sources_.size();
  }

  // The row the memory holds when the batch commits; nothing is changed yet.
  bool Run(TColumnPlan& plan) override {
    const size_t count = plan.Count();
    if (position_ == 0 || plan.IncomingTexts(position_) != nullptr) return false;
    row_ = AsString(Pulled());
    if (row_.HoldsAnyOf(std::string_view("\0\1%", 3))) return false;
    if (!Values(plan)) return false;
    for (size_t i = 0; i < count; ++i)
      for (const THIFormatStr::Piece& piece : pieces_) {
        if (piece.Number == 0) {
          row_.append(text_, piece.From, piece.Length);
          continue;
        }
        const Value& value = values_[piece.Number];
        switch (value.Of) {
          case Value::text: row_ += value.Text; break;
          case Value::reals: AppendRealText(row_, value.Numbers[i]); break;
          case Value::integers: AppendIntegerText(row_, static_cast<int32_t>(value.Numbers[i])); break;
        }
      }
    return true;
  }

  // Format tail-fires the row into the memory's Store, which keeps it as a text in the
  // record the last item came with: its number fields are what the step before left there.
  void Commit(const TColumnPlan& plan) override {
    if (plan.Count() == 0) return;
    TData stored = MakeString(row_);
    const size_t last = plan.Count() - 1;
    if (plan.IncomingIntegers(position_))
      stored.Integer = static_cast<int32_t>(plan.IncomingReals(position_)[last]);
    else
      stored.Real = plan.IncomingReals(position_)[last];
    memory_.Store(stored);  // Stored is unlinked: the chain ends here
    row_.clear();
  }

  TColumnValues Values(int32_t) const override { return {}; }

 private:
  TFormatColumns(THIFormatStr& formatter, THIMemory& memory, int32_t position)
      : formatter_(formatter),
        memory_(memory),
        position_(position),
        template_(formatter.Template),
        arg_points_(formatter.Arg.data()) {}

  struct Value {
    enum Kind : uint8_t { text, reals, integers };
    Kind Of = text;
    TString Text;
    const double* Numbers = nullptr;
  };

  TData Pulled() const {
    TData value;
    memory_.Value(value);
    return value;
  }

  // Each marker's values in marker order, as Format reads them: an unlinked point takes the
  // incoming value once, and an empty text after it.
  bool Values(const TColumnPlan& plan) {
    values_.resize(sources_.size());
    bool incoming_left = true;
    for (size_t n = 1; n < sources_.size(); ++n) {
      if (n == opening_) continue;
      const TColumnSource& source = sources_[n];
      Value& value = values_[n];
      value = Value{};
      switch (source.Of) {
        case TColumnSource::unlinked:
          if (!incoming_left) break;
          incoming_left = false;
          if (plan.IncomingTexts(position_) != nullptr) return false;
          value.Of = plan.IncomingIntegers(position_) ? Value::integers : Value::reals;
          value.Numbers = plan.IncomingReals(position_);
          break;
        case TColumnSource::column:
          if (source.Step >= 0 && plan.IncomingTexts(source.Step + 1) != nullptr) return false;
          value.Of = source.Step < 0 || plan.IncomingIntegers(source.Step + 1) ? Value::integers : Value::reals;
          value.Numbers = plan.Column(source);
          break;
        case TColumnSource::constant:
          value.Text = AsString(plan.Constant(source));
          if (value.Text.HoldsAnyOf(std::string_view("\0\1%", 3))) return false;
          break;
        case TColumnSource::own: return false;
      }
    }
    return true;
  }

  THIFormatStr& formatter_;
  THIMemory& memory_;
  int32_t position_;
  TString template_;
  const TLinkRec* arg_points_;
  std::vector<TColumnSource> sources_;  // by marker number; [0] and the opening unused
  std::vector<THIFormatStr::Piece> pieces_;
  TString text_;
  size_t opening_ = 0;
  std::vector<Value> values_;
  TString row_;
};

std::unique_ptr<TColumnStep> MakeFormatColumns(void* element, TColumnBuilder& builder,
                                               const TLinkRec*& next) {
  return TFormatColumns::Make(element, builder, next);
}
