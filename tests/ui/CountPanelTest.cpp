/*
 * Checks a panel that shows a count as a row of icons, by activating, tinting, changing pictures
 * or spawning copies of a template. A change goes through the stored range, which clamps it, and
 * then on to the icons according to the chosen behaviour. SetCount applies a change twice and the
 * count property once, which is why many expected event numbers are 2. One fixture supplies three
 * ready icons and the other starts with none; the animated tests step the rig at 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/display/SpriteRenderer.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/CountPanel.h"

using namespace Vorn::Platform;
using Vorn::Core::UIControls::CountPanel;

namespace {

// The two differ by a full 0 to 1 in red, so in the fade tests the red channel reads directly as
// the progress of a fade.
constexpr Color on{1, 1, 1, 1};
constexpr Color off{0, 0, 0, 1};

// A panel of three icons: the first two carry an Image, the last a SpriteRenderer.
class CountPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count starts at 0 with a maximum of 3, one for each icon made below.
        panel.countValue = IntRange(3, 0);
        panel.colorOn = on;
        panel.colorOff = off;
        panel.actionZero.Add([this] { ++zeros; });
        panel.onChangeCountObjects.Add([this] { ++spawnEvents; });
        for (int i = 0; i < 3; ++i) {
            GameObject& icon =
                rig.scene().CreateObject("icon " + std::to_string(i), &panel.gameObject());
            if (i < 2) {
                icon.AddComponent<Image>();
            } else {
                icon.AddComponent<SpriteRenderer>();
            }
            // The raw pointers serve the checks and the panel gets its own references. After a
            // test destroys an icon its raw pointer must not be used, while the reference can
            // still be tested for null.
            icons.push_back(&icon);
            panel.objects.emplace_back(icon);
        }
    }

    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (const auto& icon : panel.objects)
            active.push_back(icon && icon->activeSelf());
        return active;
    }
    Color Tint(int i) const {
        if (auto* image = icons[i]->GetComponent<Image>())
            return image->color;
        return icons[i]->GetComponent<SpriteRenderer>()->color;
    }
    std::string Picture(int i) const {
        if (auto* image = icons[i]->GetComponent<Image>())
            return image->sprite;
        return icons[i]->GetComponent<SpriteRenderer>()->sprite;
    }

    HeadlessRig rig;
    // Declared after rig because members are initialised in order and this one is created in the
    // rig's scene.
    CountPanel& panel = rig.scene().CreateObjectWith<CountPanel>("panel");
    std::vector<GameObject*> icons;
    int zeros = 0;
    int spawnEvents = 0;
};

TEST_F(CountPanelTest, SetCountClampsAndShowsIconsTwiceAppliedForZero) {
    struct Case {
        int write;
        int stored;
        std::vector<bool> active;
        int zeroEvents;
    };
    // 5 is stored as 3 and -4 as 0. A written 0 or -4 raises actionZero twice, since SetCount
    // applies the change twice; the other values never raise it.
    const Case cases[] = {
        {2, 2, {true, true, false}, 0},   {5, 3, {true, true, true}, 0},
        {0, 0, {false, false, false}, 2}, {-4, 0, {false, false, false}, 2},
        {1, 1, {true, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("SetCount(" + std::to_string(c.write) + ")");
        zeros = 0;
        panel.SetCount(c.write);
        EXPECT_EQ(panel.count(), c.stored);
        EXPECT_EQ(Active(), c.active);
        EXPECT_EQ(zeros, c.zeroEvents);
    }
    zeros = 0;
    panel.count(0);
    EXPECT_EQ(zeros, 1) << "the property alone applies the change once";
}

TEST_F(CountPanelTest, AddCountDropsChangesThatLeaveTheRange) {
    panel.AddCount(-1);
    EXPECT_EQ(zeros, 0) << "at 0, -1 is dropped without an event";
    panel.AddCount(2);
    EXPECT_EQ(panel.count(), 2);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));
    panel.AddCount(2);
    EXPECT_EQ(panel.count(), 2) << "4 is above the maximum: no clamping";
    // The first step takes 2 to 3; the second would give 4 and is dropped, so the count stays 3.
    panel.AddCount(1);
    panel.AddCount(1);
    EXPECT_EQ(panel.count(), 3);
    panel.AddCount(-3);
    EXPECT_EQ(panel.count(), 0);
    EXPECT_EQ(zeros, 2);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
}

TEST_F(CountPanelTest, ResetsAndTheSliderTruncates) {
    panel.ResetCountMax();
    EXPECT_EQ(panel.count(), 3);
    panel.ResetCountZero();
    EXPECT_EQ(panel.count(), 0);
    EXPECT_EQ(zeros, 2);

    auto& slider = rig.scene().CreateObjectWith<Slider>("slider");
    slider.maxValue(5);
    // 2.9 gives 2; rounding would have given 3.
    slider.value(2.9f);
    panel.SetCount(slider);
    EXPECT_EQ(panel.count(), 2);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));
}

TEST_F(CountPanelTest, HideIfZeroHidesAllAtZeroAndShowsUpToTheMaximumOtherwise) {
    panel.hideIfZero = true;
    panel.behaviour = CountPanel::ChangeColor;
    // Hidden by hand, because ChangeColor does not touch activation: if the icons come back,
    // hideIfZero has done it. With a count of 1, all three up to the maximum return, and the tint
    // alone tells them apart.
    for (GameObject* icon : icons)
        icon->SetActive(false);
    panel.SetCount(1);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Tint(0), on);
    EXPECT_EQ(Tint(1), off);
    EXPECT_EQ(Tint(2), off);

    panel.SetCount(0);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(zeros, 2);
}

TEST_F(CountPanelTest, CountMaxShowsIconsUpToItAndLeavesTints) {
    panel.behaviour = CountPanel::ChangeColor;
    panel.SetCount(3);
    // A colour that is neither on nor off, so a repaint by countMax would show.
    icons[0]->GetComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 1};
    for (GameObject* icon : icons)
        icon->SetActive(false);

    panel.countMax(2);
    EXPECT_EQ(panel.countMax(), 2);
    EXPECT_EQ(panel.count(), 2) << "the maximum clamps the count";
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Tint(0), (Color{0.2f, 0.4f, 0.6f, 1}));

    // The range is changed directly here and not through countMax, so RefreshMax is called to
    // bring the icons in line with the new maximum of 1.
    panel.countValue.MaxValue(1);
    panel.RefreshMax();
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
}

TEST_F(CountPanelTest, WalksOnlyIconsThatExist) {
    // A maximum above the number of icons, and an icon that was destroyed.
    panel.hideIfZero = true;
    // With a maximum of 6, a count of 5 reaches past the end of the three entries, and the
    // destroyed icon leaves a null entry in the middle. The value 7 in the list below matches none
    // of the named behaviours used here.
    panel.countMax(6);
    rig.scene().DestroyImmediate(*icons[1]);
    for (auto behaviour : {CountPanel::SetActive, CountPanel::ChangeColor, CountPanel::ChangeSprite,
                           static_cast<CountPanel::Behaviour>(7)}) {
        panel.behaviour = behaviour;
        panel.SetCount(5);
        panel.SetCount(0);
        panel.RefreshMax();
    }
    EXPECT_EQ(panel.objects.size(), 3u) << "only SpawnActive drops destroyed icons";
    // SetCount(0) hid the icons through hideIfZero, and the RefreshMax after it showed them again
    // up to the maximum.
    EXPECT_TRUE(icons[0]->activeSelf());
    EXPECT_TRUE(icons[2]->activeSelf());
}

TEST_F(CountPanelTest, ChangeColorTintsImagesAndSpritesAndSkipsBareIcons) {
    panel.behaviour = CountPanel::ChangeColor;
    auto& both = rig.scene().CreateObject("both", &panel.gameObject());
    both.AddComponent<Image>();
    both.AddComponent<SpriteRenderer>();
    auto& bare = rig.scene().CreateObject("bare", &panel.gameObject());
    // The second entry has neither component, so the tint has to pass over it and still reach the
    // third.
    panel.objects = {Ref<GameObject>(both), Ref<GameObject>(bare), Ref<GameObject>(*icons[2])};

    panel.SetCount(1);
    EXPECT_EQ(both.GetComponent<Image>()->color, on);
    EXPECT_EQ(both.GetComponent<SpriteRenderer>()->color, on);
    EXPECT_EQ(Tint(2), off);
    EXPECT_TRUE(bare.activeSelf()) << "ChangeColor leaves activation alone";

    panel.SetCount(3);
    EXPECT_EQ(Tint(2), on);
}

TEST_F(CountPanelTest, ChangeSpriteUsesTheStoredCountAndSetSpritesFillsTheOffPicture) {
    panel.behaviour = CountPanel::ChangeSprite;
    panel.spriteOn = "star";
    panel.spriteOff = "star-empty";
    panel.SetCount(2);
    EXPECT_EQ(Picture(0), "star");
    EXPECT_EQ(Picture(1), "star");
    EXPECT_EQ(Picture(2), "star-empty");

    // The stored count is still 2, so icon 1 lies below it and keeps the star; counting by the
    // argument 0 would have turned it off.
    panel.ChangeCount_ChangeSprite(0);  // the argument is not what counts
    EXPECT_EQ(Picture(1), "star");

    panel.behaviour = CountPanel::SetActive;
    panel.SetSprites("gem", "");
    EXPECT_EQ(panel.spriteOff, "gem");
    // Icon 2 lies past the count of 2 and gets the off picture, which is now gem as well. The
    // pictures change although the behaviour is SetActive.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Picture(i), "gem");
}

TEST_F(CountPanelTest, AddChildrenTakesActiveDescendantsDepthFirst) {
    for (GameObject* icon : icons)
        rig.scene().DestroyImmediate(*icon);
    auto& a = rig.scene().CreateObject("a", &panel.gameObject());
    rig.scene().CreateObject("a1", &a);
    auto& hidden = rig.scene().CreateObject("hidden", &panel.gameObject());
    // This child is itself active, but its parent is about to be hidden, so it has to be left out
    // too.
    rig.scene().CreateObject("under hidden", &hidden);
    hidden.SetActive(false);
    auto& b = rig.scene().CreateObject("b", &panel.gameObject());

    // The list still holds the three destroyed icons here. None of them may remain, or the loop
    // below would read a name through a null reference.
    panel.AddChildren(false);
    std::vector<std::string> names;
    for (const auto& o : panel.objects)
        names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "b"}));

    // The order is turned round: b, the last one found, comes first and a comes last.
    panel.AddChildren(true);
    EXPECT_EQ(panel.objects.front().get(), &b);
    EXPECT_EQ(panel.objects.back().get(), &a);
}

class SpawnPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel.countValue = IntRange(3, 0);
        panel.behaviour = CountPanel::SpawnActive;
        panel.objectPrefab = Template{"Star", [](GameObject& root) { root.AddComponent<Image>(); }};
        panel.onChangeCountObjects.Add([this] { ++spawnEvents; });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& icon : panel.objects)
            names.push_back(icon ? icon->name() : "-");
        return names;
    }

    HeadlessRig rig;
    CountPanel& panel = rig.scene().CreateObjectWith<CountPanel>("panel");
    int spawnEvents = 0;
};

TEST_F(SpawnPanelTest, MakesIconsUpToTheMaximumOnce) {
    panel.SetCount(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Star (1)", "Star (2)", "Star (3)"}));
    EXPECT_EQ(panel.parent.get(), &panel.gameObject()) << "the panel becomes the parent";
    EXPECT_EQ(panel.gameObject().children().size(), 3u);
    EXPECT_NE(panel.objects[0]->GetComponent<Image>(), nullptr) << "a copy of the template";
    EXPECT_TRUE(panel.objects[1]->activeSelf());
    EXPECT_FALSE(panel.objects[2]->activeSelf());
    // SetCount applies the change twice, so the event comes twice, yet the second pass finds the
    // icons already there and makes no more.
    EXPECT_EQ(spawnEvents, 2);

    panel.SetCount(3);
    EXPECT_EQ(panel.gameObject().children().size(), 3u) << "a second change makes nothing";

    // Leaves a gap at the front. The next change drops the null entry, closes up the other two and
    // appends one new copy, so the list is back to three.
    rig.scene().DestroyImmediate(*panel.objects[0]);
    panel.SetCount(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Star (2)", "Star (3)", "Star (1)"}));
    // Position in the list decides, not the number in the name: with a count of 1, Star (2) at
    // index 0 is active and the new Star (1) at index 2 is not.
    EXPECT_TRUE(panel.objects[0]->activeSelf());
    EXPECT_FALSE(panel.objects[2]->activeSelf());
}

TEST_F(SpawnPanelTest, UsesTheGivenParentAndNeverRemovesExtraIcons) {
    auto& row = rig.scene().CreateObject("row");
    panel.parent = Ref<GameObject>(row);
    panel.SetCount(1);
    EXPECT_EQ(row.children().size(), 3u);
    // Lowering the maximum from 3 to 1 hides the surplus icons but keeps them in the list.
    panel.countMax(1);
    panel.SetCount(1);
    EXPECT_EQ(panel.objects.size(), 3u);
    EXPECT_FALSE(panel.objects[2]->activeSelf());

    panel.objectPrefab = {};
    panel.objects.clear();
    panel.SetCount(1);  // nothing to copy from: nothing made, nothing fails
    EXPECT_TRUE(panel.objects.empty());
    // Three calls of SetCount at two events each; countMax adds none, and the calls without a
    // template still raise theirs.
    EXPECT_EQ(spawnEvents, 6);
}

TEST_F(CountPanelTest, AnimatedCountStepsUpOnTheClock) {
    // Maximum 3, count 2, delay 1, step 0.35: zero at once and again at 1.35 s, 1 at 1.70 s,
    // 2 at 2.05 s, nothing at 2.40 s, the end at 2.75 s.
    panel.SetCount(3);
    zeros = 0;
    panel.SetCountWithAnimation(2, 1, 0.35f);
    EXPECT_EQ(panel.count(), 0);
    EXPECT_EQ(zeros, 2);
    auto running = [&] { return rig.engine().routines().RunningCount(panel); };
    struct Mark {
        int frame;
        int count;
        int zeros;
        int running;
    };
    // A frame is the time multiplied by 60: 1.35 s is frame 81, 1.70 s is 102, 2.05 s is 123 and
    // 2.75 s is 165. Each of these is paired with an earlier frame, mostly the one just before, to
    // show that the step comes no sooner. The zeros go from 2 to 4 at frame 81 because setting 0
    // again is also applied twice.
    const Mark marks[] = {{80, 0, 2, 1},  {81, 0, 4, 1},  {101, 0, 4, 1}, {102, 1, 4, 1},
                          {122, 1, 4, 1}, {123, 2, 4, 1}, {164, 2, 4, 1}, {165, 2, 4, 0}};
    int frame = 0;
    for (const Mark& m : marks) {
        rig.Step(m.frame - frame);
        frame = m.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(panel.count(), m.count);
        EXPECT_EQ(zeros, m.zeros);
        EXPECT_EQ(running(), m.running);
    }
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));
}

TEST_F(CountPanelTest, AnimatedColourFadesIconsInOneAfterAnother) {
    panel.behaviour = CountPanel::ChangeColor;
    panel.SetCount(3);
    panel.byAnimation = true;
    panel.SetCountWithAnimation(2, 1, 0.35f);
    EXPECT_EQ(Tint(0), off) << "set to zero at once, without tweens";
    EXPECT_EQ(Tint(1), off);

    // Icon i fades from 1 + 0.5 i to 1.5 + 0.5 i seconds.
    struct Mark {
        int frame;
        float icon0;
        float icon1;
    };
    // Frame 75 is 1.25 s, half way through icon 0's fade from 1 to 1.5 s. Frame 105 is 1.75 s,
    // half way through icon 1's fade from 1.5 to 2 s, and at frame 90 the first has ended as the
    // second begins.
    const Mark marks[] = {{60, 0, 0}, {75, 0.5f, 0}, {90, 1, 0}, {105, 1, 0.5f}, {120, 1, 1}};
    int frame = 0;
    for (const Mark& m : marks) {
        rig.Step(m.frame - frame);
        frame = m.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(Tint(0).r, m.icon0, 1e-3);
        EXPECT_NEAR(Tint(1).r, m.icon1, 1e-3);
        EXPECT_EQ(Tint(2), off);
    }
    // Unlike the stepping version, the fades change the tints alone, so count() does not report
    // the 2 that the icons show.
    EXPECT_EQ(panel.count(), 0) << "the stored count stays 0";
    EXPECT_EQ(rig.engine().routines().RunningCount(panel), 0);
}

TEST_F(CountPanelTest, AnimatedColourLeavesTweeningIconsAlone) {
    panel.behaviour = CountPanel::ChangeColor;
    panel.byAnimation = true;
    panel.SetCount(2);
    // The stored count is 2: icons 0 and 1 fade from on to off, each started once although
    // the change was applied twice.
    rig.Step(15);
    EXPECT_NEAR(Tint(0).r, 0.5f, 1e-3);
    // A restarted fade would be only half done 15 frames from now, whereas icon 0 must be fully
    // off at frame 30. Icon 1 waits those 30 frames, then fades until frame 60.
    panel.count(2);  // applied again while icon 0 is fading and icon 1 waits
    rig.Step(15);
    EXPECT_EQ(Tint(0), off);
    rig.Step(30);
    EXPECT_EQ(Tint(1), off);
    EXPECT_EQ(Tint(2), off) << "not below the new value: set at once";
}

TEST_F(CountPanelTest, OnValidateAppliesAChangedCount) {
    // The count is written straight into the range, past the property, so OnValidate has to notice
    // the change by comparing 2 with oldCount's 5.
    panel.oldCount = 5;
    panel.countValue.Value(2);
    panel.OnValidate();
    EXPECT_EQ(panel.oldCount, 2);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));
    // Hidden by hand to expose a needless refresh: oldCount is now 2 like the count, so the second
    // OnValidate must not bring the icon back.
    icons[0]->SetActive(false);
    panel.OnValidate();
    EXPECT_FALSE(icons[0]->activeSelf()) << "unchanged: nothing applied";
}

}  // namespace
