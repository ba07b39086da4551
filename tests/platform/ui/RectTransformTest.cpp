/*
 * Checks how anchors, pivot, position and size become a rectangle on the screen, and how screen
 * points are mapped back into an element. Most tests build a fresh scene on the default 1080 x
 * 1920 screen, write some layout values and compare the resulting rectangles with hand-worked
 * numbers. Rectangles and anchored positions are read straight after a write or a screen change,
 * with no frame in between. Notices of a changed size are different: they come from the layout
 * pass, so the last test steps the rig before it counts them.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/tiles/Camera.h"
#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

void ExpectRect(Rect actual, Rect expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

void ExpectVec(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The vectors are written to an element and the two rectangles must come out. Both rectangles have
// the same size in these cases, as nothing is scaled; they differ in origin, which is the pivot
// for `local` and the lower left corner of the screen for `world`.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect local;  // rect()
    Rect world;  // on the 1080 x 1920 reference screen, where canvas units are pixels

    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class RectPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RectPlacement, AnchorsPivotAndSizeGiveTheRectangle) {
    const PlacementCase& c = GetParam();
    UiScene ui;
    RectTransform& rect = ui.Element("element", {}, {});
    rect.anchorMin(c.anchorMin);
    rect.anchorMax(c.anchorMax);
    rect.pivot(c.pivot);
    rect.anchoredPosition(c.anchoredPosition);
    rect.sizeDelta(c.sizeDelta);

    ExpectRect(rect.rect(), c.local);
    ExpectRect(rect.worldRect(), c.world);
    // The position must read back as written although anchors, pivot and size all take part in
    // placing the element.
    ExpectVec(rect.anchoredPosition(), c.anchoredPosition);

    // The offsets are the corners' distances from the anchors; writing them back onto a
    // fresh element reproduces the placement.
    RectTransform& copy = ui.Element("copy", {}, {});
    // Anchors and pivot are set before the offsets because the offsets are converted with them. In
    // offCentrePivot the offsets are (-15, -45) and (85, 5): their difference gives the size 100 x
    // 50, and the pivot, 0.2 and 0.8 of the way between them, gives back the position (5, -5).
    copy.anchorMin(c.anchorMin);
    copy.anchorMax(c.anchorMax);
    copy.pivot(c.pivot);
    copy.offsetMin(rect.offsetMin());
    copy.offsetMax(rect.offsetMax());
    ExpectRect(copy.worldRect(), c.world);
    ExpectVec(copy.sizeDelta(), c.sizeDelta);
    ExpectVec(copy.anchoredPosition(), c.anchoredPosition);

    // Placed at once, fresh or moved from another placement: the same place.
    RectTransform& placed = ui.Element("placed", {}, {});
    // The first placement differs from every case in the table, so anything the second call failed
    // to overwrite would show up in the checks below.
    placed.Place({0.9f, 0.1f}, {1, 0.3f}, {0, 1}, {70, -30}, {-15, 40});
    ExpectVec(placed.anchoredPosition(), {-15, 40});
    // Place takes the size before the position, the reverse of their order in PlacementCase; both
    // are Vector2, so a swap would compile.
    placed.Place(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
    ExpectRect(placed.rect(), c.local);
    ExpectRect(placed.worldRect(), c.world);
    ExpectVec(placed.anchoredPosition(), c.anchoredPosition);
}

// The size is the anchors' span of the parent plus sizeDelta: stretchedWithMargins gives 1080 - 40
// = 1040 by 1920 - 100 = 1820. The local corner is minus pivot times size. In offCentrePivot the
// pivot lands at 0.25 * 1080 + 5 = 275 and 0.5 * 1920 - 5 = 955, and the corner lies 20 to the
// left and 40 below it, at (255, 915).
INSTANTIATE_TEST_SUITE_P(Cases, RectPlacement,
                         ::testing::Values(PlacementCase{"centred",
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0, 0},
                                                         {200, 100},
                                                         {-100, -50, 200, 100},
                                                         {440, 910, 200, 100}},
                                           PlacementCase{"lowerLeftCorner",
                                                         {0, 0},
                                                         {0, 0},
                                                         {0, 0},
                                                         {10, 20},
                                                         {100, 50},
                                                         {0, 0, 100, 50},
                                                         {10, 20, 100, 50}},
                                           PlacementCase{"lowerRightCorner",
                                                         {1, 0},
                                                         {1, 0},
                                                         {1, 0},
                                                         {-10, 10},
                                                         {300, 150},
                                                         {-300, 0, 300, 150},
                                                         {770, 10, 300, 150}},
                                           PlacementCase{"stretchedWithMargins",
                                                         {0, 0},
                                                         {1, 1},
                                                         {0.5f, 0.5f},
                                                         {0, 0},
                                                         {-40, -100},
                                                         {-520, -910, 1040, 1820},
                                                         {20, 50, 1040, 1820}},
                                           PlacementCase{"topBar",
                                                         {0, 1},
                                                         {1, 1},
                                                         {0.5f, 1},
                                                         {0, -30},
                                                         {0, 200},
                                                         {-540, -200, 1080, 200},
                                                         {0, 1690, 1080, 200}},
                                           PlacementCase{"offCentrePivot",
                                                         {0.25f, 0.5f},
                                                         {0.25f, 0.5f},
                                                         {0.2f, 0.8f},
                                                         {5, -5},
                                                         {100, 50},
                                                         {-20, -40, 100, 50},
                                                         {255, 915, 100, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, OffsetsOfAStretchedElementAreItsMargins) {
    UiScene ui;
    RectTransform& rect = ui.Element("panel", {}, {});
    rect.anchorMin({0, 0});
    rect.anchorMax({1, 1});
    // Each offset moves one corner and leaves the other, so size and position change together.
    // After this line sizeDelta is (-20, -50) and the position (10, 25); the next line brings them
    // to (-40, -100) and (0, 0).
    rect.offsetMin({20, 50});
    rect.offsetMax({-20, -50});
    ExpectVec(rect.sizeDelta(), {-40, -100});
    ExpectVec(rect.anchoredPosition(), {0, 0});
    ExpectRect(rect.worldRect(), {20, 50, 1040, 1820});
    // Raising only the bottom edge (banner padding) leaves the top where it was.
    rect.offsetMin({20, 250});
    // The top edge stays at 250 + 1620 = 1870, the same as 50 + 1820 before; the height alone pays
    // for the 200 added below.
    ExpectRect(rect.worldRect(), {20, 250, 1040, 1620});
    ExpectVec(rect.offsetMax(), {-20, -50});
}

TEST(RectTransform, ChildrenArePlacedInTheirParentsRectangle) {
    UiScene ui;
    RectTransform& parent = ui.Element("parent", {}, {100, 50});
    parent.anchorMin({0, 0});
    parent.anchorMax({0, 0});
    parent.pivot({0, 0});
    parent.anchoredPosition({10, 20});
    RectTransform& child = ui.Element("child", {}, {20, 10}, &parent.gameObject());
    child.anchorMin({1, 1});
    child.anchorMax({1, 1});
    child.pivot({1, 1});
    child.anchoredPosition({0, 0});
    // The parent's upper right corner is at (10 + 100, 20 + 50) = (110, 70). The child's pivot is
    // its own upper right corner and sits there, so its lower left corner is 20 and 10 back, at
    // (90, 60).
    ExpectRect(child.worldRect(), {90, 60, 20, 10});

    // A parent scaled by 2 about its pivot doubles the child and its distance from the pivot.
    parent.transform().localScale({2, 2, 1});
    // The child's lower left corner was (80, 40) away from the parent's pivot at (10, 20), which
    // stays put; doubled, that is (160, 80).
    ExpectRect(child.worldRect(), {10 + 160, 20 + 80, 40, 20});
}

TEST(RectTransform, TransformMovesShowInTheAnchoredPosition) {
    UiScene ui;
    RectTransform& rect = ui.Element("panel", {30, 40}, {100, 100});
    rect.anchorMin({0, 1});
    rect.anchorMax({0, 1});
    // Changing the anchors keeps the anchored position, not the place on screen: the element now
    // sits (30, 40) from the upper left corner instead of from the middle.
    ExpectVec(rect.anchoredPosition(), {30, 40});

    // What a tween of the Transform does.
    Vector3 local = rect.transform().localPosition();
    rect.transform().localPosition({local.x + 50, local.y - 25, local.z});
    ExpectVec(rect.anchoredPosition(), {80, 15});

    rect.position({500, 600, 0});
    ExpectVec(UiScene::Centre(rect), {500, 600});
    // Setting the world position works back to the anchored one. The anchor is the upper left
    // corner of the screen, (0, 1920), so a pivot at (500, 600) is 1320 below it.
    ExpectVec(rect.anchoredPosition(), {500, 600 - 1920});
}

TEST(RectTransform, AScreenResizeKeepsAnchoredPositionsAndMovesTheElements) {
    UiScene ui;
    RectTransform& corner = ui.Element("corner", {}, {100, 100});
    corner.anchorMin({1, 0});
    corner.anchorMax({1, 0});
    corner.pivot({1, 0});
    corner.anchoredPosition({-20, 20});
    ExpectRect(corner.worldRect(), {960, 20, 100, 100});

    // Same aspect, half the pixels: the canvas keeps 1080 units across at scale 0.5.
    ui.rig.backend().SetScreenSize({540, 960});
    // No frame runs between the resize and these reads, so the rectangle has to follow the new
    // screen size on demand. In canvas units the corner is still at (960, 20) with size 100; at
    // scale 0.5 that is (480, 10) and 50 pixels.
    ExpectVec(corner.anchoredPosition(), {-20, 20});
    ExpectRect(corner.worldRect(), {480, 10, 50, 50});

    // A taller phone: the corner stays in the corner.
    ui.rig.backend().SetScreenSize({1080, 2400});
    ExpectRect(corner.worldRect(), {960, 20, 100, 100});
}

TEST(RectTransform, ScreenAndLocalPointsRoundTripAtTwoScreenSizes) {
    const Vector2 screens[] = {{1080, 1920}, {540, 960}};
    const Vector2 locals[] = {{0, 0}, {-90, 40}, {75.5f, -20.25f}};
    for (Vector2 screen : screens) {
        SCOPED_TRACE(testing::Message() << "screen " << screen.x << "x" << screen.y);
        UiScene ui;
        ui.rig.backend().SetScreenSize(screen);
        RectTransform& parent = ui.Element("parent", {120, -300}, {400, 400});
        // The turned parent and the uneven scale of the child make the way back a real inverse:
        // rotation, scale and both positions must be undone in the right order, which a plain
        // subtraction of the rectangle's corner would not do.
        parent.transform().localRotationZ(30);
        RectTransform& rect = ui.Element("rect", {15, 25}, {200, 100}, &parent.gameObject());
        rect.transform().localScale({1.5f, 0.5f, 1});
        for (Vector2 local : locals) {
            SCOPED_TRACE(testing::Message() << "local " << local.x << "," << local.y);
            const Vector2 onScreen = RectTransform::WorldToScreenPoint(
                nullptr, rect.TransformPoint({local.x, local.y, 0}));
            Vector2 back;
            ASSERT_TRUE(
                RectTransform::ScreenPointToLocalPointInRectangle(rect, onScreen, nullptr, back));
            ExpectVec(back, local);
        }
        // The centre of the canvas is the centre of the screen, at any scale.
        Vector2 canvasLocal;
        ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(
            ui.canvas->rectTransform(), {screen.x / 2, screen.y / 2}, nullptr, canvasLocal));
        // Local points are measured from the pivot, which for the canvas is its middle, so the
        // middle of the screen maps to zero and not to half the canvas size.
        ExpectVec(canvasLocal, {0, 0});
    }
}

TEST(RectTransform, ScreenPointsGoThroughACameraForUiInTheWorld) {
    UiScene ui;
    auto& camera = ui.rig.scene().CreateObjectWith<Camera>("camera");
    camera.transform().position({0, 0, -10});
    camera.orthographicSize = 5;
    GameObject& root = ui.rig.scene().CreateObject("worldUi");
    RectTransform& rect = RectTransform::On(root);
    // There is no parent rectangle here for the anchors to span, so sizeDelta is the whole size,
    // in world units. Centred on (1, 1), the element covers 0 to 2 on both axes.
    rect.sizeDelta({2, 2});
    rect.transform().position({1, 1, 0});

    // The world point (2, 2) is at the element's upper right corner.
    const Vector2 screen = RectTransform::WorldToScreenPoint(&camera, {2, 2, 0});
    Vector2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, screen, &camera, local));
    ExpectVec(local, {1, 1});
    // The point (1.5, 0.5) is inside that square, while (-0.5, 1) below is half a unit past its
    // left edge. The same camera must be used in both directions for the screen points to match.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(
        rect, RectTransform::WorldToScreenPoint(&camera, {1.5f, 0.5f, 0}), &camera));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(
        rect, RectTransform::WorldToScreenPoint(&camera, {-0.5f, 1, 0}), &camera));
}

TEST(RectTransform, ACollapsedElementMapsNoPoint) {
    UiScene ui;
    RectTransform& rect = ui.Element("hole", {}, {100, 100});
    rect.transform().localScale({0, 0, 1});  // a scale-in tween's first frame
    // Starts away from zero to show that a failed mapping still writes the result: the caller gets
    // (0, 0), not its old value, and has to look at the returned bool to tell this from a real hit
    // on the pivot.
    Vector2 local{7, 7};
    EXPECT_FALSE(
        RectTransform::ScreenPointToLocalPointInRectangle(rect, {540, 960}, nullptr, local));
    ExpectVec(local, {0, 0});
    // The point is the element's own pivot, the one place a collapsed element still occupies, and
    // even that does not count as inside.
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rect, {540, 960}));
}

TEST(RectTransform, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    UiScene ui;
    RectTransform& rect = ui.Element("row", {}, {});
    rect.anchorMin({0, 0.5f});
    rect.anchorMax({1, 0.5f});
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
    EXPECT_FLOAT_EQ(rect.rect().width, 600);
    EXPECT_FLOAT_EQ(rect.rect().height, 80);
    // Across, the anchors already span 1080, so a width of 600 is stored as -480. Upward they meet
    // in one line, span nothing, and the height is stored as it is.
    ExpectVec(rect.sizeDelta(), {600 - 1080, 80});
    ExpectVec(rect.anchorMin(), {0, 0.5f});
}

}  // namespace

TEST(RectTransform, SizeChangesAreNoticedAtTheLayoutPassWhateverCausedThem) {
    UiScene ui;
    // A full-screen element: its size follows the canvas, which follows the window.
    RectTransform& screen = ui.Element("screen", {}, {});
    screen.anchorMin({0, 0});
    screen.anchorMax({1, 1});
    int notices = 0;
    screen.onSizeChanged.Add([&notices] { ++notices; });
    ui.rig.Step();
    EXPECT_EQ(notices, 0) << "the first pass only records the size";

    // Nothing is written to the element itself; its height goes from 1920 to 2400 through its
    // stretched anchors alone.
    ui.rig.backend().SetScreenSize({1080, 2400});  // the window grew taller
    ui.rig.Step();
    EXPECT_EQ(notices, 1);
    ui.rig.Step(3);
    EXPECT_EQ(notices, 1) << "no change, no notice";

    screen.sizeDelta({-100, 0});
    screen.anchoredPosition({50, 0});  // a move alone is no change of size
    ui.rig.Step();
    // The narrower width brings one notice, and the move made in the same frame adds none.
    EXPECT_EQ(notices, 2);
    screen.sizeDelta({0, 0});
    // A pass compares the size with the one recorded at the pass before. Both times the width is
    // 980, so the 1080 in between is never seen.
    screen.sizeDelta({-100, 0});  // changed and back within one frame
    ui.rig.Step();
    EXPECT_EQ(notices, 2);
}
