// The scene builder: every object, setting and binding of the shipped game, in one place.
#pragma once

#include "app/Content.h"
#include "levels/LevelManagerDatas.h"
#include "platform/core/Scene.h"

namespace Vorn::App {

// The handles the app itself needs after the build.
struct GameScene {
    Platform::Ref<LevelManagerDatas> levels;
};

GameScene BuildGameScene(Platform::Scene& scene, const Content& content);

}  // namespace Vorn::App
