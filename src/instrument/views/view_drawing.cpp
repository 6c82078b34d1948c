/*
 * Chooses the computation and the layout for a view and returns the finished picture. All of it
 * reads only the inputs passed in, which must outlive the call. Where the drive is an array factor
 * alone the plain half-space pattern is used; otherwise the pattern with the elements is built.
 * Refused or empty work still gives a picture, with the reason or with no curve.
 */
#include "instrument/views/view_drawing.h"

#include "analysis/figures/model_space_figures.h"
#include "analysis/figures/space_beam.h"
#include "analysis/figures/work_budget.h"
#include "analysis/pattern/half_space_pattern.h"
#include "analysis/pattern/sine_space_map.h"
#include "analysis/pattern/space_cuts.h"
#include "instrument/readings/pattern_sources.h"
#include "instrument/views/pattern_views.h"

namespace {

constexpr int kMapSize = 256;
constexpr double kScanLossStep = 2.0;
constexpr double kScanLossReach = 80.0;
constexpr double kCutStep = 0.25;

std::vector<BandPoint> BandOf(const ViewInputs& in, BandSteering steering) {
  // A malformed range leaves no frequencies; the sweep is then skipped and the view gets an empty
  // curve.
  if (in.BandFrequencies.empty()) return {};
  return SweepBand(in.Band, in.BandFrequencies, steering);
}

}  // namespace

ViewPicture DrawView(ViewName view, const ViewInputs& in, const PictureFrame& frame) {
  const SpaceDirection beam = in.Beam;
  const ModelDrive& drive = in.Drive;
  switch (view) {
    case ViewName::PolarDb:
    case ViewName::RectDb: {
      const PlaneCurve curve = PlaneCurveOf(drive, in.Azimuth);
      // This points into the inputs, so nothing is copied; null means that no curve is pinned.
      const PlaneCurve* pinned = in.Pinned ? &*in.Pinned : nullptr;
      ViewPicture picture = view == ViewName::PolarDb ? PolarDbView(frame, curve, pinned, in.RangeDb)
                                                      : RectDbView(frame, curve, pinned, in.RangeDb);
      // What the work budget refused is said where the curve or its marks would be.
      if (!curve.Refused.empty())
        picture.Texts.push_back({QPointF(frame.Em, 3 * frame.Em), QString::fromStdString(curve.Refused), Qt::red});
      return picture;
    }
    case ViewName::SineSpace: {
      QString title = QStringLiteral("Над плоскостью: θ0 = %1° от нормали, φ0 = %2° от оси X, антенн %3, дБ от наибольшего")
                          .arg(beam.ThetaDeg).arg(beam.PhiDeg).arg(drive.Positions.size());
      if (drive.Excitation.ShifterBits > 0) title += QStringLiteral(", фаза %1 бит").arg(drive.Excitation.ShifterBits);
      const HalfSpacePattern plain(drive.Positions, drive.Quantised);
      // The cost is estimated before the map is made, from the map's size and the groups found in
      // the pattern, so refused work is never begun.
      const std::string refused = WorkRefusalText("Карта (u, v)", SineSpaceMapWork(kMapSize, SineSpaceGroups(plain)));
      // A refusal still draws the view: the map and lobes are empty, the beam's direction is
      // passed as usual, and the reason takes the title's place.
      if (!refused.empty())
        return SineSpaceView(frame, SineSpaceMap{}, ToSineSpace(beam), {}, in.RangeDb, QString::fromStdString(refused));
      const SineSpaceMap map = drive.ArrayFactorAlone() ? MapSineSpace(plain, kMapSize)
                                                        : MapSineSpace(SpacePatternOf(drive, drive.Quantised), kMapSize);
      return SineSpaceView(frame, map, ToSineSpace(beam), BeamLatticeLobes(drive.Positions, beam), in.RangeDb, title);
    }
    case ViewName::Squint:
      // The same band is swept twice, once for each way of steering, so that the two curves can be
      // compared.
      return SquintView(frame, BandOf(in, BandSteering::PhaseShifters), BandOf(in, BandSteering::TimeDelay),
                        in.FrequencyGhz);
    case ViewName::ScanLoss:
      // A drive that is not Ok is not swept over the scan angles; the view is laid out with an
      // empty curve.
      if (!drive.Ok()) return ScanLossView(frame, {}, beam.PhiDeg);
      return ScanLossView(frame, ModelScanLoss(drive, beam.PhiDeg, kScanLossReach, kScanLossStep), beam.PhiDeg);
    case ViewName::SpaceCuts: {
      // The two patterns are different types, so each branch makes its own pair of cuts: one at
      // the beam's phi and one at its theta, both with the same step.
      if (!drive.ArrayFactorAlone()) {
        const SpaceElementPattern pattern = SpacePatternOf(drive, drive.Quantised);
        return SpaceCutsView(frame, CutAtPhi(pattern, beam.PhiDeg, kCutStep), beam.PhiDeg,
                             CutAtTheta(pattern, beam.ThetaDeg, kCutStep), beam.ThetaDeg, in.RangeDb);
      }
      const HalfSpacePattern pattern(drive.Positions, drive.Quantised);
      return SpaceCutsView(frame, CutAtPhi(pattern, beam.PhiDeg, kCutStep), beam.PhiDeg,
                           CutAtTheta(pattern, beam.ThetaDeg, kCutStep), beam.ThetaDeg, in.RangeDb);
    }
  }
  // Each named view returns above; this is reached only by a value outside the enumeration.
  return ViewPicture{};
}
