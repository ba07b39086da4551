// The scene builder: every object, setting and binding of the shipped game. This file puts
// the parts together; each part of the scene has a file of its own (SceneBuild.h lists
// them), and what they share lives in SceneBuild.
#pragma once

#include <array>
#include <memory>

#include "app/Content.h"
#include "app/GameSettings.h"
#include "levels/LevelManagerDatas.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

class AnimatedPanel;
class AnalyticsController;
class DebugConsoleOpenner;
class NativeShareManager;
class TutorialScript;

namespace Vorn {
class SwipeDetector;
class LevelPanelPaged;
class ScrollingLevels;
class TileMapEditor;
}  // namespace Vorn
namespace Vorn::Game::Twinslide {
class BubblesController;
class GameManager;
class HintSearch;
class StarController;
class KeyboardControl;
}  // namespace Vorn::Game::Twinslide
namespace Vorn::MultiMap::TsMapSystem {
class CameraTileMap;
}
namespace Vorn::Core::AdsSystem {
class AdsController;
class AdBannerUIAdaptive;
class DummyAd;
}  // namespace Vorn::Core::AdsSystem
namespace Vorn::Core::UIControls {
class CountPanel;
class ButtonToggleSaveble;
class SlidePanel;
class SlidePanelManager;
}  // namespace Vorn::Core::UIControls
namespace Vorn::Core::SoundSystem {
class SliderValueSound;
}
namespace Vorn::Platform {
class FocusNavigator;
class GridLayoutGroup;
class LogConsole;
}  // namespace Vorn::Platform

namespace Vorn::App {

class BackNavigation;
class HintControl;
class Music;
class BoardFraming;
class ControlTypeSwitch;
class EditorScreenLayout;
class EditorSession;
class EditorVerdict;
class LevelDrop;
class NoticePanel;
class Screens;
class GameScreenLayout;
class ScreenShape;
class LevelStarter;

// The handles the app and the tests need after the build.
struct GameScene {
    // The screens.
    Platform::Ref<Screens> screens;
    Platform::Ref<Core::UIControls::SlidePanelManager> screenManager;
    Platform::Ref<Core::UIControls::SlidePanel> homeScreen;
    Platform::Ref<Core::UIControls::SlidePanel> settingsScreen;
    Platform::Ref<Core::UIControls::SlidePanel> gameScreen;
    Platform::Ref<Core::UIControls::SlidePanel> levelsScreen;
    Platform::Ref<Core::UIControls::SlidePanel> editorScreen;
    Platform::Ref<Platform::Button> levelsButton;
    Platform::Ref<Platform::Button> editorButton;
    Platform::Ref<Platform::FocusNavigator> focus;
    Platform::Ref<BackNavigation> back;
    Platform::Ref<Platform::Button> continueButton;
    Platform::Ref<Platform::Button> settingsButton;
    Platform::Ref<Platform::Button> settingsBackButton;
    Platform::Ref<Platform::Button> controlsButton;
    Platform::Ref<Core::SoundSystem::SliderValueSound> musicVolume;
    Platform::Ref<Core::SoundSystem::SliderValueSound> effectsVolume;
    Platform::Ref<Platform::Button> soundButton;
    Platform::Ref<Core::UIControls::ButtonToggleSaveble> soundToggle;
    Platform::Ref<Music> music;
    std::shared_ptr<Platform::AudioMixer> mixer;
    Platform::Ref<Platform::Button> privacyButton;
    Platform::Ref<Platform::Button> policyButton;
    Platform::Ref<AnimatedPanel> quitPanel;
    Platform::Ref<Platform::Button> stayButton;
    Platform::Ref<Platform::Button> leaveButton;
    Platform::Ref<Platform::Button> winMenuButton;
    Platform::Ref<Platform::Button> loseMenuButton;

    // Level selection: the pages of level buttons, and the home screen's strip of the
    // levels played last.
    Platform::Ref<LevelPanelPaged> levelPanel;
    Platform::Ref<Platform::GridLayoutGroup> levelGrid;
    Platform::Ref<Platform::Button> previousPageButton;
    Platform::Ref<Platform::Button> nextPageButton;
    Platform::Ref<Platform::Text> pageLabel;
    Platform::Ref<Platform::Button> levelsBackButton;
    Platform::Ref<ScrollingLevels> recentLevels;

    // The board.
    Platform::Ref<Platform::Camera> camera;
    Platform::Ref<MultiMap::TsMapSystem::CameraTileMap> cameraFit;
    Platform::Ref<BoardFraming> framing;
    Platform::Ref<Platform::BoardLayer> floor;
    Platform::Ref<Platform::BoardLayer> stars;
    Platform::Ref<Platform::BoardLayer> field;
    Platform::Ref<Platform::BoardLayer> balls;
    Platform::Ref<LevelManagerDatas> levels;
    Platform::Ref<Game::Twinslide::BubblesController> rules;
    Platform::Ref<Game::Twinslide::StarController> starController;
    Platform::Ref<SwipeDetector> swipes;
    // Left, right, up, down.
    std::array<Platform::Ref<Platform::GameObject>, 4> moveButtons;

    // Play.
    Platform::Ref<Game::Twinslide::GameManager> game;
    Platform::Ref<LevelStarter> starter;
    Platform::Ref<ControlTypeSwitch> controlType;
    Platform::Ref<Game::Twinslide::KeyboardControl> keyboard;
    Platform::Ref<TutorialScript> tutorial;

    // The screen.
    Platform::Ref<Platform::EventSystem> events;
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::RectTransform> topBar;
    Platform::Ref<Platform::RectTransform> bottomBar;
    // The hint's line under the board.
    Platform::Ref<Platform::Text> hintNote;
    Platform::Ref<Platform::VerticalLayoutGroup> bottomDock;
    Platform::Ref<Platform::RectTransform> body;
    Platform::Ref<GameScreenLayout> gameLayout;
    Platform::Ref<ScreenShape> shape;
    Platform::Ref<Platform::Button> menuButton;
    Platform::Ref<Platform::Text> levelNumber;
    Platform::Ref<Platform::Text> movesLeft;
    Platform::Ref<Platform::Text> stopwatch;
    Platform::Ref<Platform::Button> restartButton;
    Platform::Ref<Platform::Button> infoButton;
    Platform::Ref<Platform::Button> hintButton;
    Platform::Ref<HintControl> hint;
    Platform::Ref<Game::Twinslide::HintSearch> hintSearch;
    Platform::Ref<Platform::Button> controlTypeButton;

    // The panels.
    Platform::Ref<AnimatedPanel> winPanel;
    Platform::Ref<Core::UIControls::CountPanel> winStars;
    Platform::Ref<Platform::Button> nextButton;
    Platform::Ref<Platform::Button> replayButton;
    Platform::Ref<Platform::Button> winShareButton;  // shares a screenshot of the win
    Platform::Ref<AnimatedPanel> losePanel;
    Platform::Ref<Platform::Button> retryButton;
    Platform::Ref<AnimatedPanel> infoPanel;
    Platform::Ref<Core::UIControls::CountPanel> infoStars;
    Platform::Ref<Platform::Button> closeInfoButton;

    // Ads, consent and analytics.
    Platform::Ref<Core::AdsSystem::AdsController> ads;
    Platform::Ref<Core::AdsSystem::AdBannerUIAdaptive> bannerPadding;
    Platform::Ref<Core::AdsSystem::DummyAd> placeholderAd;
    Platform::Ref<Platform::Button> closeAdButton;
    Platform::Ref<Platform::GameObject> consentPanel;
    Platform::Ref<Platform::Button> acceptButton;
    Platform::Ref<Platform::Button> declineButton;
    Platform::Ref<AnalyticsController> analytics;

    // The level editor: its session and tools, the palette, and the notices of sharing and
    // importing.
    Platform::Ref<TileMapEditor> editor;
    Platform::Ref<EditorSession> editing;
    Platform::Ref<EditorScreenLayout> editorLayout;
    Platform::Ref<NativeShareManager> share;
    Platform::Ref<Platform::Button> editorBackButton;
    Platform::Ref<Platform::Text> editorLevel;
    Platform::Ref<Platform::Button> previousLevelButton;
    Platform::Ref<Platform::Button> nextLevelButton;
    Platform::Ref<Platform::Button> newLevelButton;
    Platform::Ref<Platform::Button> tileButton;
    Platform::Ref<Platform::GameObject> palette;
    Platform::Ref<Platform::GameObject> paletteEntries;
    Platform::Ref<Platform::Button> closePaletteButton;
    Platform::Ref<Platform::Button> layerButton;
    Platform::Ref<Platform::Button> modeButton;
    // Left for the solver's word on the level being edited.
    Platform::Ref<Platform::Text> editorVerdict;
    Platform::Ref<EditorVerdict> editorJudge;
    Platform::Ref<Platform::Text> editorStatus;
    // Narrower, wider; lower, higher; fewer moves, more moves.
    std::array<Platform::Ref<Platform::Button>, 2> widthButtons;
    std::array<Platform::Ref<Platform::Button>, 2> heightButtons;
    std::array<Platform::Ref<Platform::Button>, 2> movesButtons;
    Platform::Ref<Platform::Text> editorWidth;
    Platform::Ref<Platform::Text> editorHeight;
    Platform::Ref<Platform::Text> editorMoves;
    Platform::Ref<Platform::Button> loadButton;
    Platform::Ref<Platform::Button> clearButton;
    Platform::Ref<Platform::Button> saveButton;
    Platform::Ref<Platform::Button> shareButton;
    Platform::Ref<Platform::Button> screenshotButton;
    Platform::Ref<Platform::Button> testPlayButton;
    // The question before unsaved edits are lost.
    Platform::Ref<AnimatedPanel> unsavedPanel;
    Platform::Ref<Platform::Button> unsavedSaveButton;
    Platform::Ref<Platform::Button> unsavedDiscardButton;
    Platform::Ref<Platform::Button> unsavedCancelButton;
    Platform::Ref<NoticePanel> notice;
    Platform::Ref<LevelDrop> levelDrop;

    // The debug console and the long press that opens it.
    Platform::Ref<Platform::LogConsole> console;
    Platform::Ref<Platform::GameObject> consolePanel;
    Platform::Ref<DebugConsoleOpenner> consoleOpener;
};

GameScene BuildGameScene(Platform::Scene& scene, const Content& content,
                         const GameSettings& settings = {});

// The game's level store alone (the shipped list, or the player's saved copy), without the
// board it builds onto: enough to read the levels and the progress.
LevelManagerDatas& BuildLevelStore(Platform::Scene& scene, const Content& content);

}  // namespace Vorn::App
