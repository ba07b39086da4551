// The common base of scene objects and components, and the handle that refers to them.
//
// Scene references are `Ref<T>` handles, never raw pointers kept across frames: a handle to a
// destroyed object reads as absent, so a component that outlives what it points at sees
// "nothing there" instead of freed memory.
#pragma once

#include <cstddef>
#include <memory>

namespace Vorn::Platform {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment the object is destroyed (at once or at the end of its frame).
    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    bool destroyed_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: a null handle converts implicitly, as pointers do
    Ref(T* object) { Reset(object); }   // NOLINT
    Ref(T& object) { Reset(&object); }  // NOLINT
    template <class U>
    Ref(const Ref<U>& other) : life_(other.life_), object_(other.object_) {}  // NOLINT

    T* get() const {
        if (!object_ || life_.expired() || object_->destroyed())
            return nullptr;
        return object_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;

    void Reset(T* object) {
        object_ = object;
        if (object)
            life_ = static_cast<const Object*>(object)->weak_from_this();
    }

    std::weak_ptr<const Object> life_;
    T* object_ = nullptr;
};

}  // namespace Vorn::Platform
