#include "app/GameScene.h"

#include <string>

#include "ads/AdsController.h"
#include "app/GameScreenLayout.h"
#include "app/SceneBuild.h"
#include "app/ScreenShape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace Vorn::App {

using Core::AdsSystem::AdsController;
using Platform::Button;
using Platform::Canvas;
using Platform::GameObject;
using Platform::Scene;

namespace {

void BuildCanvas(SceneBuild& b) {
    b.out.events = b.scene.CreateObjectWith<Platform::EventSystem>("EventSystem");
    auto& canvas = b.scene.CreateObjectWith<Canvas>("Canvas");
    b.canvas = &canvas.gameObject();
    b.out.canvas = canvas;
    auto& shape = b.canvas->AddComponent<ScreenShape>();
    shape.canvas = canvas;
    b.out.shape = shape;
    b.tap = &Sound(b.scene, "TapSound", b.canvas, b.content.sounds.tap);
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
        SceneBuild b{scene, content, settings, built, nullptr, nullptr};
        // The ads controller comes first: the banner padding and the consent check ask for
        // it as they wake, and would make one of their own if none were there yet.
        BuildAdsAndAnalytics(b);
        BuildBoard(b);
        BuildPlay(b);
        BuildCanvas(b);
        BuildGameScreen(b, *b.canvas);
        if (GameScreenLayout* layout = built.gameLayout.get())
            built.shape->onShape.Add(layout, &GameScreenLayout::Apply);
        BuildConsentPanel(b);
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
