/*
 * Checks how an orthographic camera turns screen pixels into world points and back, and how the
 * main camera is chosen. AddCamera puts cameras into the rig's scene in call order, which the
 * choice of the main camera depends on. The conversions are tried with an explicit screen size and
 * with the engine's own, and with sizes that would divide by zero. A last test runs without a rig,
 * so there is no engine to ask.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/Camera.h"

using namespace Vorn::Platform;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    Camera& AddCamera(const char* name, Vector3 position, float size, const char* tag = "") {
        auto& camera = rig.scene().CreateObjectWith<Camera>(name);
        camera.transform().position(position);
        camera.orthographicSize = size;
        camera.gameObject().tag(tag);
        return camera;
    }

    HeadlessRig rig;
};

TEST_F(CameraTest, ScreenEdgesAndCentreMapToTheVisibleRectangle) {
    Camera& camera = AddCamera("camera", {4, 7, -10}, 8);
    const Vector2 portrait{1080, 1920};
    // The orthographic size is half the visible height. A size of 8 at y = 7 shows -1 to 15; the
    // width follows the aspect, 8 * 0.5625 = 4.5, so x runs from -0.5 to 8.5.
    const float halfWidth = 8 * 1080.0f / 1920.0f;

    ExpectNear(camera.ScreenToWorldPoint({540, 960, 0}, portrait), {4, 7, -10});
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 0}, portrait), {4 - halfWidth, -1, -10});
    ExpectNear(camera.ScreenToWorldPoint({1080, 1920, 0}, portrait), {4 + halfWidth, 15, -10});
    // Screen z is the distance in front of a camera looking down -z.
    ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}, portrait), {4, 7, -20});
    // World z = 0 lies behind a camera at z = -10 that looks down -z, hence the depth of -10.
    ExpectNear(camera.WorldToScreenPoint({4, 15, 0}, portrait), {540, 1920, -10});
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForSeveralScreens) {
    Camera& camera = AddCamera("camera", {-3.5f, 12.25f, -10}, 6.5f);
    const Vector2 screens[] = {{1080, 1920}, {1920, 1080}, {800, 800}, {320, 480}};
    // The nonzero z values make sure that depth survives the round trip along with x and y.
    const Vector3 pixels[] = {{0, 0, 0}, {17, 333, 0}, {250.5f, 100, 4}, {319, 479, 10}};
    for (Vector2 screen : screens) {
        for (Vector3 p : pixels) {
            SCOPED_TRACE(testing::Message() << "screen " << screen.x << "x" << screen.y
                                            << ", pixel " << p.x << "," << p.y);
            ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(p, screen), screen), p);
        }
        const Vector3 world{1.25f, 9, 0};
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world, screen), screen),
                   world);
    }
}

TEST_F(CameraTest, UsesTheEngineScreenSize) {
    Camera& camera = AddCamera("camera", {0, 0, -10}, 5);
    rig.backend().SetScreenSize({600, 300});
    EXPECT_EQ(Camera::screenSize(), (Vector2{600, 300}));
    // Without a screen argument the engine's size applies. At 600 by 300 the aspect is 2, so a
    // size of 5 reaches 10 to the side and 5 up.
    ExpectNear(camera.ScreenToWorldPoint({600, 300, 0}), {10, 5, -10});
    ExpectNear(camera.WorldToScreenPoint({-10, -5, 0}), {0, 0, -10});
}

TEST_F(CameraTest, NoDrawableOrVisibleAreaGivesCentresNotNaN) {
    Camera& camera = AddCamera("camera", {2, 3, -10}, 5);
    ExpectNear(camera.ScreenToWorldPoint({10, 10, 0}, {0, 0}), {2, 3, -10});
    // One zero side is enough to fall back to the middle of the screen, here (0 / 2, 1920 / 2).
    ExpectNear(camera.WorldToScreenPoint({9, 9, 0}, {0, 1920}), {0, 960, -10});
    // A size of zero leaves no visible height to divide by, even on a valid screen.
    camera.orthographicSize = 0;
    ExpectNear(camera.ScreenToWorldPoint({10, 10, 0}, {100, 100}), {2, 3, -10});
    ExpectNear(camera.WorldToScreenPoint({9, 9, 0}, {100, 100}), {50, 50, -10});
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);

    // None of these three qualifies: one lacks the tag, one has an inactive object and one is a
    // disabled component.
    AddCamera("untagged", {}, 5);
    Camera& hidden = AddCamera("hidden", {}, 5, "MainCamera");
    hidden.gameObject().SetActive(false);
    Camera& disabled = AddCamera("disabled", {}, 5, "MainCamera");
    disabled.enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = AddCamera("first", {}, 5, "MainCamera");
    Camera& second = AddCamera("second", {}, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), &first);

    hidden.gameObject().SetActive(true);
    // This camera was created before "first", so it takes over as soon as its object is active.
    EXPECT_EQ(Camera::main(), &hidden) << "scene order, not activation order, decides";

    // Immediate destruction lets the next line check the choice without stepping a frame. The
    // disabled camera is still ahead of "second" and still passed over.
    rig.scene().DestroyImmediate(hidden.gameObject());
    rig.scene().DestroyImmediate(first.gameObject());
    EXPECT_EQ(Camera::main(), &second);
}

TEST(CameraWithoutEngine, HasNoMainCameraAndNoScreen) {
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::screenSize(), (Vector2{0, 0}));
}

}  // namespace
