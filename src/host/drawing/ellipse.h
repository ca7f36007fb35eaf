// Ellipses that touch the four sides of a box.
#pragma once

#include "host/drawing/painter.h"
#include "host/drawing/stroke.h"

namespace pelorus::host {

// Paints the pixels whose centres lie inside, and at least one in each row and column of the box.
void FillEllipse(const Painter& painter, const Box& box);

// A thin outline is the rim of those pixels; a wide one is centred on that rim.
void StrokeEllipse(const Painter& painter, const Stroke& stroke, const Box& box);

}  // namespace pelorus::host
