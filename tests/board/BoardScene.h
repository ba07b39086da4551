// A whole board scene on the headless engine, built the way the game's scene is: the real
// level store building levels drawn as text onto real layers, the board rules, stars, swipe
// detector, direction buttons, game flow, tutorial and analytics, plus helpers that tap,
// swipe and read the board back as text.
//
// The camera shows cells 0..9 on an 800 x 800 screen, 80 pixels a cell, so a cell's centre
// is at ((x + 0.5) * 80, (y + 0.5) * 80).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "analytics/AnalyticsController.h"
#include "board/AnimationEndEvent.h"
#include "board/BubblesController.h"
#include "board/MoveButton.h"
#include "board/StarController.h"
#include "board/SwipeDetector.h"
#include "levels/JsonHelper.h"
#include "levels/LevelManagerDatas.h"
#include "levels/TileLevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/display/PointerDownTarget.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/tiles/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/GameManager.h"
#include "play/TutorialScript.h"
#include "tests/platform/sdk/AnalyticsFile.h"
#include "ui/CountPanel.h"

namespace Vorn::Testing {

using Game::Twinslide::BubblesController;
using Game::Twinslide::GameManager;
using Game::Twinslide::MoveButton;
using Game::Twinslide::StarController;
using Platform::TileRef;

// Tile ids of the level store's kind list.
enum : int32_t { wallId = 0, markerId = 1, starId = 2, starBallId = 3 };

// A level drawn as text, top row first. '#' obstacle, 'o' start marker, '*' star marker,
// '+' star marker drawn covered, '.' floor, ' ' nothing at all. Every cell but ' ' and '#'
// has floor under it.
inline TileLevelData Level(const std::vector<std::string>& rows, int moves) {
    TileLevelData level;
    const int height = static_cast<int>(rows.size());
    // The width comes from the first row alone, so rows should be of equal length; cells of a
    // longer row would still be listed but lie past the size. No rows give a size of 0 by 0.
    level.size = {height ? static_cast<int32_t>(rows[0].size()) : 0, height};
    level.score = moves;
    for (int r = 0; r < height; ++r) {
        // Text runs downwards while y grows upwards, so the row index is flipped: with five rows,
        // r = 0 is y = 4 and r = 4 is y = 0.
        const int y = height - 1 - r;
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
            const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            const Cell cell{x, y, 0};
            int32_t id = -1;
            switch (c) {
                case '#':
                    id = wallId;
                    break;
                case 'o':
                    id = markerId;
                    break;
                case '*':
                    id = starId;
                    break;
                case '+':
                    id = starBallId;
                    break;
                default:
                    break;
            }
            if (id >= 0) {
                // Cell and id are pushed as a pair, which keeps entry i of one list belonging to
                // entry i of the other.
                level.positions.push_back(cell);
                level.tiles.push_back(id);
            }
            // Markers and stars get floor too, so the cell still has a background once play takes
            // the marker off the field layer.
            if (c != ' ' && c != '#')
                level.backTiles.push_back(cell);
        }
    }
    return level;
}

inline TileRef Kind(const char* name) {
    return TileRef::Make({name, Platform::Color::white(), name});
}

// Holds one engine and its wired objects. Construction runs a single frame but starts no level:
// call Play() before sending moves, then step the rig to let timed work happen. Members are public
// so that a test can read state or set it up directly.
class BoardScene {
public:
    static constexpr float cellPixels = 80;

    // A level's place in the list, counted from 0, is the id that Play() takes.
    explicit BoardScene(const std::vector<TileLevelData>& levelList) {
        using namespace Platform;
        rig.backend().SetScreenSize({800, 800});
        Scene& scene = rig.scene();
        {
            Scene::BuildScope build(scene);
            camera = &scene.CreateObjectWith<Camera>("Main Camera");
            camera->gameObject().tag(Camera::mainCameraTag);
            camera->gameObject().transform().position({5, 5, -10});
            // Half the visible height: 5 either way from the centre at (5, 5) shows y from 0 to
            // 10, so cellPixels is 800 / 10 = 80. A change to the screen size, the position or
            // this value needs one in Pixel() too.
            camera->orthographicSize = 5;
            canvas = &scene.CreateObjectWith<Canvas>("Canvas");
            events = &scene.CreateObjectWith<EventSystem>("EventSystem");
            grid = &scene.CreateObjectWith<Grid>("Grid");
            field = &scene.CreateObjectWith<BoardLayer>("Field", &grid->gameObject());
            balls = &scene.CreateObjectWith<BoardLayer>("Balls", &grid->gameObject());
            starLayer = &scene.CreateObjectWith<BoardLayer>("Stars", &grid->gameObject());
            floor = &scene.CreateObjectWith<BoardLayer>("Floor", &grid->gameObject());

            levels = &scene.CreateObjectWith<LevelManagerDatas>("Levels");
            levels->camera = camera;
            levels->grid = grid;
            // The order must follow the tile ids above: a level stores id 2 for a star, and entry
            // 2 of this list is the star tile. Reordering one without the other would draw the
            // wrong tiles.
            levels->tiles = {wall, marker, star, starBall};
            levels->tilemap = field;
            levels->background = floor;
            levels->backTile = floorTile;
            levels->defaultLevels = JsonHelper::ToJson(levelList);
            levels->maxLevel = static_cast<int>(levelList.size());

            stars = &scene.CreateObjectWith<StarController>("StarController");
            stars->bubbles = balls;
            stars->backs = floor;
            stars->tilemap = starLayer;
            stars->tileStar = star;
            stars->tileStarBall = starBall;
            stars->color = coveredTint;
            finishStars = &scene.CreateObjectWith<Core::UIControls::CountPanel>("FinishStars");
            finishStars->countValue.MaxValue(3);
            stars->finishStars = finishStars;

            swipes = &scene.CreateObjectWith<SwipeDetector>("SwipeDetector");

            rules = &scene.CreateObjectWith<BubblesController>("Bubbles");
            rules->swipeDetector = swipes;
            rules->starController = stars;
            rules->levelManager = levels;
            rules->bubbles = balls;
            rules->grid = grid;
            rules->tile_bubble = ball;
            rules->tile_bubbleSelected = selected;
            rules->tile_bubbleFail = failed;
            rules->marker = marker;
            movedBall1 = &scene.CreateObject("MovedBall1");
            movedBall2 = &scene.CreateObject("MovedBall2");
            movedBall1->SetActive(false);
            movedBall2->SetActive(false);
            rules->movedBall1 = movedBall1;
            rules->movedBall2 = movedBall2;

            animationMove = &scene.CreateObject("AnimationMove");
            animator = &animationMove->AddComponent<Animator>();
            // Wait is the resting state and Go the split itself; after splitSeconds the animator
            // goes back to Wait, ready for the next move.
            animator->AddState("Wait", 0, true);
            animator->AddState("Go", splitSeconds);
            animator->AddTransition("Wait", "Go", "Go");
            animator->SetNextState("Go", "Wait");
            // Sits on Go and not on Wait, as it is the end of the split that matters: in sprite
            // mode the halves land about splitSeconds after the move.
            animator->AddBehaviour<AnimationEndEvent>("Go");
            animationMove->SetActive(false);
            rules->animationMove = animationMove;
            rules->animationMoveAnimator = animator;

            // The order here is also that of ButtonIndex, and the four assignments after the loop
            // count on it. Moving or inserting a direction means changing all three places.
            const std::array<std::pair<const char*, Cell>, 4> directions = {
                {{"MoveLeft", Cell::left()},
                 {"MoveRight", Cell::right()},
                 {"MoveUp", Cell::up()},
                 {"MoveDown", Cell::down()}}};
            for (size_t i = 0; i < directions.size(); ++i) {
                GameObject& button = scene.CreateObject(directions[i].first);
                button.AddComponent<PointerDownTarget>();
                auto& move = button.AddComponent<MoveButton>();
                move.direction = directions[i].second;
                move.bubblesController = rules;
                button.SetActive(false);
                buttons[i] = &button;
            }
            rules->moveButtonLeft = buttons[0];
            rules->moveButtonRight = buttons[1];
            rules->moveButtonUp = buttons[2];
            rules->moveButtonDown = buttons[3];

            auto& drop = scene.CreateObjectWith<AudioSource>("Drop");
            drop.clip = AudioClip::FromSamples("drop", {0, 0}, 100);
            rules->sndDrop = drop;

            // The screen's switch to move buttons, as the scene binds it.
            controlButton = &scene.CreateObjectWith<Button>("ControlButton");
            // The handler captures this, so the scene must stay at one address while the button
            // lives.
            controlButton->onClick.Add([this] { rules->SetTypeControl(0); });
            rules->buttonControl = controlButton;

            tutorial = &scene.CreateObjectWith<TutorialScript>("Tutorial");
            tutorialPanel = &scene.CreateObject("TutorialPanel", &tutorial->gameObject());
            tutorialPanel->SetActive(false);
            tutorial->TutorialPanel = tutorialPanel;
            tutorialFinger = &scene.CreateObject("Finger", &tutorial->gameObject());
            tutorialFinger->SetActive(false);
            tutorial->fingerObj = tutorialFinger;
            // The steps are left, up, right, which is not the order of the buttons array; the down
            // button has no step.
            for (GameObject* target : {buttons[0], buttons[2], buttons[1]}) {
                TutorialScript::TutorialStep step;
                step.name = target->name();
                step.targetObj = target;
                tutorial->tutorialSteps.push_back(step);
            }
            rules->tutorialScript = tutorial;

            game = &scene.CreateObjectWith<GameManager>("GameManager");
            game->levelManager = levels;
            game->bubblesController = rules;
            auto& fail = scene.CreateObjectWith<AudioSource>("Fail");
            fail.clip = AudioClip::FromSamples("fail", {0, 0}, 100);
            game->sndFail = fail;

            auto& analytics = scene.CreateObjectWith<AnalyticsController>("Analytics");
            analytics.apiKey = "0123456789abcdef0123456789abcdef";
        }
        rig.Step();  // Start of everything: the level store sets its first board size
    }

    // Starts level `id` for play, as the level buttons and the game screen do.
    void Play(int id) {
        // InitLevel takes no id, so the selection has to come first. Play() may be called again in
        // the same scene to go on to another level.
        game->SelectLevel(id);
        game->InitLevel();
    }

    // Centre of a cell in screen pixels: cell (2, 3) gives (200, 280). Both axes grow as the cells
    // do, so y needs no flip. Cells below 0 or past 9 give points off the screen.
    static Platform::Vector2 Pixel(Cell cell) {
        return {(static_cast<float>(cell.x) + 0.5f) * cellPixels,
                (static_cast<float>(cell.y) + 0.5f) * cellPixels};
    }

    // Press and release on separate frames.
    void Drag(Platform::Vector2 from, Platform::Vector2 to) {
        // The pointer is placed before the button changes, so the press belongs to from and the
        // release to to. Without the step between them both changes would fall into one frame.
        rig.backend().SetPointer(from);
        rig.backend().PressPointer();
        rig.Step();
        rig.backend().SetPointer(to);
        rig.backend().ReleasePointer();
        rig.Step();
    }
    void Tap(Cell cell) { Drag(Pixel(cell), Pixel(cell)); }
    void Press(Cell cell) {
        rig.backend().SetPointer(Pixel(cell));
        rig.backend().PressPointer();
        rig.Step();
        rig.backend().ReleasePointer();
        rig.Step();
    }

    // A full-screen UI element, which every board input must leave alone.
    void CoverScreenWithUI() {
        auto& cover = rig.scene().CreateObject("Cover", &canvas->gameObject());
        auto& rect = Platform::RectTransform::On(cover);
        // Far larger than the 800 x 800 screen, so no part of the board stays uncovered. Nothing
        // here removes the cover again, so it lasts as long as the scene.
        rect.sizeDelta({100000, 100000});
        cover.AddComponent<Platform::Image>();
    }

    // The ball layer over the current board, top row first: 'o' ball, '@' selected ball,
    // 'x' failed ball, '.' empty, '?' any other tile.
    std::vector<std::string> Balls() const {
        // Reads just the cells inside mapSize, so a ball that left the board does not show up;
        // check tileCount() or GetTile() where that matters. Rows come in the order Level() takes
        // them, so a board can be compared with its drawing.
        std::vector<std::string> rows;
        for (int y = rules->mapSize.y - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < rules->mapSize.x; ++x) {
                const TileRef tile = balls->GetTile({x, y, 0});
                row += !tile              ? '.'
                       : tile == ball     ? 'o'
                       : tile == selected ? '@'
                       : tile == failed   ? 'x'
                                          : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The level results the game flow reported, in order.
    std::vector<std::string> Results() const {
        // The analytics file is read again on each call. Events are cut at their first space,
        // leaving the bare name, and a first win needs its own test because its name does not
        // begin with WinLevel.
        std::vector<std::string> results;
        for (const std::string& event :
             ReadAnalyticsSummaries(rig.dataFolder() / "analytics.jsonl")) {
            if (event.starts_with("WinLevel") || event.starts_with("FirstWinLevel") ||
                event.starts_with("LoseLevel"))
                results.push_back(event.substr(0, event.find(' ')));
        }
        return results;
    }
    // Gives whole events, details included. The added space keeps a name from matching a longer
    // one that starts the same; an event with no space after its name is not found.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& event :
             ReadAnalyticsSummaries(rig.dataFolder() / "analytics.jsonl")) {
            if (event.starts_with(name + " "))
                found.push_back(event);
        }
        return found;
    }

    // Counts from the building of this scene, whose rig has its own device. The cast is unchecked
    // and holds while the rig's audio device is the recording one.
    int Plays(const std::string& clip) {
        const auto& device = static_cast<Platform::RecordingAudioDevice&>(*rig.context().audio);
        int n = 0;
        for (const auto& played : device.plays())
            n += played.clip == clip ? 1 : 0;
        return n;
    }

    bool Shown(int button) const { return buttons[static_cast<size_t>(button)]->activeSelf(); }

    // Length of the Go state, and so the travel time expected in sprite mode; tween mode goes by
    // the rules' own moveSpeed.
    static constexpr float splitSeconds = 0.25f;
    static constexpr Platform::Color coveredTint{1, 0.8f, 0, 1};

    // Declared first so that it is built before the members below and destroyed after them.
    Platform::HeadlessRig rig;
    TileRef wall = Kind("wall");
    TileRef marker = Kind("marker");
    TileRef star = Kind("star");
    TileRef starBall = Kind("starBall");
    TileRef ball = Kind("ball");
    TileRef selected = Kind("selected");
    TileRef failed = Kind("failed");
    TileRef floorTile = Kind("floor");

    // These pointers own nothing: the objects belong to the rig's scene and are created in the
    // constructor. One goes stale if a test destroys its object.
    Platform::Camera* camera = nullptr;
    Platform::Canvas* canvas = nullptr;
    Platform::EventSystem* events = nullptr;
    Platform::Grid* grid = nullptr;
    Platform::BoardLayer* field = nullptr;
    Platform::BoardLayer* balls = nullptr;
    Platform::BoardLayer* starLayer = nullptr;
    Platform::BoardLayer* floor = nullptr;
    LevelManagerDatas* levels = nullptr;
    StarController* stars = nullptr;
    Core::UIControls::CountPanel* finishStars = nullptr;
    SwipeDetector* swipes = nullptr;
    BubblesController* rules = nullptr;
    Platform::GameObject* movedBall1 = nullptr;
    Platform::GameObject* movedBall2 = nullptr;
    Platform::GameObject* animationMove = nullptr;
    Platform::Animator* animator = nullptr;
    // Left, right, up, down.
    std::array<Platform::GameObject*, 4> buttons{};
    Platform::Button* controlButton = nullptr;
    TutorialScript* tutorial = nullptr;
    Platform::GameObject* tutorialPanel = nullptr;
    Platform::GameObject* tutorialFinger = nullptr;
    GameManager* game = nullptr;
};

// Positions in BoardScene::buttons, for use with Shown(); the values must follow the directions
// list in the constructor.
enum ButtonIndex { leftButton = 0, rightButton = 1, upButton = 2, downButton = 3 };

}  // namespace Vorn::Testing
