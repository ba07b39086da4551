// The shipped scene as a test fixture: built by the app's own builder on the headless
// engine and played through the real pointer path, with helpers to tap, drag, click the
// screen's buttons and read back the stored results.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsController.h"
#include "ads/DummyAd.h"
#include "analytics/AnalyticsController.h"
#include "app/BoardFraming.h"
#include "app/Content.h"
#include "app/ControlTypeSwitch.h"
#include "app/GameScene.h"
#include "app/GameSettings.h"
#include "app/ScreenShape.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "board/BubblesController.h"
#include "board/SwipeDetector.h"
#include "levels/JsonHelper.h"
#include "levels/LevelManager.h"
#include "levels/TileIds.h"
#include "levels/TileLevelData.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "play/CameraTileMap.h"
#include "play/GameManager.h"
#include "play/TutorialScript.h"
#include "tests/platform/sdk/AnalyticsFile.h"
#include "ui/AnimatedPanel.h"
#include "ui/CountPanel.h"
#include "ui/SlidePanel.h"
#include "ui/SlidePanelManager.h"

using namespace Vorn;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// Keeps every error line, and every line at all, whatever its level.
class LevelledLog : public Platform::LogSink {
public:
    void Write(Platform::LogLevel level, std::string_view line) override {
        if (level == Platform::LogLevel::Error)
            errors.emplace_back(line);
        lines.emplace_back(line);
    }
    std::vector<std::string> errors;
    std::vector<std::string> lines;
};

enum Arrow { leftArrow = 0, rightArrow = 1, upArrow = 2, downArrow = 3 };

class ShippedScene : public ::testing::Test {
protected:
    ShippedScene() { rig.context().log.AddSink(log); }

    void TearDown() override {
        for (const std::string& error : log->errors)
            ADD_FAILURE() << "logged an error: " << error;
        for (const std::string& line : log->lines) {
            EXPECT_EQ(line.find(settings.adsPublisherKey), std::string::npos) << line;
            EXPECT_EQ(line.find(settings.analyticsKey), std::string::npos) << line;
        }
    }

    // A start of the game: the scene is built and its first frame runs.
    void Launch() {
        scene = App::BuildGameScene(rig.scene(), content, settings);
        rig.Step();
    }
    // The scene loaded again in the same run: what was kept across loads stays.
    void Reload() {
        rig.scene().Unload();
        Launch();
    }
    // A new run over the same preferences.
    void Relaunch() {
        rig.scene().Clear();
        Launch();
    }

    Vector2 ScreenPoint(Vector3 world) const {
        const Vector3 p = scene.camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Vector2 CellCentre(Cell cell) const {
        return ScreenPoint(
            {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0});
    }
    static Vector2 Centre(const Platform::Rect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Down on one frame, up on the next, at the same point.
    void Tap(Vector2 at) { Drag(at, at); }
    void Drag(Vector2 from, Vector2 to) {
        rig.backend().SetPointer(from);
        rig.backend().PressPointer();
        rig.Step();
        rig.backend().SetPointer(to);
        rig.backend().ReleasePointer();
        rig.Step();
    }
    void Press(Arrow arrow) {
        ASSERT_TRUE(scene.moveButtons[arrow]->activeSelf()) << "arrow " << arrow << " hidden";
        Tap(ScreenPoint(scene.moveButtons[arrow]->transform().position()));
    }
    void Click(const Platform::Ref<Platform::Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name();
        Tap(Centre(Platform::RectTransform::On(button->gameObject()).worldRect()));
    }

    void AcceptConsent() {
        ASSERT_TRUE(scene.consentPanel->activeSelf());
        Click(scene.acceptButton);
    }
    // From the home screen to the level waiting on the game screen.
    void Continue() {
        ASSERT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
        Click(scene.continueButton);
        rig.StepSeconds(1);  // the screens slide
        ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
        ASSERT_FALSE(scene.screenManager->inMove);
    }
    // Launches, answers the consent panel and wins the first level with its one split.
    void WinFirstLevel() {
        Launch();
        AcceptConsent();
        Continue();
        Press(rightArrow);
        rig.StepSeconds(3);  // the halves land, the panel drops in, its stars light up
    }

    std::optional<int32_t> Stored(const char* key) { return rig.preferences().GetInt(key); }
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& played :
             static_cast<Platform::RecordingAudioDevice&>(*rig.context().audio).plays())
            n += played.clip == clip ? 1 : 0;
        return n;
    }
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& event :
             Testing::ReadAnalyticsSummaries(rig.dataFolder() / "analytics.jsonl")) {
            if (event.starts_with(name + " "))
                found.push_back(event);
        }
        return found;
    }
    bool Shown(Arrow arrow) const { return scene.moveButtons[arrow]->activeSelf(); }

    Platform::HeadlessRig rig;
    std::shared_ptr<LevelledLog> log = std::make_shared<LevelledLog>();
    App::Content content = App::Content::Make();
    App::GameSettings settings;
    App::GameScene scene;
};

}  // namespace
