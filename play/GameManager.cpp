#include "play/GameManager.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "ads/AdsController.h"
#include "analytics/AnalyticsController.h"
#include "board/BubblesController.h"
#include "board/StarController.h"
#include "levels/LevelManager.h"
#include "levels/LevelManagerDatas.h"
#include "levels/LevelManagerPrefabs.h"
#include "levels/LevelTilemapSize.h"
#include "levels/PlayerData.h"
#include "platform/core/Clamp.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tiles/BoardLayer.h"
#include "play/CameraTileMap.h"
#include "ui/AnimatedPanel.h"
#include "ui/CountPanel.h"

namespace Vorn::Game::Twinslide {

using Platform::Log;

// Named for this class alone and kept out of the anonymous namespace: context statics are
// found by type, and with Clang two anonymous-namespace types of one name in different files
// compare as the same type.
struct GameManagerStatics {
    Platform::Ref<GameManager> instance;
};

namespace {

// The stopwatch's seconds as whole seconds for the records: truncated, at least 1, and never
// past what an int holds however long the level ran.
int RecordedSeconds(float current) {
    if (!(current > 1))
        return 1;
    if (current >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(current);
}
}  // namespace

GameManager* GameManager::instance() {
    Platform::Context* context = Platform::Context::current();
    if (!context)
        return nullptr;
    auto& statics = context->Static<GameManagerStatics>();
    if (!statics.instance && context->engine)
        statics.instance = context->engine->scene().FindObjectOfType<GameManager>();
    return statics.instance.get();
}

void GameManager::Awake() {
    if (bubblesController) {
        bubblesController->onFirstMove.Add(this, &GameManager::StartTimer);
        subscribedRules_ = bubblesController;
    }
}

void GameManager::OnDestroy() {
    if (subscribedRules_)
        subscribedRules_->onFirstMove.Remove(this, &GameManager::StartTimer);
    RemoveLevelChangeHandler();
}

void GameManager::Update() {
    if (timer)
        timer->Update(1);
}

void GameManager::SelectLevel(int id) {
    if (debug)
        Log::Info(fmt::format("GameManager:SelectLevel({})", id));
    if (levelManager)
        levelManager->currentLevelID = id;
}

void GameManager::InitLevel() {
    TryInitLevel();
}

bool GameManager::TryInitLevel() {
    if (debug)
        Log::Info("GameManager:InitLevel()");
    if (!levelManager)
        return false;
    // Checked before canPlay opens the board: a refused start must leave the board as it was.
    if (!CheckLevel(levelManager->currentLevelID, "GameManager:InitLevel"))
        return false;
    if (bubblesController)
        bubblesController->canPlay(true);
    return TryStartLevel(levelManager->currentLevelID, false);
}

void GameManager::InitLevelEdit() {
    if (debug)
        Log::Info("GameManager:InitLevelEdit()");
    if (!levelManager)
        return;
    if (!CheckLevel(levelManager->currentLevelID, "GameManager:InitLevelEdit"))
        return;
    if (bubblesController)
        bubblesController->canPlay(false);
    TryStartLevel(levelManager->currentLevelID, true);
}

void GameManager::StartLevel(int id, bool edit) {
    TryStartLevel(id, edit);
}

bool GameManager::TryStartLevel(int id, bool edit) {
    const bool test = std::exchange(testNext_, false);
    if (!levelManager || !CheckLevel(id, "GameManager:StartLevel"))
        return false;
    if (debug)
        Log::Info(
            fmt::format("GameManager:StartLevel(id={}, edit={})", id, edit ? "True" : "False"));
    KeepMaxLevel();
    testPlay_ = !edit && test;

    if (!testPlay_)
        AnalyticsController::StartLevel(levelManager->currentLevelPackID,
                                        levelManager->currentLevelID);

    // Whatever the previous attempt still has in flight (halves on their way, end-of-move
    // routines waiting to count or to report a loss, a tutorial step about to show) belongs to
    // a board that is about to be rebuilt.
    if (bubblesController)
        bubblesController->CancelPendingMoves();
    // An information panel opened over the previous attempt (its failure on show) is about
    // a board that is going.
    HideInfoPanel();
    attemptOpen_ = false;
    ClearLevel();

    levelManager->currentLevelID = id;
    levelManager->LoadLevel(id);
    ResetTimer();
    ++starts_;

    Size2 size{8, 8};
    if (auto* prefabs = dynamic_cast<LevelManagerPrefabs*>(levelManager.get())) {
        Platform::BoardLayer* layer = nullptr;
        if (prefabs->currentLevel)
            layer = prefabs->currentLevel->GetComponentInChildren<Platform::BoardLayer>(true);
        if (bubblesController)
            bubblesController->tilemap = layer;
        if (layer) {
            if (auto* sized = layer->GetComponent<LevelTilemapSize>())
                size = sized->size;
        }
        // An empty table would leave no entry to clamp to; such a level has no moves.
        currentBubbles(bubbles.empty() ? 0
                                       : bubbles[static_cast<size_t>(Platform::Clamp(
                                             id, 0, static_cast<int>(bubbles.size()) - 1))]);
    } else if (auto* datas = dynamic_cast<LevelManagerDatas*>(levelManager.get())) {
        if (bubblesController)
            bubblesController->tilemap = datas->tilemap;
        size = datas->currentSize();
        const TileLevelData* record = datas->GetLevelData(id);
        currentBubbles(record ? record->score : 0);
    }
    RefreshBubbles();
    UpdateCameraTileMap(size);

    if (edit) {
        // Editing follows no level change: a step to another level in the editor must not
        // start play there, strip its markers and have a later save store it without them.
        RemoveLevelChangeHandler();
        return true;
    }

    if (bubblesController)
        bubblesController->ClearMarker();
    if (!levelManager->onLevelChange.Contains(this, &GameManager::OnLevelChange))
        levelManager->onLevelChange.Add(this, &GameManager::OnLevelChange);
    attemptOpen_ = true;
    if (bubblesController)
        bubblesController->Select();
    return true;
}

void GameManager::OnLevelChange(int /*id*/) {
    if (levelManager)
        StartLevel(levelManager->currentLevelID, false);
}

void GameManager::Restart() {
    if (debug)
        Log::Info("GameManager:Restart()");
    testNext_ = testPlay_;  // a test play's restart is one too
    if (!TryInitLevel())
        return;
    if (!testPlay_)
        AddAttempt(levelManager->currentLevelPackID, levelManager->currentLevelID);
}

void GameManager::NextLevel() {
    if (!levelManager)
        return;
    KeepMaxLevel();
    const int next = levelManager->currentLevelID + 1;
    if (!CheckLevel(next, "GameManager:NextLevel"))
        return;
    levelManager->currentLevelID = next;
    SelectLevel(levelManager->currentLevelID);
    InitLevel();
}

void GameManager::ClearLevel() {
    if (debug)
        Log::Info("GameManager:ClearLevel()");
    if (levelManager)
        levelManager->ClearLevel();
    if (bubblesController)
        bubblesController->ClearBubbles();
}

void GameManager::ChangeBubbles() {
    currentBubbles(currentBubbles() - 1);
    RefreshBubbles();
    if (currentBubbles() == 0)
        Finish(true);
}

void GameManager::Finish(bool isWin) {
    // One result per attempt: the failure routine of a move that also spent the last move, or
    // a report arriving after the level was finished, must not count or record a second time.
    if (!attemptOpen_ || !levelManager)
        return;
    attemptOpen_ = false;
    if (debug)
        Log::Info(std::string("Игра ") + (isWin ? "выйграна!" : "проиграна!"));
    KeepMaxLevel();

    const int pack = levelManager->currentLevelPackID;
    const int level = levelManager->currentLevelID;
    const int maxLevel = levelManager->maxLevel;

    StarController* stars = bubblesController ? bubblesController->starController.get() : nullptr;
    const int starCount = stars ? stars->GetCountStars() : 0;
    if (bubblesController)
        bubblesController->ClearBubbles();
    RemoveLevelChangeHandler();
    HideInfoPanel();  // the result takes its place
    StopTimer();
    // A win's writes (the attempt, stars, best time, the level opened next) make one durable
    // commit, done before the win is reported. A test play shows its result and records none.
    std::optional<PlayerData::Batch> record;
    if (!testPlay_) {
        record.emplace();
        AddAttempt(pack, level);
    }

    if (isWin) {
        if (sndWin)
            sndWin->Play();
        if (finishBtnNext)
            finishBtnNext->SetActive(!testPlay_ && level < maxLevel - 1);
        if (panelWin)
            panelWin->Show();
        if (stars)
            stars->SetStars(starCount);
        if (testPlay_)
            return;
        const int time = RecordedSeconds(timer ? timer->Current() : 0);
        const bool wasLast = level == maxLevel - 1;
        const bool firstWin = level == LevelManager::GetLastOpenLevel(pack);
        levelManager->FinishLevel(starCount, time);
        record.reset();
        if (wasLast)
            AnalyticsController::FinishLastLevel(pack, level);
        if (firstWin) {
            AnalyticsController::FirstWinLevel(pack, level, time, starCount,
                                               LevelManager::GetLevelAttempts(pack, level));
        } else {
            AnalyticsController::WinLevel(pack, level, time, starCount);
        }
    } else {
        record.reset();
        if (!testPlay_)
            AnalyticsController::LoseLevel(pack, level);
        if (panelLose)
            panelLose->Show();
        if (testPlay_)
            return;
        AddAttempt(pack, level);
    }

    ++countFailToAdsCurrent;
    if (level >= adsMinLevel && countFailToAdsCurrent >= countFailToAds) {
        countFailToAdsCurrent = 0;
        if (auto* ads = Core::AdsSystem::AdsController::instance())
            ads->TryToShowVideoBannerSkippable();
    }
}

void GameManager::RefreshBubbles() {
    const std::string text = std::to_string(currentBubbles());
    for (auto& label : countBubbles) {
        if (label)
            label->text(text);
    }
}

void GameManager::HideInfoPanel() {
    if (panelInfo && panelInfo->gameObject().activeInHierarchy())
        panelInfo->Hide(true);
}

void GameManager::ShowInfoPanel() {
    if (!levelManager)
        return;
    const int pack = levelManager->currentLevelPackID;
    const int level = levelManager->currentLevelID;
    const int best = LevelManager::GetLevelBestTime(pack, level);
    if (infoBestTimeText) {
        infoBestTimeText->text(fmt::format(
            "{0} - {1}", "Best time",
            best <= 0 ? std::string("none") : Timer::GetTimeString(static_cast<float>(best))));
    }
    if (infoAttemptsText) {
        infoAttemptsText->text(
            fmt::format("{0} - {1}", "Attempts", LevelManager::GetLevelAttempts(pack, level)));
    }
    if (infoStarPanel)
        infoStarPanel->SetCount(LevelManager::GetLevelStars(pack, level));
    if (panelInfo)
        panelInfo->Show();
}

void GameManager::UpdateCameraTileMap(Size2 mapSize) {
    Platform::Ref<Platform::BoardLayer> layer =
        bubblesController ? bubblesController->tilemap : Platform::Ref<Platform::BoardLayer>();
    for (auto& camera : cameraTileMaps) {
        if (!camera)
            continue;
        camera->map = layer;
        camera->tilemapSize = mapSize;
    }
}

void GameManager::StartTimer() {
    if (timer)
        timer->Start();
}

void GameManager::StopTimer() {
    if (timer)
        timer->Pause();
}

void GameManager::ResetTimer() {
    timer = std::make_unique<Timer>();
    timer->Init(1, 0, -1);
    timer->InitText(timeText);
}

bool GameManager::CheckLevel(int id, const char* operation) const {
    const int count = levelManager ? levelManager->GetCountLevels() : 0;
    if (id >= 0 && id < count)
        return true;
    Log::Warning(fmt::format("{}: level {} is not a level of this list ({} levels); refused",
                             operation, id, count));
    return false;
}

void GameManager::KeepMaxLevel() {
    if (levelManager)
        levelManager->maxLevel = levelManager->GetCountLevels();
}

void GameManager::RemoveLevelChangeHandler() {
    if (levelManager)
        levelManager->onLevelChange.Remove(this, &GameManager::OnLevelChange);
}

void GameManager::AddAttempt(int pack, int level) const {
    LevelManager::SetLevelAttempts(pack, level, LevelManager::GetLevelAttempts(pack, level) + 1);
}

}  // namespace Vorn::Game::Twinslide
