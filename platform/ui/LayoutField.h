// A plain setting of a UI element that hit tests and layouts read (whether a graphic catches
// the pointer, whether a group lets it through). It reads and writes as the value itself;
// writing a different value counts as a layout change of the running scene
// (Scene::layoutVersion), so nothing computed from the old value is reused.
#pragma once

namespace Vorn::Platform {

// Tells the running scene, if there is one, that its layout changed.
void NoteLayoutChangeOfRunningScene();

template <class T>
class LayoutField {
public:
    LayoutField(T value) : value_(value) {}  // NOLINT: stands in for a plain field
    LayoutField(const LayoutField&) = default;
    LayoutField& operator=(const LayoutField& other) { return *this = other.value_; }
    LayoutField& operator=(T value) {
        if (!(value == value_)) {
            value_ = value;
            NoteLayoutChangeOfRunningScene();
        }
        return *this;
    }
    operator T() const { return value_; }  // NOLINT

private:
    T value_;
};

}  // namespace Vorn::Platform
