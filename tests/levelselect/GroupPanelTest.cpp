/*
 * Runs a GroupPanel in a headless scene and checks which ids it lists, when it fills and activates
 * its elements, and what clearing removes. A small subclass writes the id into each element as the
 * panel creates it, so the tests can read the run back from the list. Spawn adds to the list
 * without clearing it, while Refresh clears first. Cleared objects stay among the container's
 * children until the frame ends, so tests that count children call Step before checking that they
 * are gone.
 */
#include "levelselect/GroupPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vorn::Platform::GameObject;

namespace {

// The id stays at -1 until InitElement fills it, which tells an untouched element from one with id
// 0.
class Numbered : public GroupElement {
public:
    int id = -1;
};

// Writes each element's id into it, as a derived panel fills its elements.
class NumberedPanel : public GroupPanel {
public:
    // The cast to a reference throws std::bad_cast if the template makes another kind of element,
    // so a wrong prefab cannot pass unnoticed. The active state is recorded here because it has
    // changed by the time Spawn returns.
    void InitElement(int id, GroupElement& element, const Args& /*args*/) override {
        auto& numbered = dynamic_cast<Numbered&>(element);
        numbered.id = id;
        activeWhileFilled.push_back(numbered.gameObject().activeSelf());
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& e : list)
            ids.push_back(dynamic_cast<const Numbered&>(*e).id);
        return ids;
    }
    std::vector<bool> activeWhileFilled;
};

// The container is an object apart from the panel, so its children are just the elements and
// whatever a test adds.
struct Panel {
    Platform::HeadlessRig rig;
    GameObject* container = nullptr;
    NumberedPanel* panel = nullptr;

    Panel() {
        container = &rig.scene().CreateObject("container");
        panel = &rig.scene().CreateObjectWith<NumberedPanel>("panel");
        panel->parent = *container;
        // The template switches itself off, so copies start inactive and the panel has to activate
        // them after filling them.
        panel->elementPrefab = {"element", [](GameObject& root) {
                                    root.AddComponent<Numbered>();
                                    root.SetActive(false);
                                }};
    }
    // Counts active elements only, at whatever depth, so it can be lower than the number of
    // children while cleared copies wait for the end of the frame.
    int Live() const {
        return static_cast<int>(container->GetComponentsInChildren<Numbered>().size());
    }
};

TEST(GroupPanel, SpawnMakesTheRunInclusiveOrExclusiveOfItsEnd) {
    struct Case {
        int start, end;
        bool existEnd;
        int count, first, last;
    };
    // With existEnd the end id belongs to the run: 1..15 gives 15 elements, and 14 without it.
    // When start equals end, that is the difference between one element and none. An end below the
    // start gives an empty run.
    for (const Case c :
         {Case{1, 15, true, 15, 1, 15}, Case{1, 15, false, 14, 1, 14}, Case{16, 15, true, 0, 0, 0},
          Case{16, 15, false, 0, 0, 0}, Case{3, 3, true, 1, 3, 3}, Case{3, 3, false, 0, 0, 0}}) {
        // A new panel for each row, since Spawn would add to the previous run.
        Panel p;
        p.panel->idStart = c.start;
        p.panel->idEnd = c.end;
        p.panel->existEnd = c.existEnd;
        p.panel->Spawn();
        const auto ids = p.panel->Ids();
        // An assertion rather than an expectation, because front() and back() below must not be
        // called on an empty vector.
        ASSERT_EQ(static_cast<int>(ids.size()), c.count) << c.start << ".." << c.end;
        if (c.count > 0) {
            EXPECT_EQ(ids.front(), c.first);
            EXPECT_EQ(ids.back(), c.last);
        }
        // Filled while still inactive, active once listed.
        for (bool active : p.panel->activeWhileFilled)
            EXPECT_FALSE(active);
        EXPECT_EQ(p.Live(), c.count);
    }
}

TEST(GroupPanel, AnUnsetEndIsFixedOnceFromTheCountStillWanted) {
    Panel p;
    p.panel->needCount = 5;
    p.panel->CreateNew(10);
    p.panel->CreateNew(11);
    p.panel->idStart = 0;
    p.panel->Spawn();  // 5 wanted, 2 listed: ids 0..2
    // 5 wanted less 2 listed leaves 3, and added to idStart 0 this gives an exclusive end of 3.
    // The second Spawn repeats ids 0..2, so the list grows from 5 to 8.
    EXPECT_EQ(p.panel->idEnd, 3);
    EXPECT_THAT(p.panel->Ids(), ElementsAre(10, 11, 0, 1, 2));
    p.panel->Spawn();  // does not clear, and the end stays 3
    EXPECT_EQ(p.panel->idEnd, 3);
    EXPECT_EQ(p.panel->list.size(), 8u);
}

TEST(GroupPanel, RefreshTwiceLeavesOneRun) {
    Panel p;
    p.panel->idStart = 1;
    p.panel->idEnd = 4;
    p.panel->existEnd = true;
    p.panel->Spawn();
    p.panel->Refresh();
    p.panel->Refresh();
    EXPECT_THAT(p.panel->Ids(), ElementsAre(1, 2, 3, 4));
    // The cleared copies are out of sight at once and gone at the end of the frame.
    EXPECT_EQ(p.Live(), 4);
    // One Spawn and two Refresh calls made 4 copies each, 12 in all, and 8 of them are waiting to
    // be destroyed.
    EXPECT_EQ(p.container->children().size(), 12u);
    p.rig.Step();
    EXPECT_EQ(p.container->children().size(), 4u);
}

TEST(GroupPanel, ClearTakesEveryActiveElementBelowTheParentAndLeavesInactiveOnes) {
    Panel p;
    p.panel->idStart = 0;
    p.panel->idEnd = 2;
    p.panel->Spawn();
    Platform::Scene& scene = p.rig.scene();
    // This element sits two levels down and was not made by the panel, so it shows that Clear
    // searches the whole subtree and does not just walk its own list. Its row has no element and
    // stays.
    GameObject& deep = scene.CreateObject("deep", &scene.CreateObject("row", p.container));
    deep.AddComponent<Numbered>();
    GameObject& resting = scene.CreateObject("resting", p.container);
    resting.AddComponent<Numbered>();
    resting.SetActive(false);
    scene.CreateObject("other", p.container);

    p.panel->Clear();
    EXPECT_THAT(p.panel->list, IsEmpty());
    p.rig.Step();
    std::vector<std::string> left;
    for (const auto& child : p.container->children())
        left.push_back(child->name());
    EXPECT_THAT(left, ElementsAre("row", "resting", "other"));
    EXPECT_TRUE(p.container->Find("row")->children().empty());
}

TEST(GroupPanel, ClearWithoutAParentLogsAndKeepsEverything) {
    Panel p;
    p.panel->idStart = 0;
    p.panel->idEnd = 2;
    p.panel->Spawn();
    p.panel->parent = nullptr;
    // Without a parent, Clear gives up before touching the list, so list and scene still agree
    // after the next frame.
    p.panel->Clear();
    EXPECT_EQ(p.panel->list.size(), 2u);
    EXPECT_TRUE(p.rig.log().Contains("Не указан родитель"));
    p.rig.Step();
    EXPECT_EQ(p.Live(), 2);
}

TEST(GroupPanel, ATemplateWithoutAnElementMakesNothingAndSaysSo) {
    Panel p;
    p.panel->elementPrefab = {"plain", [](GameObject&) {}};
    EXPECT_EQ(p.panel->CreateNew(1), nullptr);
    EXPECT_THAT(p.panel->list, IsEmpty());
    // Checked without a Step, so no rejected copy may be left waiting for the end of the frame.
    EXPECT_TRUE(p.container->children().empty());
    EXPECT_TRUE(p.rig.log().Contains("makes no list element"));
}

TEST(GroupPanel, ValidationTopsTheRunUpOnlyWhenAsked) {
    Panel p;
    p.panel->needCount = 3;
    p.panel->idStart = 0;
    p.panel->OnValidate();
    EXPECT_THAT(p.panel->list, IsEmpty());
    p.panel->useValidateCheck = true;
    p.panel->OnValidate();
    EXPECT_EQ(p.panel->list.size(), 3u);
    // The count has been reached, so nothing is added; a plain Spawn would repeat ids 0..2 and
    // make 6.
    p.panel->OnValidate();  // enough already
    EXPECT_EQ(p.panel->list.size(), 3u);
}

}  // namespace
