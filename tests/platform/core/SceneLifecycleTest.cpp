/*
 * Checks the order of component hooks, the ways objects are destroyed, scene loading, templates,
 * world positions and leaving the LateUpdate pass. Recorders write each hook to a shared journal,
 * which the tests compare as a whole after stepping the rig. Objects made inside a build scope are
 * awoken when the outermost scope closes, so their fields can be filled in first. Destruction and
 * scene loads depend on the moment they are asked for: some act at once, others wait for the end
 * of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

// Writes every hook it receives into a shared journal, tagged with its own label.
class Recorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    int setting = 0;
    // Starts at -1, a value no test sets, so that a missing Awake can be told from one that saw
    // zero.
    int settingSeenInAwake = -1;

protected:
    void Awake() override {
        // Keeps what the field held at this moment, which shows whether the setting arrived before
        // the hook or after it.
        settingSeenInAwake = setting;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal->push_back(label + "." + hook); }
};

class SceneLifecycle : public ::testing::Test {
protected:
    // Inside a build of its own, so the journal is in place before Awake.
    Recorder& Add(GameObject& object, std::string label) {
        // Without the scope, Awake would run inside AddComponent and write through a null journal.
        // When a caller has a scope open as well, the hooks wait for that one to close.
        Scene::BuildScope build(rig.scene());
        auto& r = object.AddComponent<Recorder>();
        r.journal = &journal;
        r.label = std::move(label);
        return r;
    }

    std::vector<std::string> journal;  // outlives the rig: components write to it as they go
    HeadlessRig rig;
};

TEST_F(SceneLifecycle, BuildAwakensEverythingBeforeAnyStartAndSettingsArriveFirst) {
    Recorder* a;
    {
        Scene::BuildScope build(rig.scene());
        a = &Add(rig.scene().CreateObject("a"), "a");
        a->setting = 7;
        Add(rig.scene().CreateObject("b"), "b");
        EXPECT_TRUE(journal.empty()) << "nothing is awoken while the scene is being built";
    }
    // The 7 was set after Add had returned, and still came before Awake because the outer scope
    // was open.
    EXPECT_EQ(a->settingSeenInAwake, 7);
    rig.Step();
    // Awake and OnEnable run as a pair for each object. The other phases each go through all
    // objects before the next phase begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                                 "a.Start", "b.Start", "a.Update", "b.Update",
                                                 "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneLifecycle, InactiveObjectAwakensOnFirstActivationAndStartsOnce) {
    GameObject* object;
    {
        Scene::BuildScope build(rig.scene());
        object = &rig.scene().CreateObject("panel");
        // Switched off before the recorder is added, so closing the scope doesn't awaken it.
        object->SetActive(false);
        Add(*object, "p");
    }
    rig.Step();
    EXPECT_TRUE(journal.empty());

    // The missed Awake is made up here at once, without waiting for a frame. Start still waits for
    // the next one.
    object->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    rig.Step();
    // Going off and on again repeats OnDisable and OnEnable but neither Awake nor Start.
    object->SetActive(false);
    object->SetActive(true);
    rig.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                                 "p.LateUpdate", "p.OnDisable", "p.OnEnable",
                                                 "p.Update", "p.LateUpdate"}));
}

TEST_F(SceneLifecycle, ParentActivationReachesChildrenAndTheirFlagsFollow) {
    auto& parent = rig.scene().CreateObject("parent");
    auto& child = rig.scene().CreateObject("child", &parent);
    Add(child, "c");
    journal.clear();

    parent.SetActive(false);
    // The child's own flag is untouched. It is inactive only through its parent, which is why
    // moving it out is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));

    child.SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy()) << "a child moved out of an inactive parent is active";
}

TEST_F(SceneLifecycle, DeferredDestroyWaitsForTheEndOfTheFrameAndHandlesGoAbsent) {
    auto& object = rig.scene().CreateObject("doomed");
    Ref<Recorder> ref = Add(object, "d");
    rig.Step();
    journal.clear();

    // Asked between frames, so the object still gets the whole next frame, Update and LateUpdate
    // included, before its last hooks run.
    rig.scene().Destroy(object);
    EXPECT_TRUE(ref) << "still there for the rest of the frame";
    rig.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(rig.scene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
}

TEST_F(SceneLifecycle, DestroyImmediateRunsHooksAtOnceAndKeepsMemoryUntilFrameEnd) {
    auto& parent = rig.scene().CreateObject("parent");
    Ref<Recorder> child = Add(rig.scene().CreateObject("child", &parent), "c");
    Ref<GameObject> parentRef = parent;
    journal.clear();

    rig.scene().DestroyImmediate(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(parentRef);
    // The parent has no recorder, so the lines are the child's: destroying a parent runs the hooks
    // of everything under it.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(rig.scene().roots().empty());
    // The held memory is let go at the end of this frame, and nothing may use it on the way.
    rig.Step();
}

TEST_F(SceneLifecycle, FindByTypeSkipsInactiveUnlessAsked) {
    auto& hidden = rig.scene().CreateObject("hidden");
    hidden.SetActive(false);
    // The object is inactive, so the recorder isn't awoken, but a search that includes inactive
    // objects must still find it.
    auto& r = Add(hidden, "h");
    EXPECT_EQ(rig.scene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(rig.scene().FindObjectOfType<Recorder>(true), &r);
}

TEST_F(SceneLifecycle, KeptObjectsSurviveSceneLoads) {
    int builds = 0;
    // Scenes are numbered in the order they are added, from 0. The builder runs on each load, not
    // when it is added.
    rig.engine().AddScene([&](Scene& scene) {
        ++builds;
        scene.CreateObject("level");
    });
    rig.engine().AddScene([&](Scene& scene) { scene.CreateObject("menu"); });
    ASSERT_TRUE(rig.engine().LoadScene(0));
    auto& keeper = rig.scene().CreateObject("ads");
    rig.scene().DontDestroyOnLoad(keeper);
    // Found straight after the call: a load asked for between frames is done at once.
    Ref<GameObject> level = rig.scene().Find("level");
    ASSERT_TRUE(level);

    ASSERT_TRUE(rig.engine().LoadScene(1));
    EXPECT_FALSE(level);
    EXPECT_NE(rig.scene().Find("ads"), nullptr);
    EXPECT_NE(rig.scene().Find("menu"), nullptr);
    // Only scenes 0 and 1 exist. The load is turned down, and the first builder still has run just
    // once.
    EXPECT_FALSE(rig.engine().LoadScene(2));
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneLifecycle, SceneLoadAskedDuringAFrameHappensAtItsEnd) {
    rig.engine().AddScene([](Scene& scene) { scene.CreateObject("first"); });
    rig.engine().AddScene([](Scene& scene) { scene.CreateObject("second"); });
    rig.engine().LoadScene(0);

    class Loader : public Component {
    protected:
        void Update() override {
            // Inside a frame the request is only noted. The old scene must stay whole until the
            // frame is over, because its components may still be running.
            Vorn::Platform::Context::current()->engine->LoadScene(1);
            sawFirstAfterAsking = scene().Find("first") != nullptr;
        }

    public:
        bool sawFirstAfterAsking = false;
    };
    auto& keeper = rig.scene().CreateObject("keeper");
    // The loader must outlive the load it asks for, as its flag is read afterwards.
    rig.scene().DontDestroyOnLoad(keeper);
    auto& loader = keeper.AddComponent<Loader>();
    rig.Step();
    EXPECT_TRUE(loader.sawFirstAfterAsking);
    EXPECT_EQ(rig.scene().Find("first"), nullptr);
    EXPECT_NE(rig.scene().Find("second"), nullptr);
}

TEST_F(SceneLifecycle, TemplateCopiesAreBuiltUnderTheParentAndAwake) {
    auto& parent = rig.scene().CreateObject("levelParent");
    // Instantiate keeps a build open while this runs, so the setting of 3 is in place before
    // Awake, though it is assigned after Add has returned.
    Template level{"Level", [this](GameObject& root) {
                       Add(root, "root").setting = 3;
                       rig.scene().CreateObject("child", &root);
                   }};
    GameObject& copy = rig.scene().Instantiate(level, &parent);
    // Renamed after the build. The path search below must use the new name, not the template's.
    copy.name("Level 4");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_NE(parent.Find("Level 4/child"), nullptr);
    EXPECT_EQ(copy.GetComponent<Recorder>()->settingSeenInAwake, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
}

TEST(Transform, WorldPositionComposesParentMoveRotationAndScale) {
    HeadlessRig rig;
    auto& parent = rig.scene().CreateObject("parent");
    parent.transform().localPosition({10, 0, 0});
    parent.transform().localRotationZ(90);
    parent.transform().localScale({2, 2, 1});
    auto& child = rig.scene().CreateObject("child", &parent);
    child.transform().localPosition({1, 0, 0});

    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's place to (10, 2). Another order of these steps would give another point.
    Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);

    // Setting the world position runs the same steps backwards: (4, 4) less (10, 0) is (-6, 4),
    // turned back (4, 6), and halved (2, 3) as the local position.
    child.transform().position({4, 4, 0});
    Vector3 back = child.transform().position();
    EXPECT_NEAR(back.x, 4, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);

    // With true the object keeps its place in the world, so the local x becomes 4. Keeping the
    // local position would have left it at 2.
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().localPosition().x, 4, 1e-5);
}

// A component that has nothing to do leaves the frame's LateUpdate pass through the base
// LateUpdate, and comes back on asking, also in the very pass it left: then once a frame,
// never twice.
class Leaver : public Component {
public:
    bool idle = true;
    int runs = 0;
    void Back() { RejoinLateUpdate(); }

protected:
    void LateUpdate() override {
        if (idle) {
            // Reaching the base method is what takes the component out of the pass. An override
            // that does work must not call it.
            Component::LateUpdate();
            return;
        }
        ++runs;
    }
};

class Caller : public Component {
public:
    Leaver* leaver = nullptr;
    int callAtFrame = 0;

protected:
    void LateUpdate() override {
        // Counts its own passes and matches once, so the leaver is called back a single time.
        if (++frames_ == callAtFrame) {
            leaver->idle = false;
            leaver->Back();
        }
    }

private:
    int frames_ = 0;
};

TEST(ScenePasses, AComponentThatLeftTheLateUpdatePassComesBackOnceAFrame) {
    for (const int callAtFrame : {1, 3}) {
        SCOPED_TRACE(callAtFrame == 1 ? "back in the pass it left" : "back frames later");
        HeadlessRig rig;
        auto& leaver = rig.scene().CreateObjectWith<Leaver>("leaver");
        // Created second, so its LateUpdate comes after the leaver's. In the first case the leaver
        // has just left when it is called back in the same pass.
        auto& caller = rig.scene().CreateObjectWith<Caller>("caller");
        caller.leaver = &leaver;
        caller.callAtFrame = callAtFrame;
        rig.Step(callAtFrame);
        // The call back comes after the leaver's turn in that pass, so it must not run again
        // before the next frame.
        EXPECT_EQ(leaver.runs, 0);
        rig.Step(4);
        // Four frames give exactly four runs. Eight would mean that it had been entered twice,
        // zero that it had not come back.
        EXPECT_EQ(leaver.runs, 4);
    }
}

}  // namespace
