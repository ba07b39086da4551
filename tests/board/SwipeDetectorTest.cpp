/*
 * Drives the detector with a simulated pointer on a headless screen and collects the directions it
 * reports. A press and a later release give a drag, measured in world units through the main
 * camera; one that is long enough becomes a unit cell sent to onSwipe, which the fixture appends
 * to its list. The remaining tests cover when a drag must stay silent: too short, within one
 * frame, switched off, or over the interface.
 */
#include "board/SwipeDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using Vorn::Cell;
using Vorn::SwipeDetector;
using namespace Vorn::Platform;

namespace {

// 80 pixels a world unit: an 800 x 800 screen over a camera of size 5.
class Swipes : public ::testing::Test {
protected:
    Swipes() {
        rig.backend().SetScreenSize({800, 800});
        Scene::BuildScope build(rig.scene());
        camera = &rig.scene().CreateObjectWith<Camera>("Main Camera");
        // The detector is never handed a camera here; it takes the one with this tag, which a
        // later test confirms.
        camera->gameObject().tag(Camera::mainCameraTag);
        // The orthographic size is half the visible height, so 800 pixels span 10 units.
        camera->orthographicSize = 5;
        canvas = &rig.scene().CreateObjectWith<Canvas>("Canvas");
        rig.scene().CreateObjectWith<EventSystem>("EventSystem");
        detector = &rig.scene().CreateObjectWith<SwipeDetector>("Swipe");
        detector->check = true;
        detector->onSwipe.Add([this](Cell direction) { heard.push_back(direction); });
    }
    // Press, movement and release each get a frame of their own, since a press and release within
    // one frame is not a swipe.
    void Drag(Vector2 from, Vector2 to) {
        rig.backend().SetPointer(from);
        rig.backend().PressPointer();
        rig.Step();
        rig.backend().SetPointer(to);
        rig.Step();
        rig.backend().ReleasePointer();
        rig.Step();
    }

    HeadlessRig rig;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    SwipeDetector* detector = nullptr;
    std::vector<Cell> heard;
};

TEST_F(Swipes, DragDirectionFollowsTheLongerAxisAndTiesGoVertical) {
    // Horizontal wins only when it is strictly longer, so (3, 3) is Up and (-3, -3) is Down. A
    // drag of zero has no upward part and also ends as Down.
    const std::vector<std::tuple<Vector3, SwipeDetector::DraggedDirection, const char*>> cases = {
        {{3, 3, 0}, SwipeDetector::Up, "Up"},          {{-5, 2, 0}, SwipeDetector::Left, "Left"},
        {{0, -4, 0}, SwipeDetector::Down, "Down"},     {{0, 0, 0}, SwipeDetector::Down, "Down"},
        {{2, -1, 0}, SwipeDetector::Right, "Right"},   {{-3, -3, 0}, SwipeDetector::Down, "Down"},
        {{0.1f, 0, 0}, SwipeDetector::Right, "Right"},
    };
    detector->debug = true;
    for (const auto& [drag, direction, name] : cases) {
        EXPECT_EQ(detector->GetDragDirection(drag), direction) << drag.x << "," << drag.y;
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(rig.log().lines.empty());
        EXPECT_EQ(rig.log().lines.back(), name);
    }
    detector->debug = false;
    const size_t logged = rig.log().lines.size();
    detector->GetDragDirection(Vector3{1, 0, 0});
    EXPECT_EQ(rig.log().lines.size(), logged) << "quiet without debug";
}

TEST_F(Swipes, EachDirectionNamesItsUnitCell) {
    EXPECT_EQ(SwipeDetector::GetDragDirection(SwipeDetector::Up), Cell::up());
    EXPECT_EQ(SwipeDetector::GetDragDirection(SwipeDetector::Down), Cell::down());
    EXPECT_EQ(SwipeDetector::GetDragDirection(SwipeDetector::Right), Cell::right());
    EXPECT_EQ(SwipeDetector::GetDragDirection(SwipeDetector::Left), Cell::left());
    // 4 and -1 name none of the four directions, so they give the zero cell, which is no move.
    EXPECT_EQ(SwipeDetector::GetDragDirection(static_cast<SwipeDetector::DraggedDirection>(4)),
              Cell::zero());
    EXPECT_EQ(SwipeDetector::GetDragDirection(static_cast<SwipeDetector::DraggedDirection>(-1)),
              Cell::zero());
}

TEST_F(Swipes, ASwipeIsAReleaseAtLeastMinDistWorldUnitsFromThePress) {
    struct Case {
        float minDist;
        Vector2 drag;  // pixels
        std::vector<Cell> expect;
    };
    // At 80 pixels a unit, 75 pixels are 0.94 units and too short for a minimum of 1, while 85 are
    // 1.06 and enough. The diagonal case moves only 0.75 units on each axis, so it passes because
    // the straight-line length is compared, not the longer axis.
    const std::vector<Case> cases = {
        {1, {75, 0}, {}},
        {1, {85, 0}, {Cell::right()}},
        {1, {0, -82}, {Cell::down()}},
        {1, {-60, 60}, {Cell::up()}},  // 1.06 units on the diagonal, a tie
        {2, {150, 0}, {}},
        {2, {-170, 20}, {Cell::left()}},
    };
    for (const Case& c : cases) {
        heard.clear();
        detector->minDist = c.minDist;
        Drag({400, 400}, {400 + c.drag.x, 400 + c.drag.y});
        EXPECT_EQ(heard, c.expect) << c.drag.x << "," << c.drag.y << " min " << c.minDist;
        EXPECT_FALSE(detector->press);
    }
    EXPECT_EQ(detector->camera, camera) << "the main camera was taken at the start";
}

TEST_F(Swipes, APressAndReleaseInOneFrameIsNeverASwipe) {
    rig.backend().SetPointer({100, 100});
    rig.Step();
    // The jump of 600 pixels, or 7.5 units, happens before the press. It would count as a swipe to
    // the right if the drag were measured from the pointer's earlier position.
    rig.backend().SetPointer({700, 100});
    rig.backend().PressPointer();
    rig.backend().ReleasePointer();
    rig.Step();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(detector->press);
}

TEST_F(Swipes, NothingIsRecognisedWhileOffOrOverTheInterface) {
    detector->check = false;
    // 400 pixels are 5 units, so the distance cannot be what keeps this drag silent.
    Drag({100, 100}, {500, 100});
    EXPECT_TRUE(heard.empty());

    // A press made while off is no press when recognition comes back for the release.
    rig.backend().SetPointer({100, 100});
    rig.backend().PressPointer();
    rig.Step();
    detector->check = true;
    rig.backend().SetPointer({500, 100});
    rig.backend().ReleasePointer();
    rig.Step();
    EXPECT_TRUE(heard.empty());

    auto& cover = rig.scene().CreateObject("Cover", &canvas->gameObject());
    // Far larger than the screen, so both the press and the release fall on the image.
    RectTransform::On(cover).sizeDelta({100000, 100000});
    cover.AddComponent<Image>();
    Drag({100, 100}, {500, 100});
    EXPECT_TRUE(heard.empty());

    // The same drag is heard once the cover is gone, which shows that the cover alone had silenced
    // it.
    rig.scene().DestroyImmediate(cover);
    Drag({100, 100}, {500, 100});
    EXPECT_EQ(heard, (std::vector<Cell>{Cell::right()}));
}

}  // namespace
