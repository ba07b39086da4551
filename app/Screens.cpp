/*
 * Moves between screens and decides each frame whether the board or the buttons get the keys. Show
 * starts a slide through the manager; the events wired in Bind report its end to Arrived, which
 * tells the starter and moves the focus. LateUpdate then realigns the row and settles the keys.
 */
#include "app/Screens.h"

#include <algorithm>

#include "app/LevelStarter.h"
#include "platform/ui/RectTransform.h"
#include "play/KeyboardControl.h"

namespace Vorn::App {

using Core::UIControls::SlidePanel;

void Screens::Show(SlidePanel* panel) {
    if (!manager || !panel || manager->inMove)
        return;
    if (panel == home.get() && gameReturn_ && IsShowing(game.get()))
        panel = gameReturn_.get();
    // Every move to the game forgets the way back, so ShowGameFromEditor sets it after this call.
    if (panel == game.get())
        gameReturn_ = nullptr;
    // Width per millisecond: 1080 over 0.3 s gives 1080 / 300 = 3.6.
    if (manager->referencePanel && secondsPerScreen > 0)
        manager->speed = manager->referencePanel->rect().width / (secondsPerScreen * 1000);
    manager->Next(panel);
}

void Screens::ShowGameFromEditor() {
    Show(game.get());
    // Show does nothing during a slide, so the way back is set only if the game is now the current
    // panel.
    if (IsShowing(game.get()))
        gameReturn_ = editor;
}

SlidePanel* Screens::current() const {
    return manager ? manager->currentPanel.get() : nullptr;
}

bool Screens::IsShowing(const SlidePanel* panel) const {
    return panel && current() == panel;
}

void Screens::Bind() {
    for (SlidePanel* panel : {home.get(), settings.get(), game.get(), levels.get(), editor.get()}) {
        if (!panel)
            continue;
        panel->panelEvents.onSelectFinished.Add(
            [this, arrived = Platform::Ref<SlidePanel>(*panel)] { Arrived(arrived.get()); });
    }
    if (SlidePanel* screen = game.get()) {
        screen->panelEvents.onUnSelectStarted.Add([this] {
            if (starter)
                starter->Leave();
        });
    }
}

void Screens::Arrived(SlidePanel* panel) {
    realign_ = true;
    if (panel && panel == game.get() && starter)
        starter->Arrive();
    if (focus)
        focus->Focus(MainButton(panel));
}

Platform::Button* Screens::MainButton(const SlidePanel* panel) const {
    // A finder that returns null ends the search; mainButtons is not tried for that screen.
    for (const auto& [screen, find] : mainButtonFinders) {
        if (screen.get() == panel && find)
            return find();
    }
    for (const auto& [screen, button] : mainButtons) {
        if (screen.get() == panel)
            return button.get();
    }
    return nullptr;
}

bool Screens::BoardCovered() const {
    return std::any_of(overBoard.begin(), overBoard.end(),
                       [](const auto& over) { return over && over->activeInHierarchy(); });
}

void Screens::LateUpdate() {
    const bool moving = manager && manager->inMove;
    // A window resized during a slide left the row where the old width put it.
    if (realign_ && manager && !moving) {
        realign_ = false;
        manager->SetCurrentFast();
    }
    const bool boardHasKeys = IsShowing(game.get()) && !moving && !BoardCovered();
    if (focus) {
        focus->navigate = !boardHasKeys && !moving;
        // A panel that closed took the focus with it: the screen's own main button has it
        // again, once nothing covers that.
        if (!focus->focused() && !moving) {
            Platform::Button* main = MainButton(current());
            if (main && Platform::FocusNavigator::IsReachable(*main))
                focus->Focus(main);
        }
    }
    // BoardCovered plays no part here: a panel over the board turns focus navigation on but leaves
    // this component enabled.
    if (keyboard)
        keyboard->enabled(IsShowing(game.get()) && !moving);
}

}  // namespace Vorn::App
