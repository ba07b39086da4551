/*
 * Owns the object tree and takes components from Awake through OnEnable, Start and the frame
 * updates to OnDestroy. Register lists a new component in the registry and both update passes,
 * then awakens it, or queues it while a build scope is open. Awaken queues Start for RunStarts,
 * and Run calls only components that have started. Destruction runs the hooks and marks things
 * destroyed, then parks ownership in the graveyard until RunEndOfFrame. Hooks can call back into
 * the scene and change its lists, so loops here walk by index or over copies.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/RoutineScheduler.h"

namespace Vorn::Platform {

namespace {
template <class T>
void Prune(std::vector<std::weak_ptr<T>>& list) {
    std::erase_if(list, [](const auto& weak) {
        auto p = weak.lock();
        return !p || p->destroyed();
    });
}
}  // namespace

Scene::Scene(RoutineScheduler& routines) : routines_(routines) {}

Scene::~Scene() {
    Clear();
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    // Scopes nest: closing an inner one takes the depth from 2 to 1 and awakens nothing, and only
    // the outermost empties the queue.
    if (--scene_.buildDepth_ == 0)
        scene_.EndBuild();
}

void Scene::EndBuild() {
    // Awakening may build more objects; they join the list and are awoken in this pass too.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        // The index and the local pointer stay usable when Awake grows or clears the list, where
        // an iterator would not.
        auto c = pendingAwake_[i].lock();
        // An object that is inactive now loses its place in the queue; ActivationChanged awakens
        // its components when it is activated later.
        if (c && !c->destroyed() && c->gameObject().activeInHierarchy())
            Awaken(*c);
    }
    pendingAwake_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    // Taken before the pointer is moved into its owner's list; the object itself stays where it is
    // on the heap, so the reference remains valid.
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

GameObject& Scene::Instantiate(const Template& source, GameObject* parent) {
    // Closes after `build` has returned, so Awake sees the finished tree. A template without a
    // factory yields an empty object.
    BuildScope scope(*this);
    GameObject& root = CreateObject(source.name, parent);
    if (source.build)
        source.build(root);
    return root;
}

bool Scene::Usable(const Component& c, bool includeInactive) {
    return !c.destroyed() && (includeInactive || c.gameObject().activeInHierarchy());
}

void Scene::Register(const std::shared_ptr<Component>& component) {
    registry_.push_back(component);
    updates_.push_back({component, component.get()});
    lateUpdates_.push_back({component, component.get()});
    ++registryVersion_;
    if (component->gameObject().placesLayout())
        NoteLayoutChange();
    if (building()) {
        pendingAwake_.push_back(component);
    } else if (component->gameObject().activeInHierarchy()) {
        Awaken(*component);
    }
}

void Scene::Awaken(Component& c) {
    // Awake runs once in a component's life, while OnEnable runs again after each Disable. The
    // flag is set first, so a hook that leads back here cannot repeat Awake.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Checked after Awake, which may have destroyed or disabled the component or deactivated its
    // object.
    if (c.destroyed() || !c.enabled_ || !c.gameObject().activeInHierarchy() || c.onEnableCalled_)
        return;
    c.onEnableCalled_ = true;
    c.OnEnable();
    // A component switched off and on before its first Start is queued twice; RunStarts skips the
    // second entry because `started_` is set by then.
    if (!c.started_)
        pendingStart_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
}

void Scene::Disable(Component& c) {
    if (!c.onEnableCalled_)
        return;
    c.onEnableCalled_ = false;
    c.OnDisable();
}

void Scene::ActivationChanged(GameObject& object, bool active) {
    // The copy keeps the components alive and the loop valid while hooks add or remove some on
    // this object.
    const auto components = object.components_;
    for (const auto& c : components) {
        if (c->destroyed())
            continue;
        if (active) {
            if (building()) {
                pendingAwake_.push_back(c);
            } else {
                Awaken(*c);
            }
        } else {
            Disable(*c);
            routines_.StopAll(*c);
        }
    }
}

void Scene::RunStarts() {
    // Starts may add components that need starting too; take them in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        auto c = pendingStart_[i].lock();
        // One that is off at this moment is dropped without Start, and Awaken queues it again when
        // it is next enabled.
        if (!c || c->started_ || !c->isActiveAndEnabled())
            continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

template <class Call>
void Scene::Run(Pass& pass, bool Component::*wanted, Call call) {
    const auto leaves = [wanted](const PassEntry& entry) {
        // The expiry test must come first: the raw pointer may be read only while the weak one
        // shows that the component still exists.
        return entry.weak.expired() || !(entry.component->*wanted);
    };
    bool dropped = false;
    const size_t count = pass.size();
    // The count is fixed at the start, so additions wait for the next pass: with 3 entries and one
    // registered meanwhile, the list has 4 but only 3 are visited. The second test covers a list
    // that shrinks during a call.
    for (size_t i = 0; i < count && i < pass.size(); ++i) {
        if (leaves(pass[i])) {
            dropped = true;
            continue;
        }
        Component& c = *pass[i].component;
        if (c.started_ && c.isActiveAndEnabled()) {
            const auto held = pass[i].weak.lock();  // it may destroy itself
            call(c);
            // The call itself may have cleared the flag. Remembering that here lets a pass nobody
            // leaves skip the erase.
            dropped = dropped || !(c.*wanted);
        }
    }
    if (dropped)
        std::erase_if(pass, leaves);
}

void Scene::Rejoin(Component& component) {
    // It may still be listed, when it left in this frame's pass: the pass drops its leavers
    // at the end, and keeps one that has come back.
    const bool listed = std::any_of(lateUpdates_.begin(), lateUpdates_.end(), [&](const auto& e) {
        // An expired entry does not count even if its address matches, since a new component can
        // occupy the memory of a freed one.
        return e.component == &component && !e.weak.expired();
    });
    if (!listed) {
        auto self = std::static_pointer_cast<Component>(component.shared_from_this());
        lateUpdates_.push_back({self, self.get()});
    }
}

void Scene::RunUpdate() {
    Run(updates_, &Component::updates_, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    Run(lateUpdates_, &Component::lateUpdates_, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunEndOfFrame() {
    // Destroying may queue more destruction (OnDestroy of one object destroying another).
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Requests hold no ownership, so asking twice or destroying the target earlier is
        // harmless: the entry is found expired or already destroyed and is skipped.
        auto o = destroyQueue_[i].lock();
        if (!o || o->destroyed())
            continue;
        if (auto* object = dynamic_cast<GameObject*>(o.get())) {
            DestroyImmediate(*object);
        } else if (auto* component = dynamic_cast<Component*>(o.get())) {
            DestroyImmediate(*component);
        }
    }
    destroyQueue_.clear();
    // Nothing leaves the registry but what was destroyed, and that passes the graveyard.
    if (graveyard_.empty())
        return;
    graveyard_.clear();
    Prune(registry_);
    Prune(kept_);
}

void Scene::BroadcastPause(bool paused) {
    // Walks a copy, so components added by a hook do not hear this broadcast. Activity is not
    // checked: inactive and disabled components are told too.
    for (const auto& weak : std::vector(registry_)) {
        if (auto c = weak.lock(); c && !c->destroyed())
            c->OnApplicationPause(paused);
    }
}

void Scene::BroadcastQuit() {
    for (const auto& weak : std::vector(registry_)) {
        if (auto c = weak.lock(); c && !c->destroyed())
            c->OnApplicationQuit();
    }
}

void Scene::Destroy(GameObject& object) {
    destroyQueue_.push_back(object.weak_from_this());
}

void Scene::Destroy(Component& component) {
    destroyQueue_.push_back(component.weak_from_this());
}

void Scene::DestroyComponent(Component& c) {
    if (c.destroyed())
        return;
    // OnDisable comes before OnDestroy, and a component that never awoke gets neither. The
    // destroyed mark is set before the registry version rises, so a look-up rebuilt at the new
    // version leaves the component out.
    Disable(c);
    routines_.StopAll(c);
    routines_.CancelInvoke(c, CallKey{});
    if (c.awoken_)
        c.OnDestroy();
    c.destroyed_ = true;
    c.gameObject().ForgetLookups();
    ++registryVersion_;
    if (c.gameObject().placesLayout())
        NoteLayoutChange();
}

void Scene::DestroyTree(GameObject& object) {
    if (object.destroyed())
        return;
    // An object's own components go before its children, and the object is marked last. The copies
    // hold while hooks change the lists.
    const auto components = object.components_;
    for (const auto& c : components)
        DestroyComponent(*c);
    const auto children = object.children_;
    for (const auto& child : children)
        DestroyTree(*child);
    object.destroyed_ = true;
}

std::shared_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& s) { return s.get() == &object; });
    if (it == siblings.end())
        return {};
    std::shared_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.destroyed())
        return;
    // The hooks run while the object is still linked to its parent. Detach then removes the owning
    // list's reference, and this one carries the object into the graveyard.
    auto self = std::static_pointer_cast<GameObject>(object.shared_from_this());
    DestroyTree(object);
    Detach(object);
    object.parent_ = nullptr;
    graveyard_.push_back(std::move(self));
}

void Scene::DestroyImmediate(Component& component) {
    if (component.destroyed())
        return;
    auto self = component.shared_from_this();
    DestroyComponent(component);
    auto& list = component.gameObject().components_;
    std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
    graveyard_.push_back(std::move(self));
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    // Only roots are compared in Unload, so keeping a child means keeping its whole tree.
    while (root->parent())
        root = root->parent();
    kept_.push_back(std::static_pointer_cast<GameObject>(root->shared_from_this()));
}

void Scene::Unload() {
    // DestroyImmediate takes each root out of `roots_`, which would break a loop over the list
    // itself.
    const auto roots = roots_;
    for (const auto& root : roots) {
        const bool kept = std::any_of(kept_.begin(), kept_.end(),
                                      [&](const auto& k) { return k.lock() == root; });
        if (!kept)
            DestroyImmediate(*root);
    }
}

void Scene::Clear() {
    const auto roots = roots_;
    for (const auto& root : roots)
        DestroyImmediate(*root);
    kept_.clear();
    destroyQueue_.clear();
    graveyard_.clear();
    Prune(registry_);
}

GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    // For "A/B/C" the head is "A" and the root searches for "B/C"; without a slash the head is the
    // whole path. When several roots share the name, the next is tried if the rest is not found.
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->destroyed() || !root->activeInHierarchy() || root->name() != head)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (auto* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

}  // namespace Vorn::Platform
