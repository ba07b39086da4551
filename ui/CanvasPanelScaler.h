// Keeps a set of full-screen panels exactly as large as a base rectangle (usually the canvas,
// or a stretched element that covers it), so that a row of them can be slid one panel width
// at a time on any screen.
//
// The panels are sized when the component starts and again whenever the rectangle of its own
// object changes size (the window was resized, the canvas rescaled); after each sizing
// `onChangeSize` is raised, which the sliding-screen manager follows to snap its row back to
// the panel in view. Only the enabled dimensions are copied; the other keeps each panel's own
// value. Unset or destroyed entries of `toChange` are passed over.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {
class RectTransform;
}

class CanvasPanelScaler : public Vorn::Platform::Component {
public:
    // Whose size is copied.
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> baseTransform;
    // What receives it.
    std::vector<Vorn::Platform::Ref<Vorn::Platform::RectTransform>> toChange;
    bool changeHeight = false;
    bool changeWidth = false;
    Vorn::Platform::Event<> onChangeSize;

    // Gives each set entry of `toChange` the width and/or height of `newSize`.
    void Change(Vorn::Platform::Vector2 newSize);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Sizes the panels from baseTransform, then raises onChangeSize.
    void Resize();
};
