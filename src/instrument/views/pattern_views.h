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

ViewPicture PolarDbView(const PlaneCurve& current, const PlaneCurve* pinned, double range_db);
ViewPicture RectDbView(const PlaneCurve& current, const PlaneCurve* pinned, double range_db);
ViewPicture SineSpaceView(const SineSpaceMap& map, SinePoint beam, const std::vector<LatticeLobe>& lobes,
                          double range_db, const QString& title);
// Two cuts through the space above the plane: along phi0 (theta -90..90) and round theta0.
ViewPicture SpaceCutsView(const std::vector<CutPoint>& at_phi, double phi_deg, const std::vector<CutPoint>& at_theta,
                          double theta_deg, double range_db);
ViewPicture SquintView(const std::vector<BandPoint>& shifters, const std::vector<BandPoint>& delay,
                       double design_ghz);
ViewPicture ScanLossView(const std::vector<ScanLossPoint>& curve, double phi_deg);
