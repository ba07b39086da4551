/*
 * Answers a component's questions through its object and scene, and passes enabling and routines
 * on to the scene and its scheduler. gameObject_ is null during construction, so a constructor
 * must not call what reaches through it.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Vorn::Platform {

Transform& Component::transform() const {
    return gameObject_->transform();
}

Scene& Component::scene() const {
    return gameObject_->scene();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::RejoinLateUpdate() {
    // The flag keeps a component that is still in the pass from being added twice.
    if (!lateUpdates_ && !destroyed()) {
        lateUpdates_ = true;
        scene().Rejoin(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && gameObject_->activeInHierarchy();
}

void Component::enabled(bool value) {
    if (enabled_ == value)
        return;
    // Stored before the scene is told, so that code run from there reads the new value.
    enabled_ = value;
    // Comes before the early return, so a change on an inactive object is noted as well.
    if (gameObject_->InLayout())
        scene().NoteLayoutChange();
    if (destroyed() || !gameObject_->activeInHierarchy())
        return;
    if (value) {
        scene().Awaken(*this);
    } else {
        scene().Disable(*this);
    }
}

RoutineScheduler& Component::Scheduler() const {
    return scene().routines_;
}

RoutineScheduler::Handle Component::StartCoroutine(Routine routine) {
    // Like a deactivated object, a destroyed or inactive one runs no routines.
    if (destroyed() || !gameObject_->activeInHierarchy())
        return {};
    return Scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineScheduler::Handle& handle) {
    Scheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
    Scheduler().StopAll(*this);
}

}  // namespace Vorn::Platform
