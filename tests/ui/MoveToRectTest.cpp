/*
 * Checks an object that follows a rectangle each frame, less an offset, while keeping its own z.
 * SetUp builds the camera, target and ball and links them to the follower; each test then changes
 * one condition and steps the rig. With canvasView on, the target's position is read as screen
 * pixels and converted through the camera.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/MoveToRect.h"

using namespace Vorn::Platform;

namespace {

class MoveToRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::BuildScope build(rig.scene());
        camera = &rig.scene().CreateObjectWith<Camera>("Main Camera");
        camera->gameObject().tag(Camera::mainCameraTag);
        camera->transform().position({0, 0, -10});
        target = &RectTransform::On(rig.scene().CreateObject("target"));
        target->transform().position({10, 20, 0});
        ball = &rig.scene().CreateObject("ball");
        ball->transform().position({0, 0, -3});
        follower = &rig.scene().CreateObjectWith<MoveToRect>("follower");
        follower->targetRect = Ref<RectTransform>(target);
        follower->moveObject = Ref<GameObject>(ball);
    }

    HeadlessRig rig;
    Camera* camera = nullptr;
    RectTransform* target = nullptr;
    GameObject* ball = nullptr;
    MoveToRect* follower = nullptr;
};

TEST_F(MoveToRectTest, FollowsLessTheOffsetKeepingItsDepth) {
    // No frame has run yet, so the camera was already found while the scene was being built.
    EXPECT_EQ(follower->camera.get(), camera) << "the main camera when none was set";
    rig.Step();
    // The offset is left at its default, which these numbers show to be 4 and 6: 10 - 4 = 6 and 20
    // - 6 = 14.
    EXPECT_EQ(ball->transform().position(), (Vector3{6, 14, -3}));
    target->transform().position({1, 2, 5});
    rig.Step();
    EXPECT_EQ(ball->transform().position(), (Vector3{-3, -4, -3}));
    EXPECT_EQ(follower->newPosition, (Vector3{-3, -4, -3}));
}

TEST_F(MoveToRectTest, CanvasViewConvertsScreenPixelsThroughTheCamera) {
    // Clearing the offset leaves only the conversion to measure: the top right pixel lands at half
    // the view's width, 5 * 1080 / 1920 = 2.8125, and half its height, 5.
    follower->canvasView = true;
    follower->offset = {};
    // 1080 x 1920 pixels over a view 5 units high each side of the centre.
    target->transform().position({1080, 1920, 0});
    rig.Step();
    const Vector3 p = ball->transform().position();
    EXPECT_NEAR(p.x, 5.0f * 1080 / 1920, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_FLOAT_EQ(p.z, -3);
}

TEST_F(MoveToRectTest, MissingEndsDoNothing) {
    follower->targetRect = nullptr;
    rig.Step();
    EXPECT_EQ(ball->transform().position(), (Vector3{0, 0, -3}));
    // The target is put back so that the destroyed ball is the only end missing in the next step.
    follower->targetRect = Ref<RectTransform>(target);
    rig.scene().DestroyImmediate(*ball);
    rig.Step();  // a destroyed object reads as absent
}

}  // namespace
