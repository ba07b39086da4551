/*
 * Sets up one LevelButton from the scene's template and checks its looks, its taps, its stars and
 * the parts it finds for itself. Init takes the number to show, the lock, the tap callback and the
 * completed flag, and can be called again on the same button. Button numbers start at 1 while
 * stored levels start at 0, so the stars of button 5 come from level 4 of the current pack.
 */
#include "levelselect/LevelButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/levelselect/LevelSelectScene.h"

using namespace Vorn;
using Vorn::Platform::GameObject;
using Vorn::Platform::Image;
using Vorn::Platform::Text;
using Vorn::Testing::LevelButtonTemplate;
using Vorn::Testing::LevelSelectScene;

namespace {

// One button copied from the scene's template, outside any panel.
struct OneButton {
    LevelSelectScene s{30, {}, false, false};
    LevelButton* button = nullptr;
    std::vector<int> taps;

    OneButton() {
        // The copy is activated by hand, since no panel is there to do it.
        auto& copy = s.ui.rig.scene().Instantiate(LevelButtonTemplate(false), s.column);
        copy.SetActive(true);
        button = copy.GetComponent<LevelButton>();
        s.ui.rig.Step();
    }
    // The callback holds a pointer to this object, so it must not outlive it. Taps are appended,
    // which makes a doubled report visible.
    std::function<void(int)> Record() {
        return [this](int id) { taps.push_back(id); };
    }
    void Tap() { s.ui.Tap(Platform::Testing::UiScene::Centre(*button)); }
};

TEST(LevelButton, LockedAndCompletedLooksCombine) {
    struct Case {
        bool locked, filled;
        const char* sprite;
    };
    // The two flags act on separate parts. The lock decides the locker image, the number and
    // whether a tap counts; completion decides the sprite and the text colour. A locked, completed
    // button therefore still shows "done".
    for (const Case c : {Case{false, false, "todo"}, Case{false, true, "done"},
                         Case{true, false, "todo"}, Case{true, true, "done"}}) {
        OneButton b;
        b.button->Init(12, c.locked, b.Record(), c.filled);
        EXPECT_EQ(b.button->id, 12);
        EXPECT_EQ(b.button->lockerImage->enabled(), c.locked);
        EXPECT_EQ(b.button->button->interactable, !c.locked);
        EXPECT_EQ(b.button->levelText->enabled(), !c.locked);  // the number hides when locked
        EXPECT_EQ(b.button->baseImage->sprite, c.sprite);
        EXPECT_EQ(b.button->levelText->color.r, c.filled ? 0 : 1);
        if (!c.locked) {
            EXPECT_EQ(b.button->levelText->text(), "12");
        }
        b.Tap();
        EXPECT_EQ(b.taps, c.locked ? std::vector<int>{} : std::vector<int>{12});
    }
}

TEST(LevelButton, ATapReportsTheNumberOnceHoweverOftenItWasSetUp) {
    OneButton b;
    b.button->Init(7, false, b.Record(), false);
    b.button->Init(7, false, b.Record(), true);
    b.button->Init(7, false, b.Record(), false);
    // Three set-ups and one tap must give {7}. If Init added its listener without removing the
    // last one, this would be {7, 7, 7}.
    b.Tap();
    EXPECT_EQ(b.taps, std::vector<int>{7});
    // Set up for another level, it reports that one.
    b.button->Init(8, false, b.Record(), false);
    b.Tap();
    EXPECT_EQ(b.taps, (std::vector<int>{7, 8}));
}

TEST(LevelButton, StarsComeFromTheLevelsProgressInTheCurrentPack) {
    OneButton b;
    b.s.store->currentLevelPackID = 2;
    LevelManager::SetLevelStars(2, 4, 2);  // level id 4 is button 5
    // Level 5 of pack 0 would be button 6 if that pack were current. As pack 2 is current, button
    // 6 has to show 0 stars.
    LevelManager::SetLevelStars(0, 5, 3);  // another pack
    struct Case {
        int id, stars;
    };
    for (const Case c : {Case{5, 2}, Case{6, 0}, Case{1, 0}}) {
        b.button->Init(c.id, false, b.Record(), false);
        EXPECT_EQ(b.button->stars->count(), c.stars) << c.id;
    }
    // Without a star panel nothing is shown and nothing fails.
    b.button->stars = nullptr;
    b.button->Init(5, false, b.Record(), true);
    EXPECT_EQ(b.button->levelText->text(), "5");
}

// Both images have the same type, so they are told apart by place: the base image is on the root
// and the locker on its child. Renaming the children in the template breaks these lookups.
TEST(LevelButton, ValidationFindsTheButtonsOwnParts) {
    OneButton b;
    GameObject& root = b.button->gameObject();
    EXPECT_EQ(b.button->baseImage.get(), root.GetComponent<Image>());
    EXPECT_EQ(b.button->button.get(), root.GetComponent<Platform::Button>());
    EXPECT_EQ(b.button->levelText.get(), root.Find("Text")->GetComponent<Text>());
    EXPECT_EQ(b.button->lockerImage.get(), root.Find("LockerImage")->GetComponent<Image>());
}

}  // namespace
