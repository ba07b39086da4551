/*
 * Checks a two-state button and its saving variant: which state they start in, and how a switch
 * reaches the picture, the alpha and the events. Toggles are built by one helper, and a shared
 * list records their events in order, so a missing or extra announcement shows up as a different
 * list. A toggle takes its starting state in the first step of the rig, so tests set its fields
 * before that step. The saving variant reads and writes an in-memory store, which the tests also
 * inspect directly.
 */
#include "ui/ButtonToggle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRig.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/ButtonToggleSaveble.h"

using namespace Vorn::Platform;
using Vorn::Core::UIControls::ButtonToggle;
using Vorn::Core::UIControls::ButtonToggleSaveble;

namespace {

// Toggles with an image and a group on their own objects, each noting its events by name.
class ButtonToggleTest : public ::testing::Test {
protected:
    template <class T = ButtonToggle>
    T& Toggle(const std::string& name, bool withLooks = true) {
        GameObject& object = rig.scene().CreateObject(name);
        if (withLooks) {
            object.AddComponent<Image>();
            object.AddComponent<CanvasGroup>();
        }
        // The looks are added first, so they are already on the object when the toggle arrives;
        // with withLooks false, Picture and Alpha must not be called, as they use the components
        // unchecked.
        T& toggle = object.AddComponent<T>();
        toggle.on = name + " on";
        toggle.off = name + " off";
        // The name is captured by value because the callback outlives this call, and perhaps the
        // string passed in.
        toggle.eventOn.Add([this, name] { events.push_back(name + " on"); });
        toggle.eventOff.Add([this, name] { events.push_back(name + " off"); });
        return toggle;
    }
    static std::string Picture(const ButtonToggle& t) { return t.GetComponent<Image>()->sprite; }
    static float Alpha(const ButtonToggle& t) { return t.GetComponent<CanvasGroup>()->alpha; }
    MemoryPreferences& store() { return static_cast<MemoryPreferences&>(rig.preferences()); }

    HeadlessRig rig;
    std::vector<std::string> events;
};

TEST_F(ButtonToggleTest, StartsInItsDefaultStateAndEverySwitchToAnnouncesItsState) {
    ButtonToggle& toggle = Toggle("music");
    toggle.defaultValue = true;
    rig.Step();
    EXPECT_TRUE(toggle.active);
    EXPECT_EQ(Picture(toggle), "music on");
    EXPECT_EQ(Alpha(toggle), 1);
    EXPECT_EQ(events, std::vector<std::string>{"music on"});

    toggle.SwitchTo(true);  // no change, still announced
    toggle.Switch();
    EXPECT_FALSE(toggle.active);
    EXPECT_EQ(Picture(toggle), "music off");
    EXPECT_EQ(Alpha(toggle), 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"music on", "music on", "music off"}));
}

TEST_F(ButtonToggleTest, ADuplicateTakesStateAndLooksButRaisesNoEvents) {
    ButtonToggle& main = Toggle("main");
    ButtonToggle& copy = Toggle("copy");
    copy.alphaOff = 0.2f;
    copy.defaultValue = true;
    main.duplicate = copy;
    rig.Step();
    // Drops what both toggles announced at the start, so an event raised by the copy would stand
    // out as a second entry below.
    events.clear();

    main.SwitchTo(false);
    EXPECT_FALSE(copy.active);
    EXPECT_EQ(Picture(copy), "copy off");
    EXPECT_EQ(Alpha(copy), 0.2f);
    EXPECT_EQ(events, std::vector<std::string>{"main off"});
}

TEST_F(ButtonToggleTest, WithoutImageOrGroupOnlyTheEventsTellUntilAGroupIsThere) {
    ButtonToggle& bare = Toggle("bare", false);
    rig.Step();
    bare.Switch();
    EXPECT_EQ(events, (std::vector<std::string>{"bare off", "bare on"}));

    auto& group = bare.gameObject().AddComponent<CanvasGroup>();
    // The group was added after the start and still gets the off alpha, so a switch has to find it
    // at that moment and not rely on a lookup made earlier.
    bare.Switch();
    EXPECT_EQ(group.alpha, 0.5f);
}

TEST_F(ButtonToggleTest, ASavingToggleStartsInTheStoredStateWhichOnlyOneReadsAsOn) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool startsOn;
    };
    // The default counts when nothing is stored. A stored value beats it both ways: 1 starts on
    // against a default of false, while 0, 7 and -1 start off against a default of true.
    const Case cases[] = {
        {std::nullopt, false, false},
        {std::nullopt, true, true},
        {1, false, true},
        {0, true, false},
        {7, true, false},
        {-1, true, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The toggles of earlier cases stay in the same scene and share the store, so every case
        // needs a key of its own.
        const std::string key = "sound" + std::to_string(i++);
        if (c.stored)
            store().SetInt(key, *c.stored);
        auto& toggle = Toggle<ButtonToggleSaveble>(key);
        toggle.key = key;
        toggle.defaultValue = c.defaultValue;
        rig.Step();
        EXPECT_EQ(toggle.active, c.startsOn) << key;
        EXPECT_EQ(toggle.value(), c.startsOn) << key;
        EXPECT_EQ(events.back(), key + (c.startsOn ? " on" : " off"));
    }
}

TEST_F(ButtonToggleTest, ASavingToggleSwitchesTheStoredStateAndFlushesEachWrite) {
    store().SetInt("sound", 7);
    auto& toggle = Toggle<ButtonToggleSaveble>("sound");
    toggle.key = "sound";
    rig.Step();
    ASSERT_FALSE(toggle.active);

    toggle.Switch();  // 7 reads as off: on now
    EXPECT_EQ(store().GetInt("sound"), 1);
    EXPECT_TRUE(toggle.active);
    EXPECT_EQ(Picture(toggle), "sound on");
    EXPECT_EQ(store().unflushedWrites(), 0);

    // The store wins over `active`.
    toggle.active = false;
    // The store holds 1, so this writes 0 and ends off. Going by the field just set to false, it
    // would have ended on.
    toggle.Switch();
    EXPECT_EQ(store().GetInt("sound"), 0);
    EXPECT_FALSE(toggle.active);

    toggle.value(true);
    EXPECT_EQ(store().GetInt("sound"), 1);
    EXPECT_EQ(store().unflushedWrites(), 0);
    // Three entries, from the start and the two switches: value(true) wrote and flushed the store
    // but announced nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"sound off", "sound on", "sound off"}));
}

}  // namespace
