/*
 * Checks the order and the filtering of a component search through a tree of objects. Each image
 * carries a distinct sprite name, so the result can be compared as a list of strings. The search
 * begins with the object itself and goes down each branch before the next sibling.
 */
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessRig.h"
#include "platform/ui/Image.h"

using namespace Vorn::Platform;

namespace {

TEST(GameObjectSearch, ComponentsInChildrenComeInHierarchyOrder) {
    HeadlessRig rig;
    Scene& scene = rig.scene();
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<Image>().sprite = "root";
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& a1 = scene.CreateObject("a1", &a);
    a1.AddComponent<Image>().sprite = "a1";
    // One object may hold several components of a type. They come in the order they were added.
    a1.AddComponent<Image>().sprite = "a1 second";
    GameObject& b = scene.CreateObject("b", &root);
    b.AddComponent<Image>().sprite = "b";
    b.SetActive(false);
    scene.CreateObject("c", &root).AddComponent<Image>().sprite = "c";

    auto sprites = [](const std::vector<Image*>& images) {
        std::vector<std::string> names;
        for (const Image* image : images)
            names.push_back(image->sprite);
        return names;
    };
    EXPECT_EQ(sprites(root.GetComponentsInChildren<Image>(true)),
              (std::vector<std::string>{"root", "a1", "a1 second", "b", "c"}));
    EXPECT_EQ(sprites(root.GetComponentsInChildren<Image>()),
              (std::vector<std::string>{"root", "a1", "a1 second", "c"}));
    // Switching off the root makes everything below it inactive too, though a, a1 and c keep their
    // own flags on.
    root.SetActive(false);
    EXPECT_TRUE(root.GetComponentsInChildren<Image>().empty());
}

}  // namespace
