/*
 * Builds BoardPosition values from a level record or from a running board. For a record, Start
 * folds the tiles into one write per cell, gives each write its role through a LevelReading, has
 * StartMarkers list the balls and stars, and keeps what is left as obstacles. Markers must come
 * off the field before the obstacles are gathered, or they would count as both. OfPlay needs none
 * of these steps and copies the live state instead.
 */
#include "board/BoardPosition.h"

#include <algorithm>

#include "board/BubblesController.h"
#include "board/CellTable.h"
#include "levels/LevelManagerDatas.h"
#include "levels/TileIds.h"
#include "platform/core/Clamp.h"
#include "play/GameManager.h"

namespace Vorn::Game::Twinslide {

TileRole LevelReading::RoleOf(int32_t id) const {
    // An id outside the list reads as an empty cell instead of indexing past the end of kinds.
    if (id < 0 || id >= static_cast<int32_t>(kinds.size()))
        return TileRole::none;
    return kinds[static_cast<size_t>(id)];
}

LevelReading LevelReading::Shipped() {
    LevelReading reading;
    // This sizes the list and makes each id an obstacle, so it has to come before the exceptions
    // below.
    reading.kinds.assign(TileIds::count, TileRole::obstacle);
    reading.kinds[TileIds::marker] = TileRole::marker;
    reading.kinds[TileIds::tileStar] = TileRole::star;
    reading.kinds[TileIds::tileStarBall] = TileRole::star;
    return reading;
}

LevelReading LevelReading::Of(const BubblesController& rules) {
    LevelReading reading = Shipped();
    if (const LevelManagerDatas* store = rules.levelManager.get()) {
        // The store's kinds replace the shipped ones entirely, so that an id indexes the store's
        // own list.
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
    const size_t count = std::min(record.positions.size(), record.tiles.size());
    CellTable at(count);  // a cell's write
    for (size_t i = 0; i < count; ++i) {
        const Cell cell = record.positions[i];
        // A repeated cell keeps its first place in writes and only its id changes: tiles A=1, B=2,
        // A=3 give A=3, B=2.
        const auto [write, fresh] = at.Emplace(cell, static_cast<int32_t>(writes.size()));
        if (fresh)
            writes.push_back({cell, record.tiles[i]});
        else
            writes[static_cast<size_t>(*write)].id = record.tiles[i];
    }
    return writes;
}

// Each axis is clamped by itself: with bounds of 4 to 20, a recorded 30 by 2 becomes 20 by 4.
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

    // The field after the writes: each cell written once, with the role of its last tile; a
    // tile with no kind leaves its cell empty.
    const std::vector<Placement> writes = Placements(record);
    std::vector<TileRole> roles(writes.size());
    CellTable field(writes.size());  // a cell's write
    for (size_t i = 0; i < writes.size(); ++i) {
        roles[i] = reading.RoleOf(writes[i].id);
        field.Emplace(writes[i].cell, static_cast<int32_t>(i));
    }
    const auto roleAt = [&](Cell cell) {
        const int32_t* write = field.Find(cell);
        return write ? roles[static_cast<size_t>(*write)] : TileRole::none;
    };
    // The scan has returned its whole list before the loop clears any role. Each marker found has
    // a write, since roleAt gives none for a cell without one, so Find cannot come back null here.
    for (const Found& marker : StartMarkers(start.size, roleAt)) {
        roles[static_cast<size_t>(*field.Find(marker.cell))] = TileRole::none;  // taken off
        if (marker.role == TileRole::marker) {
            start.balls.push_back(marker.cell);
            start.selected = marker.cell;
        } else {
            start.stars.push_back(marker.cell);
        }
    }
    for (size_t i = 0; i < writes.size(); ++i) {
        if (roles[i] != TileRole::none)
            start.obstacles.push_back(writes[i].cell);
    }
    // Sorting removes the record's order, which the default comparison of positions would
    // otherwise see.
    std::sort(start.obstacles.begin(), start.obstacles.end(), ScanLess);
    return start;
}

std::optional<BoardPosition> BoardPosition::OfPlay(const BubblesController& rules) {
    const GameManager* game = GameManager::instance();
    // The null test comes first because the moves left are read through game below.
    if (!game || !rules.canPlay() || !rules.acceptsMoves() || !rules.canSwipe)
        return std::nullopt;
    BoardPosition now;
    now.size = rules.mapSize;
    now.movesLeft = game->currentBubbles();
    // Without a tilemap the obstacles stay empty, as the stars do without a star controller.
    if (rules.tilemap)
        now.obstacles = rules.tilemap->OccupiedCells();
    now.balls = rules.bubblesPositions;
    if (rules.hasSelection())
        now.selected = rules.currentSelected;
    if (rules.starController)
        now.stars = rules.starController->stars;
    return now;
}

}  // namespace Vorn::Game::Twinslide
