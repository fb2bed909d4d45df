#pragma once
// Whether a mesh can show at all through a view: the test that keeps what is out of sight
// (the sea under the floor, the far shore) from costing draws, in the camera's pass and the
// shadow map's.
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace app {

// False only when all eight corners of `box` (in the mesh's own space) lie beyond one plane
// of the clip volume of `clipFromLocal`: then no part of it can be drawn. Conservative: a box
// that crosses a corner of the volume outside it may still read as showing.
bool MayShow(const engine::Mat4& clipFromLocal, const engine::Bounds& box);

}  // namespace app
