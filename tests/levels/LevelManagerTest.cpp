/*
 * Checks how winning a level changes stored progress, and how level objects are spawned from
 * templates. A win passes through FinishLevel, which compares it with what is stored under keys
 * made of a name, the pack and the level, then writes improvements and may open the next level.
 * The static getters and setters work on the same preferences as the manager in the scene, so
 * tests prepare state through one and read it through the other. The last test steps through a
 * template list and follows the lifetime of the spawned object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelManager.h"
#include "levels/LevelManagerPrefabs.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/Preferences.h"

using namespace Vorn;
using Vorn::Platform::HeadlessRig;

namespace {

class Progress : public ::testing::Test {
protected:
    // Reads the raw key, past the defaults and clamping of the getters. The fallback -999 differs
    // from the defaults -1 and 0, so a missing key cannot pass for a stored default.
    int Stored(const std::string& key) { return rig.preferences().GetInt(key).value_or(-999); }

    // Must stay above levels, whose initializer creates an object in this rig's scene; members are
    // initialized in the order they are declared.
    HeadlessRig rig;
    LevelManager& levels = rig.scene().CreateObjectWith<LevelManager>("levels");
};

TEST_F(Progress, WorkedExampleUnderTheExactKeys) {
    levels.currentLevelID = 0;
    // With nothing stored the highest open level reads as 0, which is the level being won, so
    // level 1 opens.
    EXPECT_EQ(levels.FinishLevel(2, 37), 1);
    EXPECT_EQ(Stored("levelStars_0_0"), 2);
    EXPECT_EQ(Stored("levelBestTime_0_0"), 37);
    EXPECT_EQ(Stored("lastOpenLevel_0"), 1);

    // One star does not replace two, but 30 seconds beats 37. Level 0 is no longer the highest
    // open level, so nothing more opens.
    EXPECT_EQ(levels.FinishLevel(1, 30), 1);
    EXPECT_EQ(Stored("levelStars_0_0"), 2);
    EXPECT_EQ(Stored("levelBestTime_0_0"), 30);
    EXPECT_EQ(Stored("lastOpenLevel_0"), 1);

    levels.currentLevelPackID = 3;
    levels.currentLevelID = 12;
    levels.levelAttempt(4);
    EXPECT_EQ(Stored("levelAttempts_3_12"), 4);
}

TEST_F(Progress, StarsAndTimesOnlyImprove) {
    levels.currentLevelID = 4;
    struct Win {
        int stars, time, expectStars, expectTime;
    };
    // The rows build on one another, since nothing is reset between wins. Stars and time are
    // judged separately: the last win has fewer stars than the stored 3 but a better time, and
    // yields 3 and 4.
    const std::vector<Win> wins = {
        {0, 0, -1, 0},  // a 0-star, 0-second win records neither
        {3, 5, 3, 5},
        {1, 5, 3, 5},  // an equal time stores nothing
        {2, 4, 3, 4},
    };
    for (const Win& w : wins) {
        levels.FinishLevel(w.stars, w.time);
        EXPECT_EQ(levels.levelStars(), w.expectStars) << w.stars << " stars, " << w.time << " s";
        EXPECT_EQ(levels.levelBestTime(), w.expectTime) << w.stars << " stars, " << w.time << " s";
    }
}

TEST_F(Progress, AStoredTimeBelowOneSecondIsBeatenByAnyWin) {
    levels.currentLevelID = 4;
    // A plain smaller-than test would keep -7 for good, as no win is faster. A value below one
    // therefore counts as no time: 30 replaces it, and 5 then beats 30 in the usual way.
    LevelManager::SetLevelBestTime(0, 4, -7);
    levels.FinishLevel(1, 30);
    EXPECT_EQ(levels.levelBestTime(), 30);
    levels.FinishLevel(1, 5);
    EXPECT_EQ(levels.levelBestTime(), 5);
}

TEST_F(Progress, OnlyAWinOfTheHighestOpenLevelOpensTheNext) {
    int openings = 0;
    // Added before SetLastOpenLevel is called, so the count of one below also shows that the
    // setter itself raises no notice.
    levels.OnLevelOpeningChanged.Add([&] { ++openings; });
    LevelManager::SetLastOpenLevel(0, 7);

    levels.currentLevelID = 3;
    EXPECT_EQ(levels.FinishLevel(1, 10), 7);
    levels.currentLevelID = 7;
    EXPECT_EQ(levels.FinishLevel(1, 10), 8);
    EXPECT_EQ(openings, 1);

    // The pack has 30 levels, so 29 is its last index and 30 means that all are won. The second
    // win finds 30 stored and leaves it.
    LevelManager::SetLastOpenLevel(0, 29);
    levels.currentLevelID = 29;
    EXPECT_EQ(levels.FinishLevel(1, 10), 30);
    EXPECT_EQ(levels.FinishLevel(1, 10), 30) << "the pack's last level opens nothing more";
}

// A stored highest open level out of range reads as the nearest level that exists, so that a
// negative one does not block progress for good; the stored value itself is left alone.
TEST_F(Progress, StoredLastOpenLevelOutOfRangeReadsClamped) {
    levels.maxLevel = 30;  // the base source's level count
    // Values from 0 to 30 read as they are, the rest as the nearer end. The smallest int is
    // written as a subtraction because 2147483648 does not fit in an int.
    const struct {
        int stored, reads;
    } cases[] = {{-1, 0},  {-2147483647 - 1, 0}, {0, 0}, {29, 29}, {30, 30},
                 {31, 30}, {2147483647, 30}};
    for (const auto& c : cases) {
        rig.preferences().SetInt("lastOpenLevel_0", c.stored);
        EXPECT_EQ(LevelManager::GetLastOpenLevel(0), c.reads) << c.stored;
        EXPECT_EQ(Stored("lastOpenLevel_0"), c.stored);
    }

    // Reads as 0, which matches the level being won. Comparing with the raw -3 would never match,
    // and no level could open again.
    rig.preferences().SetInt("lastOpenLevel_0", -3);
    levels.currentLevelID = 0;
    EXPECT_EQ(levels.FinishLevel(1, 10), 1) << "a win of the first level opens the second";
    EXPECT_EQ(Stored("lastOpenLevel_0"), 1);
}

TEST_F(Progress, EverySetterFlushesAndMissingKeysReadAsDefaults) {
    auto& memory = static_cast<Platform::MemoryPreferences&>(rig.preferences());
    EXPECT_EQ(LevelManager::GetLevelStars(0, 5), -1);
    EXPECT_EQ(LevelManager::GetLevelBestTime(0, 5), 0);
    EXPECT_EQ(LevelManager::GetLevelAttempts(0, 5), 0);
    EXPECT_EQ(LevelManager::GetLastOpenLevel(0), 0);
    EXPECT_EQ(LevelManager::LastSelectLevel(), 0);

    // Five setter calls must give five flushes, so each one saves by itself and not with the next.
    const int before = memory.flushCount();
    LevelManager::SetLevelStars(0, 5, 1);
    LevelManager::SetLevelBestTime(0, 5, 9);
    LevelManager::SetLevelAttempts(0, 5, 2);
    LevelManager::SetLastOpenLevel(0, 6);
    LevelManager::LastSelectLevel(5);
    EXPECT_EQ(memory.flushCount() - before, 5);
    EXPECT_EQ(Stored("LastSelectLevel"), 5);
}

TEST_F(Progress, NoLevelChosenIsRefusedWithoutWritingAnything) {
    // The id is -1 until a level is chosen. Without the refusal the win would be stored under a
    // key ending in -1.
    ASSERT_EQ(levels.currentLevelID, -1);
    EXPECT_EQ(levels.FinishLevel(3, 12), 0);
    EXPECT_FALSE(rig.preferences().HasKey("levelStars_0_-1"));
    EXPECT_FALSE(rig.preferences().HasKey("lastOpenLevel_0"));
    EXPECT_TRUE(rig.log().Contains("FinishLevel"));
}

TEST_F(Progress, LoadLevelLabelsEveryPresentLabel) {
    auto& a = rig.scene().CreateObjectWith<Platform::Text>("a");
    auto& b = rig.scene().CreateObjectWith<Platform::Text>("b");
    // The empty entry in the middle must be skipped without stopping the loop, or the second label
    // would stay blank. Level id 0 is shown as 1.
    levels.currentLevelText = {a, nullptr, b};
    levels.maxLevel = 12;
    levels.LoadLevel(0);
    EXPECT_EQ(a.text(), "1/12");
    EXPECT_EQ(b.text(), "1/12");
}

TEST_F(Progress, InstanceIsFoundInTheSceneAndGoesWithTheContext) {
    EXPECT_EQ(LevelManager::instance(), &levels);
    // The instance must be looked up again after this, since a remembered pointer would refer to a
    // destroyed object. The fixture's levels reference must not be used from here on.
    rig.scene().DestroyImmediate(levels.gameObject());
    auto& next = rig.scene().CreateObjectWith<LevelManager>("next");
    EXPECT_EQ(LevelManager::instance(), &next);
}

TEST(LevelManagerPrefabs, StepsWithinTheTemplatesAndSpawnsUnderTheParent) {
    HeadlessRig rig;
    auto& parent = rig.scene().CreateObject("levels");
    auto& label = rig.scene().CreateObjectWith<Platform::Text>("label");
    auto& source = rig.scene().CreateObjectWith<LevelManagerPrefabs>("source");
    source.levelParent = parent;
    source.currentLevelText = {label};
    for (const char* name : {"L1", "L2", "L3"}) {
        source.levels.push_back({name, [](Platform::GameObject&) {}});
    }
    std::vector<int> changes;
    source.onLevelChange.Add([&](int id) { changes.push_back(id); });

    // Three templates allow ids 0 to 2. The second step forward stays at 2 but is still announced,
    // hence 2, 2, 1.
    source.currentLevelID = 1;
    source.NextLevel();
    source.NextLevel();
    source.PreviousLevel();
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 1}));

    // The id is past the last template, so L3 is spawned in its place, while the label keeps to
    // the requested id and shows 8.
    source.LoadLevel(7);
    EXPECT_EQ(label.text(), "8") << "the spawn writes the plain number over the n/count text";
    ASSERT_TRUE(source.currentLevel);
    EXPECT_EQ(source.currentLevel->name(), "L3");
    EXPECT_EQ(source.currentLevel->parent(), &parent);

    // Tests false once its object is destroyed, which lets the test see the old level go without
    // touching it. The frame step is needed because the removal is complete by the end of the
    // frame.
    Platform::Ref<Platform::GameObject> first = source.currentLevel;
    source.LoadLevel(0);
    rig.Step();
    EXPECT_FALSE(first) << "the previous level object is gone by the end of the frame";
    EXPECT_EQ(parent.children().size(), 1u);

    source.levels.clear();
    source.LoadLevel(0);  // no templates: nothing to spawn, and no crash
    EXPECT_FALSE(source.currentLevel);
}

}  // namespace
