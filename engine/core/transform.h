#pragma once
// Transform: the pose of a game object in the hierarchy. Every GameObject owns exactly one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local pose, relative to the parent.
    const Vec3& localPosition() const { return local_position_; }
    const Quat& localRotation() const { return local_rotation_; }
    const Vec3& localScale() const { return local_scale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const Vec3& degrees);

    // World pose. Reads are cached until this transform or an ancestor changes.
    Vec3 position() const {
        if (!parent_) return local_position_;
        return position_dirty_ ? WorkOutPosition() : world_position_;
    }
    Quat rotation() const {
        if (!parent_) return local_rotation_;
        return rotation_dirty_ ? WorkOutRotation() : world_rotation_;
    }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const;  // world +z of this transform
    Vec3 up() const;
    Vec3 right() const;
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = axis::kUp);
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vec3& eulerDegrees);  // about local axes

    const Mat4& localToWorldMatrix() const {
        return world_dirty_ ? WorkOutMatrix() : world_matrix_;
    }
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // keepWorld: the world pose stays as it was (the local pose is recomputed).
    void SetParent(Transform* newParent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const PooledVector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(const std::string& childName) const;  // direct children; "a/b" walks a path
    bool IsChildOf(const Transform& other) const;         // true for itself too
    void DetachChildren();

    // Grows with every change of this transform or an ancestor; lets render and physics notice.
    std::uint64_t version() const {
        if (!parent_) return changed_;
        if (ancestors_dirty_) WorkOutAncestorsChange();
        return changed_ > ancestors_changed_ ? changed_ : ancestors_changed_;
    }
    // The number of this transform's own latest change (its local pose or its parent), without
    // the walk up that version() takes.
    std::uint64_t ownVersion() const { return changed_; }

private:
    friend class World;
    // What a change of this transform's own local pose makes stale here; the subtree below
    // goes stale whole.
    enum class Changed { kPosition, kRotation, kScale, kAll };
    void MarkDirty(Changed what = Changed::kAll);
    static Changed RotationChange(const Quat& before, const Quat& after);
    void MarkSubtreeDirty();
    // Marks the subtree, this transform included, as having a new chain of ancestors.
    void MarkAncestorsChanged();
    void WorkOutAncestorsChange() const;
    const Quat& InverseRotation() const;
    const Mat4& WorkOutMatrix() const;
    Vec3 WorkOutPosition() const;
    Quat WorkOutRotation() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    PooledVector<Transform*> children_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    mutable Mat4 world_matrix_{1.0f};
    mutable Mat4 world_to_local_{1.0f};
    mutable Quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Quat inverse_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 world_position_{0.0f};
    mutable bool world_dirty_ = true;
    mutable bool inverse_dirty_ = true;
    mutable bool rotation_dirty_ = true;
    mutable bool inverse_rotation_dirty_ = true;
    mutable bool position_dirty_ = true;
    mutable bool ancestors_dirty_ = true;
    std::uint64_t changed_ = 0;  // the number of this transform's latest change
    // The newest change above, kept until an ancestor changes or the parent does.
    mutable std::uint64_t ancestors_changed_ = 0;
};

}  // namespace engine
