#include "levels/LevelManager.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "levels/PlayerData.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Vorn {

namespace {
struct Statics {
    Platform::Ref<LevelManager> instance;
};

std::string StarsKey(int pack, int level) {
    return fmt::format("levelStars_{}_{}", pack, level);
}
std::string BestTimeKey(int pack, int level) {
    return fmt::format("levelBestTime_{}_{}", pack, level);
}
std::string AttemptsKey(int pack, int level) {
    return fmt::format("levelAttempts_{}_{}", pack, level);
}
std::string LastOpenKey(int pack) {
    return fmt::format("lastOpenLevel_{}", pack);
}
}  // namespace

LevelManager* LevelManager::instance() {
    Platform::Context* context = Platform::Context::current();
    if (!context)
        return nullptr;
    auto& statics = context->Static<Statics>();
    if (!statics.instance && context->engine) {
        statics.instance = context->engine->scene().FindObjectOfType<LevelManager>();
    }
    return statics.instance.get();
}

int LevelManager::GetCountLevels() {
    return maxLevel;
}

void LevelManager::NextLevel() {
    if (!onLevelChange.empty())
        onLevelChange.Invoke(currentLevelID);
}

void LevelManager::PreviousLevel() {
    if (!onLevelChange.empty())
        onLevelChange.Invoke(currentLevelID);
}

void LevelManager::LoadLevel(int id) {
    const std::string text = fmt::format("{}/{}", id + 1, GetCountLevels());
    for (auto& label : currentLevelText) {
        if (label)
            label->text(text);
    }
}

bool LevelManager::CheckLevelID(int id, const char* operation) {
    const int count = GetCountLevels();
    if (id >= 0 && id < count)
        return true;
    Platform::Log::Warning(fmt::format(
        "{}: level {} is not a level of this list ({} levels); ignored", operation, id, count));
    return false;
}

int LevelManager::GetLevelStars(int idPack, int idLevel) {
    return PlayerData::GetInt(StarsKey(idPack, idLevel), -1);
}
void LevelManager::SetLevelStars(int idPack, int idLevel, int value) {
    PlayerData::SetInt(StarsKey(idPack, idLevel), value);
}
int LevelManager::GetLevelBestTime(int idPack, int idLevel) {
    return PlayerData::GetInt(BestTimeKey(idPack, idLevel), 0);
}
void LevelManager::SetLevelBestTime(int idPack, int idLevel, int value) {
    PlayerData::SetInt(BestTimeKey(idPack, idLevel), value);
}
int LevelManager::GetLevelAttempts(int idPack, int idLevel) {
    return PlayerData::GetInt(AttemptsKey(idPack, idLevel), 0);
}
void LevelManager::SetLevelAttempts(int idPack, int idLevel, int value) {
    PlayerData::SetInt(AttemptsKey(idPack, idLevel), value);
}
int LevelManager::GetLastOpenLevel(int idPack) {
    // A stored value out of range (an outside edit, a list that shrank) would block progress
    // for good, or overflow where the pages add to it: it reads as the nearest level that
    // exists, one past the last meaning "all won".
    const int stored = PlayerData::GetInt(LastOpenKey(idPack), 0);
    LevelManager* source = instance();
    const int count = source ? source->GetCountLevels() : INT_MAX;
    return std::clamp(stored, 0, std::max(count, 0));
}
void LevelManager::SetLastOpenLevel(int idPack, int value) {
    PlayerData::SetInt(LastOpenKey(idPack), value);
}

void LevelManager::MoveLevelProgress(int idPack, const std::vector<int>& newLevelsIDs,
                                     int startID) {
    struct Progress {
        int stars;
        int bestTime;
        int attempts;
    };
    // Everything is read before anything is written: a level's new place is another's old.
    std::vector<Progress> moved;
    moved.reserve(newLevelsIDs.size());
    for (int id : newLevelsIDs)
        moved.push_back({GetLevelStars(idPack, id), GetLevelBestTime(idPack, id),
                         GetLevelAttempts(idPack, id)});
    PlayerData::Batch batch;
    for (size_t k = 0; k < moved.size(); ++k) {
        const int at = startID + static_cast<int>(k);
        const Progress& p = moved[k];
        // A missing key is written as the value it reads as, so the place reads the same.
        if (GetLevelStars(idPack, at) != p.stars)
            SetLevelStars(idPack, at, p.stars);
        if (GetLevelBestTime(idPack, at) != p.bestTime)
            SetLevelBestTime(idPack, at, p.bestTime);
        if (GetLevelAttempts(idPack, at) != p.attempts)
            SetLevelAttempts(idPack, at, p.attempts);
    }
}

int LevelManager::LastSelectLevel() {
    return PlayerData::GetInt("LastSelectLevel", 0);
}
void LevelManager::LastSelectLevel(int value) {
    PlayerData::SetInt("LastSelectLevel", value);
}

int LevelManager::FinishLevel(int stars, int time) {
    const int p = currentLevelPackID;
    const int l = currentLevelID;
    // Before any level is chosen the id is -1: recording it would only write keys that
    // nothing reads.
    if (!CheckLevelID(l, "LevelManager:FinishLevel"))
        return GetLastOpenLevel(p);
    // Stars, best time and the level opened next are stored together or not at all.
    PlayerData::Batch batch;

    if (stars >= 1 && GetLevelStars(p, l) < stars)
        SetLevelStars(p, l, stars);

    int best = GetLevelBestTime(p, l);
    // No real time is below 1: a stored one (a damaged or hand-edited store) counts as none,
    // or no later win could ever beat it.
    if (best <= 0)
        best = INT_MAX;
    if (time >= 1 && time < best)
        SetLevelBestTime(p, l, time);

    if (l == GetLastOpenLevel(p) && l < maxLevel) {
        SetLastOpenLevel(p, GetLastOpenLevel(p) + 1);
        OnLevelOpeningChanged.Invoke();
    }
    return GetLastOpenLevel(p);
}

}  // namespace Vorn
