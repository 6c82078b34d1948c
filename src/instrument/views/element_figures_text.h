// The views' figures of the antennas' element above the plane, "name: value" lines: which
// element and component, the beam's directivity (its gain where every field is a gain
// pattern) over the sphere at the beam's direction, and the cross-polar figure.
#pragma once

#include <QString>

#include "analysis/array/space_direction.h"
#include "analysis/pattern/model_drive.h"

QString ElementFiguresText(const ModelDrive& drive, SpaceDirection beam);

// "total", "theta", "phi", "co-x", "co-y": as the driver names them.
const char* PolarisationName(Polarisation shown);
