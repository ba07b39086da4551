/*
 * Drives the paged level panel inside a complete level-select scene: turning pages, locked and
 * completed looks, choosing a level, reordering and keyboard focus. The callback given to the
 * scene sets preferences and panel fields before the panel lists its first page, and later changes
 * go through the panel's methods or the store's event. Places on a page and stored levels count
 * from 0, while button ids count from 1, so place 3 on page 0 is id 4 and level 3. Removed buttons
 * leave at the end of a frame, hence the Step calls before live buttons are counted.
 */
#include "levelselect/LevelPanelPaged.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "levels/PlayerData.h"
#include "tests/levelselect/LevelSelectScene.h"

using namespace Vorn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vorn::Testing::LevelSelectScene;
using Vorn::Testing::Order;

namespace {

// The size is clamped before the cast, so a range whose end lies below its start gives an empty
// vector and not a huge one. Range(31, 31) gives one id.
std::vector<int> Range(int from, int to) {  // from..to inclusive
    std::vector<int> ids(static_cast<size_t>(std::max(0, to - from + 1)));
    std::iota(ids.begin(), ids.end(), from);
    return ids;
}

TEST(LevelPanelPaged, PagesListTheirIdsAndShowPageButtonsOnlyWhereThereIsAPage) {
    struct Case {
        int page, first, last;
        bool previous, next;
    };
    // 31 levels at 15 a page make pages of 15, 15 and 1. The middle page is the one that shows
    // both page buttons.
    for (const Case c :
         {Case{0, 1, 15, false, true}, Case{1, 16, 30, true, true}, Case{2, 31, 31, true, false}}) {
        LevelSelectScene s(31, [&](LevelPanelPaged&) { LevelPanelPaged::currentPage(c.page); });
        s.ui.rig.Step();
        EXPECT_EQ(s.panel->countPages, 3);
        EXPECT_EQ(s.Ids(), Range(c.first, c.last)) << "page " << c.page;
        EXPECT_EQ(s.Shown(s.previous), c.previous);
        EXPECT_EQ(s.Shown(s.next), c.next);
        EXPECT_EQ(s.LiveButtons(), c.last - c.first + 1);
    }
}

TEST(LevelPanelPaged, TurningPagesStoresThePageAndStopsAtTheEnds) {
    LevelSelectScene s(31);
    s.panel->Page_Next();
    s.panel->Page_Next();
    // From page 0 the first two calls reach page 2, the last one; the third has to stay there
    // without wrapping round.
    s.panel->Page_Next();
    EXPECT_EQ(LevelPanelPaged::currentPage(), 2);
    EXPECT_EQ(s.Ids(), Range(31, 31));
    s.panel->Page_Previous();
    EXPECT_EQ(LevelPanelPaged::currentPage(), 1);
    EXPECT_EQ(s.Ids(), Range(16, 30));
    // The page buttons turn the pages when tapped.
    s.ui.rig.Step();
    s.next->onClick.Add([&] { s.panel->Page_Next(); });
    s.ui.Tap(Platform::Testing::UiScene::Centre(*s.next));
    EXPECT_EQ(s.Ids(), Range(31, 31));
}

TEST(LevelPanelPaged, AStoredPageBeyondTheLastOpensOnTheLast) {
    // 20 levels make two pages, so the stored 5 becomes 1. The corrected number is written back as
    // well, not just used for the listing.
    LevelSelectScene s(20, [](LevelPanelPaged&) { LevelPanelPaged::currentPage(5); });
    EXPECT_EQ(LevelPanelPaged::currentPage(), 1);
    EXPECT_EQ(s.Ids(), Range(16, 20));
    // The low end is corrected in the same way, to page 0.
    LevelPanelPaged::currentPage(-3);
    s.panel->SetPage(LevelPanelPaged::currentPage(), true);
    EXPECT_EQ(LevelPanelPaged::currentPage(), 0);
    EXPECT_EQ(s.Ids(), Range(1, 15));
}

TEST(LevelPanelPaged, NoLevelsIsPageZeroWithNothingListed) {
    LevelSelectScene s(0);
    EXPECT_EQ(s.panel->countPages, 0);
    EXPECT_THAT(s.panel->list, IsEmpty());
    EXPECT_FALSE(s.Shown(s.previous));
    EXPECT_TRUE(s.Shown(s.next));
    s.panel->Page_Next();
    // With no pages, the last page index would work out as -1; the stored page must stay at 0.
    EXPECT_EQ(LevelPanelPaged::currentPage(), 0);
    EXPECT_THAT(s.panel->list, IsEmpty());
}

TEST(LevelPanelPaged, LooksFollowTheHighestOpenLevel) {
    struct Case {
        bool allUnlocked;
        std::vector<bool> locked;
    };
    // allUnlocked takes away the lock on id 5 and nothing else: the ids listed and the sprites are
    // the same in both rows.
    for (const Case& c : {Case{false, {false, false, false, false, true}},
                          Case{true, {false, false, false, false, false}}}) {
        LevelSelectScene s(30, [&](LevelPanelPaged& p) {
            // Level 3 is id 4, the highest open one. With showAll off the page ends one id later,
            // at the locked id 5.
            LevelManager::SetLastOpenLevel(0, 3);
            p.showAll = false;
            p.allUnlocked = c.allUnlocked;
        });
        // One past the last open level: five ids on the one page.
        ASSERT_EQ(s.Ids(), Range(1, 5));
        EXPECT_EQ(s.panel->countPages, 1);
        EXPECT_FALSE(s.Shown(s.previous));
        EXPECT_FALSE(s.Shown(s.next));
        EXPECT_EQ(s.panel->lastOpenedLevel, 4);
        for (int k = 0; k < 5; ++k) {
            const LevelButton& b = s.Level(k);
            EXPECT_EQ(!b.button->interactable, c.locked[static_cast<size_t>(k)]) << b.id;
            // Levels below the last open one count as completed. Ids 1..3 are done, while id 4 is
            // open but still to be played.
            EXPECT_EQ(b.baseImage->sprite, b.id <= 3 ? "done" : "todo") << b.id;
        }
    }
}

TEST(LevelPanelPaged, TappingAnOpenLevelChoosesItOnce) {
    LevelSelectScene s(30, [](LevelPanelPaged&) { LevelManager::SetLastOpenLevel(0, 5); });
    s.ui.rig.Step();
    s.ui.Tap(s.Centre(3));  // id 4
    EXPECT_EQ(s.store->currentLevelID, 3);
    EXPECT_EQ(s.chosen, 1);
    // With level 5 as the last open one, ids 1..6 can be played.
    s.ui.Tap(s.Centre(10));  // id 11 is locked
    EXPECT_EQ(s.store->currentLevelID, 3);
    EXPECT_EQ(s.chosen, 1);
    // Place 0 is an open level, so only the panel-wide switch can stop this tap.
    s.panel->Buttons_SetInteractable(false);
    s.ui.Tap(s.Centre(0));
    EXPECT_EQ(s.chosen, 1);
}

TEST(LevelPanelPaged, ANewOpenLevelSetsUpTheSameButtonsAgainOnlyWhileItIsEnabled) {
    LevelSelectScene s(30);
    s.ui.rig.Step();
    // The address is kept to prove later that the button was reused and not replaced by a copy
    // with the same id.
    LevelButton* second = &s.Level(1);
    EXPECT_TRUE(second->lockerImage->enabled());
    LevelManager::SetLastOpenLevel(0, 1);
    // The test raises the event itself, and the panel takes up the new opening in response to it.
    s.store->OnLevelOpeningChanged.Invoke();
    s.ui.rig.Step();
    // The page lists the same levels: its buttons stay, with the new looks, and the newly
    // open one plays once a tap; the drag listener is not doubled.
    EXPECT_EQ(&s.Level(1), second);
    EXPECT_EQ(s.LiveButtons(), 15);
    EXPECT_FALSE(second->lockerImage->enabled());
    EXPECT_EQ(second->baseImage->sprite, "todo");
    EXPECT_EQ(s.Level(0).baseImage->sprite, "done");
    s.ui.Tap(s.Centre(1));
    EXPECT_EQ(s.store->currentLevelID, 1);
    EXPECT_EQ(s.chosen, 1);
    // A second listener left by setting the button up again would handle one drag twice.
    EXPECT_EQ(second->GetComponent<Platform::DragReorder>()->onReordered.count(), 1);

    s.panel->enabled(false);
    EXPECT_THAT(s.panel->list, IsEmpty());
    // Disabling must also unsubscribe, or the store would go on calling a disabled panel. Enabling
    // it again lists the page and subscribes once.
    EXPECT_TRUE(s.store->OnLevelOpeningChanged.empty());
    s.ui.rig.Step();
    EXPECT_EQ(s.LiveButtons(), 0);
    s.panel->enabled(true);
    EXPECT_EQ(s.Ids(), Range(1, 15));
    EXPECT_EQ(s.store->OnLevelOpeningChanged.count(), 1);
}

TEST(LevelPanelPaged, ANewOpenLevelThatChangesWhatThePageListsBuildsItAgain) {
    LevelSelectScene s(30, [](LevelPanelPaged& p) {
        LevelManager::SetLastOpenLevel(0, 3);
        p.showAll = false;
    });
    s.ui.rig.Step();
    ASSERT_EQ(s.Ids(), Range(1, 5));
    // Opening level 4 moves the end of the listing from id 5 to id 6. The page now holds other
    // ids, so setting up the old buttons again is not enough.
    LevelManager::SetLastOpenLevel(0, 4);
    s.store->OnLevelOpeningChanged.Invoke();
    s.ui.rig.Step();
    EXPECT_EQ(s.Ids(), Range(1, 6));
    EXPECT_EQ(s.LiveButtons(), 6);
    EXPECT_FALSE(s.Level(4).lockerImage->enabled());
    EXPECT_TRUE(s.Level(5).lockerImage->enabled());
}

TEST(LevelPanelPaged, OnlyTheShownPageExistsWithAThousandLevels) {
    LevelSelectScene s(1000);
    s.ui.rig.Step();
    // 1000 / 15 is 66.7, rounded up to 67 pages. The last one starts at 66 * 15 + 1 = 991 and
    // holds 10 buttons; 70 calls are more than enough to reach it.
    EXPECT_EQ(s.panel->countPages, 67);
    EXPECT_EQ(s.LiveButtons(), 15);
    for (int i = 0; i < 70; ++i)
        s.panel->Page_Next();
    s.ui.rig.Step();
    EXPECT_EQ(s.Ids(), Range(991, 1000));
    EXPECT_EQ(s.LiveButtons(), 10);
}

TEST(LevelPanelPaged, APageSizeBelowOneCountsAsOne) {
    // Taken literally, a size of 0 would mean dividing by zero when the pages are counted. As 1,
    // it gives three levels three pages.
    LevelSelectScene s(3, [](LevelPanelPaged& p) { p.countElementInPage = 0; });
    EXPECT_EQ(s.panel->countPages, 3);
    EXPECT_EQ(s.Ids(), Range(1, 1));
}

// Moving button k before the others, by hand, and writing the order.
void MoveToFront(LevelSelectScene& s, int k) {
    // This changes the order of the children only, not the panel's list, so ReSort has to take the
    // new order from the scene.
    s.Level(k).gameObject().SetSiblingIndex(0);
    s.panel->ReSort();
}

TEST(LevelPanelPaged, ReSortWritesThePagesOrderIntoTheStoreAndRebuildsIt) {
    LevelSelectScene s(40, [](LevelPanelPaged&) { LevelPanelPaged::currentPage(1); });
    s.ui.rig.Step();
    MoveToFront(s, 1);  // id 17, level 16
    // Page 1 starts at level 15, so moving its second button to the front swaps levels 15 and 16.
    // Positions outside the page keep their levels.
    std::vector<int> expected = Range(0, 39);
    expected[15] = 16;
    expected[16] = 15;
    EXPECT_EQ(Order(*s.store), expected);
    EXPECT_EQ(s.Ids(), Range(16, 30));  // rebuilt: the buttons stand for places again
    s.ui.rig.Step();
    EXPECT_EQ(s.LiveButtons(), 15);
}

TEST(LevelPanelPaged, DraggingAButtonReordersThePage) {
    LevelSelectScene s(20, [](LevelPanelPaged&) { LevelManager::SetLastOpenLevel(0, 10); });
    s.ui.rig.Step();
    s.DragOver(4, 1);  // id 5 dragged over id 2
    const std::vector<int> order = Order(*s.store);
    // The dragged level is inserted and not swapped: level 4 takes place 1, and levels 1, 2 and 3
    // each move down by one.
    EXPECT_THAT(std::vector<int>(order.begin(), order.begin() + 6), ElementsAre(0, 4, 1, 2, 3, 5));
    EXPECT_EQ(s.chosen, 0);  // a drag is no tap
    EXPECT_EQ(s.store->GetCountLevels(), 20);
}

// Level 1 won with 3 stars in 42 s, level 2 open: dragging level 2 onto level 1 puts the
// unbeaten puzzle first, and it must not show the other's stars there.
TEST(LevelPanelPaged, ADraggedLevelTakesItsStarsTimeAndAttemptsAlong) {
    LevelSelectScene s(20, [](LevelPanelPaged&) {
        // Progress is stored by position in the pack, not by puzzle, so a reorder that moved only
        // the levels would leave these records with the wrong puzzle.
        LevelManager::SetLevelStars(0, 0, 3);
        LevelManager::SetLevelBestTime(0, 0, 42);
        LevelManager::SetLevelAttempts(0, 0, 4);
        LevelManager::SetLevelAttempts(0, 1, 1);
        LevelManager::SetLastOpenLevel(0, 1);
    });
    s.ui.rig.Step();
    ASSERT_EQ(s.Level(0).stars->count(), 3);
    s.DragOver(1, 0);
    s.ui.rig.Step();
    const std::vector<int> order = Order(*s.store);
    ASSERT_THAT(std::vector<int>(order.begin(), order.begin() + 3), ElementsAre(1, 0, 2));
    EXPECT_EQ(s.Level(0).stars->count(), 0);
    EXPECT_EQ(s.Level(1).stars->count(), 3);
    // An unbeaten level reads as -1 stars and a best time of 0. Its single attempt has come along
    // from position 1.
    EXPECT_EQ(LevelManager::GetLevelStars(0, 0), -1);
    EXPECT_EQ(LevelManager::GetLevelBestTime(0, 0), 0);
    EXPECT_EQ(LevelManager::GetLevelAttempts(0, 0), 1);
    EXPECT_EQ(LevelManager::GetLevelStars(0, 1), 3);
    EXPECT_EQ(LevelManager::GetLevelBestTime(0, 1), 42);
    EXPECT_EQ(LevelManager::GetLevelAttempts(0, 1), 4);
    // The last open level is a position, so it does not travel with the puzzle. Positions 0 and 1
    // were open before the drag and still are.
    EXPECT_EQ(LevelManager::GetLastOpenLevel(0), 1) << "the same number of levels is open";
    EXPECT_TRUE(s.Level(1).button->interactable) << "the won puzzle stays playable";
}

TEST(LevelPanelPaged, LockedLevelsNeitherMoveNorGiveUpTheirPlaces) {
    // Ids 1..3 open, 4.. locked.
    LevelSelectScene s(20, [](LevelPanelPaged&) { LevelManager::SetLastOpenLevel(0, 2); });
    s.ui.rig.Step();
    const std::vector<int> shipped = Order(*s.store);
    s.DragOver(5, 0);  // locked id 6 over id 1
    EXPECT_EQ(Order(*s.store), shipped);
    // Open id 1 dragged down the column onto locked id 7 stops in the last open place.
    s.DragOver(0, 6);
    // Places 0..2 are open. Level 0 goes to place 2, levels 1 and 2 move up, and the result is 1,
    // 2, 0 followed by the locked levels as they were.
    std::vector<int> expected = shipped;
    expected[0] = 1;
    expected[1] = 2;
    expected[2] = 0;
    EXPECT_EQ(Order(*s.store), expected);
    EXPECT_EQ(s.Ids(), Range(1, 15));
}

TEST(LevelPanelPaged, ReSortOfAPageThatListsFewerLevelsKeepsTheRest) {
    LevelSelectScene s(30, [](LevelPanelPaged& p) {
        LevelManager::SetLastOpenLevel(0, 3);
        p.showAll = false;
    });
    ASSERT_EQ(s.Ids(), Range(1, 5));
    // Id 5 is locked here, yet ReSort moves it: the rule that keeps locked levels in place belongs
    // to dragging, not to writing the order.
    MoveToFront(s, 4);
    std::vector<int> expected = Range(0, 29);
    // The five listed places become 4, 0, 1, 2, 3. Levels 5..29 are not on the page and must
    // neither vanish nor move.
    expected[0] = 4;
    for (int i = 1; i <= 4; ++i)
        expected[static_cast<size_t>(i)] = i - 1;
    EXPECT_EQ(Order(*s.store), expected);
}

TEST(LevelPanelPaged, AReorderSurvivesARestart) {
    LevelSelectScene s(20);
    MoveToFront(s, 2);
    const std::vector<int> written = Order(*s.store);
    // The shipped order starts with 0, so this makes sure the saved order differs from it.
    // Otherwise a fresh store that ignored the saved text could still pass.
    ASSERT_EQ(written[0], 2);
    // A fresh store over the same preferences, as the next launch builds it.
    LevelManagerDatas* fresh = nullptr;
    {
        Platform::Scene::BuildScope build(s.ui.rig.scene());
        fresh = &s.ui.rig.scene().CreateObjectWith<LevelManagerDatas>("NextLaunch");
        fresh->defaultLevels = s.store->defaultLevels;
        fresh->useSavedLevels = true;
    }
    EXPECT_EQ(Order(*fresh), written);
}

TEST(LevelPanelPaged, ReSortWithNothingListedWritesNothing) {
    LevelSelectScene s(0);
    s.panel->ReSort();
    // The default comes back only if the key is missing, since stored empty text would read as "".
    // So not even an empty order was written.
    EXPECT_EQ(PlayerData::GetString("savedLevels", "none"), "none");
}

TEST(LevelPanelPaged, KeyboardFocusMovesWithinThePagePlaysAndSurvivesPageTurns) {
    // Level 17 is id 18, which is on page 1, so page 0 holds only completed levels.
    LevelSelectScene s(40, [](LevelPanelPaged&) { LevelManager::SetLastOpenLevel(0, 17); });
    EXPECT_EQ(s.panel->focusedIndex(), -1);
    EXPECT_FALSE(s.panel->Focus_Play());
    s.panel->Focus_Move(1);  // the level to play next is not on this page: the first button
    EXPECT_EQ(s.panel->focusedIndex(), 0);
    EXPECT_TRUE(s.Level(0).focusMark->activeSelf());
    s.panel->Focus_Move(-1);
    EXPECT_EQ(s.panel->focusedIndex(), 0);
    // A move past either end stops at the end: 0 + 20 becomes 14, the last place of the page.
    s.panel->Focus_Move(20);
    EXPECT_EQ(s.panel->focusedIndex(), 14);
    EXPECT_FALSE(s.Level(0).focusMark->activeSelf());
    EXPECT_TRUE(s.Level(14).focusMark->activeSelf());

    s.panel->Page_Next();  // ids 16..30: the focus keeps its place
    EXPECT_EQ(s.panel->focusedIndex(), 14);
    EXPECT_EQ(s.panel->focusedButton()->id, 30);
    EXPECT_TRUE(s.Level(14).focusMark->activeSelf());
    EXPECT_FALSE(s.panel->Focus_Play());  // 30 is locked
    // 14 - 12 is place 2, which on this page is id 18, the last open level. Playing it chooses
    // level 17.
    s.panel->Focus_Move(-12);
    EXPECT_TRUE(s.panel->Focus_Play());
    EXPECT_EQ(s.store->currentLevelID, 17);
    EXPECT_EQ(s.chosen, 1);
    s.panel->Page_Next();  // 31..40: ten buttons, the focus on the one in its place
    EXPECT_EQ(s.panel->focusedButton()->id, 33);
}

TEST(LevelPanelPaged, TheFirstFocusGoesToTheLevelToPlayNext) {
    LevelSelectScene s(40, [](LevelPanelPaged&) { LevelManager::SetLastOpenLevel(0, 6); });
    // The first move only places the focus and ignores the step. Level 6 is id 7, so the focus
    // lands there and not one further on.
    s.panel->Focus_Move(1);
    EXPECT_EQ(s.panel->focusedButton()->id, 7);
}

}  // namespace
