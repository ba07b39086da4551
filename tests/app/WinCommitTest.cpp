// A win on the shipped scene stores its progress (the attempt, stars, best time, the level
// opened next) in one durable commit of the real store, and all of it is there after the
// process is killed right after the win is reported.
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "app/Content.h"
#include "app/GameScene.h"
#include "board/BubblesController.h"
#include "levels/LevelManager.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/SqlitePreferences.h"
#include "play/GameManager.h"
#include "tests/platform/storage/KilledChild.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn;

namespace {

struct ShippedGame {
    Platform::HeadlessRig rig;
    App::Content content = App::Content::Make();
    App::GameScene scene;
    Platform::SqlitePreferences* store = nullptr;

    ShippedGame() {
        auto opened = Platform::SqlitePreferences::Open(rig.dataFolder() / "preferences.sqlite3");
        store = opened.get();
        rig.context().preferences = std::move(opened);
        rig.backend().SetScreenSize({1080, 1920});
        scene = App::BuildGameScene(rig.scene(), content);
        rig.StepSeconds(2);
    }
    void StartFirstLevel() {
        scene.game->Restart();
        rig.Step();
    }
    // Plays the first level's winning move (one swipe right) and steps until it is won.
    void WinFirstLevel() {
        scene.rules->Swipe(Cell::right());
        for (int i = 0; i < 120 && scene.game->playing(); ++i)
            rig.Step();
    }
};

TEST(WinCommit, AWinIsOneCommitOfTheStore) {
    ShippedGame game;
    game.StartFirstLevel();
    const int before = game.store->commitCount();
    const int attempts = LevelManager::GetLevelAttempts(0, 0);
    game.WinFirstLevel();
    ASSERT_FALSE(game.scene.game->playing());
    EXPECT_EQ(game.store->commitCount() - before, 1);
    EXPECT_EQ(LevelManager::GetLevelAttempts(0, 0), attempts + 1);
    EXPECT_GE(LevelManager::GetLevelStars(0, 0), 1);
    EXPECT_GE(LevelManager::GetLastOpenLevel(0), 1);
}

TEST(WinCommit, TheWinsProgressSurvivesAKillRightAfterTheWin) {
    Vorn::Testing::TempFolder temp;
    const auto file = temp / "preferences.sqlite3";
    const std::optional<char> won = Vorn::Testing::AnswerThenKill([&] {
        auto* game = new ShippedGame();  // never destroyed: the kill ends it
        game->rig.context().preferences = Platform::SqlitePreferences::Open(file);
        game->StartFirstLevel();
        game->WinFirstLevel();
        return game->scene.game->playing() ? 'n' : 'y';
    });
    ASSERT_EQ(won, 'y');

    Platform::SqlitePreferences store(file);
    EXPECT_EQ(store.GetInt("lastOpenLevel_0").value_or(0), 1);
    EXPECT_GE(store.GetInt("levelStars_0_0").value_or(0), 1);
    EXPECT_GE(store.GetInt("levelAttempts_0_0").value_or(0), 1);
}

}  // namespace
