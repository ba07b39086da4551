/*
 * Keeps the tree of game objects and works out world placement from it. A parent's children_, or
 * the scene's roots_ at the top level, holds the shared pointers to the objects, while parent_ is
 * a plain pointer back up. World values are not stored but computed by walking up the parents,
 * whereas activeInHierarchy_ is cached and has to be refreshed down the tree after a change.
 * Changes to placement, order and activity are reported to the scene.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Scene.h"

namespace Vorn::Platform {

namespace {
// Turns around the z axis from x towards y: (1, 0) by 90 degrees becomes (0, 1), and z is kept.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0)
        return v;  // most of a scene: no sine and cosine for every point of every parent
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vector3 Multiply(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the positions computed
// from it.
float SafeInverse(float v) {
    return v == 0 ? 0 : 1 / v;
}
}  // namespace

void Transform::localPosition(Vector3 value) {
    if (value == localPosition_)
        return;
    localPosition_ = value;
    Moved();
}

void Transform::localRotationZ(float degrees) {
    if (degrees == localRotationZ_)
        return;
    localRotationZ_ = degrees;
    Moved();
}

void Transform::localScale(Vector3 value) {
    if (value == localScale_)
        return;
    localScale_ = value;
    Moved();
}

// The stamp goes on this transform and on the subtree mark of itself and its ancestors, so a
// parent's mark shows that something below it moved without a visit to its children.
void Transform::Moved() {
    if (!owner_->placesLayout())
        return;
    const uint64_t stamp = owner_->scene().NotePlacement();
    placedAt_ = stamp;
    for (Transform* t = this; t; t = t->parent())
        t->subtreePlacedAt_ = stamp;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// The order is scale, rotate, move, then the same in the parent. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Multiply(local, localScale_), localRotationZ_) + localPosition_;
    return parent() ? parent()->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first, then move, rotation and scale. On an
// axis with zero scale the result is 0, so the round trip does not hold there.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
    Vector3 unrotated = Rotate(inParent - localPosition_, -localRotationZ_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

// An object's own rotation and scale do not move its origin, so just the parents' are applied.
Vector3 Transform::position() const {
    return parent() ? parent()->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(Vector3 world) {
    localPosition(parent() ? parent()->InverseTransformPoint(world) : world);
}

float Transform::rotationZ() const {
    return parent() ? parent()->rotationZ() + localRotationZ_ : localRotationZ_;
}

// Multiplies axis by axis and ignores rotation, so it is not exact below a rotated object whose
// parents scale x and y differently.
Vector3 Transform::lossyScale() const {
    return parent() ? Multiply(parent()->lossyScale(), localScale_) : localScale_;
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// The back pointer and the list entry are set before Register, so the scene receives a component
// that already knows its object.
void GameObject::Attach(std::shared_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(component);
    ForgetLookups();
    scene_->Register(component);
}

bool GameObject::InLayout() const {
    return placesLayout_ || std::any_of(children_.begin(), children_.end(),
                                        [](const auto& child) { return child->InLayout(); });
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value)
        return;
    activeSelf_ = value;
    // Noted even when an inactive parent means that nothing changes in the hierarchy and the
    // refresh below returns early.
    if (InLayout())
        scene_->NoteLayoutChange();
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on this flag and their own activeSelf_, so if it did not change, nothing
    // below can have changed and the descent stops.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    // Parents hear of it before their children, as they are built.
    scene_->ActivationChanged(*this, now);
    // Iterates over a copy, which keeps the children alive and the loop valid if the notifications
    // change children_.
    const auto children = children_;
    for (const auto& child : children)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this)
        return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this)
            return;  // would make a cycle
    }
    // Must be read before parent_ changes, since position() goes through the parent.
    const Vector3 world = transform_.position();
    // Between leaving the old list and joining the new one, self is what holds the object.
    std::shared_ptr<GameObject> self = scene_->Detach(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // Restores the position alone; local rotation and scale are kept, so how the object is turned
    // and sized in the world may change with the new parent.
    if (worldPositionStays)
        transform_.position(world);
    scene_->NoteLayoutChange();
    RefreshActiveInHierarchy();
}

// Matches one path segment per level. With two children named "A", a search for "A/B" goes on to
// the second if the first has no "B".
GameObject* GameObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->destroyed() || child->name_ != head)
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        if (auto* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::vector<std::shared_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    // An object that is no longer in its list also gets 0, the same answer as a first sibling.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& s) { return s.get() == this; });
    if (it == siblings.end())
        return;  // destroyed and already taken out of the tree
    const auto from = it - siblings.begin();
    // The target is the index in the finished list, and values out of range go to the nearest end.
    // Moving A to 2 in A, B, C, D leaves B, C, D after the erase and B, C, A, D after the insert.
    const auto to = std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings) - 1);
    if (from == to)
        return;
    // Moved out first, so that erasing the slot does not release the object.
    std::shared_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    siblings.insert(siblings.begin() + to, std::move(self));
    scene_->NoteLayoutChange();
}

}  // namespace Vorn::Platform
