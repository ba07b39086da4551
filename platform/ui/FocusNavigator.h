// Keyboard use of the UI, and the look of a button's state.
//
// One navigator per scene keeps a keyboard focus on one button: Tab and Shift+Tab step it
// through the buttons in reading order (rows top to bottom, left to right in a row), the arrow
// keys move it to the nearest button that way, and Enter or Space presses it. Only buttons the
// pointer could press count: active, usable, and topmost at their own centre, so nothing
// under an open panel or a backdrop takes the focus; a focused button that something comes to
// cover keeps the focus but neither shows it nor takes Enter until it is uncovered (a panel
// fading in over its own main button), and a button that goes away loses it. While `navigate`
// is off (a board that takes the arrow keys for itself), the keys do nothing here.
//
// A focus frame (`ring`, an element on a canvas drawn above the others) is laid over the
// focused button, a little larger, and hidden when nothing has the focus. Every button's
// picture shows its state by `Graphic::stateTint`: lighter while the mouse is over it or it
// has the focus, darker while it is held down. What the mouse is over is looked up again only
// when the pointer moved, or when the layout under a still pointer changed and then came to
// rest (Scene::layoutVersion, the same for a whole frame), not every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {

class Button;
class RectTransform;

class FocusNavigator : public Component {
public:
    static constexpr Color hoverTint{1.18f, 1.18f, 1.18f, 1};
    // How long the layout stays before the ring follows a cover that came or went (a sixth
    // of a second at 60 frames a second); an Enter never waits for it.
    static constexpr int coverRestFrames = 10;

    static constexpr Color pressedTint{0.78f, 0.78f, 0.78f, 1};

    Ref<RectTransform> ring;
    float ringMargin = 12;  // canvas units round the button
    bool navigate = true;

    // The navigator of the running scene, or nullptr.
    static FocusNavigator* current();

    Button* focused() const { return focused_.get(); }
    // Puts the focus on `button` (nullptr clears it).
    void Focus(Button* button);
    // The buttons the focus may go to now, in reading order.
    std::vector<Button*> Reachable() const;
    // Whether the pointer could press `button` now: usable and topmost at its centre.
    static bool IsReachable(const Button& button);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void Step(bool backwards);
    void MoveTowards(Vector2 direction);
    void ShowStates();
    void PlaceRing();

    Ref<Button> focused_;
    std::vector<Ref<Button>> tinted_;
    // The layout version at which the focused button was last found reachable and the ring
    // placed on it: while the layout stays, so do both.
    uint64_t checkedAt_ = 0;
    bool covered_ = false;          // the focused button cannot be pressed for now
    uint64_t coverLayoutSeen_ = 0;  // the layout in the last frame's cover check
    int framesAtRest_ = 0;          // frames since the layout last changed
    uint64_t ringPlacedAt_ = 0;
    Ref<Button> ringOn_;
    Ref<Button> hovered_;
    Vector2 hoverPoint_;
    uint64_t hoverLayout_ = 0;  // the layout the hover was looked up in
    uint64_t seenLayout_ = 0;   // the layout at the end of the last frame
    bool hoverKnown_ = false;
};

}  // namespace Vorn::Platform
