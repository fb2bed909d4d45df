#pragma once
// The sea fish's models, built at run time from each kind's look: a body of rings along its
// length, a forked tail, a back fin and side fins, painted by vertex colour in the kind's
// pattern.
#include <memory>

#include "engine/render/mesh.h"
#include "game/content/sea_life_content.h"

namespace game::content {

// Facing +z, centred on the body; one mesh per look.
std::shared_ptr<engine::Mesh> BuildFishMesh(const FishLook& look);

}  // namespace game::content
