#include "app/GameScene.h"

#include <string>

#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Grid.h"

namespace Vorn::App {

using Platform::BoardLayer;
using Platform::Grid;

GameScene BuildGameScene(Platform::Scene& scene, const Content& content) {
    GameScene built;
    {
        Platform::Scene::BuildScope build(scene);

        auto& board = scene.CreateObject("Board");
        auto& grid = board.AddComponent<Grid>();
        auto& floor = scene.CreateObjectWith<BoardLayer>("Floor", &board);
        auto& field = scene.CreateObjectWith<BoardLayer>("Field", &board);

        auto& levels = scene.CreateObjectWith<LevelManagerDatas>("LevelManager");
        levels.grid = grid;
        levels.tiles = content.levelTiles();
        levels.tilemap = field;
        levels.background = floor;
        levels.backTile = content.floor;
        levels.defaultLevels = std::string(defaultLevels);
        levels.useSavedLevels = true;
        built.levels = levels;
    }
    // The next-level control and the last-level events follow the real list, not a setting.
    built.levels->maxLevel = built.levels->GetCountLevels();
    return built;
}

}  // namespace Vorn::App
