// Components write back what they read from the store as the scene wakes and starts (the
// page shown, the volumes). Each commit waits for the disk before the first frame can show,
// so a first start commits once for the scene's load and once for the first frame's starts,
// and a later start, which finds it all stored, not at all.
#include <gtest/gtest.h>

#include "app/Content.h"
#include "app/GameScene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/SqlitePreferences.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn;

TEST(LaunchCommit, AFirstStartCommitsTwiceAndALaterStartNotAtAll) {
    const App::Content content = App::Content::Make();
    Vorn::Testing::TempFolder temp;
    for (const int expected : {2, 0}) {
        SCOPED_TRACE(expected ? "first start" : "later start");
        Platform::HeadlessRig rig;
        auto opened = Platform::SqlitePreferences::Open(temp / "preferences.sqlite3");
        Platform::SqlitePreferences& store = *opened;
        rig.context().preferences = std::move(opened);
        rig.backend().SetScreenSize({1080, 1920});
        App::BuildGameScene(rig.scene(), content);
        rig.Step();
        EXPECT_EQ(store.commitCount(), expected);
        ASSERT_TRUE(store.HasKey("levels_currentPage"));
    }
}
