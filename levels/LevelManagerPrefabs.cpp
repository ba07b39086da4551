/*
 * Keeps at most one level object in the scene, copied from a list of templates by index. NextLevel
 * and PreviousLevel move the current id and then hand over to the base class. LoadLevel runs the
 * base step first and then SpawnLevel, which removes the old copy before making the new one.
 */
#include "levels/LevelManagerPrefabs.h"

#include <string>

#include "platform/core/Clamp.h"
#include "platform/core/Log.h"

namespace Vorn {

int LevelManagerPrefabs::GetCountLevels() {
    return static_cast<int>(levels.size());
}

void LevelManagerPrefabs::NextLevel() {
    currentLevelID = Platform::Clamp(currentLevelID + 1, 0, GetCountLevels() - 1);
    LevelManager::NextLevel();
}

void LevelManagerPrefabs::PreviousLevel() {
    currentLevelID = Platform::Clamp(currentLevelID - 1, 0, GetCountLevels() - 1);
    LevelManager::PreviousLevel();
}

void LevelManagerPrefabs::LoadLevel(int id) {
    LevelManager::LoadLevel(id);
    SpawnLevel(id);
}

void LevelManagerPrefabs::ClearLevel() {
    if (currentLevel)
        scene().Destroy(*currentLevel);
    // Forgotten at once, so a second ClearLevel destroys nothing.
    currentLevel = nullptr;
}

void LevelManagerPrefabs::SpawnLevel(int id) {
    if (!currentLevelText.empty() && currentLevelText.front()) {
        currentLevelText.front()->text(std::to_string(id + 1));
    }
    ClearLevel();
    if (levels.empty()) {
        Platform::Log::Warning(
            "LevelManagerPrefabs:SpawnLevel: no level templates; nothing spawned");
        return;
    }
    // An id off either end takes the nearest template: of 5 templates, 7 gives index 4.
    id = Platform::Clamp(id, 0, GetCountLevels() - 1);
    Platform::GameObject& level =
        scene().Instantiate(levels[static_cast<size_t>(id)], levelParent.get());
    level.SetActive(true);
    currentLevel = level;
}

}  // namespace Vorn
