// One full-screen panel of a sliding row of screens (see SlidePanelManager): its place in the
// row, the backdrop colour and picture shown while it is in view, and four events that tell
// its screen when it starts and finishes arriving or leaving.
//
// Each event is raised only for the directions its flags allow: "Left" means the row moved
// so that the panel now in view lies to the left of the one before, "Right" the other way.
// A move with no direction (the first panel shown, or two panels at the same place) passes
// every flag test, so the first panel's select events fire when either of their flags is set.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"

namespace Vorn::Core::UIControls {

class SlidePanel : public Vorn::Platform::Component {
public:
    struct PanelEvents {
        Vorn::Platform::Event<> onSelectStarted;
        Vorn::Platform::Event<> onSelectFinished;
        Vorn::Platform::Event<> onUnSelectStarted;
        Vorn::Platform::Event<> onUnSelectFinished;
    };

    bool use_SelectStartLeft = true;
    bool use_SelectStartRight = true;
    bool use_SelectFinishLeft = true;
    bool use_SelectFinishRight = true;
    bool use_UnSelectStartLeft = true;
    bool use_UnSelectStartRight = true;
    bool use_UnSelectFinishLeft = true;
    bool use_UnSelectFinishRight = true;
    // The place in the row, from 0 at the left.
    int id = -1;
    Vorn::Platform::Color backColor = Vorn::Platform::Color::white();
    // A picture id for the shared backdrop; empty when the panel has none.
    std::string backSprite;
    PanelEvents panelEvents;

    void Invoke_SelectStarted() { InvokeEvent(panelEvents.onSelectStarted); }
    void Invoke_SelectFinished() { InvokeEvent(panelEvents.onSelectFinished); }
    void Invoke_UnSelectStarted() { InvokeEvent(panelEvents.onUnSelectStarted); }
    void Invoke_UnSelectFinished() { InvokeEvent(panelEvents.onUnSelectFinished); }
    // An event with no handlers raises nothing.
    static void InvokeEvent(const Vorn::Platform::Event<>& event) { event.Invoke(); }

    // The panel's world x, where the direction of a move is read from.
    float worldX() const;
};

}  // namespace Vorn::Core::UIControls
