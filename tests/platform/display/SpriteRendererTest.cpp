/*
 * Checks that a sprite's corners follow size, scale, rotation and position together, and that it
 * counts as visible only while its parent is active and it is itself enabled.
 */
#include "platform/display/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

TEST(SpriteRenderer, ShownWithItsObjectAndPlacedByItsTransform) {
    HeadlessRig rig;
    GameObject& parent = rig.scene().CreateObject("icons");
    auto& sprite = rig.scene().CreateObject("star", &parent).AddComponent<SpriteRenderer>();
    sprite.size = {2, 1};
    sprite.transform().localPosition({3, 4, 0});
    sprite.transform().localRotationZ(90);
    sprite.transform().localScale({2, 2, 1});

    const auto corners = sprite.GetWorldCorners();
    // Turned a quarter left: the lower left corner (-1, -0.5) scaled by 2 lands at (1, -2).
    EXPECT_NEAR(corners[0].x, 3 + 1, 1e-4f);
    // The opposite corner (1, 0.5) scales to (2, 1), and the quarter turn takes (x, y) to (-y, x),
    // giving (-1, 2).
    EXPECT_NEAR(corners[0].y, 4 - 2, 1e-4f);
    EXPECT_NEAR(corners[2].x, 3 - 1, 1e-4f);
    EXPECT_NEAR(corners[2].y, 4 + 2, 1e-4f);

    EXPECT_TRUE(sprite.visible());
    parent.SetActive(false);
    EXPECT_FALSE(sprite.visible());
    parent.SetActive(true);
    sprite.enabled(false);
    EXPECT_FALSE(sprite.visible());
}

}  // namespace
