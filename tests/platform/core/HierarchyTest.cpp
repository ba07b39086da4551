/*
 * Checks the order in which objects are kept and searched, both under a parent and among the
 * scene's roots. Small helpers turn components or children into lists of names, which the tests
 * compare after each change to the tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;
using ::testing::ElementsAre;

namespace {

class Mark : public Component {};

std::vector<std::string> Names(const std::vector<Mark*>& marks) {
    std::vector<std::string> names;
    for (const Mark* m : marks)
        names.push_back(m->gameObject().name());
    return names;
}

std::vector<std::string> Children(const GameObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.children())
        names.push_back(child->name());
    return names;
}

TEST(Hierarchy, ComponentsInChildrenComeInHierarchyOrderAndSkipInactiveUnlessAsked) {
    HeadlessRig rig;
    Scene& scene = rig.scene();
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<Mark>();
    GameObject& a = scene.CreateObject("a", &root);
    scene.CreateObject("a1", &a).AddComponent<Mark>();
    // Added after the mark on a1, yet found before it: the order comes from the tree, parent
    // before child, and not from the time of creation.
    a.AddComponent<Mark>();
    GameObject& b = scene.CreateObject("b", &root);
    b.AddComponent<Mark>();
    scene.CreateObject("b1", &b).AddComponent<Mark>();
    scene.CreateObject("plain", &root);

    EXPECT_THAT(Names(root.GetComponentsInChildren<Mark>()),
                ElementsAre("root", "a", "a1", "b", "b1"));
    // b1 drops out as well, since an object under an inactive parent counts as inactive.
    b.SetActive(false);
    EXPECT_THAT(Names(root.GetComponentsInChildren<Mark>()), ElementsAre("root", "a", "a1"));
    EXPECT_THAT(Names(root.GetComponentsInChildren<Mark>(true)),
                ElementsAre("root", "a", "a1", "b", "b1"));
    // Takes a and its child a1 out at once, with no frame in between.
    scene.DestroyImmediate(a);
    EXPECT_THAT(Names(root.GetComponentsInChildren<Mark>(true)), ElementsAre("root", "b", "b1"));
}

TEST(Hierarchy, SiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
    HeadlessRig rig;
    Scene& scene = rig.scene();
    GameObject& parent = scene.CreateObject("parent");
    for (const char* name : {"a", "b", "c", "d"})
        scene.CreateObject(name, &parent);
    GameObject& c = *parent.Find("c");
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    c.SetSiblingIndex(0);
    EXPECT_THAT(Children(parent), ElementsAre("c", "a", "b", "d"));
    // The index is the place the child ends up in. From c, a, b, d, taking c out leaves a, b, d,
    // and putting it in at 2 gives a, b, c, d.
    c.SetSiblingIndex(2);
    EXPECT_THAT(Children(parent), ElementsAre("a", "b", "c", "d"));
    c.SetSiblingIndex(99);  // clamped to the last place
    EXPECT_THAT(Children(parent), ElementsAre("a", "b", "d", "c"));
    // A negative index is clamped to the first place.
    c.SetSiblingIndex(-5);
    EXPECT_THAT(Children(parent), ElementsAre("c", "a", "b", "d"));
    EXPECT_EQ(c.GetSiblingIndex(), 0);

    // Root objects are siblings among the scene's roots.
    GameObject& other = scene.CreateObject("other");
    other.SetSiblingIndex(0);
    EXPECT_EQ(scene.roots().front().get(), &other);

    // An object already taken out of the tree is left alone.
    scene.DestroyImmediate(c);
    // The reference may still be used because no frame has ended since the destruction, and the
    // memory is held until then.
    c.SetSiblingIndex(1);
    EXPECT_THAT(Children(parent), ElementsAre("a", "b", "d"));
}

}  // namespace
