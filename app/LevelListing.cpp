/*
 * Joins the store's level data with the player's results for the current pack into padded text, in
 * id order.
 */
#include "app/LevelListing.h"

#include <fmt/format.h>

#include "play/Timer.h"

namespace Vorn::App {

std::vector<std::string> ListLevels(LevelManagerDatas& levels) {
    std::vector<std::string> lines;
    const int pack = levels.currentLevelPackID;
    // This is an id, counted from 0: a value of 3 marks the lines numbered 1 to 4 as open.
    const int lastOpen = LevelManager::GetLastOpenLevel(pack);
    for (int id = 0; id < levels.GetCountLevels(); ++id) {
        const TileLevelData& level = *levels.GetLevelData(id);
        // A negative value prints as a dash, which keeps it apart from 0 stars.
        const int stars = LevelManager::GetLevelStars(pack, id);
        const int best = LevelManager::GetLevelBestTime(pack, id);
        lines.push_back(fmt::format(
            "level {:>2}  {:>2}x{:<2}  moves {:>2}  stars {}  best {:>5}  attempts {:>3}  {}",
            id + 1, level.size.x, level.size.y, level.score,
            stars < 0 ? std::string("-") : std::to_string(stars),
            best > 0 ? Timer::GetTimeString(static_cast<float>(best)) : std::string("none"),
            LevelManager::GetLevelAttempts(pack, id), id <= lastOpen ? "open" : "locked"));
    }
    return lines;
}

}  // namespace Vorn::App
