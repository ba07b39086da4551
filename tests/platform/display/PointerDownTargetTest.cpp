/*
 * Checks when a PointerDownTarget raises onPointerDown by moving a headless pointer over a known
 * camera view. PressAt plays one whole press and release at a world position, and the handler
 * counts the calls in downs. The counter is not reset within a test, so each expectation builds on
 * the total before it.
 */
#include "platform/display/PointerDownTarget.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/Camera.h"

using namespace Vorn::Platform;

namespace {

// 80 pixels a world unit, world (0, 0) at the screen's lower left corner.
class PointerDownTargetTest : public ::testing::Test {
protected:
    PointerDownTargetTest() {
        rig.backend().SetScreenSize({800, 800});
        auto& camera = rig.scene().CreateObjectWith<Camera>("Main Camera");
        camera.gameObject().tag(Camera::mainCameraTag);
        // An orthographicSize of 5 fits 10 units into the 800 pixels of height, and centring on
        // (5, 5) puts the world origin in the corner, which PressAt's plain multiplication relies
        // on.
        camera.gameObject().transform().position({5, 5, -10});
        camera.orthographicSize = 5;
        target = &rig.scene().CreateObjectWith<PointerDownTarget>("Button");
        target->transform().position({2.5f, 3.5f, 0});
        target->onPointerDown.Add([this] { ++downs; });
    }
    void PressAt(Vector2 world) {
        rig.backend().SetPointer({world.x * 80, world.y * 80});
        rig.backend().PressPointer();
        rig.Step();
        rig.backend().ReleasePointer();
        rig.Step();
    }

    HeadlessRig rig;
    PointerDownTarget* target = nullptr;
    int downs = 0;
};

TEST_F(PointerDownTargetTest, ToldOncePerPressInsideItsArea) {
    PressAt({2.5f, 3.5f});
    EXPECT_EQ(downs, 1);
    PressAt({2.1f, 3.9f});
    EXPECT_EQ(downs, 2);
    PressAt({3.1f, 3.5f});
    PressAt({2.5f, 2.9f});
    EXPECT_EQ(downs, 2) << "outside the unit square";

    // Holding and moving the pointer over the area is no new press.
    rig.backend().SetPointer({2.5f * 80, 3.5f * 80});
    rig.backend().PressPointer();
    rig.Step(3);
    rig.backend().ReleasePointer();
    rig.Step();
    EXPECT_EQ(downs, 3);
}

TEST_F(PointerDownTargetTest, TheAreaFollowsTheObjectAndHearsNothingWhileHidden) {
    target->size = {3, 1};
    target->offset = {1, 0};
    // The area is now centred on (3.5, 3.5) and spans x 2 to 5, so 4.9 hits where the unit square
    // ended at 3.
    PressAt({4.9f, 3.5f});
    EXPECT_EQ(downs, 1) << "offset and widened";
    target->transform().localScale({1, 2, 1});
    // Doubled, the height spans y 2.5 to 4.5; unscaled it would stop at 4.
    PressAt({2.5f, 4.4f});
    EXPECT_EQ(downs, 2) << "scaled with the object";

    target->gameObject().SetActive(false);
    PressAt({2.5f, 3.5f});
    EXPECT_EQ(downs, 2);
    target->gameObject().SetActive(true);
    target->enabled(false);
    PressAt({2.5f, 3.5f});
    EXPECT_EQ(downs, 2);
    target->enabled(true);
    PressAt({2.5f, 3.5f});
    EXPECT_EQ(downs, 3);
}

}  // namespace
