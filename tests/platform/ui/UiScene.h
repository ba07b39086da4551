// A small UI scene for tests: a headless engine with one root canvas and an event system,
// helpers that build elements, and pointer gestures that run whole frames.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform::Testing {

class UiScene {
public:
    UiScene() {
        canvas = &rig.scene().CreateObjectWith<Canvas>("Canvas");
        events = &rig.scene().CreateObjectWith<EventSystem>("EventSystem");
    }

    // An element centred at `position` (anchored to the middle of its parent).
    RectTransform& Element(const std::string& name, Vector2 position, Vector2 size,
                           GameObject* parent = nullptr) {
        GameObject& object =
            rig.scene().CreateObject(name, parent ? parent : &canvas->gameObject());
        RectTransform& rect = RectTransform::On(object);
        rect.anchoredPosition(position);
        rect.sizeDelta(size);
        return rect;
    }

    Image& AddImage(const std::string& name, Vector2 position, Vector2 size,
                    GameObject* parent = nullptr) {
        return Element(name, position, size, parent).gameObject().AddComponent<Image>();
    }

    // A button with an image that notes its clicks by name.
    Button& AddButton(const std::string& name, Vector2 position, Vector2 size,
                      GameObject* parent = nullptr) {
        GameObject& object = AddImage(name, position, size, parent).gameObject();
        Button& button = object.AddComponent<Button>();
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    // Screen point of the middle of an element.
    static Vector2 Centre(const RectTransform& rect) {
        const Rect r = rect.worldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static Vector2 Centre(const Component& component) {
        return Centre(*component.GetComponent<RectTransform>());
    }

    void Press(Vector2 at) {
        rig.backend().SetPointer(at);
        rig.backend().PressPointer();
        rig.Step();
    }
    void Release(Vector2 at) {
        rig.backend().SetPointer(at);
        rig.backend().ReleasePointer();
        rig.Step();
    }
    // Down and up within one frame.
    void Tap(Vector2 at) {
        rig.backend().SetPointer(at);
        rig.backend().PressPointer();
        rig.backend().ReleasePointer();
        rig.Step();
    }

    // The held pointer moving to `at`, one frame.
    void MoveTo(Vector2 at) {
        rig.backend().SetPointer(at);
        rig.Step();
    }
    // Down at `from`, `steps` frames of even moves to `to`, up there.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Release(to);
    }

    std::vector<std::string> TopmostFirst(Vector2 at) const {
        std::vector<std::string> names;
        for (const RaycastResult& hit : events->RaycastAll(at)) {
            names.push_back(hit.gameObject ? hit.gameObject->name() : "<gone>");
        }
        return names;
    }

    HeadlessRig rig;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace Vorn::Platform::Testing
