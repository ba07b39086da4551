// A level source whose levels are pre-made level objects, each a template copied under
// `levelParent` when the level loads.
#pragma once

#include <vector>

#include "levels/LevelManager.h"
#include "platform/core/Scene.h"

namespace Vorn {

class LevelManagerPrefabs : public LevelManager {
public:
    Platform::Ref<Platform::GameObject> levelParent;
    std::vector<Platform::Template> levels;
    Platform::Ref<Platform::GameObject> currentLevel;

    int GetCountLevels() override;
    void NextLevel() override;
    void PreviousLevel() override;
    void LoadLevel(int id) override;
    void ClearLevel() override;
    void SpawnLevel(int id);
};

}  // namespace Vorn
