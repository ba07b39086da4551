#include "board/BoardPosition.h"

#include <algorithm>
#include <unordered_map>

#include "board/BubblesController.h"
#include "levels/LevelManagerDatas.h"
#include "levels/TileIds.h"
#include "platform/core/Clamp.h"
#include "play/GameManager.h"

namespace Vorn::Game::Twinslide {

TileRole LevelReading::RoleOf(int32_t id) const {
    if (id < 0 || id >= static_cast<int32_t>(kinds.size()))
        return TileRole::none;
    return kinds[static_cast<size_t>(id)];
}

LevelReading LevelReading::Shipped() {
    LevelReading reading;
    reading.kinds.assign(TileIds::count, TileRole::obstacle);
    reading.kinds[TileIds::marker] = TileRole::marker;
    reading.kinds[TileIds::tileStar] = TileRole::star;
    reading.kinds[TileIds::tileStarBall] = TileRole::star;
    return reading;
}

LevelReading LevelReading::Of(const BubblesController& rules) {
    LevelReading reading = Shipped();
    if (const LevelManagerDatas* store = rules.levelManager.get()) {
        reading.kinds.clear();
        for (const Platform::TileRef& kind : store->tiles)
            reading.kinds.push_back(rules.RoleOf(kind));
        reading.minSize = store->minSize;
        reading.maxSize = store->maxSize;
    }
    return reading;
}

std::vector<BoardPosition::Placement> BoardPosition::Placements(const TileLevelData& record) {
    std::vector<Placement> writes;
    std::unordered_map<Cell, size_t, Platform::CellHash> at;
    const size_t count = std::min(record.positions.size(), record.tiles.size());
    for (size_t i = 0; i < count; ++i) {
        const Cell cell = record.positions[i];
        const auto [it, fresh] = at.try_emplace(cell, writes.size());
        if (fresh)
            writes.push_back({cell, record.tiles[i]});
        else
            writes[it->second].id = record.tiles[i];
    }
    return writes;
}

Size2 BoardPosition::BoardSize(Size2 recorded, Size2 minSize, Size2 maxSize) {
    return {Platform::Clamp(recorded.x, minSize.x, maxSize.x),
            Platform::Clamp(recorded.y, minSize.y, maxSize.y)};
}

std::vector<BoardPosition::Found> BoardPosition::StartMarkers(
    Size2 size, const std::function<TileRole(Cell)>& roleAt) {
    std::vector<Found> found;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Cell cell{x, y, 0};
            const TileRole role = roleAt(cell);
            if (role == TileRole::marker || role == TileRole::star)
                found.push_back({cell, role});
        }
    }
    return found;
}

namespace {
bool ScanLess(Cell a, Cell b) {
    if (a.z != b.z)
        return a.z < b.z;
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}
}  // namespace

BoardPosition BoardPosition::Start(const TileLevelData& record, const LevelReading& reading) {
    BoardPosition start;
    start.size = BoardSize(record.size, reading.minSize, reading.maxSize);
    start.movesLeft = record.score;

    std::unordered_map<Cell, TileRole, Platform::CellHash> field;
    for (const Placement& write : Placements(record)) {
        const TileRole role = reading.RoleOf(write.id);
        if (role == TileRole::none)
            field.erase(write.cell);
        else
            field[write.cell] = role;
    }
    const auto roleAt = [&field](Cell cell) {
        const auto it = field.find(cell);
        return it == field.end() ? TileRole::none : it->second;
    };
    for (const Found& marker : StartMarkers(start.size, roleAt)) {
        field.erase(marker.cell);
        if (marker.role == TileRole::marker) {
            start.balls.push_back(marker.cell);
            start.selected = marker.cell;
        } else {
            start.stars.push_back(marker.cell);
        }
    }
    for (const auto& [cell, role] : field)
        start.obstacles.push_back(cell);
    std::sort(start.obstacles.begin(), start.obstacles.end(), ScanLess);
    return start;
}

std::optional<BoardPosition> BoardPosition::OfPlay(const BubblesController& rules) {
    const GameManager* game = GameManager::instance();
    if (!game || !rules.canPlay() || !rules.acceptsMoves() || !rules.canSwipe)
        return std::nullopt;
    BoardPosition now;
    now.size = rules.mapSize;
    now.movesLeft = game->currentBubbles();
    if (rules.tilemap)
        now.obstacles = rules.tilemap->OccupiedCells();
    now.balls = rules.bubblesPositions;
    now.selected = rules.currentSelected;
    if (rules.starController)
        now.stars = rules.starController->stars;
    return now;
}

}  // namespace Vorn::Game::Twinslide
