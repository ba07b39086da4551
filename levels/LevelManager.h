// The base of the game's level sources and the keeper of the player's progress: which pack
// and level are current, the level-number labels, and per-level stars, best time, attempts
// and each pack's highest open level in the preferences store.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Text.h"

namespace Vorn {

class LevelManager : public Platform::Component {
public:
    // The stored instance, else the first LevelManager of any kind in the loaded scene. A
    // destroyed instance reads as none, so the next scene's source is found afresh.
    static LevelManager* instance();

    std::vector<Platform::Ref<Platform::Text>> currentLevelText;
    Platform::Event<int> onLevelChange;
    int currentLevelPackID = 0;
    int currentLevelID = -1;
    int maxLevel = 30;
    // Raised by FinishLevel when a win opens a new level, for the level pages to refresh.
    Platform::Event<> OnLevelOpeningChanged;

    virtual int GetCountLevels();
    virtual void NextLevel();
    virtual void PreviousLevel();
    virtual void LoadLevel(int id);
    virtual void ClearLevel() {}

    static int GetLevelStars(int idPack, int idLevel);
    static void SetLevelStars(int idPack, int idLevel, int value);
    static int GetLevelBestTime(int idPack, int idLevel);
    static void SetLevelBestTime(int idPack, int idLevel, int value);
    static int GetLevelAttempts(int idPack, int idLevel);
    static void SetLevelAttempts(int idPack, int idLevel, int value);
    // Read clamped to 0 .. the level count of the scene's level source (no upper bound when
    // there is none); stored values are not rewritten.
    static int GetLastOpenLevel(int idPack);
    static void SetLastOpenLevel(int idPack, int value);
    // Follows a reorder of a pack's levels that put level newLevelsIDs[k] at startID + k:
    // each moved level's stars, best time and attempts go with it to its new place. The
    // pack's last open level stays, since it counts places, not puzzles. The writes are one
    // commit of the store (nested in the caller's batch when one is open).
    static void MoveLevelProgress(int idPack, const std::vector<int>& newLevelsIDs, int startID);

    int levelStars() const { return GetLevelStars(currentLevelPackID, currentLevelID); }
    void levelStars(int value) const { SetLevelStars(currentLevelPackID, currentLevelID, value); }
    int levelBestTime() const { return GetLevelBestTime(currentLevelPackID, currentLevelID); }
    void levelBestTime(int value) const {
        SetLevelBestTime(currentLevelPackID, currentLevelID, value);
    }
    int levelAttempt() const { return GetLevelAttempts(currentLevelPackID, currentLevelID); }
    void levelAttempt(int value) const {
        SetLevelAttempts(currentLevelPackID, currentLevelID, value);
    }
    int lastOpenLevel() const { return GetLastOpenLevel(currentLevelPackID); }
    void lastOpenLevel(int value) const { SetLastOpenLevel(currentLevelPackID, value); }

    static int LastSelectLevel();
    static void LastSelectLevel(int value);

    // Records a win of the current level and returns the pack's last open level after it.
    // Stars and best time only improve; only a win of the highest open level opens the next.
    int FinishLevel(int stars, int time);

protected:
    // True when `id` names a level of this source; otherwise logs why `operation` refuses.
    bool CheckLevelID(int id, const char* operation);
};

}  // namespace Vorn
