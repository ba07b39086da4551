/*
 * Checks the level list built into the app against the shipped text, then the printed listing
 * against progress written into the level store. The second test builds that store by itself,
 * records a finish and some attempts, and compares the lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Content.h"
#include "app/GameScene.h"
#include "app/LevelListing.h"
#include "platform/headless/HeadlessRig.h"
#include "tests/ReadFile.h"

using namespace Vorn;

namespace {

TEST(GameScene, EmbedsTheShippedListAndKeepsMaxLevelAtItsCount) {
    EXPECT_EQ(App::defaultLevels, Vorn::Testing::ShippedLevelsText());

    Platform::HeadlessRig rig;
    App::Content content = App::Content::Make();
    App::GameScene scene = App::BuildGameScene(rig.scene(), content);
    ASSERT_TRUE(scene.levels);
    EXPECT_GT(scene.levels->GetCountLevels(), 0);
    // A level added to or taken from the list must move maxLevel with it.
    EXPECT_EQ(scene.levels->maxLevel, scene.levels->GetCountLevels());
}

// The listing reads the level store alone, as `twinslide --list-levels` builds it.
TEST(LevelListing, ShowsProgressAndTheOpenLevels) {
    Platform::HeadlessRig rig;
    App::Content content = App::Content::Make();
    LevelManagerDatas* levels = nullptr;
    {
        Platform::Scene::BuildScope build(rig.scene());
        levels = &App::BuildLevelStore(rig.scene(), content);
    }
    levels->currentLevelID = 0;
    // Two stars in 65 seconds, printed as 01:05; finishing ID 0 also opens ID 1, so lines[1] reads
    // open and lines[2] locked.
    levels->FinishLevel(2, 65);
    LevelManager::SetLevelAttempts(0, 0, 3);

    const auto lines = App::ListLevels(*levels);
    ASSERT_EQ(static_cast<int>(lines.size()), levels->GetCountLevels());
    EXPECT_EQ(lines[0], "level  1   4x4   moves  1  stars 2  best 01:05  attempts   3  open");
    EXPECT_NE(lines[1].find("stars -  best  none  attempts   0  open"), std::string::npos);
    EXPECT_NE(lines[2].find("locked"), std::string::npos);
}

}  // namespace
