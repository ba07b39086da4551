/*
 * Plays whole levels on a headless engine and checks what the game flow leaves behind in the
 * preferences, analytics, panels, labels, sounds and log. The fixture wires a scene by hand and
 * steps it once before a level is played, so that start-up code has run. A level is then selected
 * and started, moves go in through the board rules, and the rules lead the flow to a win or a
 * loss. The results are read back through small helpers. Further tests build levels from templates
 * instead of a level list, and follow how often finished levels ask for a video ad.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "analytics/AnalyticsController.h"
#include "board/BubblesController.h"
#include "board/StarController.h"
#include "levels/JsonHelper.h"
#include "levels/LevelManagerDatas.h"
#include "levels/LevelManagerPrefabs.h"
#include "levels/LevelTilemapSize.h"
#include "levels/TileLevelData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/storage/Preferences.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/tiles/TileKind.h"
#include "platform/ui/Text.h"
#include "play/CameraTileMap.h"
#include "play/GameManager.h"
#include "tests/platform/sdk/AnalyticsFile.h"
#include "tests/platform/sdk/SilentAds.h"
#include "ui/AnimatedPanel.h"
#include "ui/CountPanel.h"

using namespace Vorn;
using namespace Vorn::Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vorn::Core::UIControls::CountPanel;
using Vorn::Game::Twinslide::BubblesController;
using Vorn::Game::Twinslide::GameManager;
using Vorn::Game::Twinslide::StarController;
using Vorn::MultiMap::TsMapSystem::CameraTileMap;

namespace {

constexpr const char* analyticsKey = "a3f19c0d5e7b2486c1d0e9f8a7b6c5d4";

// Tile ids of the level records: the order of the store's tile kinds.
constexpr int obstacleId = 0;
constexpr int markerId = 1;
constexpr int starId = 2;

// An 8 x 8 board with one ball at (3, 3). A move left puts the halves on (2, 3), the new
// selection, and (4, 3); another move left from there is free as well.
TileLevelData Open(int moves, bool starsUnderTheHalves = false) {
    TileLevelData level;
    level.size = {8, 8};
    level.positions = {{3, 3, 0}};
    level.tiles = {markerId};
    // The stars lie on the two cells where the first move left puts the halves, so a single move
    // covers both and a win counts 2 stars.
    if (starsUnderTheHalves) {
        level.positions.insert(level.positions.end(), {{2, 3, 0}, {4, 3, 0}});
        level.tiles.insert(level.tiles.end(), {starId, starId});
    }
    // The score field of a level record carries its number of moves: Open(2) starts with "2" on
    // the moves label.
    level.score = moves;
    return level;
}

// The first move left is allowed, and after it neither half can move: with more than one
// move left that move fails.
TileLevelData Stuck(int moves) {
    TileLevelData level;
    level.size = {8, 8};
    // The first split lands on (2, 3) and (4, 3). From (2, 3) a horizontal split needs (1, 3) and
    // a vertical one needs (2, 4), and both are obstacles; from (4, 3) the cells (5, 3) and (4, 4)
    // do the same. One blocked cell per axis is enough, because a split puts a half on either side
    // of the ball.
    level.positions = {{3, 3, 0}, {1, 3, 0}, {2, 4, 0}, {5, 3, 0}, {4, 4, 0}};
    level.tiles = {markerId, obstacleId, obstacleId, obstacleId, obstacleId};
    level.score = moves;
    return level;
}

// Makes a tile that has nothing but a name. The fixture keeps the returned references and compares
// board cells with them, so a test must use the fixture's own reference and not make a second one.
TileRef Kind(const char* name) {
    TileKind kind;
    kind.name = name;
    return TileRef::Make(kind);
}

// An ad network that has no video to give and remembers every time it was asked for one.
class RecordingAds : public Vorn::Testing::SilentAds {
public:
    // The SDK takes ownership of this object, so the count goes to an integer of the fixture,
    // where a test can still read it. That integer has to outlive the network.
    explicit RecordingAds(int& videoAsks) : videoAsks_(videoAsks) {}
    bool IsAvailable(AdKind kind) const override {
        // An availability query for a video is what counts as an ask; other kinds of ad leave the
        // count alone. The answer is no for each kind, so no ad starts and play goes straight on.
        // The count can change in a const method because the member is a reference.
        if (kind == AdKind::Video)
            ++videoAsks_;
        return false;
    }

private:
    int& videoAsks_;
};

// The game screen as the scene builder sets it up: the level store with its layers, the
// board rules with their star cells, the game flow with its labels, panels and camera, and
// the analytics and ads gateways. The board moves in its immediate mode, so a Swipe lands
// both halves and counts the move within the call.
class GameFlow : public ::testing::Test {
protected:
    void Build(const std::vector<TileLevelData>& levels) {
        // Put in place before the scene's objects are created, so code that asks for ads during
        // start-up already meets the counting network.
        AdsSdk::defaultInstance(std::make_unique<RecordingAds>(videoAsks));
        Scene& scene = rig.scene();
        // Lives until Build returns, so the objects below are created and wired within one scope.
        // The first frame must come after it, which is why the callers step the rig themselves.
        Scene::BuildScope build(scene);

        auto& analytics = scene.CreateObjectWith<AnalyticsController>("Analytics");
        analytics.apiKey = analyticsKey;

        // The layers share one grid of cells. A marker that the store puts on the field at (3, 3)
        // becomes a ball at (3, 3) of the balls layer once the level is started for play.
        field = &scene.CreateObjectWith<BoardLayer>("Field");
        balls = &scene.CreateObjectWith<BoardLayer>("Balls");
        floor = &scene.CreateObjectWith<BoardLayer>("Floor");
        starLayer = &scene.CreateObjectWith<BoardLayer>("Stars");

        store = &scene.CreateObjectWith<LevelManagerDatas>("Levels");
        // The tile ids of the level records index this list. Swapping two entries would turn, for
        // example, the markers of each test level into obstacles.
        store->tiles = {obstacle, marker, star};
        store->tilemap = *field;
        store->background = *floor;
        // The levels are handed over as JSON text, so each test level is also written and read
        // back before it is played.
        store->defaultLevels = JsonHelper::ToJson(levels);

        winStars = &scene.CreateObjectWith<CountPanel>("WinStars");
        stars = &scene.CreateObjectWith<StarController>("StarCells");
        stars->bubbles = *balls;
        stars->backs = *floor;
        stars->tilemap = *starLayer;
        stars->tileStar = star;
        stars->tileStarBall = Kind("starBall");
        // The counter on the win panel is wired to the star cells, while the game flow gets a
        // different one for the information panel. The tests can therefore tell which of the two
        // was filled.
        stars->finishStars = *winStars;

        rules = &scene.CreateObjectWith<BubblesController>("Board");
        rules->levelManager = *store;
        rules->starController = *stars;
        // The rules and the store point at the same field layer, so the level the store loads is
        // the board the rules play on.
        rules->tilemap = *field;
        rules->bubbles = *balls;
        rules->tile_bubble = ball;
        rules->tile_bubbleSelected = selected;
        rules->tile_bubbleFail = failed;
        rules->marker = marker;

        GameObject& cameraObject = scene.CreateObject("BoardCamera");
        camera = &cameraObject.AddComponent<Camera>();
        fit = &cameraObject.AddComponent<CameraTileMap>();

        game = &scene.CreateObjectWith<GameManager>("GameManager");
        game->levelManager = *store;
        game->bubblesController = *rules;
        movesLabel = &scene.CreateObjectWith<Text>("Moves");
        game->countBubbles = {*movesLabel};
        panelWin = &Panel("PanelWin");
        panelLose = &Panel("PanelLose");
        panelInfo = &Panel("PanelInfo");
        nextButton = &scene.CreateObject("Next", &panelWin->gameObject());
        game->panelWin = *panelWin;
        game->panelLose = *panelLose;
        game->panelInfo = *panelInfo;
        game->finishBtnNext = *nextButton;
        bestTimeLabel = &scene.CreateObjectWith<Text>("BestTime");
        attemptsLabel = &scene.CreateObjectWith<Text>("Attempts");
        infoStars = &scene.CreateObjectWith<CountPanel>("InfoStars");
        game->infoBestTimeText = *bestTimeLabel;
        game->infoAttemptsText = *attemptsLabel;
        game->infoStarPanel = *infoStars;
        timeLabel = &scene.CreateObjectWith<Text>("Time");
        game->timeText = *timeLabel;
        winSound = &scene.CreateObjectWith<AudioSource>("WinSound");
        // Two samples are enough, as nothing listens to them. The clip's name matters: WinSounds
        // counts the plays by it.
        winSound->clip = AudioClip::FromSamples("win", {0.5f, -0.5f}, 8000);
        game->sndWin = *winSound;
        game->cameraTileMaps = {*fit};
        game->debug = true;
    }

    void SetUp() override {
        // The tests know these levels by id: 0 is won in one move with 2 stars, 1 gets stuck with
        // 3 moves, 2 takes two moves, which leaves time to pass between them, and 3 is the last
        // level, won without stars. Another order would break the stored keys and events they
        // expect.
        Build({Open(1, true), Stuck(3), Open(2), Open(1)});
        rig.Step();  // Start: the store sets its 8 x 8 default
    }

    AnimatedPanel& Panel(const char* name) {
        auto& panel = rig.scene().CreateObjectWith<AnimatedPanel>(name);
        // Panels begin hidden, so a panel found active later was opened by the game flow.
        panel.gameObject().SetActive(false);
        return panel;
    }

    void Play(int id) {
        // Selecting only decides which level is current; InitLevel is what starts it for play. The
        // editing tests call InitLevelEdit in its place.
        game->SelectLevel(id);
        game->InitLevel();
    }
    void MoveLeft() { rules->Swipe(Cell::left()); }

    // A missing key reads as -99, a value no test expects to be recorded, so "never written" can
    // be told apart from a stored 0.
    int Stored(const std::string& key) { return rig.preferences().GetInt(key).value_or(-99); }
    // The game's events in the order sent, without the SDK's own session lines.
    std::vector<std::string> Events() const {
        // The file is read afresh on each call, so a list taken earlier does not grow with later
        // events.
        auto all = Vorn::Testing::ReadAnalyticsSummaries(rig.dataFolder() / "analytics.jsonl");
        all.erase(std::remove(all.begin(), all.end(), "session_start"), all.end());
        return all;
    }
    std::string LastEvent() const {
        const auto events = Events();
        // The empty case is handled because back() on an empty vector is undefined; the
        // placeholder makes the comparison fail with a readable message.
        return events.empty() ? "<none>" : events.back();
    }
    int WinSounds() {
        // The cast relies on the headless rig playing through a recording device. It is not
        // checked at run time, so a rig with another audio device would need a change here.
        const auto& plays = static_cast<RecordingAudioDevice&>(*rig.context().audio).plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [](const auto& p) { return p.clip == "win"; }));
    }
    bool LogHas(const std::string& line) const {
        const auto& lines = rig.log().lines;
        // The whole line has to match: a message with extra text before or after it does not
        // count.
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    HeadlessRig rig;
    int videoAsks = 0;
    TileRef obstacle = Kind("rock");
    TileRef marker = Kind("marker");
    TileRef star = Kind("star");
    TileRef ball = Kind("ball");
    TileRef selected = Kind("selected");
    TileRef failed = Kind("failed");

    // These pointers are filled by Build and do not own anything; the objects belong to the scene.
    // Once a test destroys an object, its pointer must not be followed any more.
    BoardLayer* field = nullptr;
    BoardLayer* balls = nullptr;
    BoardLayer* floor = nullptr;
    BoardLayer* starLayer = nullptr;
    LevelManagerDatas* store = nullptr;
    StarController* stars = nullptr;
    CountPanel* winStars = nullptr;
    BubblesController* rules = nullptr;
    Camera* camera = nullptr;
    CameraTileMap* fit = nullptr;
    GameManager* game = nullptr;
    Text* movesLabel = nullptr;
    AnimatedPanel* panelWin = nullptr;
    AnimatedPanel* panelLose = nullptr;
    AnimatedPanel* panelInfo = nullptr;
    GameObject* nextButton = nullptr;
    Text* bestTimeLabel = nullptr;
    Text* attemptsLabel = nullptr;
    CountPanel* infoStars = nullptr;
    Text* timeLabel = nullptr;
    AudioSource* winSound = nullptr;
};

// Destroyed, the game flow takes its handler off the board rules, which may outlive it (a dead
// handler never runs, but would stay listed for the rules' life).
TEST_F(GameFlow, DestroyedItLeavesNoHandlerBehind) {
    Play(0);
    // Kept as the key for searching the handler list after the object itself is gone.
    GameManager* flow = game;
    ASSERT_TRUE(rules->onFirstMove.Contains(flow, &GameManager::StartTimer));
    rig.scene().DestroyImmediate(*flow);
    EXPECT_FALSE(rules->onFirstMove.Contains(flow, &GameManager::StartTimer));
    // Neither event may reach the destroyed game flow. The level source is tried as well, because
    // a start for play also listens to its level changes.
    rules->onFirstMove.Invoke();
    store->onLevelChange.Invoke(1);
}

TEST_F(GameFlow, StartBuildsThePlayableLevelAndHandsItToTheCamera) {
    // A deliberately wrong size, so that finding 8 x 8 further down proves the start has set it.
    fit->tilemapSize = {1, 1};
    Play(2);

    EXPECT_EQ(GameManager::instance(), game);
    EXPECT_TRUE(rules->canPlay());
    EXPECT_TRUE(game->playing());
    EXPECT_EQ(game->currentBubbles(), 2);
    EXPECT_EQ(movesLabel->text(), "2");
    EXPECT_EQ(timeLabel->text(), "00:00");
    EXPECT_FALSE(field->HasTile({3, 3, 0})) << "the marker became a ball";
    EXPECT_EQ(balls->GetTile({3, 3, 0}), selected);
    EXPECT_EQ(fit->map.get(), field);
    EXPECT_EQ(fit->tilemapSize, (Size2{8, 8}));
    EXPECT_THAT(Events(), ElementsAre("StartLevel Pack=0 Level=2"));
    EXPECT_TRUE(LogHas("GameManager:SelectLevel(2)"));
    EXPECT_TRUE(LogHas("GameManager:InitLevel()"));
    EXPECT_TRUE(LogHas("GameManager:StartLevel(id=2, edit=False)"));
    EXPECT_TRUE(LogHas("GameManager:ClearLevel()"));

    // The stopwatch waits for the first move, then runs with the frames.
    rig.StepSeconds(2);
    // Two seconds have gone by without a move, and none of them may count towards the player's
    // time.
    EXPECT_EQ(game->timer->Current(), 0);
    MoveLeft();
    EXPECT_EQ(game->currentBubbles(), 1);
    EXPECT_EQ(movesLabel->text(), "1");
    rig.StepSeconds(2.1);
    // A frame lasts 1/60 s, about 0.017 s, so the tolerance leaves room for roughly one frame more
    // or less.
    EXPECT_NEAR(game->timer->Current(), 2.1, 0.02);
    EXPECT_EQ(timeLabel->text(), "00:02");
}

TEST_F(GameFlow, WinRecordsStarsTimeAttemptsAndOpensTheNextLevel) {
    Play(0);
    MoveLeft();  // both halves land on star cells and spend the only move

    EXPECT_FALSE(game->playing());
    EXPECT_TRUE(LogHas("Игра выйграна!"));
    EXPECT_EQ(Stored("levelStars_0_0"), 2) << "stars are counted before the board is cleared";
    EXPECT_EQ(Stored("levelBestTime_0_0"), 1) << "a win within the first second records 1";
    EXPECT_EQ(Stored("levelAttempts_0_0"), 1);
    EXPECT_EQ(Stored("lastOpenLevel_0"), 1);
    EXPECT_EQ(balls->tileCount(), 0);
    EXPECT_TRUE(panelWin->gameObject().activeSelf());
    EXPECT_TRUE(nextButton->activeSelf());
    EXPECT_FALSE(panelLose->gameObject().activeSelf());
    EXPECT_EQ(WinSounds(), 1);
    // The texts must match exactly, including the event's own spelling of "Attemps". With nothing
    // stored yet, level 0 is the highest open level, so this win counts as the first one and
    // carries the number of attempts.
    EXPECT_THAT(Events(), ElementsAre("StartLevel Pack=0 Level=0",
                                      "FirstWinLevel Pack=0 Level=0 Time=1 Stars=2 Attemps=1"));

    // The star count climbs over several frames, so the test lets it finish before reading it.
    rig.StepSeconds(3);
    EXPECT_EQ(winStars->count(), 2) << "the win panel counts the stars up";
    EXPECT_FALSE(game->timer->active) << "the stopwatch stays paused on the panel";

    // Finished: a step of the level source no longer starts a level.
    store->NextLevel();
    EXPECT_EQ(balls->tileCount(), 0);
    EXPECT_EQ(Events().size(), 2u);
}

// Seconds are cut, not rounded: 1.5 is recorded as 1 and 59.9 as 59. A time of 0.4 would be cut to
// 0 and is raised to 1.
struct TimeCase {
    double seconds;
    int recorded;
};

class GameFlowTimes : public GameFlow, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(GameFlowTimes, RecordedTimeIsTheStopwatchInWholeSecondsAtLeastOne) {
    // Level 2 has two moves: the first starts the stopwatch and the second wins, so the time
    // stepped between them is the time recorded.
    Play(2);
    MoveLeft();
    rig.StepSeconds(GetParam().seconds);
    MoveLeft();
    ASSERT_FALSE(game->playing());
    EXPECT_EQ(Stored("levelBestTime_0_2"), GetParam().recorded);
    EXPECT_EQ(LastEvent(),
              "WinLevel Pack=0 Level=2 Time=" + std::to_string(GetParam().recorded) + " Stars=0")
        << "level 2 is above the highest open level";
}

INSTANTIATE_TEST_SUITE_P(Stopwatch, GameFlowTimes,
                         ::testing::Values(TimeCase{0.4, 1}, TimeCase{1.5, 1}, TimeCase{59.9, 59},
                                           TimeCase{65.2, 65}));

TEST_F(GameFlow, LossCountsTwoAttemptsAndRestartOne) {
    Play(1);
    MoveLeft();  // no half can move afterwards, with 3 moves to go
    EXPECT_TRUE(game->playing());
    EXPECT_EQ(game->currentBubbles(), 2) << "the failed move is counted at once";

    // The two waits bracket the moment of the loss: 1.1 s is short of the 1.2 s, and another 0.15
    // s makes 1.25 s, which is past it.
    rig.StepSeconds(1.1);
    EXPECT_TRUE(game->playing()) << "the loss is reported 1.2 s after the move";
    rig.StepSeconds(0.15);
    EXPECT_FALSE(game->playing());
    EXPECT_TRUE(LogHas("Игра проиграна!"));
    EXPECT_TRUE(panelLose->gameObject().activeSelf());
    EXPECT_FALSE(panelWin->gameObject().activeSelf());
    EXPECT_EQ(Stored("levelAttempts_0_1"), 2);
    EXPECT_EQ(Stored("levelStars_0_1"), -99) << "a loss records no progress";
    EXPECT_EQ(Stored("lastOpenLevel_0"), -99);
    EXPECT_THAT(Events(), ElementsAre("StartLevel Pack=0 Level=1", "LoseLevel Pack=0 Level=1"));

    game->Restart();
    EXPECT_TRUE(LogHas("GameManager:Restart()"));
    // The lost attempt left 2 and the restart adds 1.
    EXPECT_EQ(Stored("levelAttempts_0_1"), 3);
    EXPECT_TRUE(game->playing());
    EXPECT_EQ(game->currentBubbles(), 3);
}

TEST_F(GameFlow, RestartDuringTheFailureWaitDropsTheOldLoss) {
    Play(1);
    MoveLeft();
    rig.StepSeconds(0.5);  // the failed balls are showing; the loss is still to come
    game->Restart();
    EXPECT_EQ(balls->GetTile({3, 3, 0}), selected) << "the level is built afresh";

    // Only 0.5 s of the 1.2 s had passed at the restart, so the old loss would fall due about 0.7
    // s into this wait. Three seconds leave no doubt that it was dropped.
    rig.StepSeconds(3);
    EXPECT_TRUE(game->playing()) << "the old attempt's loss never reaches the new one";
    EXPECT_FALSE(panelLose->gameObject().activeSelf());
    EXPECT_EQ(game->currentBubbles(), 3);
    EXPECT_EQ(balls->GetTile({3, 3, 0}), selected);
    EXPECT_EQ(Stored("levelAttempts_0_1"), 1) << "only the restart's attempt";
    EXPECT_THAT(Events(), ElementsAre("StartLevel Pack=0 Level=1", "StartLevel Pack=0 Level=1"));

    // The new attempt plays and loses on its own.
    MoveLeft();
    rig.StepSeconds(1.3);
    EXPECT_FALSE(game->playing());
    // One attempt from the restart and two from this loss.
    EXPECT_EQ(Stored("levelAttempts_0_1"), 3);
}

TEST_F(GameFlow, LastLevelHidesNextAndReportsTheEndOfThePackFirst) {
    EXPECT_EQ(store->maxLevel, 30) << "the scene's setting, before any start";
    // Makes level 3 the highest open level, so that winning it counts as a first win. Without this
    // it would lie above the open levels and send a plain WinLevel.
    rig.preferences().SetInt("lastOpenLevel_0", 3);
    Play(3);
    EXPECT_EQ(store->maxLevel, 4) << "kept to the list's count";
    MoveLeft();

    EXPECT_FALSE(nextButton->activeSelf());
    EXPECT_TRUE(panelWin->gameObject().activeSelf());
    EXPECT_THAT(Events(), ElementsAre("StartLevel Pack=0 Level=3", "FinishLastLevel Pack=0 Level=3",
                                      "FirstWinLevel Pack=0 Level=3 Time=1 Stars=0 Attemps=1"));

    // The control is hidden, and the operation behind it refuses as well.
    game->NextLevel();
    // The list holds ids 0 to 3, so the step to 4 is refused before the current id changes. The
    // board stays empty and the number of events stays at three.
    EXPECT_EQ(store->currentLevelID, 3);
    EXPECT_EQ(balls->tileCount(), 0);
    EXPECT_TRUE(rig.log().Contains("GameManager:NextLevel: level 4 is not a level of this list"));
    EXPECT_EQ(Events().size(), 3u);
}

TEST_F(GameFlow, ReplayingAnOpenLevelSendsWinLevelAndOpensNothing) {
    // Level 0 now lies below the highest open level, so the win is a replay: it sends the plain
    // event without attempts and leaves this value alone.
    rig.preferences().SetInt("lastOpenLevel_0", 2);
    rig.preferences().SetInt("levelStars_0_0", 1);
    // Worse than the 1 that a win within the first second records, so the new time has to replace
    // it.
    rig.preferences().SetInt("levelBestTime_0_0", 40);
    Play(0);
    MoveLeft();

    EXPECT_EQ(Stored("lastOpenLevel_0"), 2);
    EXPECT_EQ(Stored("levelStars_0_0"), 2) << "a better star count replaces the old one";
    EXPECT_EQ(Stored("levelBestTime_0_0"), 1);
    EXPECT_TRUE(nextButton->activeSelf());
    EXPECT_THAT(Events(),
                ElementsAre("StartLevel Pack=0 Level=0", "WinLevel Pack=0 Level=0 Time=1 Stars=2"));
}

TEST_F(GameFlow, NextLevelStartsTheFollowingLevelForPlay) {
    Play(0);
    MoveLeft();
    game->NextLevel();
    EXPECT_EQ(store->currentLevelID, 1);
    EXPECT_TRUE(game->playing());
    EXPECT_EQ(game->currentBubbles(), 3);
    EXPECT_EQ(balls->GetTile({3, 3, 0}), selected);
    // Only level 1 has an obstacle at (1, 3), so finding it proves that the new level's tiles were
    // loaded and not just its number of moves.
    EXPECT_TRUE(field->HasTile({1, 3, 0}));
    EXPECT_EQ(LastEvent(), "StartLevel Pack=0 Level=1");
}

TEST_F(GameFlow, LevelStepsWhilePlayingStartTheNewLevelOnce) {
    Play(0);
    game->InitLevel();  // a second start registers no second handler
    store->NextLevel();
    EXPECT_EQ(store->currentLevelID, 1);
    EXPECT_EQ(game->currentBubbles(), 3);
    // The first two events come from the two starts of level 0. A handler registered twice would
    // start level 1 twice and show up here as a fourth event.
    EXPECT_THAT(Events(), ElementsAre("StartLevel Pack=0 Level=0", "StartLevel Pack=0 Level=0",
                                      "StartLevel Pack=0 Level=1"));

    // Restarted in mid-play and then finished: the handler is gone all the same.
    game->Restart();
    game->Finish(false);
    // The source steps back to level 0, but a finished flow no longer listens. The loss therefore
    // stays the last event and no balls are placed.
    store->PreviousLevel();
    EXPECT_EQ(LastEvent(), "LoseLevel Pack=0 Level=1");
    EXPECT_EQ(balls->tileCount(), 0);
}

TEST_F(GameFlow, FinishCountsOnlyOncePerAttempt) {
    game->Finish(true);  // nothing is being played yet
    // Before a level is selected the current id is -1, so a finish recorded by mistake would land
    // under this key.
    EXPECT_EQ(Stored("levelAttempts_0_-1"), -99);
    EXPECT_FALSE(panelWin->gameObject().activeSelf());

    Play(1);
    game->Finish(false);
    game->Finish(false);
    game->Finish(true);
    // The first call ends the attempt and counts 2. The later ones find nothing being played, so
    // even the call that reports a win leaves no trace.
    EXPECT_EQ(Stored("levelAttempts_0_1"), 2);
    EXPECT_EQ(Stored("lastOpenLevel_0"), -99);
    EXPECT_FALSE(panelWin->gameObject().activeSelf());
    const auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "LoseLevel Pack=0 Level=1"), 1);
}

TEST_F(GameFlow, EditingStartLoadsTheBoardButPlaysNothing) {
    Play(0);  // playing first, so the edit start has a handler to take away
    game->InitLevelEdit();

    EXPECT_TRUE(LogHas("GameManager:InitLevelEdit()"));
    EXPECT_TRUE(LogHas("GameManager:StartLevel(id=0, edit=True)"));
    EXPECT_FALSE(rules->canPlay());
    EXPECT_FALSE(game->playing());
    EXPECT_EQ(field->GetTile({3, 3, 0}), marker) << "the markers stay for the editor";
    EXPECT_EQ(field->GetTile({2, 3, 0}), star);
    EXPECT_EQ(balls->tileCount(), 0);
    // The editing start still takes over the level's number of moves, although nothing is played.
    EXPECT_EQ(game->currentBubbles(), 1);
    EXPECT_EQ(fit->map.get(), field);
    EXPECT_EQ(LastEvent(), "StartLevel Pack=0 Level=0");

    // A level step in the editor builds nothing for play, so a save keeps the markers.
    store->NextLevel();
    // One StartLevel came from Play and one from the editing start; the level step adds none.
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_FALSE(rules->canPlay());
    game->Finish(true);
    EXPECT_EQ(Stored("levelAttempts_0_0"), -99) << "an editing start is no attempt";
}

TEST_F(GameFlow, StartOutsideTheListIsRefusedBeforeAnythingHappens) {
    Play(2);
    // Both layers are added up, because play turns markers on the field into balls on the other
    // layer, and a refused start may disturb neither.
    const int tilesBefore = field->tileCount() + balls->tileCount();
    // One id below the range, the first one past the end of the four levels, and one far outside.
    for (int id : {-1, 4, 99}) {
        game->StartLevel(id, false);
        // The id is written straight into the store, because the two calls below take no id and
        // start whatever level is current.
        store->currentLevelID = id;
        game->InitLevel();
        game->InitLevelEdit();
    }
    // Puts the id of the level still being played back after the loop has overwritten it.
    store->currentLevelID = 2;
    EXPECT_EQ(Events().size(), 1u) << "no analytics for a refused start";
    EXPECT_EQ(field->tileCount() + balls->tileCount(), tilesBefore) << "the board is untouched";
    EXPECT_TRUE(game->playing());
    EXPECT_TRUE(rules->canPlay());
    EXPECT_TRUE(rig.log().Contains("GameManager:StartLevel: level 99 is not a level of this list"));
}

TEST_F(GameFlow, InformationPanelShowsBestTimeAttemptsAndStars) {
    Play(0);
    game->ShowInfoPanel();
    EXPECT_EQ(bestTimeLabel->text(), "Best time - none");
    // Starting a level is not an attempt yet; the number grows when an attempt finishes or is
    // restarted.
    EXPECT_EQ(attemptsLabel->text(), "Attempts - 0");
    EXPECT_EQ(infoStars->count(), 0) << "never won with a star";
    EXPECT_TRUE(panelInfo->gameObject().activeSelf());

    rig.preferences().SetInt("levelBestTime_0_0", 65);
    rig.preferences().SetInt("levelAttempts_0_0", 12);
    rig.preferences().SetInt("levelStars_0_0", 3);
    game->ShowInfoPanel();
    // 65 seconds make 1 minute and 5 seconds.
    EXPECT_EQ(bestTimeLabel->text(), "Best time - 01:05");
    EXPECT_EQ(attemptsLabel->text(), "Attempts - 12");
    EXPECT_EQ(infoStars->count(), 3);
}

TEST_F(GameFlow, NextLevelControlFollowsTheListAfterTheEditorAddsALevel) {
    Play(3);
    store->AddNewLevel();  // the list grows to 5 while level 3 is played
    // Sets the id back to the level on the board, so the win is recorded for level 3 whatever
    // adding a level did to the current id.
    store->currentLevelID = 3;
    MoveLeft();
    EXPECT_EQ(store->maxLevel, 5);
    // The ids now run from 0 to 4, so level 3 has a level after it. Whether the button shows has
    // to be decided at the win and not when the level was started.
    EXPECT_TRUE(nextButton->activeSelf());
    EXPECT_EQ(LastEvent(), "WinLevel Pack=0 Level=3 Time=1 Stars=0")
        << "no longer the last level, so no FinishLastLevel";
}

// Pre-made levels: each a template of a board layer with its size; the move counts come from
// the game flow's own table.
TEST(GameFlowPrefabs, LevelObjectGivesTheBoardTheSizeAndTheTableTheMoves) {
    HeadlessRig rig;
    Scene& scene = rig.scene();
    const TileRef marker = Kind("marker");
    LevelManagerPrefabs* source = nullptr;
    BubblesController* rules = nullptr;
    GameManager* game = nullptr;
    CameraTileMap* fit = nullptr;
    {
        // The inner block closes this scope before the first frame, as the return from Build does
        // in the fixture.
        Scene::BuildScope build(scene);
        source = &scene.CreateObjectWith<LevelManagerPrefabs>("Levels");
        source->levelParent = scene.CreateObject("LevelParent");
        for (int i = 0; i < 2; ++i) {
            // The marker and the index are captured by value, because the template is run later,
            // when a level object is made, and the loop variable is gone by then.
            source->levels.push_back(
                Template{"Level", [marker, i](GameObject& root) {
                             auto& layer = root.AddComponent<BoardLayer>();
                             // The two levels differ in the marker's place and in size: (2, 2) on
                             // 6 x 12 and (3, 2) on 7 x 12. A board left over from the other level
                             // would fail the checks below.
                             layer.SetTile({2 + i, 2, 0}, marker);
                             root.AddComponent<LevelTilemapSize>().size = {6 + i, 12};
                         }});
        }
        auto& balls = scene.CreateObjectWith<BoardLayer>("Balls");
        rules = &scene.CreateObjectWith<BubblesController>("Board");
        // No field layer is assigned to the rules here; starting a level has to hand them the
        // layer of the level object.
        rules->bubbles = balls;
        rules->marker = marker;
        rules->tile_bubble = Kind("ball");
        rules->tile_bubbleSelected = Kind("selected");
        fit = &scene.CreateObjectWith<CameraTileMap>("Fit");
        // Labels, panels and sounds are left unset, so this test also shows that a level can start
        // without them.
        game = &scene.CreateObjectWith<GameManager>("GameManager");
        game->levelManager = *source;
        game->bubblesController = *rules;
        game->bubbles = {4};  // shorter than the level list: the last entry serves the rest
        game->cameraTileMaps = {*fit};
    }
    rig.Step();

    for (int id : {0, 1}) {
        game->SelectLevel(id);
        game->InitLevel();
        ASSERT_TRUE(source->currentLevel);
        EXPECT_EQ(rules->tilemap.get(), source->currentLevel->GetComponent<BoardLayer>());
        EXPECT_EQ(fit->tilemapSize, (Size2{6 + id, 12}));
        EXPECT_EQ(game->currentBubbles(), 4);
        EXPECT_EQ(rules->currentSelected, (Cell{2 + id, 2, 0}));
        rig.Step();
    }
    EXPECT_EQ(source->maxLevel, 2);
}

// Finishes (win or loss) by level id, in order, and which of them asked for a video.
class AdCadence : public GameFlow {
protected:
    void SetUp() override {
        // Eight equal levels with one move each, so on any id from 0 to 7 a move left wins.
        Build(std::vector<TileLevelData>(8, Open(1)));
        rig.Step();
    }
    std::vector<bool> Asks(const std::vector<int>& finishes) {
        std::vector<bool> asked;
        for (size_t i = 0; i < finishes.size(); ++i) {
            const int before = videoAsks;
            Play(finishes[i]);
            // Wins and losses alternate, which shows that both kinds of finish count towards the
            // next ad.
            if (i % 2 == 0)
                MoveLeft();  // a win
            else
                game->Finish(false);
            asked.push_back(videoAsks > before);
            rig.Step();
        }
        return asked;
    }
};

TEST_F(AdCadence, DefaultsAskEveryThirdFinishFromLevelFiveOn) {
    // Finishes below level 5 count although they never ask. After the ask on level 7 the count
    // restarts; levels 2, 3 and 4 bring it to 3 in silence, and level 6 makes it 4 and asks at
    // once.
    EXPECT_THAT(Asks({0, 1, 2, 3, 4, 5, 5, 6, 7, 2, 3, 4, 6}),
                ElementsAre(false, false, false, false, false, true,  // 6 since the start
                            false, false, true,                       // counted from 0 again
                            false, false, false,                      // below level 5
                            true));
    EXPECT_EQ(game->countFailToAdsCurrent, 0);
}

TEST_F(AdCadence, SettingsMoveTheThresholds) {
    game->adsMinLevel = 0;
    game->countFailToAds = 1;
    EXPECT_THAT(Asks({0, 0, 3}), ElementsAre(true, true, true));
    // The last ask left the count at 0, so with a threshold of 2 the first finish stays silent,
    // the second asks, and the pattern repeats.
    game->countFailToAds = 2;
    EXPECT_THAT(Asks({1, 1, 1, 1}), ElementsAre(false, true, false, true));
}

}  // namespace
