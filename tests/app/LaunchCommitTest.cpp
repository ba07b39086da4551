// Components write back what they read from the store as the scene wakes and starts (the
// volumes). A commit waits for the disk, so a first start commits nothing before its first
// frame is presented and once after it, and a later start, which finds it all stored, not at
// all.
#include <gtest/gtest.h>

#include "app/Content.h"
#include "app/GameScene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/SqlitePreferences.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn;

TEST(LaunchCommit, AFirstStartCommitsOnceAfterItsFirstFrameAndALaterStartNotAtAll) {
    const App::Content content = App::Content::Make();
    Vorn::Testing::TempFolder temp;
    for (const int expected : {1, 0}) {
        SCOPED_TRACE(expected ? "first start" : "later start");
        Platform::HeadlessRig rig;
        auto opened = Platform::SqlitePreferences::Open(temp / "preferences.sqlite3");
        Platform::SqlitePreferences& store = *opened;
        rig.context().preferences = std::move(opened);
        rig.backend().SetScreenSize({1080, 1920});
        rig.engine().AddScene([&](Platform::Scene& scene) { App::BuildGameScene(scene, content); });
        rig.engine().LoadScene(0);
        int beforePresent = -1;
        rig.engine().AddFrameStep(
            [&](float, float) { beforePresent = static_cast<int>(store.commitCount()); });
        rig.Step();
        EXPECT_EQ(beforePresent, 0);
        EXPECT_EQ(store.commitCount(), expected);
        ASSERT_TRUE(store.HasKey("musicVol"));
        // Once the first frame is up, a flush commits at once again.
        const int settled = store.commitCount();
        store.SetInt("probe", expected + 10);  // a new value each start
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.commitCount(), settled + 1);
    }
}
