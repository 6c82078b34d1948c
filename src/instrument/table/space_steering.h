// Steering above the plane: each antenna's commanded phase for (theta0, phi0) written into the
// table's phase column, as the program's own steering writes the in-plane ones (through the
// table's cells, never an undo step), and the beam every window describes from then on.
#pragma once

#include "analysis/array/space_direction.h"

class ArrayModel;
class ArrayModelFeed;
class ProgramDoor;

// False, and nothing written, unless theta lies in 0..90 and phi is finite. Every row's X and Y
// are read as the program's steering reads them, so theta = 90 writes the very texts a steering
// at azimuth phi writes.
bool SteerAbovePlane(ArrayModel& model, ArrayModelFeed& feed, const ProgramDoor& door,
                     SpaceDirection beam);
