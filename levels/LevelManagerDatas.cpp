#include "levels/LevelManagerDatas.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "board/BoardPosition.h"
#include "levels/JsonHelper.h"
#include "levels/LevelTilemapSize.h"
#include "levels/PlayerData.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Vorn {

using Platform::BoardLayer;
using Platform::FileResult;
using Platform::Log;
using Platform::TileRef;

namespace {
constexpr const char* savedLevelsKey = "savedLevels";

Platform::Files* DataFiles() {
    auto* context = Platform::Context::current();
    return context ? context->files.get() : nullptr;
}

constexpr const char* unreadableStem = "savedLevels-unreadable";

struct Kept {
    std::string path;  // empty when the text could not be written
    bool earlier = false;
    std::string error;

    std::string ToString() const {
        if (path.empty())
            return "(not written: " + error + ")";
        return earlier ? path + " (kept there at an earlier launch)" : path;
    }
};

// Where `text` is kept: the copy an earlier launch wrote, when there is one with the same
// bytes (the stored text stays unreadable until the player saves, and every launch would add
// a copy), else a new time-stamped file.
Kept KeepAside(const Platform::Files* files, const std::string& text) {
    if (!files)
        return {"", false, "no data folder"};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(files->dataFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(unreadableStem, 0) != 0 || entry.path().extension() != ".json" ||
            entry.file_size(ec) != text.size())
            continue;
        std::string bytes;
        if (files->Read(entry.path(), bytes) && bytes == text)
            return {entry.path().string(), true, ""};
    }
    const auto path = files->TimeStampedName(unreadableStem, "json");
    FileResult written = files->WriteAtomic(path, text);
    if (!written)
        return {"", false, written.error};
    return {files->Resolve(path).string(), false, ""};
}

std::vector<TileLevelData> ReadList(const std::string& text, const char* source) {
    std::vector<TileLevelData> records;
    LevelListError error;
    if (!JsonHelper::TryFromJson(text, records, error)) {
        Log::Error(
            fmt::format("LevelManagerDatas: {} is not a level list: {}", source, error.ToString()));
    }
    return records;
}
}  // namespace

void LevelManagerDatas::Awake() {
    if (useDebugLevels) {
        tileLevelDatas = ReadList(testJson, "testJson");
    } else if (useSavedLevels) {
        ReadStoredLevels();
    } else {
        ReadDefaultLevels();
    }
}

void LevelManagerDatas::ReadDefaultLevels() {
    if (defaultLevelRecords.empty()) {
        tileLevelDatas = ReadList(defaultLevels, "defaultLevels");
    } else {
        tileLevelDatas = defaultLevelRecords;
    }
}

void LevelManagerDatas::ReadStoredLevels() {
    const std::string stored = savedLevels();
    debugSavedLevels = stored;
    if (stored == defaultLevels) {
        ReadDefaultLevels();
        return;
    }
    LevelListError error;
    if (JsonHelper::TryFromJson(stored, tileLevelDatas, error)) {
        if (!tileLevelDatas.empty())
            return;
        // Nothing to play is never what the player meant; the text stays as it is.
        Log::Warning(fmt::format(
            "LevelManagerDatas: the stored levels (\"{}\") hold no level; the shipped levels are "
            "used and the stored text is kept",
            savedLevelsKey));
        ReadDefaultLevels();
        return;
    }

    // The player's own levels must not be lost to a bad read: keep the text where a person
    // can find it, and play the shipped levels until the player saves again.
    const Kept aside = KeepAside(DataFiles(), stored);
    Log::Error(fmt::format(
        "LevelManagerDatas: the stored levels (\"{}\") are not a level list: {}; the text is "
        "kept in {} and the shipped levels are used",
        savedLevelsKey, error.ToString(), aside.ToString()));
    readProblem_ = "Your saved levels could not be read, so the shipped levels are played. ";
    readProblem_ += aside.path.empty() ? "Their text could not be kept: " + aside.error
                                       : "Their text is kept in\n" + aside.path;
    ReadDefaultLevels();
}

void LevelManagerDatas::Start() {
    SetMapSize({8, 8});
}

std::string LevelManagerDatas::savedLevels() const {
    return PlayerData::GetString(savedLevelsKey, defaultLevels);
}

void LevelManagerDatas::savedLevels(const std::string& text) {
    PlayerData::SetString(savedLevelsKey, text);  // flushes
}

std::string LevelManagerDatas::GetLevelsToJson(const std::vector<TileLevelData>& levels) {
    return JsonHelper::ToJson(levels);
}

std::vector<TileLevelData> LevelManagerDatas::GetLevelsFromJson(const std::string& json) {
    return JsonHelper::FromJson(json);
}

void LevelManagerDatas::Save() {
    savedLevels(GetLevelsToJson(tileLevelDatas));
    debugSavedLevels = savedLevels();
}

FileResult LevelManagerDatas::LoadLevels(const std::string& fileName, std::string& text) const {
    return Load(fileName.empty() ? LevelsName : fileName, text);
}

FileResult LevelManagerDatas::Load(const std::string& path, std::string& bytes) {
    Platform::Files* files = DataFiles();
    if (!files)
        return FileResult::Fail(path + ": no data folder");
    return files->Read(path, bytes);
}

FileResult LevelManagerDatas::Save(const std::string& path, const std::string& bytes) {
    Platform::Files* files = DataFiles();
    if (!files)
        return FileResult::Fail(path + ": no data folder");
    return files->WriteAtomic(path, bytes);
}

int LevelManagerDatas::GetCountLevels() {
    return static_cast<int>(tileLevelDatas.size());
}

TileLevelData* LevelManagerDatas::GetLevelData(int id) {
    if (!CheckLevelID(id, "LevelManagerDatas:GetLevelData"))
        return nullptr;
    return &tileLevelDatas[static_cast<size_t>(id)];
}

TileLevelData* LevelManagerDatas::CurrentLevelData() {
    return GetLevelData(currentLevelID);
}

int LevelManagerDatas::GetTileID(const std::vector<TileRef>& tiles, const TileRef& tile) {
    auto it = std::find(tiles.begin(), tiles.end(), tile);
    return it == tiles.end() ? -1 : static_cast<int>(it - tiles.begin());
}

TileRef LevelManagerDatas::GetTileBase(const std::vector<TileRef>& tiles, int id) {
    if (id < 0 || id >= static_cast<int>(tiles.size()))
        return {};
    return tiles[static_cast<size_t>(id)];
}

void LevelManagerDatas::LoadLevel(int id) {
    if (!CheckLevelID(id, "LevelManagerDatas:LoadLevel"))
        return;
    InitLevel(id);
    LevelManager::LoadLevel(id);
}

void LevelManagerDatas::InitLevel(int id) {
    if (!CheckLevelID(id, "LevelManagerDatas:InitLevel"))
        return;
    currentLevelID = id;
    ClearLevel();
    // A copy: a size-change handler may edit the list (the editor adds levels).
    const TileLevelData record = tileLevelDatas[static_cast<size_t>(id)];
    SetMapSize(record.size);
    SetLevel(record);
}

void LevelManagerDatas::LoadCurrent() {
    InitLevel(currentLevelID);
}

void LevelManagerDatas::SetLevel(const TileLevelData& record) {
    // The writes the solver and the hints start from too: the last tile listed for a cell
    // stays, an id with no kind empties the cell.
    if (tilemap) {
        for (const auto& write : Game::Twinslide::BoardPosition::Placements(record))
            tilemap->SetTile(write.cell, GetTileBase(tiles, write.id));
    }
    if (background) {
        for (const Cell& cell : record.backTiles)
            background->SetTile(cell, backTile);
    }
}

void LevelManagerDatas::ClearLevel() {
    // The whole layers, not the cells of the largest board: a tile a record placed off the
    // board (at a negative cell, past the bounds, at z = 1) would otherwise stay on the field
    // as an obstacle of every later level.
    for (BoardLayer* layer : {tilemap.get(), background.get()}) {
        if (layer)
            layer->ClearAllTiles();
    }
}

void LevelManagerDatas::ClearTileMap(BoardLayer* layer) {
    if (!layer)
        layer = tilemap.get();
    if (!layer)
        return;
    for (int y = 0; y < maxSize.y; ++y) {
        for (int x = 0; x < maxSize.x; ++x) {
            const Cell cell{x, y, 0};
            if (layer->HasTile(cell))
                layer->SetTile(cell, {});
        }
    }
}

Size2 LevelManagerDatas::ClampSize(Size2 size) const {
    return Game::Twinslide::BoardPosition::BoardSize(size, minSize, maxSize);
}

void LevelManagerDatas::SetMapSize(Size2 size) {
    currentSize_ = ClampSize(size);
    if (placeEmpty) {
        placeEmpty = false;
        ClearTileMap(nullptr);
    }
    if (!onMapSizeChanged.empty())
        onMapSizeChanged.Invoke(currentSize_);
}

void LevelManagerDatas::SetBack() {
    // Without a floor layer there is nothing to redraw; emptying "no layer" would empty the
    // board instead, and with it the level being edited.
    if (!background)
        return;
    ClearTileMap(background.get());
    for (int y = 0; y < currentSize_.y; ++y) {
        for (int x = 0; x < currentSize_.x; ++x) {
            if ((x + y) % 2 == 1)
                background->SetTile({x, y, 0}, backTile);
        }
    }
}

TileLevelData LevelManagerDatas::GetDataFromTileMap(const BoardLayer* from, const BoardLayer* floor,
                                                    Size2 size) const {
    TileLevelData record;
    record.size = size;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Cell c{x, y, 0};
            if (from) {
                const TileRef t = from->GetTile(c);
                const int id = GetTileID(tiles, t);
                if (id >= 0 && t) {
                    record.positions.push_back(c);
                    record.tiles.push_back(id);
                }
            }
            if (floor && floor->HasTile(c))
                record.backTiles.push_back(c);
        }
    }
    return record;
}

void LevelManagerDatas::SaveCurrent() {
    if (!CheckLevelID(currentLevelID, "LevelManagerDatas:SaveCurrent"))
        return;
    const TileLevelData captured =
        GetDataFromTileMap(tilemap.get(), background.get(), currentSize_);
    tileLevelDatas[static_cast<size_t>(currentLevelID)].SetData(captured);
    Save();
}

void LevelManagerDatas::AddNewLevel() {
    // Not saved here: an empty level stored on its own would be one the player can never win.
    // The caller saves the level into it (SaveCurrent), which stores the list.
    tileLevelDatas.emplace_back();
    currentLevelID = GetCountLevels() - 1;
}

void LevelManagerDatas::SortLevels(const std::vector<int>& newLevelsIDs, int startID, int endID) {
    const int count = GetCountLevels();
    const int end = std::min(endID, count);
    bool valid =
        startID >= 0 && startID <= end && static_cast<int>(newLevelsIDs.size()) == end - startID;
    if (valid) {
        std::vector<bool> seen(static_cast<size_t>(end - startID), false);
        for (int id : newLevelsIDs) {
            if (id < startID || id >= end || seen[static_cast<size_t>(id - startID)]) {
                valid = false;
                break;
            }
            seen[static_cast<size_t>(id - startID)] = true;
        }
    }
    if (!valid) {
        Log::Warning(fmt::format(
            "LevelManagerDatas:SortLevels: the new order [{}] does not name each level of {} .. "
            "{} exactly once (the list has {} levels); the order is left as it was",
            fmt::join(newLevelsIDs, ", "), startID, endID - 1, count));
        return;
    }
    std::vector<TileLevelData> sorted;
    sorted.reserve(tileLevelDatas.size());
    for (int i = 0; i < startID; ++i)
        sorted.push_back(tileLevelDatas[static_cast<size_t>(i)]);
    for (int k : newLevelsIDs)
        sorted.push_back(tileLevelDatas[static_cast<size_t>(k)]);
    for (int i = end; i < count; ++i)
        sorted.push_back(tileLevelDatas[static_cast<size_t>(i)]);
    tileLevelDatas = std::move(sorted);
    // The level on the board (in play, or waiting for Continue) stays the current one at
    // its new place.
    if (const auto at = std::find(newLevelsIDs.begin(), newLevelsIDs.end(), currentLevelID);
        at != newLevelsIDs.end())
        currentLevelID = startID + static_cast<int>(at - newLevelsIDs.begin());
    // Progress is kept by place: it moves with the levels, in the same commit as the new
    // order, so that no moment on disk gives one level another's stars.
    PlayerData::Batch batch;
    MoveLevelProgress(currentLevelPackID, newLevelsIDs, startID);
    Save();
}

void LevelManagerDatas::NextLevel() {
    ++currentLevelID;
    LevelManager::NextLevel();
}

void LevelManagerDatas::PreviousLevel() {
    --currentLevelID;
    LevelManager::PreviousLevel();
}

void LevelManagerDatas::ConvertOldToNew() {
    tempLevels.clear();
    for (const auto& layer : oldLevels) {
        if (!layer)
            continue;
        Size2 size{8, 8};
        if (auto* sized = layer->gameObject().GetComponentInChildren<LevelTilemapSize>(true)) {
            size = sized->size;
        }
        tempLevels.push_back(GetDataFromTileMap(layer.get(), nullptr, size));
    }
}

void LevelManagerDatas::TestToJson() {
    testJson = GetLevelsToJson(tempLevels);
    tileLevelDatas.clear();
}

void LevelManagerDatas::TestFromJson() {
    tempLevels = GetLevelsFromJson(testJson);
}

void LevelManagerDatas::SetLevelFromTest(int id) {
    if (id < 0 || id >= static_cast<int>(tempLevels.size())) {
        Log::Warning(fmt::format("LevelManagerDatas:SetLevelFromTest: no scratch level {}", id));
        return;
    }
    ClearTileMap(nullptr);
    SetLevel(tempLevels[static_cast<size_t>(id)]);
}

}  // namespace Vorn
