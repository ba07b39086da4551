// The shipped scene, built by the app's own builder on the headless engine and played through
// the real pointer path: presses on the board's direction buttons, swipes, clicks on the
// screen's buttons, with the results read back from the preferences store, the analytics
// log and the scene.
#include "tests/app/ShippedScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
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
#include "app/HintControl.h"
#include "app/LevelStarter.h"
#include "app/Music.h"
#include "app/NoticePanel.h"
#include "app/SceneBuild.h"
#include "app/ScreenShape.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "board/BubblesController.h"
#include "board/HintSearch.h"
#include "board/SwipeDetector.h"
#include "levels/JsonHelper.h"
#include "levels/LevelManager.h"
#include "levels/TileIds.h"
#include "levels/TileLevelData.h"
#include "levelselect/ScrollingLevels.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/DesktopShareSheet.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "play/CameraTileMap.h"
#include "play/GameManager.h"
#include "play/TutorialScript.h"
#include "tests/app/ShippedScene.h"
#include "tests/platform/sdk/AnalyticsFile.h"
#include "ui/AnimatedPanel.h"
#include "ui/CountPanel.h"
#include "ui/SlidePanel.h"
#include "ui/SlidePanelManager.h"
#include "ui/SliderValueSound.h"

using namespace Vorn;
using Platform::Vector2;
using Platform::Vector3;
using Testing::ShippedScene;

namespace {

using Testing::Arrow;
using enum Testing::Arrow;

// ---- Launch

TEST_F(ShippedScene, LaunchOpensHomeWithTheFirstLevelWaitingAndItsTutorialOnArrival) {
    Launch();
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    EXPECT_EQ(App::Widgets::CaptionOf(*scene.continueButton).text(), "Play level 1");
    EXPECT_FALSE(scene.tutorial->isShowing()) << "the tutorial waits for the game screen";
    ASSERT_TRUE(scene.game && scene.levels && scene.rules && scene.camera && scene.canvas);
    EXPECT_EQ(scene.levels->currentLevelID, 0);
    EXPECT_TRUE(scene.game->playing());
    EXPECT_EQ(scene.levels->maxLevel, scene.levels->GetCountLevels());
    EXPECT_EQ(scene.levelNumber->text(), "1/" + std::to_string(scene.levels->GetCountLevels()));
    EXPECT_EQ(scene.movesLeft->text(), "1");
    EXPECT_EQ(scene.stopwatch->text(), "00:00");
    EXPECT_EQ(Platform::Camera::main(), scene.camera.get());

    // The first level's ball, selected, with the arrows of its one free axis beside it.
    EXPECT_EQ(scene.rules->currentSelected, (Cell{1, 2, 0}));
    EXPECT_EQ(scene.balls->GetTile({1, 2, 0}), content.bubbleSelected);
    EXPECT_EQ(scene.rules->currentControlType, App::ControlTypeSwitch::buttons);
    EXPECT_TRUE(Shown(leftArrow) && Shown(rightArrow));
    EXPECT_FALSE(Shown(upArrow) || Shown(downArrow));
    EXPECT_EQ(scene.controlType->caption->text(), "Use swipes");

    // The tutorial's hole lies over the right arrow on screen once the game screen is in
    // view, also once the banner has lifted the bottom bar and the board has moved up with it.
    const Vector3 boardAtLaunch = scene.camera->transform().position();
    AcceptConsent();
    Continue();
    ASSERT_TRUE(scene.tutorial->isShowing());
    EXPECT_TRUE(scene.tutorial->TutorialPanel->activeInHierarchy());
    const auto holeOverArrow = [&](const char* when) {
        const Vector2 arrow = ScreenPoint(scene.moveButtons[rightArrow]->transform().position());
        const Vector3 hole = scene.tutorial->mask->position();
        EXPECT_NEAR(hole.x, arrow.x, 1) << when;
        EXPECT_NEAR(hole.y, arrow.y, 1) << when;
        const Vector3 finger = scene.tutorial->fingerObj->transform().position();
        EXPECT_NEAR(finger.y, arrow.y, 1) << when;
    };
    ASSERT_NE(scene.camera->transform().position(), boardAtLaunch) << "the banner moved nothing";
    holeOverArrow("with the banner");

    EXPECT_TRUE(rig.backend().keepScreenOn());
    EXPECT_EQ(Events("StartLevel"), std::vector<std::string>{"StartLevel Pack=0 Level=0"});
}

// The tutorial's veil darkens the whole screen but its hole: it goes with the game screen
// and comes back with it, where it was.
TEST_F(ShippedScene, TheTutorialLeavesWithTheGameScreenAndComesBackWithIt) {
    Launch();
    AcceptConsent();
    Continue();
    ASSERT_TRUE(scene.tutorial->TutorialPanel->activeInHierarchy());
    rig.backend().PressKey(Platform::Key::Escape);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    EXPECT_FALSE(scene.tutorial->TutorialPanel->activeInHierarchy()) << "the home screen dimmed";
    Continue();
    EXPECT_TRUE(scene.tutorial->TutorialPanel->activeInHierarchy());
    EXPECT_TRUE(scene.tutorial->isShowing());
    const Vector2 arrow = ScreenPoint(scene.moveButtons[rightArrow]->transform().position());
    EXPECT_NEAR(scene.tutorial->mask->position().x, arrow.x, 1);
    EXPECT_NEAR(scene.tutorial->mask->position().y, arrow.y, 1);

    // Put away, then another level started from elsewhere: it has no tutorial to bring back.
    rig.backend().PressKey(Platform::Key::Escape);
    rig.StepSeconds(1);
    scene.starter->PlayLevel(1);
    scene.screens->ShowGame();
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_FALSE(scene.tutorial->TutorialPanel->activeInHierarchy());

    // The keyboard's restart is the restart button's: the first level's tutorial stays.
    scene.starter->PlayLevel(0);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.tutorial->isShowing());
    rig.backend().PressKey(Platform::Key::R);
    rig.StepSeconds(1);
    EXPECT_TRUE(scene.tutorial->isShowing());
    EXPECT_TRUE(scene.tutorial->TutorialPanel->activeInHierarchy());
}

TEST_F(ShippedScene, OpensOnTheHighestOpenLevelAndOnTheLastOnceAllAreWon) {
    Launch();
    AcceptConsent();
    const int count = scene.levels->GetCountLevels();
    ASSERT_GE(count, 3);
    struct Case {
        int lastOpen;
        int opened;
    };
    for (const Case c :
         {Case{0, 0}, Case{2, 2}, Case{count, count - 1}, Case{count + 7, count - 1}}) {
        LevelManager::SetLastOpenLevel(0, c.lastOpen);
        Relaunch();
        Continue();
        EXPECT_EQ(scene.levels->currentLevelID, c.opened) << "last open " << c.lastOpen;
        EXPECT_TRUE(scene.game->playing()) << "last open " << c.lastOpen;
        EXPECT_EQ(scene.tutorial->isShowing(), c.opened == 0) << "last open " << c.lastOpen;
    }
}

// ---- Play

TEST_F(ShippedScene, APressOnADirectionButtonWinsTheFirstLevelAndStoresTheWin) {
    WinFirstLevel();
    EXPECT_FALSE(scene.game->playing());
    EXPECT_FALSE(scene.tutorial->isShowing());
    EXPECT_TRUE(scene.winPanel->gameObject().activeSelf());
    EXPECT_FALSE(scene.losePanel->gameObject().activeSelf());
    EXPECT_TRUE(scene.nextButton->gameObject().activeSelf());
    // Both star cells were covered; the row has as many icons as the level has stars.
    EXPECT_EQ(scene.winStars->countMax(), 2);
    EXPECT_EQ(scene.winStars->count(), 2);

    EXPECT_EQ(Stored("levelStars_0_0"), 2);
    EXPECT_EQ(Stored("lastOpenLevel_0"), 1);
    EXPECT_EQ(Stored("levelAttempts_0_0"), 1);
    EXPECT_EQ(Stored("levelBestTime_0_0"), 1);
    EXPECT_EQ(Plays("drop"), 2);
    EXPECT_EQ(Plays("win"), 1);
    EXPECT_EQ(Events("FirstWinLevel"),
              std::vector<std::string>{"FirstWinLevel Pack=0 Level=0 Time=1 Stars=2 Attemps=1"});
}

// The win panel's share: a picture of the screen as it is, the panel and its stars still
// there, announced by the notice; the keyboard reaches it, and has it again once the notice
// is closed.
TEST_F(ShippedScene, TheWinCanBeSharedAsAScreenshotAndThePanelStaysForTheNextStep) {
    WinFirstLevel();
    ASSERT_EQ(scene.focus->focused(), scene.nextButton.get());
    rig.backend().PressKey(Platform::Key::Up);
    rig.Step();
    ASSERT_EQ(scene.focus->focused(), scene.winShareButton.get());
    rig.backend().PressKey(Platform::Key::Enter);
    rig.Step();
    ASSERT_EQ(rig.backend().captures().size(), 1u) << "captured once the frame is drawn";
    EXPECT_FALSE(scene.notice->panel->gameObject().activeSelf()) << "not in the picture";
    rig.StepSeconds(1.5);

    ASSERT_TRUE(scene.notice->panel->gameObject().activeSelf());
    ASSERT_TRUE(scene.notice->shown());
    const Platform::DesktopShareSheet::Shared shared = *scene.notice->shown();
    EXPECT_EQ(scene.notice->title->text(), "Shared");
    EXPECT_EQ(shared.title, "Share Screenshot");
    const std::filesystem::path captured = rig.backend().captures().front();
    EXPECT_EQ(captured.parent_path(), rig.dataFolder());
    EXPECT_TRUE(captured.filename().string().ends_with("_screenshot.png"));
    EXPECT_EQ(shared.file, rig.dataFolder() / "Shared" / captured.filename());
    EXPECT_TRUE(std::filesystem::is_regular_file(shared.file));
    EXPECT_TRUE(scene.winPanel->gameObject().activeSelf());

    rig.backend().PressKey(Platform::Key::Escape);
    rig.StepSeconds(1);
    EXPECT_FALSE(scene.notice->panel->gameObject().activeSelf());
    EXPECT_TRUE(scene.winPanel->gameObject().activeSelf()) << "the back key closed the notice only";
    EXPECT_EQ(scene.focus->focused(), scene.winShareButton.get());
    rig.backend().PressKey(Platform::Key::Down);
    rig.Step();
    EXPECT_EQ(scene.focus->focused(), scene.replayButton.get()) << "and it moves on from there";
}

// An author's level may have more star cells than the shipped ones: the rows grow to show
// them all, smaller when they would not fit, and back to full size for a shipped level.
TEST_F(ShippedScene, AStarRowShowsEveryStarCellOfALevelWithinItsWidth) {
    Launch();
    for (Core::UIControls::CountPanel* row : {scene.winStars.get(), scene.infoStars.get()}) {
        const auto shown = [row] {
            std::vector<Platform::GameObject*> icons;
            for (const auto& icon : row->objects) {
                if (icon && icon->activeSelf())
                    icons.push_back(icon.get());
            }
            return icons;
        };
        App::ShowStarCells(*row, 9);
        row->SetCount(9);
        ASSERT_EQ(shown().size(), 9u);
        const float width = Platform::RectTransform::On(row->gameObject()).sizeDelta().x;
        const float icon = Platform::RectTransform::On(*shown()[0]).sizeDelta().x;
        EXPECT_LE(9 * icon + 8 * 20, width + 0.01f);
        for (const auto* star : shown())
            EXPECT_EQ(star->GetComponent<Platform::Image>()->color, App::Look::gold);

        App::ShowStarCells(*row, 2);
        EXPECT_EQ(shown().size(), 2u);
        EXPECT_FLOAT_EQ(Platform::RectTransform::On(*shown()[0]).sizeDelta().x,
                        App::Look::starIcon);
    }
}

TEST_F(ShippedScene, TheNextLevelControlStartsTheNextLevel) {
    WinFirstLevel();
    Click(scene.nextButton);
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_TRUE(scene.game->playing());
    EXPECT_EQ(scene.levelNumber->text(), "2/" + std::to_string(scene.levels->GetCountLevels()));
    EXPECT_EQ(scene.movesLeft->text(), std::to_string(scene.levels->GetLevelData(1)->score));
    rig.StepSeconds(1);
    EXPECT_FALSE(scene.winPanel->gameObject().activeSelf());
    EXPECT_FALSE(scene.tutorial->isShowing());
    EXPECT_EQ(Events("StartLevel").back(), "StartLevel Pack=0 Level=1");
}

// A double tap on a result panel's button acts once: the panel takes no press on its way out.
TEST_F(ShippedScene, ADoubleTapOnAResultPanelsButtonActsOnce) {
    WinFirstLevel();
    Click(scene.nextButton);
    rig.Step(2);
    Click(scene.nextButton);
    rig.StepSeconds(1);
    EXPECT_EQ(scene.levels->currentLevelID, 1) << "no level skipped";
    EXPECT_EQ(Stored("lastOpenLevel_0"), 1);

    scene.starter->PlayLevel(0);
    rig.Step();
    Press(rightArrow);
    rig.StepSeconds(3);
    ASSERT_TRUE(scene.winPanel->gameObject().activeSelf());
    Click(scene.replayButton);
    rig.Step(2);
    Click(scene.replayButton);
    rig.StepSeconds(1);
    EXPECT_EQ(scene.levels->currentLevelID, 0);
    EXPECT_EQ(Stored("levelAttempts_0_0"), 3) << "two wins and the one replay";
}

TEST_F(ShippedScene, AfterSwitchingToSwipesASwipeWinsTheFirstLevel) {
    Launch();
    AcceptConsent();
    Continue();
    Click(scene.controlTypeButton);
    EXPECT_EQ(scene.rules->currentControlType, App::ControlTypeSwitch::swipes);
    EXPECT_TRUE(scene.swipes->check);
    EXPECT_FALSE(Shown(leftArrow) || Shown(rightArrow));
    EXPECT_EQ(scene.controlType->caption->text(), "Use arrows");
    EXPECT_EQ(Stored("controlType"), 1);

    // A drag of a cell and a half to the right, starting on the ball.
    const Vector2 from = CellCentre({1, 2, 0});
    const Vector2 to = ScreenPoint({3.0f, 2.5f, 0});
    Drag(from, to);
    rig.StepSeconds(3);
    EXPECT_TRUE(scene.winPanel->gameObject().activeSelf());
    EXPECT_EQ(Stored("levelStars_0_0"), 2);
    EXPECT_EQ(Stored("lastOpenLevel_0"), 1);
}

TEST_F(ShippedScene, TheControlTypeIsRememberedBetweenLaunches) {
    Launch();
    AcceptConsent();
    Continue();
    Click(scene.controlTypeButton);
    Drag(CellCentre({1, 2, 0}), ScreenPoint({3.0f, 2.5f, 0}));
    rig.StepSeconds(3);
    ASSERT_EQ(Stored("lastOpenLevel_0"), 1);

    Relaunch();  // opens on level 1: no tutorial to ask for the buttons
    Continue();
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_EQ(scene.rules->currentControlType, App::ControlTypeSwitch::swipes);
    EXPECT_TRUE(scene.swipes->check);
    for (Arrow arrow : {leftArrow, rightArrow, upArrow, downArrow})
        EXPECT_FALSE(Shown(arrow)) << arrow;
    EXPECT_EQ(scene.controlType->caption->text(), "Use arrows");

    // Back to buttons, remembered the same way.
    Click(scene.controlTypeButton);
    EXPECT_EQ(Stored("controlType"), 0);
    Relaunch();
    Continue();
    EXPECT_EQ(scene.rules->currentControlType, App::ControlTypeSwitch::buttons);
    EXPECT_FALSE(scene.swipes->check);
    // Level 1 opens with its selected ball cornered, where it cannot split; the free ball in
    // the middle, once tapped, shows all four arrows.
    EXPECT_EQ(scene.rules->currentSelected, (Cell{3, 3, 0}));
    Tap(CellCentre({2, 2, 0}));
    EXPECT_EQ(scene.rules->currentSelected, (Cell{2, 2, 0}));
    for (Arrow arrow : {leftArrow, rightArrow, upArrow, downArrow})
        EXPECT_TRUE(Shown(arrow)) << arrow;
}

TEST_F(ShippedScene, OnlyThePlayersSwitchReportsAChangeOfControlType) {
    rig.preferences().SetInt("controlType", 1);
    rig.preferences().SetInt("lastOpenLevel_0", 1);  // no tutorial to ask for the buttons
    Launch();
    AcceptConsent();
    Continue();
    ASSERT_EQ(scene.rules->currentControlType, App::ControlTypeSwitch::swipes);
    EXPECT_TRUE(Events("ChangeControlType").empty());
    Click(scene.controlTypeButton);
    EXPECT_EQ(Events("ChangeControlType"),
              std::vector<std::string>{"ChangeControlType ControlType=0"});
}

TEST_F(ShippedScene, TheFirstLevelsTutorialTurnsSwipesBackToButtons) {
    rig.preferences().SetInt("controlType", 1);
    Launch();
    AcceptConsent();
    Continue();
    EXPECT_EQ(scene.rules->currentControlType, App::ControlTypeSwitch::buttons);
    EXPECT_TRUE(Shown(rightArrow));
    EXPECT_TRUE(scene.tutorial->isShowing());
    EXPECT_EQ(Stored("controlType"), 0);
    const Platform::Text* line = scene.controlType->tutorialLine.get();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "Tap the arrow to split the ball");
    // Switched back while it shows: the tutorial tells how to move with swipes.
    Click(scene.controlTypeButton);
    EXPECT_EQ(scene.rules->currentControlType, App::ControlTypeSwitch::swipes);
    EXPECT_EQ(line->text(), "Swipe right to split the ball");
}

TEST_F(ShippedScene, ALostLevelShowsTheLosePanelAndTryAgainStartsItAfresh) {
    // The player's own list: two balls side by side, the right one selected; splitting it
    // sideways lands a half on the other. No arrow stands on the other ball, but the right one
    // offers the same split.
    TileLevelData level;
    level.size = {5, 5};
    level.positions = {{2, 2, 0}, {3, 2, 0}};
    level.tiles = {TileIds::marker, TileIds::marker};
    level.backTiles = {{1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}};
    level.score = 2;
    rig.preferences().SetString("savedLevels", JsonHelper::ToJson({level}));
    Launch();
    AcceptConsent();
    Continue();
    ASSERT_EQ(scene.rules->currentSelected, (Cell{3, 2, 0}));
    EXPECT_FALSE(scene.moveButtons[leftArrow]->activeSelf());

    Press(rightArrow);
    rig.StepSeconds(0.5);
    EXPECT_EQ(Plays("fail"), 1);
    EXPECT_FALSE(scene.losePanel->gameObject().activeSelf()) << "the failure shows first";
    // The level's information, opened while the failure shows, gives way to the result.
    Click(scene.infoButton);
    rig.Step();
    EXPECT_TRUE(scene.infoPanel->gameObject().activeSelf());
    rig.StepSeconds(1.5);
    EXPECT_TRUE(scene.losePanel->gameObject().activeSelf());
    EXPECT_FALSE(scene.infoPanel->gameObject().activeSelf());
    EXPECT_FALSE(scene.winPanel->gameObject().activeSelf());
    EXPECT_EQ(Events("LoseLevel"), std::vector<std::string>{"LoseLevel Pack=0 Level=0"});
    EXPECT_EQ(Stored("levelStars_0_0"), std::nullopt);

    Click(scene.retryButton);
    EXPECT_TRUE(scene.game->playing());
    EXPECT_EQ(scene.movesLeft->text(), "2");
    EXPECT_EQ(scene.balls->GetTile({3, 2, 0}), content.bubbleSelected);
    EXPECT_EQ(scene.balls->GetTile({2, 2, 0}), content.bubble);
    rig.StepSeconds(1);
    EXPECT_FALSE(scene.losePanel->gameObject().activeSelf());
}

TEST_F(ShippedScene, TheInformationPanelShowsTheCurrentLevelsRecord) {
    WinFirstLevel();
    Click(scene.replayButton);  // a second attempt at the same level
    rig.StepSeconds(1);
    Click(scene.infoButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.infoPanel->gameObject().activeSelf());
    const auto text = [&](const char* name) {
        return scene.infoPanel->gameObject()
            .Find(std::string("Card/") + name)
            ->GetComponent<Platform::Text>()
            ->text();
    };
    EXPECT_EQ(text("Title"), "Level 1");
    EXPECT_EQ(text("BestTime"), "Best time - 00:01");
    EXPECT_EQ(text("Attempts"), "Attempts - 2");
    EXPECT_EQ(scene.infoStars->countMax(), 2);
    EXPECT_EQ(scene.infoStars->count(), 2);

    Click(scene.closeInfoButton);
    rig.StepSeconds(1);
    EXPECT_FALSE(scene.infoPanel->gameObject().activeSelf());
    EXPECT_TRUE(scene.game->playing());
}

TEST_F(ShippedScene, TheHintSelectsTheBallToMoveAndNamesTheWayAndFollowingItWins) {
    rig.preferences().SetInt("lastOpenLevel_0", 1);  // the lesson: tap the other ball
    Launch();
    AcceptConsent();
    Continue();
    const Cell selectedAtStart = scene.rules->currentSelected;
    Click(scene.hintButton);
    ASSERT_TRUE(scene.hintSearch->WaitForWorker(std::chrono::seconds(10)));
    rig.Step();
    ASSERT_TRUE(scene.hintSearch->answer() && scene.hintSearch->answer()->nextMove);
    const Game::Twinslide::Move move = *scene.hintSearch->answer()->nextMove;
    EXPECT_NE(move.ball, selectedAtStart) << "the lesson's win needs the other ball";
    EXPECT_EQ(scene.rules->currentSelected, move.ball);
    const Arrow arrow = move.direction == Cell::left()    ? leftArrow
                        : move.direction == Cell::right() ? rightArrow
                        : move.direction == Cell::up()    ? upArrow
                                                          : downArrow;
    const char* names[] = {"left", "right", "up", "down"};
    EXPECT_EQ(scene.hint->note->text(), std::string("Hint: ") + names[arrow]);
    Press(arrow);
    rig.StepSeconds(3);
    EXPECT_TRUE(scene.winPanel->gameObject().activeSelf());
    EXPECT_EQ(scene.hint->note->text(), "") << "the hint goes with the move";
}

// ---- The screen

// The board's rectangle on screen, in pixels.
Platform::Rect BoardOnScreen(const App::GameScene& scene) {
    const Size2 size = scene.cameraFit->tilemapSize;
    const Vector3 low = scene.camera->WorldToScreenPoint({0, 0, 0});
    const Vector3 high = scene.camera->WorldToScreenPoint(
        {static_cast<float>(size.x), static_cast<float>(size.y), 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    constexpr float slack = 0.5f;  // rounding at a shared edge is not an overlap
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width &&
           a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
}

struct WindowCase {
    const char* name;
    Vector2 screen;
    bool landscape;
};

class WindowShapes : public ShippedScene, public ::testing::WithParamInterface<WindowCase> {};

// In every shape the board, each control and the banner keep apart, and the board takes a
// fair share of the room the bars leave; on the home screen no button and no level of the
// strip is under the banner. Each window starts at its size and is then resized from the
// default window; the banner is sized for the screen, as the game's is, and loads again at
// its new size when the screen changes shape.
TEST_P(WindowShapes, TheBoardOverlapsNoControlAndNoBannerAndNothingOverlapsTheBanner) {
    const WindowCase& window = GetParam();
    const auto checkHome = [&](const std::string& when) {
        SCOPED_TRACE(when);
        rig.StepSeconds(1);  // the banner arrives, or loads again at its new size
        ASSERT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
        const Platform::Rect banner = scene.ads->currentBannerDimensions;
        ASSERT_GT(banner.height, 0);
        EXPECT_EQ(banner.height, App::ScreenShape::BannerSizeFor(rig.backend().screenSize()).y);
        for (const auto& button :
             {scene.continueButton, scene.levelsButton, scene.editorButton, scene.settingsButton}) {
            const Platform::Rect rect =
                Platform::RectTransform::On(button->gameObject()).worldRect();
            EXPECT_FALSE(Overlap(banner, rect)) << button->gameObject().name();
        }
        for (const Platform::RectTransform* level :
             scene.recentLevels->gameObject().GetComponentsInChildren<Platform::RectTransform>()) {
            if (level->gameObject().GetComponent<Platform::Button>()) {
                EXPECT_FALSE(Overlap(banner, level->worldRect())) << level->gameObject().name();
            }
        }
    };
    const auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        rig.StepSeconds(1);  // the banner arrives
        ASSERT_GT(scene.ads->currentBannerDimensions.height, 0);
        EXPECT_EQ(scene.shape->landscape(), window.landscape);
        const Platform::Rect board = BoardOnScreen(scene);
        const Platform::Rect banner = scene.ads->currentBannerDimensions;
        const Vector2 screen = rig.backend().screenSize();
        EXPECT_GE(board.x, -0.5f);
        EXPECT_GE(board.y, -0.5f);
        EXPECT_LE(board.x + board.width, screen.x + 0.5f);
        EXPECT_LE(board.y + board.height, screen.y + 0.5f);
        EXPECT_FALSE(Overlap(board, banner));
        std::vector<std::pair<std::string, Platform::Rect>> controls = {
            {"status bar", scene.topBar->worldRect()},
            {"control bar", scene.bottomBar->worldRect()},
            {"hint line", scene.hintNote->rectTransform()->worldRect()}};
        for (const auto& button :
             {scene.menuButton, scene.restartButton, scene.infoButton, scene.controlTypeButton}) {
            controls.emplace_back(button->gameObject().name(),
                                  Platform::RectTransform::On(button->gameObject()).worldRect());
        }
        for (const auto& [name, rect] : controls) {
            EXPECT_FALSE(Overlap(board, rect)) << name;
            EXPECT_FALSE(Overlap(banner, rect)) << name;
            EXPECT_GE(rect.x, -0.5f) << name;
            EXPECT_LE(rect.x + rect.width, screen.x + 0.5f) << name;
        }
        for (size_t i = 3; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                    << controls[i].first << " and " << controls[j].first;
        }
        const Platform::Rect free = scene.framing->freeArea();
        EXPECT_GT(std::max(board.width / free.width, board.height / free.height), 0.7f);
    };

    rig.backend().SetScreenSize(window.screen);
    Platform::LocalAdNetwork::Options network;
    network.bannerSizeFor = App::ScreenShape::BannerSizeFor;
    Platform::AdsSdk::defaultInstance(std::make_unique<Platform::LocalAdNetwork>(network));
    Launch();
    AcceptConsent();
    checkHome("started at this size");
    Continue();
    check("started at this size");
    // The last and largest board too.
    scene.game->SelectLevel(scene.levels->GetCountLevels() - 1);
    scene.game->InitLevel();
    check("on the last level");

    rig.scene().Clear();
    rig.backend().SetScreenSize({540, 960});
    Platform::AdsSdk::defaultInstance(std::make_unique<Platform::LocalAdNetwork>(network));
    Launch();
    rig.StepSeconds(1);  // the banner arrives at its size for the default window
    rig.backend().SetScreenSize(window.screen);
    checkHome("resized from the default window");
    Continue();
    check("resized from the default window");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes,
                         ::testing::Values(WindowCase{"phone", {1080, 1920}, false},
                                           WindowCase{"tall_phone", {1080, 2400}, false},
                                           WindowCase{"tablet", {1536, 2048}, false},
                                           WindowCase{"square", {1000, 1000}, false},
                                           WindowCase{"a_little_wide", {1200, 1000}, false},
                                           WindowCase{"landscape", {1280, 720}, true},
                                           WindowCase{"wide_landscape", {2400, 1080}, true},
                                           WindowCase{"small", {360, 480}, false},
                                           WindowCase{"small_landscape", {480, 360}, true},
                                           WindowCase{"hidpi", {2160, 3840}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Ads and consent

TEST_F(ShippedScene, TheConsentPanelOpensAtEveryStartUntilAccepted) {
    Launch();
    ASSERT_TRUE(scene.consentPanel->activeSelf());
    // It keeps the pointer off the board.
    Tap(ScreenPoint(scene.moveButtons[rightArrow]->transform().position()));
    rig.StepSeconds(1);
    EXPECT_EQ(scene.movesLeft->text(), "1");

    Click(scene.declineButton);
    EXPECT_FALSE(scene.consentPanel->activeSelf());
    EXPECT_EQ(Stored("GDPR_Accepted"), 0);
    Reload();
    EXPECT_TRUE(scene.consentPanel->activeSelf()) << "declined is not accepted";

    Click(scene.acceptButton);
    EXPECT_FALSE(scene.consentPanel->activeSelf());
    EXPECT_EQ(Stored("GDPR_Accepted"), 1);
    auto* network = dynamic_cast<Platform::LocalAdNetwork*>(Platform::AdsSdk::defaultInstance());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->consentGiven(), true);

    Reload();
    EXPECT_FALSE(scene.consentPanel->activeSelf());
    Relaunch();
    EXPECT_FALSE(scene.consentPanel->activeSelf());

    // Opened again from the settings and backed out of: the answer given stands.
    Click(scene.settingsButton);
    rig.StepSeconds(1);
    Click(scene.privacyButton);
    ASSERT_TRUE(scene.consentPanel->activeSelf());
    rig.backend().PressKey(Platform::Key::Escape);
    rig.StepSeconds(1);
    EXPECT_FALSE(scene.consentPanel->activeSelf());
    EXPECT_EQ(Stored("GDPR_Accepted"), 1);
    network = dynamic_cast<Platform::LocalAdNetwork*>(Platform::AdsSdk::defaultInstance());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->consentGiven(), true) << "handed over again at the start";
}

TEST_F(ShippedScene, TheAdsControllerAndItsPlaceholderOutliveASceneLoad) {
    Launch();
    const Platform::Ref<Core::AdsSystem::AdsController> first = scene.ads;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->publisherID, settings.adsPublisherKey);
    Reload();
    EXPECT_EQ(scene.ads, first) << "the kept controller, not a new one";
    EXPECT_EQ(rig.scene().FindObjectsOfType<Core::AdsSystem::AdsController>(true).size(), 1u);
    EXPECT_EQ(rig.scene().FindObjectsOfType<AnalyticsController>(true).size(), 1u);
    // The new scene's banner padding follows the kept controller.
    rig.StepSeconds(1);
    EXPECT_GT(scene.bottomDock->padding.bottom, 110);

    // The placeholder counts down on real time and reports to the controller when closed.
    ASSERT_TRUE(scene.placeholderAd && scene.closeAdButton);
    std::vector<bool> reports;
    scene.ads->dummyCallback = [&](bool watched) { reports.push_back(watched); };
    scene.placeholderAd->Show(3);
    rig.Step();
    const Platform::Text* countdown = scene.placeholderAd->lblTimer.get();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->text(), "2");
    Click(scene.closeAdButton);
    EXPECT_EQ(reports, std::vector<bool>{false});
    scene.placeholderAd->Show(3);
    rig.StepSeconds(3.5);
    Click(scene.closeAdButton);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_FALSE(scene.placeholderAd->gameObject().activeSelf());
}

// Saved data that could not be read is kept aside and the game goes on without it: the
// player is told at launch what was lost and where it is kept, once per problem.
TEST_F(ShippedScene, SavedDataThatCouldNotBeReadIsToldAtLaunchWithWhereItIsKept) {
    // The notice's words without the spaces its line breaks took.
    const auto squeezed = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    const auto told = [&] {
        std::string all;
        for (const std::string& line : scene.notice->shownLines())
            all += line;
        return scene.notice->panel->gameObject().activeSelf() ? squeezed(all) : std::string();
    };
    Launch();
    EXPECT_EQ(told(), "") << "nothing while everything was read";

    rig.preferences().SetString("savedLevels", R"({"Items":[{"score":"three"}]})");
    Relaunch();
    EXPECT_EQ(scene.notice->title->text(), "Saved data not read");
    EXPECT_NE(told().find(squeezed("Your saved levels could not be read")), std::string::npos)
        << told();
    EXPECT_NE(told().find((rig.dataFolder() / "savedLevels-unreadable").string()),
              std::string::npos)
        << told();
    EXPECT_EQ(rig.preferences().GetString("savedLevels"), R"({"Items":[{"score":"three"}]})")
        << "the stored text stays until the player saves";
    ASSERT_EQ(log->errors.size(), 1u) << "and the log has the reason";
    EXPECT_NE(log->errors[0].find("level 0, score: expected an integer"), std::string::npos);
    log->errors.clear();

    rig.preferences().DeleteKey("savedLevels");
    auto* store = dynamic_cast<Platform::MemoryPreferences*>(&rig.preferences());
    ASSERT_TRUE(store);
    store->readProblem("Your progress and settings could not be read, so the game starts afresh.");
    Relaunch();
    EXPECT_EQ(told(),
              squeezed("Your progress and settings could not be read, so the game starts afresh."));
    // Over the privacy question of the fresh start, the back key closes the notice first.
    ASSERT_TRUE(scene.consentPanel->activeSelf());
    rig.backend().PressKey(Platform::Key::Escape);
    rig.StepSeconds(1);
    EXPECT_EQ(told(), "");
    EXPECT_TRUE(scene.consentPanel->activeSelf());
}

// A save that fails during play (a full disk, another program holding the file) is kept,
// shown, and tried again every second and as the game goes to the background, until it is
// saved.
TEST_F(ShippedScene, ASaveThatFailsDuringPlayIsShownAndTriedAgainUntilSaved) {
    auto* store = dynamic_cast<Platform::MemoryPreferences*>(&rig.preferences());
    ASSERT_TRUE(store);
    const auto band = [this]() -> const Platform::GameObject* {
        for (const Platform::Text* text : rig.scene().FindObjectsOfType<Platform::Text>(true)) {
            if (text->gameObject().name() == "Reason" && text->gameObject().parent() &&
                text->gameObject().parent()->name() == "SaveProblemNote")
                return text->gameObject().parent();
        }
        return nullptr;
    };
    Launch();
    AcceptConsent();
    ASSERT_TRUE(band());
    EXPECT_FALSE(band()->activeSelf());

    store->failFlushes(true);
    Continue();
    Press(rightArrow);
    rig.StepSeconds(3);
    ASSERT_TRUE(scene.winPanel->gameObject().activeSelf());
    EXPECT_GT(store->unflushedWrites(), 0);
    EXPECT_TRUE(band()->activeSelf()) << "the player sees the win is not saved yet";
    const int tries = store->flushCount();
    rig.StepSeconds(3);
    EXPECT_GE(store->flushCount(), tries + 2) << "tried again every second";

    store->failFlushes(false);
    rig.StepSeconds(1.5);
    EXPECT_EQ(store->unflushedWrites(), 0) << "saved without another write";
    EXPECT_FALSE(band()->activeSelf());
    log->errors.clear();  // the failures, on purpose

    // Going to the background is the last chance a phone may give: one more try then.
    store->failFlushes(true);
    rig.preferences().SetInt("probe", 1);
    rig.preferences().Flush();
    store->failFlushes(false);
    rig.backend().SetAppPaused(true);
    rig.Step();
    EXPECT_EQ(store->unflushedWrites(), 0);
    rig.backend().SetAppPaused(false);
    rig.Step();
    log->errors.clear();
}

// A store that cannot save says so on screen, with its reason, from the first frame on.
TEST_F(ShippedScene, AStoreThatCannotSaveIsShownOnScreen) {
    const auto shown = [this](const std::string& line) {
        for (const Platform::Text* text : rig.scene().FindObjectsOfType<Platform::Text>()) {
            if (text->text() == line)
                return true;
        }
        return false;
    };
    Launch();
    EXPECT_FALSE(shown("progress cannot be saved")) << "nothing is shown while saving works";

    auto* store = dynamic_cast<Platform::MemoryPreferences*>(&rig.preferences());
    ASSERT_TRUE(store);
    store->writeProblem("another copy of the game is using the data folder '/d'");
    Relaunch();
    EXPECT_TRUE(shown("progress cannot be saved"));
    EXPECT_TRUE(shown("another copy of the game is using the data folder '/d'"));
}

// ---- Screens, the back key and the settings

TEST_F(ShippedScene, TheBackKeyGoesBackOneStepAndNeverStrandsThePlayer) {
    const auto back = [&] {
        rig.backend().PressKey(Platform::Key::Escape);
        rig.StepSeconds(1);
    };
    const auto showing = [&](const auto& panel) { return panel->gameObject().activeSelf(); };
    Launch();
    back();  // the privacy question: answered "not now", asked again at the next start
    EXPECT_FALSE(scene.consentPanel->activeSelf());
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    back();  // the home screen asks before the game ends
    ASSERT_TRUE(showing(scene.quitPanel));
    EXPECT_EQ(scene.focus->focused(), scene.stayButton.get());
    back();  // and the back key stays
    EXPECT_FALSE(showing(scene.quitPanel));
    EXPECT_FALSE(rig.engine().quitting());

    Continue();
    Press(rightArrow);
    rig.StepSeconds(3);
    ASSERT_TRUE(showing(scene.winPanel));
    EXPECT_EQ(scene.focus->focused(), scene.nextButton.get());
    back();  // the win panel goes as its Menu button would: home, not a cleared board
    EXPECT_FALSE(showing(scene.winPanel));
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    EXPECT_EQ(App::Widgets::CaptionOf(*scene.continueButton).text(), "Play level 2");
    Continue();
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_TRUE(scene.game->playing());

    // An ad over the game: the back key closes the ad alone.
    scene.placeholderAd->Show(3);
    rig.Step();
    back();
    EXPECT_FALSE(scene.placeholderAd->open());
    EXPECT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    EXPECT_TRUE(scene.game->playing());

    back();  // the game screen goes back home
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    Continue();  // and the level waits where it was left
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_TRUE(scene.game->playing());
}

TEST_F(ShippedScene, TheStopwatchStopsWhileThePlayerIsOnAnotherScreen) {
    rig.preferences().SetInt("lastOpenLevel_0", 3);  // two moves, both axes
    Launch();
    AcceptConsent();
    Continue();
    const Cell selected = scene.rules->currentSelected;
    for (Arrow arrow : {leftArrow, rightArrow, upArrow, downArrow}) {
        if (Shown(arrow)) {
            Press(arrow);
            break;
        }
    }
    rig.StepSeconds(2);
    ASSERT_NE(scene.rules->currentSelected, selected);
    ASSERT_TRUE(scene.game->playing());
    Click(scene.menuButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    const std::string shown = scene.stopwatch->text();
    rig.StepSeconds(5);
    EXPECT_EQ(scene.stopwatch->text(), shown);
    Continue();
    EXPECT_TRUE(scene.game->playing());
    rig.StepSeconds(2);
    const std::string later = scene.stopwatch->text();
    EXPECT_NE(later, shown) << "the stopwatch goes on";

    // Reading the level's information is not playing it either.
    Click(scene.infoButton);
    rig.StepSeconds(5);
    EXPECT_EQ(scene.stopwatch->text(), later) << "behind the information panel";
    Click(scene.closeInfoButton);
    rig.StepSeconds(2);
    EXPECT_NE(scene.stopwatch->text(), later) << "and on once it is closed";

    // Put aside, then another level started from elsewhere: its stopwatch is its own and
    // waits for its first move.
    Click(scene.menuButton);
    rig.StepSeconds(1);
    scene.starter->PlayLevel(0);
    scene.screens->ShowGame();
    rig.StepSeconds(4);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    EXPECT_EQ(scene.stopwatch->text(), "00:00");
    Press(rightArrow);
    rig.StepSeconds(3);
    ASSERT_TRUE(scene.winPanel->gameObject().activeSelf());
    EXPECT_EQ(Stored("levelBestTime_0_0"), 1);
}

// A level's time is the time it was played: a phone call in the middle of it adds nothing.
TEST_F(ShippedScene, TheStopwatchCountsNoTimeWhileTheAppIsInTheBackground) {
    rig.preferences().SetInt("lastOpenLevel_0", 3);  // two moves, both axes
    Launch();
    AcceptConsent();
    Continue();
    for (Arrow arrow : {leftArrow, rightArrow, upArrow, downArrow}) {
        if (Shown(arrow)) {
            Press(arrow);
            break;
        }
    }
    rig.StepSeconds(2.5);
    ASSERT_TRUE(scene.game->playing());
    const std::string shown = scene.stopwatch->text();
    ASSERT_EQ(shown, "00:02");

    rig.backend().SetAppPaused(true);
    rig.StepSeconds(600);
    rig.backend().SetAppPaused(false);
    rig.Step();
    EXPECT_EQ(scene.stopwatch->text(), shown) << "ten minutes away";
    rig.StepSeconds(1);
    EXPECT_EQ(scene.stopwatch->text(), "00:03") << "and on from where it was";
    EXPECT_TRUE(scene.game->playing());
}

TEST_F(ShippedScene, TheKeyboardAloneReachesEveryScreenAndWinsALevel) {
    const auto key = [&](Platform::Key k, double seconds = 0.1) {
        rig.backend().PressKey(k);
        rig.StepSeconds(seconds);
    };
    Launch();
    EXPECT_EQ(scene.focus->focused(), scene.acceptButton.get());
    key(Platform::Key::Enter);
    EXPECT_EQ(scene.focus->focused(), scene.continueButton.get());
    for (int i = 0; i < 3; ++i)
        key(Platform::Key::Down);
    EXPECT_EQ(scene.focus->focused(), scene.settingsButton.get());
    key(Platform::Key::Space, 1);
    EXPECT_TRUE(scene.screens->IsShowing(scene.settingsScreen.get()));
    EXPECT_EQ(scene.focus->focused(), scene.settingsBackButton.get());
    key(Platform::Key::Enter, 1);
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    EXPECT_EQ(scene.focus->focused(), scene.continueButton.get());
    key(Platform::Key::Enter, 1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    key(Platform::Key::Right, 3);
    ASSERT_TRUE(scene.winPanel->gameObject().activeSelf());
    key(Platform::Key::Enter, 1);  // Next, focused as the panel opened
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_FALSE(scene.winPanel->gameObject().activeSelf());
}

TEST_F(ShippedScene, EnterAsTheWinPanelOpensNeverLosesItsFocus) {
    Launch();
    AcceptConsent();
    Continue();
    Press(rightArrow);
    for (int frame = 0; frame < 600 && !scene.winPanel->gameObject().activeSelf(); ++frame)
        rig.Step();
    ASSERT_TRUE(scene.winPanel->gameObject().activeSelf());
    // Enter the frame the panel opens either presses Next or, while Next cannot be pressed yet,
    // leaves the focus on it for a second Enter: it is never lost.
    rig.backend().PressKey(Platform::Key::Enter);
    rig.StepSeconds(1);
    if (scene.winPanel->gameObject().activeSelf()) {
        EXPECT_EQ(scene.focus->focused(), scene.nextButton.get());
        rig.backend().PressKey(Platform::Key::Enter);
        rig.StepSeconds(1);
    }
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_FALSE(scene.winPanel->gameObject().activeSelf());
}

TEST_F(ShippedScene, VolumesAndSoundOffAreKeptAndReachTheMixerAndTheMasterVolume) {
    Launch();
    AcceptConsent();
    float db = 0;
    ASSERT_TRUE(scene.mixer->GetFloat("musicVol", db));
    EXPECT_NEAR(db, -6.02f, 0.01f) << "half volume until the player sets one";
    Click(scene.settingsButton);
    rig.StepSeconds(1);
    const auto slider = [](const auto& volume) { return volume->slider.get(); };
    slider(scene.musicVolume)->value(0.337f);
    EXPECT_EQ(scene.musicVolume->text->text(), "Music 33%");
    ASSERT_TRUE(scene.mixer->GetFloat("musicVol", db));
    EXPECT_NEAR(db, -9.45f, 0.01f);
    Click(Platform::Ref<Platform::Button>(
        *scene.effectsVolume->gameObject().Find("Quieter")->GetComponent<Platform::Button>()));
    EXPECT_NEAR(slider(scene.effectsVolume)->value(), 0.4f, 1e-4f);
    Click(scene.soundButton);
    EXPECT_EQ(Platform::AudioListener::volume(), 0);
    EXPECT_EQ(App::Widgets::CaptionOf(*scene.soundButton).text(), "Sound: off");

    Relaunch();
    EXPECT_NEAR(slider(scene.musicVolume)->value(), 0.337f, 1e-4f);
    EXPECT_NEAR(slider(scene.effectsVolume)->value(), 0.4f, 1e-4f);
    ASSERT_TRUE(scene.mixer->GetFloat("sfxVol", db));
    EXPECT_NEAR(db, 20 * std::log10(0.4f), 0.01f);
    EXPECT_EQ(Platform::AudioListener::volume(), 0);
    EXPECT_EQ(Stored("soundOn"), 0);
}

TEST_F(ShippedScene, MusicPlaysOnTheHomeScreenOnly) {
    Launch();
    AcceptConsent();
    rig.Step();
    EXPECT_TRUE(scene.music->wanted());
    EXPECT_EQ(Plays("music"), 1);
    Continue();
    EXPECT_FALSE(scene.music->wanted());
}

}  // namespace
