// A scene object: a name, an active flag, a place in the hierarchy, a transform and the
// components it owns. Objects are made and destroyed through their Scene.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {

class GameObject;

// Position, rotation about z (degrees) and scale, relative to the parent object.
class Transform {
public:
    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 value);
    float localRotationZ() const { return localRotationZ_; }
    void localRotationZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 value);

    Vector3 position() const;
    void position(Vector3 world);
    float rotationZ() const;
    Vector3 lossyScale() const;

    // Maps a point of this object's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // The scene's placement count at the last move (or turn, or scale) of this UI object,
    // and at the last of this object or anything below it: a world rectangle read when the
    // count stood at n stays while the structure of the scene stays, no ancestor's own stamp
    // and not its subtree's passes n. Both stay 0 on objects that are not part of the UI.
    uint64_t placedAt() const { return placedAt_; }
    uint64_t subtreePlacedAt() const { return subtreePlacedAt_; }

private:
    friend class GameObject;
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    void Moved();

    GameObject* owner_;
    uint64_t placedAt_ = 0;
    uint64_t subtreePlacedAt_ = 0;
    Vector3 localPosition_{};
    float localRotationZ_ = 0;
    Vector3 localScale_{1, 1, 1};
};

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // Moves the object under `parent` (nullptr: to the scene root). With worldPositionStays
    // the world position is kept, otherwise the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    // The first child with this name, or a path of names joined by "/".
    GameObject* Find(std::string_view path) const;

    // The place among the parent's children (the scene's roots for a root object), which is
    // the drawing order, the layout order and the order of hierarchy walks.
    int GetSiblingIndex() const;
    // Moves the object to that place, clamped to the list; the others keep their order.
    void SetSiblingIndex(int index);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // Elements whose placement others are laid out and hit-tested by say so by type.
        if constexpr (requires { T::placesLayout; })
            placesLayout_ = true;
        Attach(component);
        return ref;
    }

    // Look-ups are remembered per type until a component is added to or destroyed on the
    // object, so the frame's repeated look-ups cost a short scan, not a cast per component.
    template <class T>
    T* GetComponent() const {
        const void* type = &TypeTag<T>::tag;
        for (const Lookup& lookup : lookups_) {
            if (lookup.type == type)
                return static_cast<T*>(lookup.found);
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if (c->destroyed())
                continue;
            if ((found = dynamic_cast<T*>(c.get())))
                break;
        }
        lookups_.push_back({type, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        if (!GetComponent<T>())
            return found;
        for (const auto& c : components_) {
            if (c->destroyed())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
        }
        return found;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (const auto& child : children_) {
            if (child->destroyed())
                continue;
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }

    // Every such component on this object and below it, in hierarchy order (depth first,
    // this object first); inactive objects only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(includeInactive, found);
        return found;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Whether a move of this object's transform moves a laid-out element (a UI element or
    // canvas); such moves count as layout changes of the scene.
    bool placesLayout() const { return placesLayout_; }
    // Whether this object or one below it is part of the UI: only then can its activation,
    // or a component of it enabled, change what a layout or a hit test computes. A ball
    // shown or hidden on the board is none of the UI's business.
    bool InLayout() const;

private:
    friend class Scene;
    friend class Component;

    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& found) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (T* component : GetComponents<T>())
            found.push_back(component);
        for (const auto& child : children_) {
            if (!child->destroyed())
                child->CollectInChildren(includeInactive, found);
        }
    }
    std::vector<std::shared_ptr<GameObject>>& Siblings() const;

    void Attach(std::shared_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void ForgetLookups() const { lookups_.clear(); }

    // One address per type (not std::type_index: see Context::StaticTag).
    template <class T>
    struct TypeTag {
        static constexpr char tag = 0;
    };
    struct Lookup {
        const void* type;
        void* found;  // the first live component of that type, as that type, or nullptr
    };

    Scene* scene_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool placesLayout_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Vorn::Platform
