/*
 * Stores each object's local pose and works out its world pose on demand through the chain of
 * parents. Setters write the local fields and call MarkDirty, which flags the stale caches here
 * and in the subtree; the next read refills a cache and clears its flag. World setters first
 * convert into the parent's space, so the local pose is the one source and world values are
 * copies. SetParent edits both ends of the parent link before it recomputes the pose and tells
 * GameObject and World.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Every change takes the next number, so a later change always has a larger one.
std::uint64_t g_last_change = 0;

bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// The world position is the parent's matrix times the local matrix's last column, and that
// column is the local position (a negative zero turned positive) whatever the rotation and scale,
// as long as both poses are finite: a turn or a scale leaves the cached position exact.
Transform::Changed Transform::RotationChange(const Quat& before, const Quat& after) {
    // With a NaN or infinity, zero times the bad value is NaN and reaches the position column, so
    // the cached position goes too.
    return Finite(before) && Finite(after) ? Changed::kRotation : Changed::kAll;
}

// Takes a new change number and flags what depends on the changed part. A scale change leaves
// world rotation and position cached here, but children are marked whole because it moves them.
void Transform::MarkDirty(Changed what) {
    world_dirty_ = true;
    inverse_dirty_ = true;
    if (what == Changed::kPosition || what == Changed::kAll) position_dirty_ = true;
    if (what == Changed::kRotation || what == Changed::kAll) {
        rotation_dirty_ = true;
        inverse_rotation_dirty_ = true;
    }
    changed_ = ++g_last_change;
    for (Transform* child : children_) child->MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    // A child's cached values are only ever worked out through its parent's matrix, rotation or
    // newest change above, which are then worked out too: below an object whose caches are all
    // stale, every cache is stale.
    if (world_dirty_ && rotation_dirty_ && position_dirty_ && ancestors_dirty_) return;
    // The inverse flags need no test above: working out an inverse first refreshes its forward
    // value, so a stale forward value means a stale inverse.
    world_dirty_ = true;
    inverse_dirty_ = true;
    rotation_dirty_ = true;
    inverse_rotation_dirty_ = true;
    position_dirty_ = true;
    ancestors_dirty_ = true;
    for (Transform* child : children_) child->MarkSubtreeDirty();
}

void Transform::MarkAncestorsChanged() {
    ancestors_dirty_ = true;
    for (Transform* child : children_) child->MarkSubtreeDirty();
}

// Call only with a parent. The parent's version() already covers the chain above it: a parent
// changed at 7 under a grandparent changed at 12 gives 12.
void Transform::WorkOutAncestorsChange() const {
    ancestors_changed_ = parent_->version();
    ancestors_dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    local_position_ = p;
    MarkDirty(Changed::kPosition);
}

void Transform::SetLocalRotation(const Quat& q) {
    const Quat before = local_rotation_;
    local_rotation_ = glm::normalize(q);
    MarkDirty(RotationChange(before, local_rotation_));
}

void Transform::SetLocalScale(const Vec3& s) {
    local_scale_ = s;
    MarkDirty(Changed::kScale);
}

Vec3 Transform::localEulerAngles() const {
    return EulerDegreesFromQuat(local_rotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(QuatFromEulerDegrees(degrees));
}

const Mat4& Transform::WorkOutMatrix() const {
    Mat4 local = glm::translate(Mat4{1.0f}, local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4{1.0f}, local_scale_);
    world_matrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    world_dirty_ = false;
    if (parent_ && position_dirty_) {
        world_position_ = Vec3(world_matrix_[3]);
        position_dirty_ = false;
    }
    return world_matrix_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    if (inverse_dirty_) {
        world_to_local_ = glm::inverse(localToWorldMatrix());
        inverse_dirty_ = false;
    }
    return world_to_local_;
}

// Call only with a parent. For a stale matrix and a finite pose, only the position is computed and
// the matrix here stays stale.
Vec3 Transform::WorkOutPosition() const {
    if (!world_dirty_ || !Finite(local_position_) || !Finite(local_rotation_)) {
        world_position_ = Vec3(localToWorldMatrix()[3]);
    } else {
        // The parent's matrix times the local matrix's last column, summed in the same order as
        // the full product: the same bits without building the local matrix.
        const Mat4& p = parent_->localToWorldMatrix();
        // Adding 0.0f turns -0.0 into 0.0, as the sums in the full product do.
        const Vec3 local = local_position_ + 0.0f;
        world_position_ = Vec3(p[0] * local.x + p[1] * local.y + p[2] * local.z + p[3]);
    }
    position_dirty_ = false;
    return world_position_;
}

const Quat& Transform::InverseRotation() const {
    if (inverse_rotation_dirty_) {
        inverse_rotation_ = glm::inverse(rotation());
        inverse_rotation_dirty_ = false;
    }
    return inverse_rotation_;
}

Quat Transform::WorkOutRotation() const {
    // Normalized at each level so that rounding errors do not build up down a deep chain.
    world_rotation_ = glm::normalize(parent_->rotation() * local_rotation_);
    rotation_dirty_ = false;
    return world_rotation_;
}

// Multiplies scales axis by axis up the chain and ignores rotation, so under a turned parent with
// uneven scale it is only an approximation. It is not cached.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * local_scale_ : local_scale_;
}

void Transform::SetPosition(const Vec3& p) {
    local_position_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty(Changed::kPosition);
}

void Transform::SetRotation(const Quat& q) {
    const Quat before = local_rotation_;
    // World rotation is parent times local, so the local one is the parent's inverse times q:
    // under a parent turned 90 degrees about y, a world turn of 120 about y is stored as 30.
    local_rotation_ = glm::normalize(parent_ ? parent_->InverseRotation() * q : glm::normalize(q));
    MarkDirty(RotationChange(before, local_rotation_));
}

Vec3 Transform::eulerAngles() const {
    return EulerDegreesFromQuat(rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(QuatFromEulerDegrees(degrees));
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // The two setters' poses with one mark: the physics step writes every moving body so.
    local_position_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    local_rotation_ = glm::normalize(parent_ ? parent_->InverseRotation() * q : glm::normalize(q));
    MarkDirty(Changed::kAll);
}

Vec3 Transform::forward() const {
    return rotation() * axis::kForward;
}
Vec3 Transform::up() const {
    return rotation() * axis::kUp;
}
Vec3 Transform::right() const {
    return rotation() * axis::kRight;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 direction = worldTarget - position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right turns about the local axes; on the left it would turn about the
    // parent's.
    SetLocalRotation(local_rotation_ * QuatFromEulerDegrees(eulerDegrees));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

// Uses the rotation alone, so length is kept. At position (5, 0, 0) with scale 2 and no rotation,
// (1, 0, 0) stays (1, 0, 0) here, while TransformPoint gives (7, 0, 0).
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return rotation() * local;
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return InverseRotation() * world;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // IsChildOf is true for the transform itself too, so this also refuses self-parenting. A loop
    // of parents would keep root() and the dirty marking from ending.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Warning("SetParent: '" + owner_->name() +
                     "' cannot become a child of its own child '" + newParent->owner_->name() +
                     "'");
        return;
    }
    if (owner_->torn_down_) return;  // it goes with the tree it is in
    if (newParent && newParent->owner_->torn_down_) {
        Log::Warning("SetParent: '" + newParent->owner_->name() + "' is being destroyed");
        return;
    }
    // Read before the links change; afterwards these would go through the new parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    world_dirty_ = true;
    // MarkDirty leaves this flag alone; without it version() would keep the number taken from the
    // old parent.
    ancestors_dirty_ = true;
    if (keepWorld) {
        if (parent_) {
            local_position_ = parent_->InverseTransformPoint(worldPosition);
            local_rotation_ = glm::normalize(parent_->InverseRotation() * worldRotation);
            const Vec3 parentScale = parent_->lossyScale();
            for (int i = 0; i < 3; ++i) {
                // World scale 6 under a parent scale of 2 gives 3. A parent scale near zero cannot
                // be divided by, so the world scale is taken as it is.
                local_scale_[i] = std::abs(parentScale[i]) > 1e-9f ? worldScale[i] / parentScale[i]
                                                                   : worldScale[i];
            }
        } else {
            local_position_ = worldPosition;
            local_rotation_ = worldRotation;
            local_scale_ = worldScale;
        }
    }
    MarkDirty();
    GameObject::LayoutChanged(*owner_);
    World::Get().OnParentChanged(*owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so size() is the last slot. Moving A in A B C to index 2, or to
    // 9, gives B C A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    GameObject::LayoutChanged(*owner_);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

Transform* Transform::Find(const std::string& childName) const {
    const Transform* at = this;
    std::string_view rest = childName;
    while (at) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->owner_->name() == part) {
                next = child;
                break;
            }
        }
        // For "a/b" the first round finds child a and goes on with b; the second has no slash left
        // and returns the match or null. Among equal names the first sibling wins.
        if (!next || slash == std::string_view::npos) return const_cast<Transform*>(next);
        at = next;
        rest = rest.substr(slash + 1);
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
