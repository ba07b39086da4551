#include "app/GameScene.h"

#include <string>

#include "ads/AdsController.h"
#include "app/GameScreenLayout.h"
#include "app/SceneBuild.h"
#include "app/ScreenShape.h"
#include "app/Screens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "play/KeyboardControl.h"
#include "ui/AnimatedPanel.h"
#include "ui/SlidePanel.h"
#include "ui/SlidePanelManager.h"

namespace Vorn::App {

using Core::AdsSystem::AdsController;
using Platform::Button;
using Platform::Canvas;
using Platform::GameObject;
using Platform::Scene;

void BuildCanvas(SceneBuild& b) {
    b.out.events = b.scene.CreateObjectWith<Platform::EventSystem>("EventSystem");
    auto& canvas = b.scene.CreateObjectWith<Canvas>("Canvas");
    b.canvas = &canvas.gameObject();
    b.out.canvas = canvas;
    auto& shape = b.canvas->AddComponent<ScreenShape>();
    shape.canvas = canvas;
    b.out.shape = shape;
    b.out.focus = b.scene.CreateObjectWith<Platform::FocusNavigator>("KeyboardFocus");
    b.mixer = std::make_shared<Platform::AudioMixer>();
    b.mixer->ExposeGroupVolume(Mix::musicVolume, Mix::music);
    b.mixer->ExposeGroupVolume(Mix::effectsVolume, Mix::effects);
    b.out.mixer = b.mixer;
    b.tap = &Sound(b.scene, "TapSound", b.canvas, b.content.sounds.tap);
}

namespace {

// Four thin edges, so the frame keeps its width on a button of any shape. Made last, so
// that it is drawn over every screen and panel.
void BuildFocusRing(SceneBuild& b) {
    GameObject& ring = Widgets::Element(b.scene, "FocusRing", *b.canvas, Widgets::Fill());
    constexpr float edge = 8;
    const Widgets::Placement edges[] = {
        {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, edge}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, edge}},
        {{0, 0}, {0, 1}, {0, 0.5f}, {}, {edge, 0}},
        {{1, 0}, {1, 1}, {1, 0.5f}, {}, {edge, 0}},
    };
    for (const Widgets::Placement& at : edges)
        Widgets::Picture(b.scene, "Edge", ring, at, "", Look::focus).raycastTarget = false;
    ring.SetActive(false);
    b.out.focus->ring = Platform::RectTransform::On(ring);
}

}  // namespace

LevelManagerDatas& BuildLevelStore(Scene& scene, const Content& content) {
    auto& levels = scene.CreateObjectWith<LevelManagerDatas>("LevelManager");
    levels.tiles = content.levelTiles();
    levels.backTile = content.floor;
    levels.defaultLevels = std::string(defaultLevels);
    levels.defaultLevelRecords = content.levels;
    levels.useSavedLevels = true;
    return levels;
}

GameScene BuildGameScene(Scene& scene, const Content& content, const GameSettings& settings) {
    GameScene built;
    {
        Scene::BuildScope buildScope(scene);
        SceneBuild b{scene, content, settings, built, nullptr, nullptr, nullptr, nullptr};
        // The ads controller comes first: the banner padding and the consent check ask for
        // it as they wake, and would make one of their own if none were there yet.
        BuildAdsAndAnalytics(b);
        BuildBoard(b);
        BuildPlay(b);
        BuildCanvas(b);
        BuildScreenRow(b);
        built.settingsScreen = AddScreen(b, "SettingsScreen", 0, true);
        built.homeScreen = AddScreen(b, "HomeScreen", 1, true);
        built.levelsScreen = AddScreen(b, "LevelsScreen", 2, true);
        built.gameScreen = AddScreen(b, "GameScreen", 3, false);
        built.editorScreen = AddScreen(b, "EditorScreen", 4, false);
        built.screenManager->startPanel = built.homeScreen;
        built.screens->home = built.homeScreen;
        built.screens->settings = built.settingsScreen;
        built.screens->game = built.gameScreen;
        built.screens->levels = built.levelsScreen;
        built.screens->editor = built.editorScreen;
        BuildQuitPanel(b);
        BuildHomeScreen(b, built.homeScreen->gameObject());
        BuildGameScreen(b, built.gameScreen->gameObject());
        if (GameScreenLayout* layout = built.gameLayout.get())
            built.shape->onShape.Add(layout, &GameScreenLayout::Apply);
        BuildConsentPanel(b);
        // The settings name the control type and reopen the privacy question: made after both.
        BuildSettingsScreen(b, built.settingsScreen->gameObject());
        BuildLevelsScreen(b, built.levelsScreen->gameObject());
        BuildEditorScreen(b, built.editorScreen->gameObject());
        BuildBackSteps(b);
        BuildFocusRing(b);
        BuildSaveProblemNote(b);  // last: drawn over every screen
        for (const auto& over : built.keyboard->panels)
            built.screens->overBoard.emplace_back(over->gameObject());
        for (const auto& question : built.keyboard->questions)
            built.screens->overBoard.push_back(question);
        built.screens->Bind();
    }
    // The next-level control and the last-level events follow the real list, not a setting.
    built.levels->maxLevel = built.levels->GetCountLevels();
    // The controller that runs: this build's, or the one an earlier scene kept.
    if (AdsController* ads = AdsController::instance()) {
        built.ads = ads;
        built.placeholderAd = ads->fullbanner;
        if (ads->dummyads) {
            if (GameObject* close = ads->dummyads->Find("Close"))
                built.closeAdButton = close->GetComponent<Button>();
        }
    }
    return built;
}

}  // namespace Vorn::App
