// The game's screens in their sliding row, and the moves between them: the home screen, the
// settings, the game. Buttons and the back key go through here, so every way to a screen
// does the same thing on the way (the game screen frames its board and shows the first
// level's tutorial only once it is in view). A level played from the editor leads back to
// the editor rather than home.
//
// It also routes the keys each frame: on the game screen with nothing over the board, the
// arrows and Tab play the board; anywhere else they move the keyboard focus among the
// buttons in front. The choice made at the end of a frame holds for the next.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "ui/SlidePanel.h"
#include "ui/SlidePanelManager.h"

class AnimatedPanel;

namespace Vorn::Game::Twinslide {
class KeyboardControl;
}

namespace Vorn::App {

class LevelStarter;

class Screens : public Platform::Component {
public:
    // A screen slides into view in this long per screen of distance, whatever the window's
    // width.
    float secondsPerScreen = 0.3f;

    Platform::Ref<Core::UIControls::SlidePanelManager> manager;
    Platform::Ref<Core::UIControls::SlidePanel> home;
    Platform::Ref<Core::UIControls::SlidePanel> settings;
    Platform::Ref<Core::UIControls::SlidePanel> game;
    Platform::Ref<Core::UIControls::SlidePanel> levels;
    Platform::Ref<Core::UIControls::SlidePanel> editor;
    Platform::Ref<LevelStarter> starter;
    Platform::Ref<Game::Twinslide::KeyboardControl> keyboard;
    Platform::Ref<Platform::FocusNavigator> focus;
    // What covers the board when it shows: the game's panels and questions.
    std::vector<Platform::Ref<Platform::GameObject>> overBoard;
    // The button each screen focuses when it arrives.
    std::vector<
        std::pair<Platform::Ref<Core::UIControls::SlidePanel>, Platform::Ref<Platform::Button>>>
        mainButtons;
    // A screen whose buttons are made afresh (the level pages) names its main button when
    // asked instead; it comes before mainButtons.
    std::vector<
        std::pair<Platform::Ref<Core::UIControls::SlidePanel>, std::function<Platform::Button*()>>>
        mainButtonFinders;

    // Slides to `panel`; nothing while a slide runs.
    void Show(Core::UIControls::SlidePanel* panel);
    void ShowHome() { Show(home.get()); }
    void ShowSettings() { Show(settings.get()); }
    void ShowGame() { Show(game.get()); }
    void ShowLevels() { Show(levels.get()); }
    void ShowEditor() { Show(editor.get()); }
    // Plays from the editor: the game screen's way back (Menu, the back key) leads to the
    // editor again, until the game screen is next reached another way.
    void ShowGameFromEditor();

    // The panel in view, or being slid to.
    Core::UIControls::SlidePanel* current() const;
    bool IsShowing(const Core::UIControls::SlidePanel* panel) const;

    // Wires a screen's arrival and leaving; the builder calls it once the panels exist.
    void Bind();

protected:
    void LateUpdate() override;

private:
    void Arrived(Core::UIControls::SlidePanel* panel);
    bool BoardCovered() const;
    Platform::Button* MainButton(const Core::UIControls::SlidePanel* panel) const;

    bool realign_ = false;
    // Where leaving the game screen for the home screen goes instead.
    Platform::Ref<Core::UIControls::SlidePanel> gameReturn_;
};

}  // namespace Vorn::App
