// The level-selection screen and the home screen's strip of levels in the shipped scene:
// what the pages show after play, a level chosen by a click or the keyboard and played on the
// game screen, page turns and reorders kept across launches, and both fitting every shape of
// window beside the banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelStarter.h"
#include "app/ProceduralArt.h"
#include "levelselect/LevelButton.h"
#include "levelselect/LevelPanelPaged.h"
#include "levelselect/ScrollingLevels.h"
#include "platform/display/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "play/KeyboardControl.h"
#include "tests/app/ShippedScene.h"

using namespace Vorn;
using Platform::Rect;
using Platform::Vector2;
using Testing::ShippedScene;

namespace {

using enum Testing::Arrow;

// Adds to the shipped scene the walks between home and the level pages and short readings of the
// page on show. Button ids count from 1, while currentLevelID, the stored keys and the analytics
// events count from 0, so the button with id 2 plays level ID 1.
class LevelsScreen : public ShippedScene {
protected:
    // From the home screen to the level pages.
    void OpenLevels() {
        // A failed ASSERT in a helper ends the helper and not the test, so the first failure
        // reported is the one to look at.
        ASSERT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
        Click(scene.levelsButton);
        rig.StepSeconds(1);
        ASSERT_TRUE(scene.screens->IsShowing(scene.levelsScreen.get()));
    }
    // From the result panel of a won level back to the home screen.
    void HomeFromWin() {
        Click(scene.winMenuButton);
        rig.StepSeconds(1);
        ASSERT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    }
    // Searches the page built at this moment, so an id on another page fails. Ask again after a
    // page turn or a reorder instead of keeping the reference.
    LevelButton& Level(int id) {
        for (const auto& element : scene.levelPanel->list) {
            if (auto* button = dynamic_cast<LevelButton*>(element.get());
                button && button->id == id)
                return *button;
        }
        ADD_FAILURE() << "no button for level " << id << " on the page";
        // A reference has to be returned even after the failure is recorded. With an empty page
        // at(0) throws, which ends the test with a report instead of reading past the list.
        return dynamic_cast<LevelButton&>(*scene.levelPanel->list.at(0));
    }
    // Gives the ids in list order, which lets front() tell the page's first level. An element that
    // is no LevelButton throws here.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& element : scene.levelPanel->list)
            ids.push_back(dynamic_cast<const LevelButton&>(*element).id);
        return ids;
    }
    // A level that is open but not yet won is neither Locked nor Completed, so tests check both.
    static bool Locked(const LevelButton& b) { return !b.button->interactable; }
    static bool Completed(const LevelButton& b) { return b.baseImage->sprite == b.openSprite; }
    // Presses, moves in small steps and lets go, a frame each.
    void SlowDrag(Vector2 from, Vector2 to) {
        // Ten frames in all: one for the press, eight for the moves and one for the release. Over
        // 80 pixels the pointer goes 10 a frame, and the last move already stands on the target,
        // unlike Drag, which jumps and lets go in the same frame.
        rig.backend().SetPointer(from);
        rig.backend().PressPointer();
        rig.Step();
        for (int i = 1; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8;
            rig.backend().SetPointer({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            rig.Step();
        }
        rig.backend().ReleasePointer();
        rig.Step();
    }
    void Key(Platform::Key key) {
        rig.backend().PressKey(key);
        rig.Step();
    }
    Platform::Button* Focused() const { return scene.focus->focused(); }
    std::string Label() const { return scene.pageLabel->text(); }
    int PageSize() const { return scene.levelPanel->countElementInPage; }
    // Rounds up so that a part-filled last page counts: 20 levels at 16 a page give (20 + 15) / 16
    // = 2.
    int Pages() const { return (scene.levels->GetCountLevels() + PageSize() - 1) / PageSize(); }
};

// ---- What the pages show

// A picture id the art does not hold draws nothing: a lock, a star or a button face that is
// simply missing from the screen.
TEST_F(LevelsScreen, EveryPictureTheScreensAndTheTilesNameIsPaintedAndALockedLevelShowsTheLock) {
    Launch();
    AcceptConsent();
    OpenLevels();
    const Platform::PictureLibrary art = App::PaintArt();
    std::vector<std::string> named;
    for (const Platform::Image* image : rig.scene().FindObjectsOfType<Platform::Image>(true))
        named.push_back(image->sprite);
    for (const auto* sprite : rig.scene().FindObjectsOfType<Platform::SpriteRenderer>(true))
        named.push_back(sprite->sprite);
    // A button shows one face at a time, so both names are taken from the button itself; its image
    // alone would miss the face not on show.
    for (const auto* level : rig.scene().FindObjectsOfType<LevelButton>(true)) {
        named.push_back(level->openSprite);
        named.push_back(level->closedSpirte);
    }
    // Tile pictures are named by the content, whether or not the level on the board uses them.
    for (const Platform::TileRef& kind :
         {content.obstacle, content.marker, content.tileStar, content.tileStarBall, content.floor,
          content.bubble, content.bubbleSelected, content.bubbleFail})
        named.push_back(kind->pictureId);
    // Without a floor on the count, a search that found nothing would let the loop below pass with
    // no picture checked.
    ASSERT_GT(named.size(), 50u);
    for (const std::string& id : named) {
        // An empty id is a plain rectangle of the image's colour.
        if (!id.empty()) {
            EXPECT_NE(art.Find(id), nullptr) << "no picture '" << id << "'";
        }
    }

    // Nothing is stored before this launch, so level 1 is open and level 2 is the nearest locked
    // one.
    const LevelButton& second = Level(2);
    ASSERT_TRUE(Locked(second));
    ASSERT_TRUE(second.lockerImage);
    EXPECT_TRUE(second.lockerImage->enabled());
    EXPECT_EQ(second.lockerImage->sprite, App::Pictures::lock);
    EXPECT_FALSE(Level(1).lockerImage->enabled()) << "the first level is open";
}

TEST_F(LevelsScreen, AWinShowsOnThePagesWithoutARestartAndTheNextLevelPlaysFromThere) {
    Launch();
    AcceptConsent();
    OpenLevels();
    // Two pages or more also mean that the first page is full, which the count of ids below relies
    // on.
    ASSERT_GE(Pages(), 2);
    EXPECT_EQ(Label(), "Page 1 / " + std::to_string(Pages()));
    EXPECT_EQ(Ids().size(), static_cast<size_t>(PageSize()));
    EXPECT_FALSE(Locked(Level(1)));
    EXPECT_FALSE(Completed(Level(1)));
    EXPECT_TRUE(Locked(Level(2)));
    EXPECT_EQ(Focused(), Level(1).button.get()) << "the level to play next has the focus";

    // Level 1 from its button, won on the game screen, and back through the home screen.
    Click(Level(1).button);
    // The screens slide, so the new one is looked for after a second and not on the frame of the
    // click.
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    EXPECT_TRUE(scene.tutorial->isShowing()) << "the first level's tutorial, once in view";
    Press(rightArrow);
    rig.StepSeconds(3);
    ASSERT_TRUE(scene.winPanel->gameObject().activeSelf());
    HomeFromWin();
    OpenLevels();

    // Looked up after the pages come back, so the values are those shown after the win.
    const LevelButton& first = Level(1);
    EXPECT_TRUE(Completed(first));
    EXPECT_FALSE(Locked(first));
    EXPECT_EQ(first.stars->count(), 2);
    EXPECT_FALSE(first.lockerImage->enabled());
    const LevelButton& second = Level(2);
    EXPECT_FALSE(Locked(second));
    EXPECT_FALSE(Completed(second));
    EXPECT_EQ(second.stars->count(), 0);
    EXPECT_EQ(second.levelText->text(), "2");
    EXPECT_TRUE(second.levelText->enabled());
    // One win opens one level: from 3 to the end of the page each button keeps its lock, and the
    // lock takes the place of the number.
    for (int id = 3; id <= PageSize(); ++id) {
        EXPECT_TRUE(Locked(Level(id))) << id;
        EXPECT_TRUE(Level(id).lockerImage->enabled()) << id;
        EXPECT_FALSE(Level(id).levelText->enabled()) << id;
    }
    EXPECT_EQ(Focused(), second.button.get());

    // A locked level's button takes the click and does nothing.
    Click(Level(3).button);
    rig.StepSeconds(1);
    EXPECT_TRUE(scene.screens->IsShowing(scene.levelsScreen.get()));

    Click(Level(2).button);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    // Button 2 is level ID 1; the label on the game screen counts from 1 again, and the event from
    // 0.
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_TRUE(scene.game->playing());
    EXPECT_FALSE(scene.tutorial->isShowing());
    EXPECT_EQ(scene.levelNumber->text(), "2/" + std::to_string(scene.levels->GetCountLevels()));
    EXPECT_EQ(Events("StartLevel").back(), "StartLevel Pack=0 Level=1");
}

TEST_F(LevelsScreen, StarsImprovedWithoutOpeningALevelShowWhenTheScreenComesBack) {
    // The stored value is the highest open ID, so 3 opens levels 1 to 4. Both values go in before
    // Launch, so the scene finds them when it is built.
    rig.preferences().SetInt("lastOpenLevel_0", 3);
    rig.preferences().SetInt("levelStars_0_0", 1);
    Launch();
    AcceptConsent();
    OpenLevels();
    EXPECT_EQ(Level(1).stars->count(), 1);
    Click(scene.levelsBackButton);
    rig.StepSeconds(1);
    // A better result stored meanwhile (as a replay would): no new level opens.
    LevelManager::SetLevelStars(0, 0, 2);
    // The highest open level has not changed since the last visit, so a page refreshed just when a
    // level opens would still show one star.
    OpenLevels();
    EXPECT_EQ(Level(1).stars->count(), 2);
}

// ---- Pages and order, kept between launches

TEST_F(LevelsScreen, PagesTurnWithTheirButtonsAndTheKeysAndThePageIsKeptAcrossALaunch) {
    Launch();
    AcceptConsent();
    OpenLevels();
    // The turns below need a second page to go to.
    ASSERT_GE(Pages(), 2);
    EXPECT_FALSE(scene.previousPageButton->gameObject().activeSelf());
    Click(scene.nextPageButton);
    EXPECT_EQ(Label(), "Page 2 / " + std::to_string(Pages()));
    EXPECT_EQ(Ids().front(), PageSize() + 1);
    EXPECT_TRUE(scene.previousPageButton->gameObject().activeSelf());
    // The stored page counts from 0, so the label's page 2 is kept as 1.
    EXPECT_EQ(Stored("levels_currentPage"), 1);

    // The preferences outlive this, so the page is still known, and the consent given before is
    // not asked for again.
    Relaunch();
    OpenLevels();
    EXPECT_EQ(Label(), "Page 2 / " + std::to_string(Pages()));
    EXPECT_EQ(Ids().front(), PageSize() + 1);
    Key(Platform::Key::PageUp);
    EXPECT_EQ(Label(), "Page 1 / " + std::to_string(Pages()));
    EXPECT_EQ(Ids().front(), 1);
    Key(Platform::Key::PageDown);
    EXPECT_EQ(Label(), "Page 2 / " + std::to_string(Pages()));
    // Starting from page 2, this presses more often than there are pages left, so the presses past
    // the end must leave the last page in place.
    for (int i = 0; i < Pages() + 2; ++i)
        Key(Platform::Key::PageDown);
    EXPECT_EQ(Label(), "Page " + std::to_string(Pages()) + " / " + std::to_string(Pages()));
    EXPECT_FALSE(scene.nextPageButton->gameObject().activeSelf());

    // Off the screen the keys turn nothing.
    Click(scene.levelsBackButton);
    rig.StepSeconds(1);
    Key(Platform::Key::PageUp);
    // Had the key still worked, the stored page would have dropped to Pages() - 2.
    EXPECT_EQ(Stored("levels_currentPage"), Pages() - 1);
}

TEST_F(LevelsScreen, DraggingAnOpenLevelReordersThePackAndTheOrderSurvivesALaunch) {
    rig.preferences().SetInt("lastOpenLevel_0", 5);  // levels 1..6 open
    rig.preferences().SetInt("levelStars_0_0", 3);
    rig.preferences().SetInt("levelStars_0_2", 1);
    // Finds the buttons anew at each call, so the same lambda serves before and after the page is
    // rebuilt and after the relaunch.
    const auto stars = [this] {
        return std::vector<int>{Level(1).stars->count(), Level(2).stars->count(),
                                Level(3).stars->count()};
    };
    Launch();
    AcceptConsent();
    // A copy, not a reference: the drag changes the scene's own list, and the expected order is
    // worked out from the old one.
    const std::vector<TileLevelData> shipped = scene.levels->tileLevelDatas;
    OpenLevels();
    // Level 3 onto level 1's place, in the page's top row.
    SlowDrag(Testing::ShippedScene::Centre(
                 Platform::RectTransform::On(Level(3).gameObject()).worldRect()),
             Testing::ShippedScene::Centre(
                 Platform::RectTransform::On(Level(1).gameObject()).worldRect()));
    std::vector<TileLevelData> expected = shipped;
    // The dragged level is inserted and the ones between move along, not swapped: A B C becomes C
    // A B.
    expected[0] = shipped[2];
    expected[1] = shipped[0];
    expected[2] = shipped[1];
    EXPECT_EQ(scene.levels->tileLevelDatas, expected);
    EXPECT_TRUE(scene.screens->IsShowing(scene.levelsScreen.get())) << "a drag is no click";
    // The page is built again in the new order, the numbers staying in place, and each
    // level's stars went with it.
    EXPECT_EQ(Ids().front(), 1);
    // The stars were 3, 0, 1 by place before the drag; moved with their levels they read 1, 3, 0.
    EXPECT_EQ(stars(), (std::vector<int>{1, 3, 0}));

    Relaunch();
    EXPECT_EQ(scene.levels->tileLevelDatas, expected);
    // A locked level stays where it is.
    OpenLevels();
    EXPECT_EQ(stars(), (std::vector<int>{1, 3, 0}));
    // Levels 1 to 6 are open, so 8 is locked while the target, 2, is not: it is the dragged
    // level's lock that must stop the move.
    SlowDrag(Testing::ShippedScene::Centre(
                 Platform::RectTransform::On(Level(8).gameObject()).worldRect()),
             Testing::ShippedScene::Centre(
                 Platform::RectTransform::On(Level(2).gameObject()).worldRect()));
    EXPECT_EQ(scene.levels->tileLevelDatas, expected);
}

// ---- The keyboard

TEST_F(LevelsScreen, ArrowsMoveAmongTheOpenLevelsAndEnterPlaysTheFocusedOne) {
    rig.preferences().SetInt("lastOpenLevel_0", 5);  // levels 1..6 open, 6 the next to play
    Launch();
    AcceptConsent();
    // Kept from before the first arrow key, so that a move made on the board behind this screen
    // would show as a changed count.
    const std::string movesAtLaunch = scene.movesLeft->text();
    OpenLevels();
    ASSERT_EQ(Focused(), Level(6).button.get());
    EXPECT_FALSE(scene.keyboard->enabled()) << "the board takes no key here";
    Key(Platform::Key::Up);  // 6 is under 2 in four columns
    EXPECT_EQ(Focused(), Level(2).button.get());
    Key(Platform::Key::Right);
    EXPECT_EQ(Focused(), Level(3).button.get());
    Key(Platform::Key::Down);  // 7 is locked: the focus passes over it
    // Leaves open where the focus goes instead; the rule is that a locked button does not get it.
    EXPECT_NE(Focused(), Level(7).button.get());
    Key(Platform::Key::Up);
    Key(Platform::Key::Left);
    Key(Platform::Key::Left);
    EXPECT_EQ(Focused(), Level(1).button.get());
    EXPECT_EQ(scene.movesLeft->text(), movesAtLaunch) << "the arrows moved nothing on the board";

    // Tab reaches the page button and Back.
    std::vector<Platform::Button*> tabbed;
    // Records the focus after each press, because the test asks that both buttons are reached
    // within ten presses and not in which order.
    for (int i = 0; i < 10; ++i) {
        Key(Platform::Key::Tab);
        tabbed.push_back(Focused());
    }
    EXPECT_NE(std::find(tabbed.begin(), tabbed.end(), scene.nextPageButton.get()), tabbed.end());
    EXPECT_NE(std::find(tabbed.begin(), tabbed.end(), scene.levelsBackButton.get()), tabbed.end());

    // Set directly, so the Enter check does not depend on where the tabbing ended.
    scene.focus->Focus(Level(4).button.get());
    Key(Platform::Key::Enter);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    EXPECT_EQ(scene.levels->currentLevelID, 3);
    EXPECT_TRUE(scene.game->playing());
    EXPECT_EQ(Events("StartLevel").back(), "StartLevel Pack=0 Level=3");
}

// ---- The home screen's strip

// The board stays playable after a win; the finished level is no longer one to go on with.
TEST_F(LevelsScreen, ThePageIsBuiltWhenTheScreenFirstSlidesInAndShowsPlayBeforeIt) {
    // The win is reached through Continue, so the level screen has not been opened yet and its
    // list is empty. The page built on opening must therefore take in progress made after launch.
    WinFirstLevel();
    EXPECT_TRUE(Ids().empty()) << "no page is built before the screen is opened";
    HomeFromWin();
    OpenLevels();
    ASSERT_EQ(Ids().size(), static_cast<size_t>(PageSize()));
    EXPECT_TRUE(Completed(Level(1)));
    EXPECT_EQ(Level(1).stars->count(), 2);
    EXPECT_FALSE(Locked(Level(2)));
    EXPECT_TRUE(Locked(Level(3)));
    EXPECT_EQ(Focused(), Level(2).button.get());
    EXPECT_EQ(Label(), "Page 1 / " + std::to_string(Pages()));
}

TEST_F(LevelsScreen, AfterAWinLeftByMenuContinueNamesAndPlaysTheNextLevel) {
    WinFirstLevel();
    HomeFromWin();
    // The caption counts from 1 and currentLevelID from 0, so both name the same level.
    EXPECT_EQ(App::Widgets::CaptionOf(*scene.continueButton).text(), "Play level 2");
    Continue();
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_TRUE(scene.game->playing());
}

TEST_F(LevelsScreen, TheHomeStripRestsOnTheLevelToPlayAndAClickPlaysTheLevelClicked) {
    WinFirstLevel();
    HomeFromWin();
    ScrollingLevels& strip = *scene.recentLevels;
    // The strip holds the level just won and the one it opened, and with one placeholder that
    // makes three entries.
    EXPECT_EQ(strip.countLevels, 2);
    EXPECT_EQ(strip.countFakes, 1) << "the next locked level, as a placeholder";
    ASSERT_EQ(strip.levelsButtons.size(), 3u);
    // Gives the old strip's objects time to go; any left over would raise the panel's child count
    // above three.
    rig.StepSeconds(1);
    EXPECT_EQ(strip.levelsScrollingPanel->gameObject().children().size(), 3u)
        << "the strip built before the win is gone";
    EXPECT_EQ(strip.levelsScroller->selectedIndex(), 1) << "level 2, which Continue plays";
    EXPECT_EQ(strip.levelsButtons[1]->gameObject().GetComponentInChildren<Platform::Text>()->text(),
              "2");
    // Click takes a Ref, while the search for the button inside an entry gives a plain pointer, so
    // it is wrapped here.
    const auto button = [&](int i) {
        return Platform::Ref<Platform::Button>(strip.levelsButtons.at(static_cast<size_t>(i))
                                                   ->gameObject()
                                                   .GetComponentInChildren<Platform::Button>());
    };
    Click(button(2));  // the placeholder
    rig.StepSeconds(1);
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));

    // Entry 0 is not the one the strip rests on, so this shows that the clicked level is played
    // and not the selected one.
    Click(button(0));
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    EXPECT_EQ(scene.levels->currentLevelID, 0);
    EXPECT_TRUE(scene.game->playing());
    EXPECT_EQ(Events("StartLevel").back(), "StartLevel Pack=0 Level=0");
}

TEST_F(LevelsScreen, TheHomeStripDrawsNothingOverTheScreensBesideIt) {
    // Opens levels 1 to 13, enough for a long strip that could reach beyond its own screen.
    rig.preferences().SetInt("lastOpenLevel_0", 12);
    Launch();
    AcceptConsent();
    Click(scene.settingsButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.settingsScreen.get()));
    const Vector2 screen = rig.backend().screenSize();
    for (const auto& rect : scene.recentLevels->levelsButtons) {
        const Rect r = rect->worldRect();
        if (Platform::CanvasGroup::EffectiveAlpha(rect->gameObject()) > 0) {
            // With settings in view the home screen lies to the right, so an entry that is not
            // fully faded must begin at or past the window's right edge, give or take half a
            // pixel.
            EXPECT_GE(r.x, screen.x - 0.5f) << rect->gameObject().name() << " shows here";
        }
    }
}

// ---- Every shape of window

bool Overlap(const Rect& a, const Rect& b) {
    // Edges that touch or cross by up to half a pixel count as clear, which absorbs rounding. A
    // box from 0 to 100 does not overlap one starting at 99.6, since 99.6 + 0.5 is past 100, but
    // it does overlap one starting at 99.
    constexpr float slack = 0.5f;
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width &&
           a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits
// and underscores.
struct Shape {
    const char* name;
    Vector2 screen;
};

class LevelsScreenShapes : public LevelsScreen, public ::testing::WithParamInterface<Shape> {};

TEST_P(LevelsScreenShapes, PagesAndStripFitTheWindowClearOfTheBannerAndTheMenu) {
    const Vector2 screen = GetParam().screen;
    // The window size and the ad network with a banner to match are set before Launch, so the
    // scene is laid out for this shape from its first frame.
    rig.backend().SetScreenSize(screen);
    Platform::LocalAdNetwork::Options network;
    network.bannerSize = App::ScreenShape::BannerSizeFor(screen);
    Platform::AdsSdk::defaultInstance(std::make_unique<Platform::LocalAdNetwork>(network));
    rig.preferences().SetInt("lastOpenLevel_0", 12);
    Launch();
    AcceptConsent();
    rig.StepSeconds(1);  // the banner arrives
    const Rect banner = scene.ads->currentBannerDimensions;
    // Without a banner in place, the checks for keeping clear of it would prove nothing.
    ASSERT_GT(banner.height, 0);
    const auto onScreen = [&](const Rect& r, const std::string& name) {
        EXPECT_GE(r.x, -0.5f) << name;
        EXPECT_GE(r.y, -0.5f) << name;
        EXPECT_LE(r.x + r.width, screen.x + 0.5f) << name;
        EXPECT_LE(r.y + r.height, screen.y + 0.5f) << name;
        EXPECT_FALSE(Overlap(r, banner)) << name << " under the banner";
    };
    // The component comes in as const, and so does its object, but On needs one it may change; the
    // cast bridges the two so that const references can be measured.
    const auto rectOf = [](const Platform::Component& c) {
        return Platform::RectTransform::On(const_cast<Platform::GameObject&>(c.gameObject()))
            .worldRect();
    };

    // Home: the menu's buttons and the strip's visible buttons.
    std::vector<Rect> menu;
    for (const auto& b :
         {scene.continueButton, scene.levelsButton, scene.editorButton, scene.settingsButton}) {
        menu.push_back(rectOf(*b));
        onScreen(menu.back(), b->gameObject().name());
    }
    int shown = 0;
    for (const auto& rect : scene.recentLevels->levelsButtons) {
        if (Platform::CanvasGroup::EffectiveAlpha(rect->gameObject()) <= 0)
            continue;
        ++shown;
        // Measures the button inside the entry, the part that can be clicked, and not the entry's
        // whole box.
        const Rect r = rectOf(*rect->gameObject().GetComponentInChildren<Platform::Button>());
        onScreen(r, rect->gameObject().name());
        for (const Rect& m : menu)
            EXPECT_FALSE(Overlap(r, m)) << rect->gameObject().name() << " over the menu";
    }
    // Keeps the loop from passing because all the entries were faded out and skipped.
    EXPECT_GE(shown, 3);
    const Rect quit =
        rectOf(*scene.homeScreen->gameObject().Find("Menu/Quit")->GetComponent<Platform::Button>());
    for (const auto& rect : scene.recentLevels->levelsButtons) {
        if (Platform::CanvasGroup::EffectiveAlpha(rect->gameObject()) > 0) {
            // Quit is held to a stricter test than the rest of the menu: the entry's whole box
            // must keep clear of it, not just its button.
            EXPECT_FALSE(Overlap(rectOf(*rect), quit));
        }
    }

    // The level pages: every level, the page buttons and Back.
    OpenLevels();
    // Holds copies of the rectangles, so those of the first page stay valid after the page is
    // turned.
    std::vector<std::pair<std::string, Rect>> controls;
    for (const auto& element : scene.levelPanel->list)
        controls.emplace_back("level " + std::to_string(dynamic_cast<LevelButton&>(*element).id),
                              rectOf(*element));
    for (const auto& b : {scene.nextPageButton, scene.levelsBackButton})
        controls.emplace_back(b->gameObject().name(), rectOf(*b));
    // The previous button is hidden on the first page, so it is measured on the second and
    // compared with the rectangles taken before.
    Click(scene.nextPageButton);
    controls.emplace_back("previous", rectOf(*scene.previousPageButton));
    // A full page of levels plus next, Back and previous.
    EXPECT_EQ(controls.size(), static_cast<size_t>(PageSize() + 3));
    for (size_t i = 0; i < controls.size(); ++i) {
        onScreen(controls[i].second, controls[i].first);
        // Starting at i + 1 compares each pair once and no control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                << controls[i].first << " and " << controls[j].first;
        }
    }
}

// Runs the test once for each window, from narrow to wide and down to very small; the lambda puts
// the shape's name in the report in place of an index.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LevelsScreenShapes,
    ::testing::Values(Shape{"phone", {1080, 1920}}, Shape{"default_window", {540, 960}},
                      Shape{"tall_phone", {1080, 2400}}, Shape{"square", {1000, 1000}},
                      Shape{"landscape", {1280, 720}}, Shape{"wide_landscape", {2400, 1080}},
                      Shape{"small", {360, 480}}, Shape{"small_landscape", {480, 360}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
