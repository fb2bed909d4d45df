#pragma once
// Whether two convex shapes meet, for trigger contacts. For the physics sources only.
//
// Bullet rounds each convex shape by its margin, so two shapes meet when their cores (the shapes
// without margins) overlap or come within both margins.
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

// The answer of Bullet's distance search between the cores, found faster for most pairs.
bool ConvexShapesMeet(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                      const btTransform& poseB);

// The answer of Bullet's distance search alone.
bool ConvexShapesMeetBySearch(const btConvexShape& a, const btTransform& poseA,
                              const btConvexShape& b, const btTransform& poseB);

}  // namespace engine::physics_detail
