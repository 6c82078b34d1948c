// THIMathParse: computes a formula whose %1..%n come from its Argument data points.
#pragma once

#include <memory>
#include <vector>

#include "core/links.h"
#include "expr/evaluator.h"

template <class Host>
class TFormulaExecutor;

// What decides what a calculation computes, as one value: the column and lane forms keep a
// copy and are made again when it no longer equals the element's. The text and the angle
// factor are set through SetFormula and SetDegrees.
struct TFormulaSettings {
  TString FormulaText;
  uint8_t RealOutput = 0;
  double AngleFactor = 1.0;
  int32_t NamePoint = 0;

  bool operator==(const TFormulaSettings&) const = default;
};

// Final, so that its executor calls the argument reads below directly.
class THIMathParse final : public TFormulaSettings, private TFormulaHost {
 public:
  THIMathParse();

  // Properties, set in this order by the owner (RealOutput and NamePoint are fields).
  void SetArgumentCount(int32_t count);
  void SetFormula(const TString& formula);
  void SetStartValue(double value);
  void SetDegrees(bool degrees);
  const TFormulaSettings& Settings() const { return *this; }

  // Method point.
  void Calculate(TData& data);
  // Value point.
  void LastResult(TData& data);

  // Data points, Argument[0] for %1.
  std::vector<TLinkRec> Argument;
  // Event points.
  TLinkRec Computed;
  TLinkRec Failed;

 private:
  friend class TFormulaExecutor<THIMathParse>;
  friend class TFormulaColumns;

  void ReadArgument(int index, TData& result) override;
  int8_t ReadNumber(int index, double& value) override;
  TArrayHandleRec* ArgumentArray(int index) override;
  TMatrixHandleRec* ArgumentMatrix(int index) override;
  void RequestArgument(int index, TData& record) override;
  void ReportFailure(TData& data);

  TFormulaProgram program_;
  int32_t position_ = -1;
  int8_t failure_code_ = failure_none;
  TEvalContext context_;  // the settings of the calculation, kept up to date by the setters
  double last_result_ = 0.0;
  double start_value_ = 0.0;
  TData input_;
  std::unique_ptr<double[]> cached_values_;
};

// "column:line" of a failure position in a formula as set (CR LF line breaks).
TString FailurePositionText(const TString& formula, int32_t position);
