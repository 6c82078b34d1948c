// The engineer's views as pictures: the in-plane pattern in dB (polar and against direction)
// with its figures marked and a pinned pattern beside it, the sine-space map above the plane,
// the beam across a band, and the scan loss.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "analysis/figures/band_sweep.h"
#include "analysis/figures/grating_lattice.h"
#include "analysis/figures/plane_curve.h"
#include "analysis/pattern/sine_space_map.h"
#include "analysis/pattern/space_cuts.h"
#include "instrument/views/view_picture.h"

inline constexpr double kDbRanges[] = {20, 30, 40, 60};

// Each is laid out for its frame: the canvas's size and the font of its texts, so a view fills
// the space it is given and its labels are as large as the controls around it.
ViewPicture PolarDbView(const PictureFrame& frame, const PlaneCurve& current, const PlaneCurve* pinned,
                        double range_db);
ViewPicture RectDbView(const PictureFrame& frame, const PlaneCurve& current, const PlaneCurve* pinned,
                       double range_db);
ViewPicture SineSpaceView(const PictureFrame& frame, const SineSpaceMap& map, SinePoint beam,
                          const std::vector<LatticeLobe>& lobes, double range_db, const QString& title);
// Two cuts through the space above the plane: along phi0 (theta -90..90) and round theta0.
ViewPicture SpaceCutsView(const PictureFrame& frame, const std::vector<CutPoint>& at_phi, double phi_deg,
                          const std::vector<CutPoint>& at_theta, double theta_deg, double range_db);
ViewPicture SquintView(const PictureFrame& frame, const std::vector<BandPoint>& shifters,
                       const std::vector<BandPoint>& delay, double design_ghz);
ViewPicture ScanLossView(const PictureFrame& frame, const std::vector<ScanLossPoint>& curve, double phi_deg);
