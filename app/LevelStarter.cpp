#include "app/LevelStarter.h"

#include <algorithm>

#include "app/BoardFraming.h"
#include "app/ControlTypeSwitch.h"
#include "board/BubblesController.h"
#include "levels/LevelManager.h"
#include "play/GameManager.h"

namespace Vorn::App {

int LevelStarter::OpeningLevel(LevelManager& levels) {
    const int count = levels.GetCountLevels();
    const int open = LevelManager::GetLastOpenLevel(levels.currentLevelPackID);
    return std::clamp(open, 0, std::max(count - 1, 0));
}

void LevelStarter::Start() {
    OpenAtLaunch();
}

void LevelStarter::OpenAtLaunch() {
    // The control type first: with buttons on, the level's first selection shows them.
    if (controlType)
        controlType->Restore();
    if (gameManager && levelManager)
        gameManager->SelectLevel(OpeningLevel(*levelManager));
    Play();
}

void LevelStarter::Play() {
    if (gameManager)
        gameManager->InitLevel();
    AfterStart();
}

void LevelStarter::Restart() {
    if (gameManager)
        gameManager->Restart();
    AfterStart();
}

void LevelStarter::AfterStart() {
    if (framing)
        framing->Refit();
    if (bubblesController)
        bubblesController->StartTutorial();
}

}  // namespace Vorn::App
