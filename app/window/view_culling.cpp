#include "app/window/view_culling.h"

namespace app {

bool MayShow(const engine::Mat4& clipFromLocal, const engine::Bounds& box) {
    // Each bit: the corners so far all lie beyond that plane (-x, +x, -y, +y, near, far). The
    // planes are linear in clip coordinates, so corners behind the eye (w < 0) count right too.
    unsigned allOutside = 0x3F;
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                  i & 4 ? box.max.z : box.min.z};
        const engine::Vec4 c = clipFromLocal * engine::Vec4(corner, 1.0f);
        unsigned outside = 0;
        if (c.x < -c.w) outside |= 1u;
        if (c.x > c.w) outside |= 2u;
        if (c.y < -c.w) outside |= 4u;
        if (c.y > c.w) outside |= 8u;
        if (c.z < -c.w) outside |= 16u;
        if (c.z > c.w) outside |= 32u;
        allOutside &= outside;
        if (allOutside == 0) return true;
    }
    return false;
}

}  // namespace app
