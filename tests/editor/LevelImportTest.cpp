/*
 * Runs LevelImport::ImportLevels on level files written to a temporary folder and checks the
 * result, the store's level list, the saved preference and the log. The fixture starts the store
 * with two saved levels, and levels are told apart by score alone. A good file must append and
 * save its levels; a bad one must leave both the list and the preference as they were.
 */
#include "editor/LevelImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/JsonHelper.h"
#include "levels/LevelManagerDatas.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;
using Vorn::LevelImport;
using Vorn::LevelManagerDatas;
using Vorn::TileLevelData;

std::string Levels(std::vector<int> scores) {
    std::vector<TileLevelData> list;
    for (int score : scores) {
        TileLevelData level;
        level.size = {5, 5};
        level.score = score;
        list.push_back(level);
    }
    return ::JsonHelper::ToJson(list);
}

class Import : public ::testing::Test {
protected:
    // The saved list is written before the store exists, and the build scope stays open until the
    // store's fields are set. Tests therefore start from scores 1 and 2, not from the defaults 7,
    // 8 and 9.
    Import() {
        rig.preferences().SetString("savedLevels", Levels({1, 2}));
        Vorn::Platform::Scene::BuildScope build(rig.scene());
        store = &rig.scene().CreateObjectWith<LevelManagerDatas>("Levels");
        store->defaultLevels = Levels({7, 8, 9});
        store->useSavedLevels = true;
    }

    // The stream is a temporary, so the file is closed before the path is returned. The folder
    // must already exist, as opening the stream does not create it.
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::vector<int> Scores() const {
        std::vector<int> scores;
        for (const auto& level : store->tileLevelDatas)
            scores.push_back(level.score);
        return scores;
    }

    Vorn::Platform::HeadlessRig rig;
    fs::path folder = rig.dataFolder() / "incoming";
    LevelManagerDatas* store = nullptr;
};

TEST_F(Import, AddsTheLevelsAfterThePlayersOwnAndSaves) {
    fs::create_directories(folder);
    const auto result = LevelImport::ImportLevels(*store, Write("pack.json", Levels({5, 6, 7})));
    ASSERT_TRUE(result) << result.error;
    // The player's two levels have ids 0 and 1, so the first one added gets 2.
    EXPECT_EQ(result.firstLevelID, 2);
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(Scores(), (std::vector<int>{1, 2, 5, 6, 7}));
    EXPECT_EQ(rig.preferences().GetString("savedLevels"), Levels({1, 2, 5, 6, 7}));
}

TEST_F(Import, ARelativePathIsTakenFromTheWorkingDirectory) {
    fs::create_directories(folder);
    Write("pack.json", Levels({5}));
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    const auto result = LevelImport::ImportLevels(*store, "pack.json");
    // The working directory belongs to the whole process, so it is put back before an assertion
    // can end the test.
    fs::current_path(before);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.firstLevelID, 2);
}

TEST_F(Import, ABadFileChangesNothingAndSaysWhatAndWhere) {
    // A directory with a file's name: it is there, but its contents cannot be read as a file.
    fs::create_directories(folder / "folder.json");
    struct Case {
        std::string name;
        std::string bytes;  // none: the file is not written
        std::string error;  // after "<path>: "
    };
    const std::vector<Case> cases = {
        {"missing.json", "", "cannot open"},
        {"folder.json", "", "cannot read"},
        {"broken.json", R"({"Items":[)", "line 1, column 11 (byte 10): "},
        {"score.json", R"({"Items":[{"score":2},{"score":"two"}]})",
         "level 1, score: expected an integer, found string"},
        {"empty.json", R"({"Items":[]})", "Items: no levels to add"},
    };
    // The broken text is 10 bytes long, so the error is at its end, byte 10 counted from zero and
    // column 11 counted from one. Levels count from zero too: "level 1" is the second item.
    for (const Case& c : cases) {
        const fs::path path = c.bytes.empty() ? folder / c.name : Write(c.name, c.bytes);
        const auto result = LevelImport::ImportLevels(*store, path);
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.firstLevelID, -1);
        EXPECT_TRUE(result.error.starts_with(path.string() + ": " + c.error)) << result.error;
        EXPECT_TRUE(rig.log().Contains(result.error));
        EXPECT_EQ(Scores(), (std::vector<int>{1, 2})) << c.name;
        EXPECT_EQ(rig.preferences().GetString("savedLevels"), Levels({1, 2})) << c.name;
    }
}

TEST_F(Import, AFileFarLargerThanAnyLevelListIsNotRead) {
    fs::create_directories(folder);
    const fs::path path = folder / "video.json";
    { std::ofstream(path) << "x"; }
    // Grows the file to one byte over the limit without writing that much data.
    fs::resize_file(path, LevelImport::maxFileBytes + 1);
    const auto result = LevelImport::ImportLevels(*store, path);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("too large"), std::string::npos) << result.error;
    EXPECT_EQ(Scores(), (std::vector<int>{1, 2}));
}

}  // namespace
