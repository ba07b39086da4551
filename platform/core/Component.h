// A component: behaviour attached to a scene object.
//
// Hooks run in a fixed order that several components rely on:
// - Awake runs once, when the object is first active in the hierarchy (for an object built
//   inactive, when it is first activated); within one scene build every Awake and OnEnable
//   runs before any Start.
// - OnEnable / OnDisable run as the component becomes active and enabled, or stops being so.
// - Start runs once, before the component's first Update.
// - Deactivating the object runs OnDisable and stops the component's routines.
// - OnDestroy runs when the object or the component is destroyed.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace Vorn::Platform {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines and delayed calls run on the engine's scheduler and belong to this component.
    RoutineScheduler::Handle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineScheduler::Handle& handle);
    void StopAllCoroutines();

    // A delayed call of one of this component's own operations, named by the operation.
    template <class T>
    void Invoke(void (T::*member)(), double delay) {
        auto* self = static_cast<T*>(this);
        Scheduler().Invoke(
            *this, InvokeKey(member), [self, member] { (self->*member)(); }, delay);
    }
    template <class T>
    void InvokeRepeating(void (T::*member)(), double delay, double repeat) {
        auto* self = static_cast<T*>(this);
        Scheduler().Invoke(
            *this, InvokeKey(member), [self, member] { (self->*member)(); }, delay, repeat);
    }
    template <class T>
    bool IsInvoking(void (T::*member)()) const {
        return Scheduler().IsInvoking(*this, InvokeKey(member));
    }
    template <class T>
    void CancelInvoke(void (T::*member)()) {
        Scheduler().CancelInvoke(*this, InvokeKey(member));
    }
    void CancelInvoke() { Scheduler().CancelInvoke(*this, CallKey{}); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class without an Update (or LateUpdate) of its own runs these once; the scene then
    // leaves it out of that pass for good, so a frame walks only what has work in it.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    // Back into the LateUpdate pass, for a component whose own LateUpdate left it through the
    // one above while it had nothing to do (it goes in after the components already there).
    void RejoinLateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Application notifications, raised by the engine on every live component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    RoutineScheduler& Scheduler() const;
    template <class T>
    static CallKey InvokeKey(void (T::*member)()) {
        return CallKey::Of(member);
    }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
};

}  // namespace Vorn::Platform
