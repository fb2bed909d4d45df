#include "engine/physics/convex_meeting.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::physics_detail {

namespace {

// The core of a convex shape for the shapes colliders make: a box, a point (a sphere's) or a
// segment along an axis (a capsule's), centred on the shape.
struct Core {
    enum class Kind { kBox, kPoint, kSegment, kUnknown } kind = Kind::kUnknown;
    btVector3 half{0, 0, 0};  // a box's half extents; a segment's half length along its axis
    int axis = 0;

    explicit Core(const btConvexShape& shape) {
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                kind = Kind::kBox;
                half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                kind = Kind::kPoint;
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                kind = Kind::kSegment;
                axis = capsule.getUpAxis();
                half[axis] = capsule.getHalfHeight();
                break;
            }
            default:
                break;
        }
    }
    bool known() const { return kind != Kind::kUnknown; }
    // How far the core reaches from its centre.
    btScalar Radius() const { return half.length(); }
    // Distance from `point` to the core posed at `pose`.
    btScalar DistanceTo(const btVector3& point, const btTransform& pose) const {
        btVector3 local = pose.invXform(point);
        if (kind == Kind::kSegment) {
            local[axis] -= btClamped(local[axis], -half[axis], half[axis]);
        } else {  // a point is a box of no size
            for (int i = 0; i < 3; ++i) local[i] -= btClamped(local[i], -half[i], half[i]);
        }
        return local.length();
    }
};

// The distance from a segment core to a box core, as that of the segment's point nearest the box:
// the squared distance to a box along a line is convex and smooth, so halving on the sign of its
// slope finds that point to within a small fraction of a micrometre.
btScalar SegmentToBox(const Core& segment, const btTransform& segmentPose, const Core& box,
                      const btTransform& boxPose) {
    const btVector3 axis = segmentPose.getBasis().getColumn(segment.axis);
    const btVector3 centre = boxPose.invXform(segmentPose.getOrigin());
    const btVector3 along = boxPose.getBasis().transpose() * axis;
    // Half the slope of the squared distance at `t` along the segment.
    auto slope = [&](btScalar t) {
        btScalar sum = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const btScalar p = centre[i] + along[i] * t;
            const btScalar beyond = btFabs(p) - box.half[i];
            if (beyond > 0.0f) sum += beyond * (p > 0.0f ? along[i] : -along[i]);
        }
        return sum;
    };
    const btScalar half = segment.half[segment.axis];
    btScalar low = -half;
    btScalar high = half;
    if (slope(low) >= 0.0f) {
        high = low;
    } else if (slope(high) <= 0.0f) {
        low = high;
    } else {
        for (int i = 0; i < 24; ++i) {
            const btScalar mid = 0.5f * (low + high);
            (slope(mid) > 0.0f ? high : low) = mid;
        }
    }
    const btScalar t = 0.5f * (low + high);
    return box.DistanceTo(segmentPose.getOrigin() + axis * t, boxPose);
}

}  // namespace

// Most pairs are clearly in or clearly out, and the cores' centres and the shapes' boxes tell
// which: the cores are no farther apart than one centre's distance to the other core, and no
// nearer than that less the first core's radius, or than the gap between the boxes. The search's
// distance is that of two points of the cores, within 0.01% of the least, so a clear answer (a
// millimetre away from the margins, far more than the search's error or our rounding) is the
// search's answer.
bool ConvexShapesMeet(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                      const btTransform& poseB) {
    constexpr btScalar kClear = 0.001f;
    const Core coreA(a);
    const Core coreB(b);
    if (coreA.known() && coreB.known()) {
        const btScalar reach = a.getMargin() + b.getMargin();
        const btScalar fromA = coreB.DistanceTo(poseA.getOrigin(), poseB);
        if (fromA <= reach - kClear) return true;
        const btScalar fromB = coreA.DistanceTo(poseB.getOrigin(), poseA);
        if (fromB <= reach - kClear) return true;
        // Boxes around the shapes, margins and all, that are apart are as good as a distance.
        btVector3 minA, maxA, minB, maxB;
        a.getAabb(poseA, minA, maxA);
        b.getAabb(poseB, minB, maxB);
        for (int i = 0; i < 3; ++i) {
            if (minA[i] - maxB[i] > kClear || minB[i] - maxA[i] > kClear) return false;
        }
        if (fromA - coreA.Radius() > reach + kClear) return false;
        if (fromB - coreB.Radius() > reach + kClear) return false;
        // A capsule and a box (a character at a zone's edge): apart by more than the margins
        // at their cores' nearest, so the search finds them apart too. (That they meet is left
        // to the search: along a face it may end a millimetre or more above the least distance.)
        using Kind = Core::Kind;
        if (coreA.kind == Kind::kSegment && coreB.kind == Kind::kBox &&
            SegmentToBox(coreA, poseA, coreB, poseB) > reach + kClear) {
            return false;
        }
        if (coreA.kind == Kind::kBox && coreB.kind == Kind::kSegment &&
            SegmentToBox(coreB, poseB, coreA, poseA) > reach + kClear) {
            return false;
        }
    }
    return ConvexShapesMeetBySearch(a, poseA, b, poseB);
}

bool ConvexShapesMeetBySearch(const btConvexShape& a, const btTransform& poseA,
                              const btConvexShape& b, const btTransform& poseB) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    // No distance: the cores overlap.
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) return true;
    return result.distance <= a.getMargin() + b.getMargin();
}

}  // namespace engine::physics_detail
