// The loaded scene: it owns every object, runs the component hooks in their fixed order and
// offers the scene services (find by type, create, destroy at once or at the end of the frame,
// keep alive across scene loads, copy a template under a parent).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace Vorn::Platform {

class RoutineScheduler;

// Something the scene can copy under a parent: a factory that builds the object tree, with
// its components and settings, into the root object it is given.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
public:
    explicit Scene(RoutineScheduler& routines);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A named object carrying one new component; returns the component.
    template <class T>
    T& CreateObjectWith(std::string name, GameObject* parent = nullptr) {
        return CreateObject(std::move(name), parent).AddComponent<T>();
    }
    // Builds a copy of the template under `parent`; the copy is awake before this returns.
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);

    // Everything built inside one scope is awoken at its end, in creation order, and the
    // settings a builder writes after AddComponent are in place before Awake reads them.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // At the end of the current frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Now: hooks run and handles read as absent at once; the memory goes at the end of the
    // frame, so a component may destroy its own object from inside one of its hooks.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    void DontDestroyOnLoad(GameObject& object);
    // Destroys every root object not kept across loads.
    void Unload();
    // Destroys everything, kept objects too.
    void Clear();

    // Look-ups by type are remembered until a component is added or destroyed anywhere in
    // the scene; each call still checks activity, which may change without either.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Found& found : OfType<T>()) {
            if (Usable(*found.component, includeInactive))
                return static_cast<T*>(found.as);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const Found& found : OfType<T>()) {
            if (Usable(*found.component, includeInactive))
                result.push_back(static_cast<T*>(found.as));
        }
        return result;
    }
    // The first active root object (or path below one) with this name.
    GameObject* Find(std::string_view path) const;

    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Changes whenever the placement of UI elements may have changed: objects activated or
    // deactivated or moved in the tree, components enabled or disabled, and, on objects that
    // place layout (UI elements, canvases, groups), components made or destroyed and the
    // transform or rectangle set to a new value. Layouts and hit tests computed at one value
    // hold while it stays.
    uint64_t layoutVersion() const { return layoutVersion_; }
    void NoteLayoutChange() {
        ++layoutVersion_;
        ++structureVersion_;
    }
    // The layout in two parts. The structure is what sizes rectangles: anchors, sizes and
    // pivots, activation, the tree, components enabled, made or destroyed. A placement is a
    // move, turn or scale of a UI object's transform, which sizes nothing and moves only the
    // world rectangles of that object's subtree (the transform keeps its stamp); a layout
    // version counts both.
    uint64_t structureVersion() const { return structureVersion_; }
    uint64_t placements() const { return placements_; }
    uint64_t NotePlacement() {
        ++layoutVersion_;
        return ++placements_;
    }
    bool building() const { return buildDepth_ > 0; }

    // Frame phases, run by the engine.
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

private:
    friend class GameObject;

    // Live components in creation order, while `visit` returns true.
    template <class Visit>
    void ForEachComponent(bool includeInactive, Visit visit) const {
        for (const auto& weak : registry_) {
            auto c = weak.lock();
            if (!c || c->destroyed())
                continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy())
                continue;
            if (!visit(*c))
                return;
        }
    }
    friend class Component;

    struct Found {
        Component* component;
        void* as;  // the component as the type looked for
    };
    template <class T>
    struct TypeTag {
        static constexpr char tag = 0;
    };
    struct TypeIndex {
        uint64_t version = 0;
        std::vector<Found> found;
    };
    // Every live component of type T, in creation order, whether active or not.
    template <class T>
    const std::vector<Found>& OfType() const {
        TypeIndex& index = typeIndex_[&TypeTag<T>::tag];
        if (index.version != registryVersion_) {
            index.version = registryVersion_;
            index.found.clear();
            ForEachComponent(true, [&](Component& c) {
                if (auto* t = dynamic_cast<T*>(&c))
                    index.found.push_back({&c, const_cast<void*>(static_cast<const void*>(t))});
                return true;
            });
        }
        return index.found;
    }
    static bool Usable(const Component& c, bool includeInactive);

    // The component beside its weak pointer: the scene frees components only on this thread,
    // so one that has not expired can be read without the cost of locking it.
    struct PassEntry {
        std::weak_ptr<Component> weak;
        Component* component;
    };
    using Pass = std::vector<PassEntry>;
    // Calls `call` on the started, active components of `pass` in creation order, and drops
    // those that are gone or have said (by `wanted`) that the pass has nothing for them.
    template <class Call>
    static void Run(Pass& pass, bool Component::*wanted, Call call);
    void Register(const std::shared_ptr<Component>& component);
    void Rejoin(Component& component);
    void Awaken(Component& component);
    void Disable(Component& component);
    void ActivationChanged(GameObject& object, bool active);
    void DestroyTree(GameObject& object);
    void DestroyComponent(Component& component);
    std::shared_ptr<GameObject> Detach(GameObject& object);
    void EndBuild();

    RoutineScheduler& routines_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<GameObject>> kept_;
    std::vector<std::weak_ptr<Component>> registry_;
    Pass updates_;
    Pass lateUpdates_;
    std::vector<std::weak_ptr<Component>> pendingAwake_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::weak_ptr<Object>> destroyQueue_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    int buildDepth_ = 0;
    // Bumped whenever a component joins or leaves the registry; starts above every index's.
    uint64_t registryVersion_ = 1;
    uint64_t layoutVersion_ = 1;  // these two as well, above every cache's
    uint64_t structureVersion_ = 1;
    uint64_t placements_ = 0;
    mutable std::unordered_map<const void*, TypeIndex> typeIndex_;
};

}  // namespace Vorn::Platform
