/*
 * Drives the level store through a headless scene: levels go in as JSON or as records, come out as
 * tiles on two board layers, and are captured from those layers back into JSON under the
 * savedLevels key. The Store fixture sets up one store with its layers, and its tests then call
 * the store's methods and check the board, the level list, the notices and the preferences.
 * Preferences are shared by the stores built within one test, so the order of writes, deletes and
 * builds decides which list the next store reads. Progress is stored by place in the list, which
 * ties reordering levels to moving their stars, times and attempts. The reorder is also run
 * against a database file in a child process that is killed, to check what reached the disk.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "levels/JsonHelper.h"
#include "levels/LevelManagerDatas.h"
#include "levels/LevelTilemapSize.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SqlitePreferences.h"
#include "tests/ReadFile.h"
#include "tests/platform/storage/KilledChild.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn;
using Vorn::Platform::BoardLayer;
using Vorn::Platform::HeadlessRig;
using Vorn::Platform::TileRef;

namespace {

// One 4 x 4 level with two tiles and one floor tile. Positions and tiles pair up by index: cell
// (3,0) takes kind 2 and cell (1,2) takes kind 0. The positions stand in row order, y before x,
// because capturing scans the board that way and the saved text must match this one character for
// character.
const std::string workedExample =
    R"({"Items":[{"size":{"x":4,"y":4},"positions":[{"x":3,"y":0,"z":0},{"x":1,"y":2,"z":0}],)"
    R"("tiles":[2,0],"backTiles":[{"x":0,"y":1,"z":0}],"score":3}]})";

TileRef Kind(const char* name) {
    Platform::TileKind kind;
    kind.name = name;
    return TileRef::Make(kind);
}

// Gives each level its own index as score, so a score tells where a level stood in the shipped
// list even after a reorder. Levels(3) yields scores 0, 1, 2; the boards themselves are left at
// their defaults.
std::string Levels(int count) {
    std::vector<TileLevelData> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        list[static_cast<size_t>(i)].score = i;
    return JsonHelper::ToJson(list);
}

// A test may call Build more than once. Each call creates new layers and a new store in the same
// scene and repoints field and floor to the newest layers, so tile checks made after a second
// Build look at that store's board.
class Store : public ::testing::Test {
protected:
    // Builds the store as the scene would: settings first, then Awake at the end of the build.
    LevelManagerDatas& Build(const std::string& defaults, bool useSaved = false,
                             bool useDebug = false, const std::string& test = "",
                             const std::vector<TileLevelData>& defaultRecords = {}) {
        // Stays open until the function returns, so each setting below is in place before Awake
        // picks the source of the level list. A setting changed on the returned store comes too
        // late for that choice.
        Platform::Scene::BuildScope build(rig.scene());
        field = &rig.scene().CreateObjectWith<BoardLayer>("field");
        floor = &rig.scene().CreateObjectWith<BoardLayer>("floor");
        auto& s = rig.scene().CreateObjectWith<LevelManagerDatas>("store");
        s.tiles = kinds;
        s.tilemap = *field;
        s.background = *floor;
        s.backTile = back;
        s.defaultLevels = defaults;
        s.useSavedLevels = useSaved;
        s.useDebugLevels = useDebug;
        s.testJson = test;
        s.defaultLevelRecords = defaultRecords;
        return s;
    }
    // Reads the list in its present order. With a list from Levels(n), the result is the shipped
    // place of the level now standing at each place.
    std::vector<int> Scores(LevelManagerDatas& s) {
        std::vector<int> scores;
        for (const auto& level : s.tileLevelDatas)
            scores.push_back(level.score);
        return scores;
    }

    // Declared first, so it is destroyed last: members are torn down in reverse order, and field
    // and floor point at objects in its scene.
    HeadlessRig rig;
    std::vector<TileRef> kinds = {Kind("a"), Kind("b"), Kind("c")};
    TileRef back = Kind("back");
    BoardLayer* field = nullptr;
    BoardLayer* floor = nullptr;
};

TEST_F(Store, BuildsTheWorkedExampleAndCapturesItBackCharacterForCharacter) {
    auto& s = Build(workedExample);
    ASSERT_EQ(s.GetCountLevels(), 1);
    std::vector<Size2> announced;
    // Added after Build, so the list holds just what LoadLevel announces.
    s.onMapSizeChanged.Add([&](Size2 size) { announced.push_back(size); });

    s.LoadLevel(0);
    EXPECT_EQ(s.currentLevelID, 0);
    EXPECT_EQ(field->GetTile({3, 0, 0}), kinds[2]);
    EXPECT_EQ(field->GetTile({1, 2, 0}), kinds[0]);
    EXPECT_EQ(floor->GetTile({0, 1, 0}), back);
    EXPECT_EQ(announced, (std::vector<Size2>{Size2{4, 4}}));

    // Reads the tiles back from the layers and writes the whole list. The move count has no place
    // on the board, so it has to be carried over from the record, or the text would differ in its
    // score.
    s.SaveCurrent();
    EXPECT_EQ(rig.preferences().GetString("savedLevels"), workedExample);
    EXPECT_EQ(s.debugSavedLevels, workedExample);
    EXPECT_EQ(s.GetLevelData(0)->score, 3) << "capturing keeps the move count";
}

// With bounds of 4 and 20 on each axis, {2, 9} becomes {4, 9} and {30, 30} becomes {20, 20}. The
// record keeps the size it was given, so loading a level does not alter what a later save of the
// list would write for it.
TEST_F(Store, SizesAreClampedOnTheBoardButNotInTheRecord) {
    TileLevelData narrow;
    narrow.size = {2, 9};
    TileLevelData huge;
    huge.size = {30, 30};
    huge.positions = {{25, 25, 0}};
    huge.tiles = {1};
    auto& s = Build(JsonHelper::ToJson({narrow, huge}));
    rig.Step();  // Start sets the 8 x 8 default
    EXPECT_EQ(s.currentSize(), (Size2{8, 8}));

    s.LoadLevel(0);
    EXPECT_EQ(s.currentSize(), (Size2{4, 9}));
    EXPECT_EQ(s.GetLevelData(0)->size, (Size2{2, 9}));
    s.LoadLevel(1);
    EXPECT_EQ(s.currentSize(), (Size2{20, 20}));
    EXPECT_EQ(field->GetTile({25, 25, 0}), kinds[1]) << "tiles beyond the bounds are still placed";

    // With the bounds crossed the minimum has the last word: 7 is cut to 5 by the maximum and then
    // raised to 10.
    s.minSize = {10, 10};
    s.maxSize = {5, 5};  // a bad setting still gives a defined size
    s.SetMapSize({7, 7});
    EXPECT_EQ(s.currentSize(), (Size2{10, 10}));
}

// A size of {5, 3} covers x 0 to 4 and y 0 to 2, so the tiles at x = 5 and x = -1 fall outside.
// Row order puts (0,0) before (4,2) although it was placed later. The unknown kind at (2,1) is
// left out of both lists; dropping it from one alone would shift each later pairing of position
// and tile.
TEST_F(Store, CaptureScansRowsInsideTheSizeAndSkipsUnknownKinds) {
    auto& s = Build(Levels(1));
    field->SetTile({4, 2, 0}, kinds[0]);
    field->SetTile({0, 0, 0}, kinds[1]);
    field->SetTile({2, 1, 0}, Kind("stranger"));
    field->SetTile({5, 0, 0}, kinds[0]);
    field->SetTile({-1, 2, 0}, kinds[0]);
    floor->SetTile({1, 0, 0}, back);

    TileLevelData record = s.GetDataFromTileMap(field, floor, {5, 3});
    EXPECT_EQ(record.positions, (std::vector<Cell>{{0, 0, 0}, {4, 2, 0}}));
    EXPECT_EQ(record.tiles, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(record.backTiles, (std::vector<Cell>{Cell{1, 0, 0}}));
    EXPECT_EQ(record.size, (Size2{5, 3}));
}

// Cells whose x + y is odd are filled: in a 3 x 2 board these are (1,0), (0,1) and (2,1). The tile
// at (10,10) lies outside that board and must be gone afterwards, which shows that the old floor
// is cleared before the new one is drawn.
TEST_F(Store, SetBackDrawsACheckerboardWithAnEmptyOrigin) {
    auto& s = Build(Levels(1));
    floor->SetTile({10, 10, 0}, back);
    // Sets the size directly. Unlike SetMapSize it applies no minimum, so the floor is drawn for 3
    // x 2 and not for 4 x 4.
    s.currentSize({3, 2});
    s.SetBack();
    std::vector<Cell> filled;
    // Goes well past the 3 x 2 board to take in the old tile at (10,10), and runs in row order to
    // match the expected list.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (floor->HasTile({x, y, 0}))
                filled.push_back({x, y, 0});
    EXPECT_EQ(filled, (std::vector<Cell>{{1, 0, 0}, {0, 1, 0}, {2, 1, 0}}));

    // A store without a floor layer leaves the board as it is.
    field->SetTile({1, 1, 0}, kinds[0]);
    s.background = nullptr;
    s.SetBack();
    EXPECT_EQ(field->GetTile({1, 1, 0}), kinds[0]);
}

// placeEmpty is a one-shot request: the next SetMapSize empties the board layer and resets the
// flag. The floor keeps its tile, and clearing and resizing together give a single notice.
TEST_F(Store, PlaceEmptyClearsOnlyTheBoardLayerThenAnnouncesOnce) {
    auto& s = Build(Levels(1));
    field->SetTile({1, 1, 0}, kinds[0]);
    field->SetTile({-1, 0, 0}, kinds[0]);
    floor->SetTile({1, 1, 0}, back);
    int announced = 0;
    s.onMapSizeChanged.Add([&](Size2) { ++announced; });
    s.placeEmpty = true;
    s.SetMapSize({6, 6});
    EXPECT_FALSE(field->HasTile({1, 1, 0}));
    EXPECT_TRUE(field->HasTile({-1, 0, 0})) << "clearing covers 0 .. maxSize only";
    EXPECT_TRUE(floor->HasTile({1, 1, 0}));
    EXPECT_FALSE(s.placeEmpty);
    EXPECT_EQ(announced, 1);
}

// The editor redraws the floor and empties the board on every size step, also one that the
// bounds swallow; it learns of the step only through this notice.
TEST_F(Store, EverySizeRequestIsAnnouncedEvenWhenTheBoundsLeaveTheSizeAsItWas) {
    auto& s = Build(Levels(1));
    std::vector<Size2> announced;
    s.onMapSizeChanged.Add([&](Size2 size) { announced.push_back(size); });
    // The notice carries the size after clamping: {21, 20} is announced as {20, 20} and {4, 3} as
    // {4, 4}. Repeats are expected, so a check that skips an unchanged size would break this.
    s.SetMapSize({20, 20});
    s.SetMapSize({21, 20});
    s.SetMapSize({20, 20});
    s.SetMapSize({4, 3});
    s.SetMapSize({4, 4});
    EXPECT_EQ(announced, (std::vector<Size2>{{20, 20}, {20, 20}, {20, 20}, {4, 4}, {4, 4}}));
}

// The new level is stored by the save of what is made on it, never as an empty level alone.
TEST_F(Store, AddNewLevelMakesAnEmptyMinimumBoardCurrentAndStoresNothingYet) {
    // Ten levels have ids 0 to 9, so the added one gets id 10 and becomes current at once.
    auto& s = Build(Levels(10));
    s.AddNewLevel();
    EXPECT_EQ(s.GetCountLevels(), 11);
    EXPECT_EQ(s.currentLevelID, 10);
    EXPECT_FALSE(rig.preferences().HasKey("savedLevels"));
    s.LoadCurrent();
    EXPECT_EQ(s.currentSize(), (Size2{4, 4}));
    EXPECT_EQ(field->tileCount(), 0);

    // One tile makes the new level worth saving. SaveCurrent then writes the full list of eleven,
    // with the new level last, and not just the level it captured.
    field->SetTile({1, 1, 0}, kinds[0]);
    s.SaveCurrent();
    const std::vector<TileLevelData> stored =
        JsonHelper::FromJson(rig.preferences().GetString("savedLevels").value_or(""));
    ASSERT_EQ(stored.size(), 11u);
    EXPECT_EQ(stored.back().size, (Size2{4, 4}));
    EXPECT_EQ(stored.back().positions, (std::vector<Cell>{{1, 1, 0}}));
}

// The ids name the levels that should stand at the places from start up to, but not including,
// end. With {6, 5, 7} for 5 to 8, place 5 gets level 6, place 6 gets level 5 and place 7 keeps its
// own. An end past the list is cut to its length, so 15 to 30 over 17 levels means places 15 and
// 16. The ids must be exactly the levels of that range, each once, or the order stays as it was.
TEST_F(Store, SortLevelsReordersOnePageOrRefusesABadOrder) {
    struct Case {
        int count;
        std::vector<int> ids;
        int start, end;
        std::vector<int> expect;  // empty: unchanged
    };
    const std::vector<Case> cases = {
        {10, {6, 5, 7}, 5, 8, {0, 1, 2, 3, 4, 6, 5, 7, 8, 9}},
        {17, {16, 15}, 15, 30, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15}},
        {10, {6, 6, 7}, 5, 8, {}},   // a duplicate would drop a level
        {10, {6, 7}, 5, 8, {}},      // a missing id would drop one too
        {10, {6, 5, 12}, 5, 8, {}},  // outside the list
        {10, {}, -2, 0, {}},
    };
    for (const Case& c : cases) {
        auto& s = Build(Levels(c.count));
        const std::vector<int> before = Scores(s);
        s.SortLevels(c.ids, c.start, c.end);
        EXPECT_EQ(Scores(s), c.expect.empty() ? before : c.expect)
            << "ids of " << c.ids.size() << ", range " << c.start << ".." << c.end;
        // Removes this round's store, so that the next round does not start with an older one
        // still in the scene.
        rig.scene().DestroyImmediate(s.gameObject());
    }

    // The current level follows its puzzle; one the reorder did not move stays where it is.
    auto& s = Build(Levels(10));
    // Level 5 moves to place 6, so the current id follows it there. Level 7 is in the range but
    // keeps its place, and level 2 is outside it.
    for (const auto& [current, expect] : std::vector<std::pair<int, int>>{{5, 6}, {7, 7}, {2, 2}}) {
        s.currentLevelID = current;
        s.SortLevels({6, 5, 7}, 5, 8);
        EXPECT_EQ(s.currentLevelID, expect) << "current " << current;
        // The order swaps two neighbours, so applying it twice restores the list for the next
        // round.
        s.SortLevels({6, 5, 7}, 5, 8);  // back as it was
    }
}

// Progress is kept by place, so a reorder must carry each level's stars, best time and
// attempts to its new place. The scores name each level's shipped place.
TEST_F(Store, SortLevelsTakesEachLevelsProgressAlongInOneCommit) {
    struct Case {
        std::vector<int> ids;
        int start, end;
        int flushes;  // 0: a refused order writes nothing
    };
    const std::vector<Case> cases = {
        {{1, 0}, 0, 2, 1},  // the unbeaten level 1 dragged onto the won level 0
        {{3, 1, 2}, 1, 4, 1},
        {{4, 2, 5, 3}, 2, 6, 1},  // places past the recorded ones read as never played
        {{1, 1}, 0, 2, 0},
    };
    // Place: stars, best time, attempts; place 2 has no key at all.
    const std::vector<std::array<int, 3>> recorded = {
        {3, 42, 2}, {-1, 0, 4}, {-1, 0, 0}, {1, 90, 7}, {2, 15, 1}};
    // The preferences outlive each round, so the keys of all six places are removed first;
    // otherwise progress moved by the previous case would leak into this one.
    for (const Case& c : cases) {
        for (int at = 0; at < 6; ++at) {
            for (const char* key : {"levelStars", "levelBestTime", "levelAttempts"})
                rig.preferences().DeleteKey(fmt::format("{}_0_{}", key, at));
        }
        for (size_t i = 0; i < recorded.size(); ++i) {
            // Leaves place 2 without keys. Its entry in the table holds the values that missing
            // keys read as, so the comparison below needs no special case, while the reorder has
            // to move an absence.
            if (i == 2)
                continue;
            const int at = static_cast<int>(i);
            LevelManager::SetLevelStars(0, at, recorded[i][0]);
            LevelManager::SetLevelBestTime(0, at, recorded[i][1]);
            LevelManager::SetLevelAttempts(0, at, recorded[i][2]);
        }
        LevelManager::SetLastOpenLevel(0, 1);
        // Pack 1 uses the same place numbers. Its values must stay put, which the checks on places
        // 0 and 1 of that pack confirm.
        LevelManager::SetLevelStars(1, 0, 2);  // another pack
        auto& s = Build(Levels(6));
        // The cast is unchecked and relies on the rig's preferences being the in-memory kind,
        // which is what offers the flush counters.
        auto& memory = static_cast<Platform::MemoryPreferences&>(rig.preferences());
        // Taken after the setup, because each setter above flushes by itself and would be counted
        // too.
        const int before = memory.flushCount();

        s.SortLevels(c.ids, c.start, c.end);

        const std::string what = "order [" + fmt::format("{}", fmt::join(c.ids, ", ")) + "]";
        const std::vector<int> shipped = Scores(s);
        for (int at = 0; at < 6; ++at) {
            // The score names the level's shipped place, which is where its progress was recorded.
            // For {4, 2, 5, 3} over 2 to 6, place 2 must now read 2 stars, 15 seconds and 1
            // attempt, and place 5 must read 1, 90 and 7. Place 4 holds level 5, which has no
            // record and reads as not played.
            const auto from = static_cast<size_t>(shipped[static_cast<size_t>(at)]);
            const std::array<int, 3> expected =
                from < recorded.size() ? recorded[from] : std::array<int, 3>{-1, 0, 0};
            EXPECT_EQ((std::array<int, 3>{LevelManager::GetLevelStars(0, at),
                                          LevelManager::GetLevelBestTime(0, at),
                                          LevelManager::GetLevelAttempts(0, at)}),
                      expected)
                << what << ", place " << at << " holding shipped level " << from;
        }
        // The highest open level is a place and not a property of a puzzle, so it does not move
        // with the reorder.
        EXPECT_EQ(LevelManager::GetLastOpenLevel(0), 1) << what;
        EXPECT_EQ(LevelManager::GetLevelStars(1, 0), 2) << what;
        EXPECT_EQ(LevelManager::GetLevelStars(1, 1), -1) << what;
        // List and progress share one flush, while a refused order causes none. The next check
        // makes sure that no write was left waiting for a later flush.
        EXPECT_EQ(memory.flushCount() - before, c.flushes) << what;
        EXPECT_EQ(memory.unflushedWrites(), 0) << what;
        rig.scene().DestroyImmediate(s.gameObject());
        rig.preferences().DeleteKey("savedLevels");
    }
}

// The new order and the progress that follows it reach the disk together: after a kill the
// instant the reorder is done, every place's progress is that of the level standing there.
TEST(StoreOnDisk, AReorderAndTheProgressItMovesSurviveAKillTogether) {
    Vorn::Testing::TempFolder temp;
    const auto file = temp / "preferences.sqlite3";
    // The lambda runs in the child and answers with one character. An empty result does not equal
    // 'y', so a child that failed before answering also fails the test.
    const std::optional<char> answer = Vorn::Testing::AnswerThenKill([&] {
        auto* rig = new HeadlessRig();  // never destroyed: the kill ends it
        auto opened = Platform::SqlitePreferences::Open(file);
        // Kept because ownership moves to the context on the next line. The object stays where it
        // is, so the pointer remains valid for reading the commit count.
        Platform::SqlitePreferences* store = opened.get();
        rig->context().preferences = std::move(opened);
        LevelManager::SetLevelStars(0, 0, 3);
        LevelManager::SetLevelBestTime(0, 0, 42);
        LevelManager::SetLevelAttempts(0, 0, 2);
        LevelManager::SetLevelAttempts(0, 1, 1);
        LevelManager::SetLastOpenLevel(0, 1);
        LevelManagerDatas* levels = nullptr;
        {
            // The inner block closes the build before SortLevels is called. Awake runs at that
            // point and fills the list; a reorder before it would find no levels.
            Platform::Scene::BuildScope build(rig->scene());
            levels = &rig->scene().CreateObjectWith<LevelManagerDatas>("store");
            levels->defaultLevels = Levels(3);
            levels->useSavedLevels = true;
        }
        const int before = store->commitCount();
        levels->SortLevels({1, 0}, 0, 2);
        return store->commitCount() - before == 1 ? 'y' : 'n';
    });
    ASSERT_EQ(answer, 'y') << "the reorder is one commit";

    // Opens the file afresh in the parent, so the checks see what was committed and nothing that
    // lived in the child's memory.
    Platform::SqlitePreferences stored(file);
    const std::vector<TileLevelData> order =
        JsonHelper::FromJson(stored.GetString("savedLevels").value_or(""));
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].score, 1);
    EXPECT_EQ(order[1].score, 0);
    // Level 1 had an attempt but no stars or time. The defaults accept either a missing key or a
    // stored default at its new place, whereas the moved values of level 0 further down must
    // really be present.
    EXPECT_EQ(stored.GetInt("levelStars_0_0").value_or(-1), -1);
    EXPECT_EQ(stored.GetInt("levelBestTime_0_0").value_or(0), 0);
    EXPECT_EQ(stored.GetInt("levelAttempts_0_0").value_or(0), 1);
    EXPECT_EQ(stored.GetInt("levelStars_0_1"), 3);
    EXPECT_EQ(stored.GetInt("levelBestTime_0_1"), 42);
    EXPECT_EQ(stored.GetInt("levelAttempts_0_1"), 2);
    EXPECT_EQ(stored.GetInt("lastOpenLevel_0"), 1);
}

// The debug text beats the saved list, the saved list beats the shipped one, and the shipped one
// serves when saved levels are off or absent. The four lists differ in length, so the count alone
// tells which source was used.
TEST_F(Store, WhereTheListComesFrom) {
    rig.preferences().SetString("savedLevels", Levels(2));
    auto& debugWins = Build(Levels(1), true, true, Levels(3));
    EXPECT_EQ(debugWins.GetCountLevels(), 3);
    EXPECT_TRUE(debugWins.debugSavedLevels.empty());

    auto& saved = Build(Levels(1), true);
    EXPECT_EQ(saved.GetCountLevels(), 2);

    // Without this the next store would still find the two saved levels and not fall through to
    // the shipped four.
    rig.preferences().DeleteKey("savedLevels");
    auto& nothingStored = Build(Levels(4), true);
    EXPECT_EQ(nothingStored.GetCountLevels(), 4);
    EXPECT_EQ(nothingStored.debugSavedLevels, Levels(4));

    auto& shipped = Build(Levels(5));
    EXPECT_EQ(shipped.GetCountLevels(), 5);
}

TEST_F(Store, ShippedLevelsReadAheadAreTakenAsTheyAreUnlessThePlayerHasOwnLevels) {
    // Marked so that a second read of the text would show.
    std::vector<TileLevelData> readAhead = JsonHelper::FromJson(Levels(4));
    // The text gives level 0 a score of 0, so 99 can come from the records alone.
    readAhead[0].score = 99;
    auto& fresh = Build(Levels(4), true, false, "", readAhead);
    EXPECT_EQ(Scores(fresh), (std::vector<int>{99, 1, 2, 3}));
    auto& shipped = Build(Levels(4), false, false, "", readAhead);
    EXPECT_EQ(Scores(shipped), (std::vector<int>{99, 1, 2, 3}));

    // Now a saved list exists, and its two levels must win over the records as they would over the
    // text.
    rig.preferences().SetString("savedLevels", Levels(2));
    auto& own = Build(Levels(4), true, false, "", readAhead);
    EXPECT_EQ(Scores(own), (std::vector<int>{0, 1}));
}

TEST_F(Store, AnUnreadableStoredCopyIsKeptAsideOnceAndNotOverwritten) {
    // Finds copies by content and not by name, so the test does not depend on how the copy is
    // named.
    const auto copiesOf = [this](const std::string& text) {
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(rig.dataFolder())) {
            if (Vorn::Testing::ReadFile(entry.path()) == text)
                aside.push_back(entry.path().filename().string());
        }
        return aside;
    };
    const std::string damaged = R"({"Items":[{"size":{"x":4,"y":)";
    rig.preferences().SetString("savedLevels", damaged);
    auto& s = Build(Levels(3), true);

    EXPECT_EQ(s.GetCountLevels(), 3) << "the shipped levels are played instead";
    EXPECT_EQ(rig.preferences().GetString("savedLevels"), damaged);
    // Keeps the file name for two later checks: the log must mention it, and repeated launches
    // must leave this same single entry.
    const std::vector<std::string> aside = copiesOf(damaged);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(rig.log().Contains(aside.front()));

    // Later launches with the same text name the copy already there.
    for (int launch = 0; launch < 3; ++launch) {
        auto& again = Build(Levels(3), true);
        EXPECT_EQ(again.GetCountLevels(), 3);
    }
    EXPECT_EQ(copiesOf(damaged), aside) << "the same text was copied aside again";

    // Another unreadable text is another copy.
    const std::string other = damaged + "]";
    rig.preferences().SetString("savedLevels", other);
    Build(Levels(3), true);
    EXPECT_EQ(copiesOf(other).size(), 1u);
    EXPECT_EQ(copiesOf(damaged), aside);
}

// This text parses without error, so the fallback rests on the empty list and not on a parse
// failure. The stored value is left in place.
TEST_F(Store, AStoredListWithNoLevelFallsBackToTheShippedOnesAndIsKept) {
    const std::string none = R"({"Items":[]})";
    rig.preferences().SetString("savedLevels", none);
    auto& s = Build(Levels(3), true);
    EXPECT_EQ(s.GetCountLevels(), 3);
    EXPECT_EQ(rig.preferences().GetString("savedLevels"), none);
    EXPECT_TRUE(rig.log().Contains("hold no level"));
}

// Only the first maxLevel levels of a longer list open one another: a win past them records
// its stars and time and opens nothing.
TEST_F(Store, AWinPastTheFirstMaxLevelLevelsOpensNothing) {
    auto& s = Build(Levels(10));
    s.maxLevel = 3;
    int opened = 0;
    s.OnLevelOpeningChanged.Add([&] { ++opened; });

    // Level 2 is both the highest open level and the last of the first three, so winning it raises
    // the value to 3, which is maxLevel itself.
    rig.preferences().SetInt("lastOpenLevel_0", 2);
    s.currentLevelID = 2;
    EXPECT_EQ(s.FinishLevel(1, 20), 3) << "the last of the first maxLevel opens up to maxLevel";
    EXPECT_EQ(opened, 1);

    // Level 3 now equals the stored highest open level, so that comparison alone would open level
    // 4. The limit of 3 has to stop it, while stars and time are still recorded.
    s.currentLevelID = 3;
    EXPECT_EQ(s.FinishLevel(2, 9), 3);
    EXPECT_EQ(rig.preferences().GetInt("lastOpenLevel_0"), 3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(LevelManager::GetLevelStars(0, 3), 2);
    EXPECT_EQ(LevelManager::GetLevelBestTime(0, 3), 9);
}

// The highest open level reads clamped to the list that exists, here a list that shrank.
TEST_F(Store, StoredLastOpenLevelPastTheListReadsAsItsEnd) {
    Build(Levels(3));
    rig.preferences().SetInt("lastOpenLevel_0", 7);
    // The result is 3 and not 2: one past the last index is a valid value and means that the whole
    // list has been won.
    EXPECT_EQ(LevelManager::GetLastOpenLevel(0), 3);
}

// The list has one level, so -1, 1 and 5 are all outside it. The refused load leaves the current
// id at -1, which is why SaveCurrent then has no level to capture and writes no key.
TEST_F(Store, LevelIdsOutsideTheListAreRefused) {
    auto& s = Build(workedExample);
    s.LoadLevel(-1);
    s.InitLevel(1);
    EXPECT_EQ(s.GetLevelData(5), nullptr);
    EXPECT_EQ(s.CurrentLevelData(), nullptr);
    s.SaveCurrent();
    s.SetLevelFromTest(0);
    EXPECT_EQ(field->tileCount(), 0);
    EXPECT_FALSE(rig.preferences().HasKey("savedLevels"));
    EXPECT_EQ(s.currentLevelID, -1);
}

TEST_F(Store, StepsWithoutBoundAndConvertsOldLevels) {
    auto& s = Build(Levels(2));
    std::vector<int> changes;
    s.onLevelChange.Add([&](int id) { changes.push_back(id); });
    // Starts on the last of two levels. NextLevel goes on to 2, past the end, and each step back
    // is announced with its new id.
    s.currentLevelID = 1;
    s.NextLevel();
    s.PreviousLevel();
    s.PreviousLevel();
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));

    // The size comes from the LevelTilemapSize tied to this layer's object. At 5 x 5 the tile at x
    // = 6 is outside and is dropped from the converted record.
    auto& old = rig.scene().CreateObjectWith<BoardLayer>("old");
    old.SetTile({1, 1, 0}, kinds[1]);
    old.SetTile({6, 1, 0}, kinds[0]);
    rig.scene().CreateObjectWith<LevelTilemapSize>("size", &old.gameObject()).size = {5, 5};
    s.oldLevels = {old};
    s.ConvertOldToNew();
    ASSERT_EQ(s.tempLevels.size(), 1u);
    EXPECT_EQ(s.tempLevels[0].positions, (std::vector<Cell>{Cell{1, 1, 0}}));
    EXPECT_EQ(s.tempLevels[0].size, (Size2{5, 5}));

    // Sends the converted level through text and back. The level list is empty after the first
    // step, so the tile found at (1,1) at the end must have come from the old layer by way of the
    // JSON.
    s.TestToJson();
    EXPECT_EQ(s.GetCountLevels(), 0);
    s.TestFromJson();
    s.SetLevelFromTest(0);
    EXPECT_EQ(field->GetTile({1, 1, 0}), kinds[1]);
}

}  // namespace
