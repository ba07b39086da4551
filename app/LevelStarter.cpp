/*
 * Ends each start it runs in AfterStart, and keeps the tutorial and the stopwatch in step with
 * whether the player can see the board. Arrive and Leave follow the screen, InfoShown and
 * InfoHidden the information panel; the stopwatch goes on only when the screen is in view and the
 * panel is down.
 */
#include "app/LevelStarter.h"

#include <algorithm>
#include <utility>

#include "app/BoardFraming.h"
#include "app/ControlTypeSwitch.h"
#include "board/BubblesController.h"
#include "levels/LevelManager.h"
#include "play/GameManager.h"
#include "play/TutorialScript.h"
#include "ui/AnimatedPanel.h"

namespace Vorn::App {

// With 25 levels an open id of 25 becomes 24. An empty list gives 0, the inner max keeping the
// upper bound from falling below the lower one.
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

void LevelStarter::PlayLevel(int level) {
    if (gameManager)
        gameManager->SelectLevel(level);
    Play();
}

bool LevelStarter::LevelOpen() const {
    const auto showing = [](const auto& panel) {
        return panel && panel->gameObject().activeInHierarchy();
    };
    // The board stays playable once a level is finished: the attempt, not the board, says
    // whether a level is still in play.
    return gameManager && (gameManager->playing() || showing(gameManager->panelWin) ||
                           showing(gameManager->panelLose));
}

// Uses the same test as Continue, so the level named is the one that will be played.
int LevelStarter::ContinueLevel() {
    if (!levelManager)
        return 0;
    return LevelOpen() ? levelManager->currentLevelID : OpeningLevel(*levelManager);
}

void LevelStarter::Continue() {
    if (levelManager && !LevelOpen())
        PlayLevel(OpeningLevel(*levelManager));
}

void LevelStarter::AfterStart() {
    if (framing)
        framing->Refit();
    // Off screen the tutorial is only noted here, and Arrive starts it.
    tutorialWaiting_ = !onScreen_;
    tutorialPutAway_ = false;  // each start decides its own tutorial
    if (onScreen_ && bubblesController)
        bubblesController->StartTutorial();
}

void LevelStarter::Arrive() {
    // Set first, because ResumeStopwatch does nothing while it is false.
    onScreen_ = true;
    ResumeStopwatch();
    if (framing)
        framing->Refit();
    if (tutorialWaiting_ && bubblesController)
        bubblesController->StartTutorial();
    tutorialWaiting_ = false;
    // The exchange clears the flag even when there is no panel to show, so one Leave brings the
    // tutorial back at most once.
    if (std::exchange(tutorialPutAway_, false) && tutorial && tutorial->TutorialPanel)
        tutorial->TutorialPanel->SetActive(true);
}

void LevelStarter::Leave() {
    onScreen_ = false;
    // Only a panel on show is marked, so Arrive does not reopen one that was already closed.
    if (tutorial && tutorial->TutorialPanel && tutorial->TutorialPanel->activeSelf()) {
        tutorial->TutorialPanel->SetActive(false);
        tutorialPutAway_ = true;
    }
    HoldStopwatch();
}

void LevelStarter::InfoShown() {
    infoShown_ = true;
    HoldStopwatch();
}

void LevelStarter::InfoHidden() {
    infoShown_ = false;
    ResumeStopwatch();
}

void LevelStarter::HoldStopwatch() {
    // A stopwatch already stopped is left alone, so a second hold, such as Leave after InfoShown,
    // keeps the start noted by the first.
    if (gameManager && gameManager->timer && gameManager->timer->active) {
        gameManager->StopTimer();
        heldStart_ = gameManager->starts();
    }
}

void LevelStarter::ResumeStopwatch() {
    if (!onScreen_ || infoShown_)
        return;
    // If the hold noted start 4 and starts() now gives 5, another attempt has begun and its
    // stopwatch is not touched.
    if (heldStart_ && gameManager && *heldStart_ == gameManager->starts() && gameManager->playing())
        gameManager->StartTimer();
    // Dropped in either case, so a later resume needs a new hold.
    heldStart_.reset();
}

}  // namespace Vorn::App
