// The board and what plays on it: the camera that frames it, its four layers, the level
// store that builds levels onto them, the star cells, the rules with their direction
// buttons and travelling halves, and the game flow with keyboard play.
#include "app/SceneBuild.h"

#include <iterator>

#include "app/BoardFraming.h"
#include "app/LevelStarter.h"
#include "app/ProceduralArt.h"
#include "board/BubblesController.h"
#include "board/HintSearch.h"
#include "board/MoveButton.h"
#include "board/StarController.h"
#include "board/SwipeDetector.h"
#include "platform/display/PointerDownTarget.h"
#include "platform/display/SpriteRenderer.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/tiles/Grid.h"
#include "play/CameraTileMap.h"
#include "play/GameManager.h"
#include "play/KeyboardControl.h"

namespace Vorn::App {

using Game::Twinslide::BubblesController;
using Game::Twinslide::GameManager;
using Game::Twinslide::KeyboardControl;
using Game::Twinslide::MoveButton;
using Game::Twinslide::StarController;
using MultiMap::TsMapSystem::CameraTileMap;
using Platform::BoardLayer;
using Platform::Camera;
using Platform::GameObject;
using Platform::Scene;

// ---- The board

void BuildBoard(SceneBuild& b) {
    Scene& scene = b.scene;
    const Content& content = b.content;
    GameScene& out = b.out;

    // The camera every pointer on the board is turned through: taps, swipes, the direction
    // buttons and the tutorial's hole.
    auto& camera = scene.CreateObjectWith<Camera>("Main Camera");
    camera.gameObject().tag(Camera::mainCameraTag);
    camera.backgroundColor = Look::background;
    camera.transform().position({4, 4, -10});
    auto& fit = camera.gameObject().AddComponent<CameraTileMap>();
    fit.camera = camera;
    auto& framing = camera.gameObject().AddComponent<BoardFraming>();
    framing.cameraFit = fit;
    out.camera = camera;
    out.cameraFit = fit;
    out.framing = framing;

    GameObject& board = scene.CreateObject("Board");
    auto& grid = board.AddComponent<Platform::Grid>();
    const auto layer = [&](const char* name, int order) -> BoardLayer& {
        auto& made = scene.CreateObjectWith<BoardLayer>(name, &board);
        made.sortingOrder = order;
        return made;
    };
    BoardLayer& floor = layer("Floor", Layers::floor);
    BoardLayer& starCells = layer("Stars", Layers::stars);
    BoardLayer& field = layer("Field", Layers::field);
    BoardLayer& balls = layer("Balls", Layers::balls);
    out.floor = floor;
    out.stars = starCells;
    out.field = field;
    out.balls = balls;

    auto& levels = BuildLevelStore(scene, content);
    levels.camera = camera;
    levels.grid = grid;
    levels.tilemap = field;
    levels.background = floor;
    out.levels = levels;

    auto& stars = scene.CreateObjectWith<StarController>("StarController");
    stars.bubbles = balls;
    stars.backs = floor;
    stars.tilemap = starCells;
    stars.tileStar = content.tileStar;
    stars.tileStarBall = content.tileStarBall;
    stars.color = Look::gold;
    out.starController = stars;

    auto& swipes = scene.CreateObjectWith<SwipeDetector>("SwipeDetector");
    swipes.camera = camera;
    out.swipes = swipes;

    auto& rules = scene.CreateObjectWith<BubblesController>("BubblesController");
    rules.camera = camera;
    rules.swipeDetector = swipes;
    rules.starController = stars;
    rules.levelManager = levels;
    rules.tilemap = field;
    rules.bubbles = balls;
    rules.grid = grid;
    rules.tile_bubble = content.bubble;
    rules.tile_bubbleSelected = content.bubbleSelected;
    rules.tile_bubbleFail = content.bubbleFail;
    rules.marker = content.marker;
    out.rules = rules;

    // The halves travel as sprites and land as tiles.
    rules.useAnimationMove = true;
    const auto half = [&](const char* name) -> GameObject& {
        auto& sprite = scene.CreateObjectWith<Platform::SpriteRenderer>(name, &board);
        sprite.sprite = Pictures::ball;
        sprite.color = content.bubble->color;
        sprite.sortingOrder = Layers::movedBalls;
        sprite.gameObject().SetActive(false);
        return sprite.gameObject();
    };
    rules.movedBall1 = half("MovedBall1");
    rules.movedBall2 = half("MovedBall2");

    // The direction buttons: one cell each, on the cells beside the selected ball. The arrow
    // picture points right; each button turns it its own way.
    struct Direction {
        const char* name;
        Cell direction;
        float degrees;
    };
    const Direction directions[] = {{"MoveLeft", Cell::left(), 180},
                                    {"MoveRight", Cell::right(), 0},
                                    {"MoveUp", Cell::up(), 90},
                                    {"MoveDown", Cell::down(), -90}};
    for (size_t i = 0; i < std::size(directions); ++i) {
        GameObject& button = scene.CreateObject(directions[i].name, &board);
        button.transform().localRotationZ(directions[i].degrees);
        auto& arrow = button.AddComponent<Platform::SpriteRenderer>();
        arrow.sprite = Pictures::arrow;
        arrow.color = Look::arrow;
        arrow.sortingOrder = Layers::moveButtons;
        arrow.size = {0.86f, 0.86f};
        // The press reaches MoveButton through this hit area, a whole cell.
        auto& hit = button.AddComponent<Platform::PointerDownTarget>();
        hit.camera = camera;
        auto& move = button.AddComponent<MoveButton>();
        move.direction = directions[i].direction;
        move.bubblesController = rules;
        button.SetActive(false);
        out.moveButtons[i] = button;
    }
    rules.moveButtonLeft = out.moveButtons[0];
    rules.moveButtonRight = out.moveButtons[1];
    rules.moveButtonUp = out.moveButtons[2];
    rules.moveButtonDown = out.moveButtons[3];

    rules.sndDrop = Sound(scene, "DropSound", &rules.gameObject(), content.sounds.drop);
}

// ---- Play

// The game flow and what starts it. Made after the level store, so that the launch (the
// starter's Start) follows the store's first board size.
void BuildPlay(SceneBuild& b) {
    Scene& scene = b.scene;
    GameScene& out = b.out;

    auto& game = scene.CreateObjectWith<GameManager>("GameManager");
    game.levelManager = out.levels;
    game.bubblesController = out.rules;
    game.cameraTileMaps = {out.cameraFit};
    game.sndWin = Sound(scene, "WinSound", &game.gameObject(), b.content.sounds.win);
    game.sndFail = Sound(scene, "FailSound", &game.gameObject(), b.content.sounds.fail);
    out.game = game;

    auto& starter = scene.CreateObjectWith<LevelStarter>("LevelStarter");
    starter.gameManager = game;
    starter.levelManager = out.levels;
    starter.bubblesController = out.rules;
    starter.framing = out.framing;
    out.starter = starter;

    auto& keyboard = scene.CreateObjectWith<KeyboardControl>("KeyboardControl");
    keyboard.bubblesController = out.rules;
    keyboard.gameManager = game;
    keyboard.onRestart.Add(&starter, &LevelStarter::Restart);
    out.keyboard = keyboard;

    // Hints, and the editor's verdict, search off the main thread.
    out.hintSearch = scene.CreateObjectWith<Game::Twinslide::HintSearch>("HintSearch");
}

}  // namespace Vorn::App
