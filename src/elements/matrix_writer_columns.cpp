#include "elements/matrix_writer_columns.h"

#include <vector>

#include "core/handles.h"
#include "elements/lists.h"

namespace {

// Where a chain ends: the writer fires nothing.
const TLinkRec kNoContinuation{};

// Writes the value each item brings into the item's own row, in item order, when the batch
// commits. Taken only where that is what the items one by one would do: the value is the
// incoming one, the row the walker's position (so a write never touches a row still to be
// read), the column and the matrix values nothing in the chain changes.
class TMatrixWriterColumns final : public TColumnStep {
 public:
  static std::unique_ptr<TColumnStep> Make(void* element, TColumnBuilder& builder,
                                           const TLinkRec*& next) {
    auto& writer = *static_cast<THIMatrixRW*>(element);
    auto step = std::unique_ptr<TMatrixWriterColumns>(new TMatrixWriterColumns(writer, builder.Position()));
    builder.Watch(writer.Value);
    if (writer.Value.Handler != nullptr || writer.ValueDefault.Kind != data_null) return nullptr;
    // Read after the value has taken the incoming record: unlinked, they take their defaults.
    if (!builder.Resolve(writer.Column, step->column_source_) || !builder.Resolve(writer.Row, step->row_) ||
        !builder.Resolve(writer.Matrix, step->matrix_))
      return nullptr;
    if (step->column_source_.Of != TColumnSource::constant && step->column_source_.Of != TColumnSource::unlinked)
      return nullptr;
    if (step->row_.Of != TColumnSource::column || step->row_.Step != -1) return nullptr;
    if (step->matrix_.Of != TColumnSource::constant) return nullptr;
    next = &kNoContinuation;
    return step;
  }

  bool Unchanged() const override { return writer_.Settings() == settings_; }

  // Reads what each write needs; writes nothing yet.
  bool Run(TColumnPlan& plan) override {
    const size_t count = plan.Count();
    const TData matrix = plan.Constant(matrix_);
    target_ = matrix.Kind == data_matrix ? static_cast<TMatrixHandleRec*>(matrix.Handle) : nullptr;
    column_ = column_default_;
    if (column_source_.Of == TColumnSource::constant) {
      const TData column = plan.Constant(column_source_);
      if (column.Kind == data_nolink) return false;  // the items would take another reading
      column_ = AsInteger(column);
    }
    rows_ = plan.Column(row_);
    texts_ = plan.IncomingTexts(position_);
    values_ = plan.IncomingReals(position_);
    integers_ = plan.IncomingIntegers(position_);
    count_ = count;
    return true;
  }

  // The writes, in item order.
  void Commit(const TColumnPlan&) override {
    if (target_ == nullptr) return;
    if (target_->BeginWrites != nullptr) target_->BeginWrites(target_->Object);
    for (size_t i = 0; i < count_; ++i) {
      TData value = texts_ != nullptr ? MakeString(texts_[i])
                    : integers_       ? MakeInteger(static_cast<int32_t>(values_[i]))
                                      : MakeReal(values_[i]);
      target_->Set(target_->Object, column_, static_cast<int32_t>(rows_[i]), value);
    }
    if (target_->EndWrites != nullptr) target_->EndWrites(target_->Object);
  }

  bool ReadsTexts() const override { return true; }
  TColumnValues Values(int32_t) const override { return {}; }

 private:
  TMatrixWriterColumns(THIMatrixRW& writer, int32_t position)
      : writer_(writer),
        position_(position),
        settings_(writer.Settings()),
        column_default_(writer.ColumnDefault) {}

  THIMatrixRW& writer_;
  int32_t position_;
  const TMatrixWriterSettings settings_;
  int32_t column_default_;
  TColumnSource column_source_;
  TColumnSource row_;
  TColumnSource matrix_;

  // The batch's writes.
  TMatrixHandleRec* target_ = nullptr;
  int32_t column_ = 0;
  const double* rows_ = nullptr;
  const TString* texts_ = nullptr;
  const double* values_ = nullptr;
  bool integers_ = false;
  size_t count_ = 0;
};

}  // namespace

std::unique_ptr<TColumnStep> MakeMatrixWriterColumns(void* element, TColumnBuilder& builder,
                                                     const TLinkRec*& next) {
  return TMatrixWriterColumns::Make(element, builder, next);
}
