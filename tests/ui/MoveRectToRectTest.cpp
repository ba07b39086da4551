/*
 * Checks that one rectangle takes over another's anchored x and y each frame while keeping its own
 * depth, and that the copy happens late enough in the frame to include tween movement.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/MoveRectToRect.h"

using namespace Vorn::Platform;

namespace {

TEST(MoveRectToRect, CopiesTheAnchoredPositionEveryFrameAfterTweens) {
    HeadlessRig rig;
    auto& target = RectTransform::On(rig.scene().CreateObject("target"));
    auto& moved = RectTransform::On(rig.scene().CreateObject("moved"));
    target.anchoredPosition3D({10, 20, 7});
    moved.anchoredPosition3D({0, 0, 3});
    auto& copier = rig.scene().CreateObjectWith<MoveRectToRect>("copier");
    copier.targetRect = Ref<RectTransform>(target);
    copier.moveRect = Ref<RectTransform>(moved);

    rig.Step();
    EXPECT_EQ(moved.anchoredPosition(), (Vector2{10, 20}));
    EXPECT_FLOAT_EQ(moved.anchoredPosition3D().z, 3) << "depth is not copied";
    EXPECT_EQ(copier.newPosition, (Vector3{10, 20, 0}));

    // Fifteen frames cover 0.25 s of the 0.5 s tween, so the target is still moving. A copy made
    // before the tween ran would be one frame behind and differ.
    TweenManager::current()->MoveLocalX(target.gameObject(), 40, 0.5f);
    rig.Step(15);
    EXPECT_FLOAT_EQ(moved.anchoredPosition().x, target.anchoredPosition().x)
        << "the same frame as the tween";

    // With no rectangle to move, the step only has to return.
    copier.moveRect = nullptr;
    rig.Step();
}

}  // namespace
