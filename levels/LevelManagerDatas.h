// The level store: the level records read from the level-list text, built onto the board
// layers on request and captured back from them, with the board size kept within bounds.
//
// Where the list comes from is decided once, in Awake: the scratch text (`useDebugLevels`),
// the player's stored copy under "savedLevels" (`useSavedLevels`), or the shipped
// `defaultLevels`. A stored copy that cannot be read is written aside to a time-stamped file
// in the data folder (once: a file with the same text already there is named instead) and
// the shipped list is read instead; so is it for a stored list with no level. The stored text
// itself stays untouched until the player saves.
//
// Level ids are checked: an operation given an id outside the list logs and does nothing.
#pragma once

#include <string>
#include <vector>

#include "levels/LevelManager.h"
#include "levels/TileLevelData.h"
#include "platform/storage/Files.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/tiles/Grid.h"
#include "platform/tiles/TileRef.h"

namespace Vorn {

class LevelManagerDatas : public LevelManager {
public:
    Platform::Ref<Platform::Camera> camera;
    Platform::Ref<Platform::Grid> grid;
    std::vector<Platform::TileRef> tiles;
    Platform::Ref<Platform::BoardLayer> tilemap;
    Platform::Ref<Platform::BoardLayer> background;
    Platform::TileRef backTile;
    Size2 minSize{4, 4};
    Size2 maxSize{20, 20};
    std::string LevelsName = "levels.json";
    int32_t countMaxLevels = 30;
    std::string key = "LevelData";
    std::string defaultLevels;
    // What `defaultLevels` reads as, when the caller has read it already (the app does so on
    // a worker while the window opens); empty: Awake reads the text.
    std::vector<TileLevelData> defaultLevelRecords;
    std::string debugSavedLevels;
    bool useSavedLevels = false;
    bool useDebugLevels = false;
    std::vector<TileLevelData> tileLevelDatas;
    std::string testJson;
    std::vector<Platform::Ref<Platform::BoardLayer>> oldLevels;
    std::vector<TileLevelData> tempLevels;
    Platform::Event<Size2> onMapSizeChanged;
    bool placeEmpty = false;

    Size2 currentSize() const { return currentSize_; }
    void currentSize(Size2 value) { currentSize_ = value; }

    // The stored level-list text, or `defaultLevels` when none is stored.
    std::string savedLevels() const;
    // Why the player's stored levels were not read at Awake and where their text was kept;
    // empty when they were read (or none were stored). For the player to be told: the game
    // then plays the shipped levels, which would look like lost work.
    const std::string& readProblem() const { return readProblem_; }
    void savedLevels(const std::string& text);

    static std::string GetLevelsToJson(const std::vector<TileLevelData>& levels);
    static std::vector<TileLevelData> GetLevelsFromJson(const std::string& json);
    void Save();
    // Reads `fileName` (LevelsName when empty) from the data folder into `text`.
    Platform::FileResult LoadLevels(const std::string& fileName, std::string& text) const;
    static Platform::FileResult Load(const std::string& path, std::string& bytes);
    static Platform::FileResult Save(const std::string& path, const std::string& bytes);

    int GetCountLevels() override;
    // The record of level `id`, or nullptr (with a log line) when there is no such level.
    TileLevelData* GetLevelData(int id);
    TileLevelData* CurrentLevelData();
    static int GetTileID(const std::vector<Platform::TileRef>& tiles,
                         const Platform::TileRef& tile);
    static Platform::TileRef GetTileBase(const std::vector<Platform::TileRef>& tiles, int id);

    void LoadLevel(int id) override;
    void InitLevel(int id);
    void LoadCurrent();
    void SetLevel(const TileLevelData& record);
    void ClearLevel() override;
    void ClearTileMap(Platform::BoardLayer* layer);
    void SetMapSize(Size2 size);
    // `size` within the store's bounds, as SetMapSize sets it.
    Size2 ClampSize(Size2 size) const;
    void SetBack();

    TileLevelData GetDataFromTileMap(const Platform::BoardLayer* tilemap,
                                     const Platform::BoardLayer* background, Size2 size) const;
    void SaveCurrent();
    void AddNewLevel();
    // Replaces the order of one page of levels; `newLevelsIDs` must name each id of
    // startID .. endID - 1 (within the list) exactly once, or nothing changes. Each moved
    // level takes its progress along (MoveLevelProgress); the new order and the progress are
    // saved in one commit.
    void SortLevels(const std::vector<int>& newLevelsIDs, int startID, int endID);
    void NextLevel() override;
    void PreviousLevel() override;

    // Authoring operations, for tools and tests.
    void ConvertOldToNew();
    void TestToJson();
    void TestFromJson();
    void SetLevelFromTest(int id);

protected:
    void Awake() override;
    void Start() override;

private:
    void ReadStoredLevels();
    void ReadDefaultLevels();

    Size2 currentSize_{};
    std::string readProblem_;
};

}  // namespace Vorn
