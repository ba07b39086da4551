/*
 * Checks how a camera is sized and centred on a board of whole columns and rows. The fixture
 * builds a camera with the fitting component beside it; a test then changes the inputs and fits
 * again, either by calling UpdateValue or by setting inUpdate and stepping frames. Writing a field
 * does not refit by itself, so expectations hold only after one of the two. The last group feeds
 * inputs that cannot be framed and expects an untouched camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/ui/RectTransform.h"
#include "play/CameraTileMap.h"

using namespace Vorn::Platform;
using Vorn::Size2;
using Vorn::MultiMap::TsMapSystem::CameraTileMap;

namespace {

class CameraFit : public ::testing::Test {
protected:
    // A camera object carrying the fitting component, built as a scene builder would; the
    // component's first fit runs at the end of the build.
    CameraTileMap& Build(Size2 size, bool withMap = true) {
        // The fields below are written after AddComponent yet still count for the first fit,
        // because that waits until this scope closes. It closes on return, so callers receive a
        // camera already fitted.
        Scene::BuildScope build(rig.scene());
        GameObject& object = rig.scene().CreateObject("BoardCamera");
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 5;
        // With the size 5 above, this is a place no expected fit produces, so an untouched camera
        // can be told from a fitted one.
        object.transform().position({-7, -7, -10});
        auto& fit = object.AddComponent<CameraTileMap>();
        fit.tilemapSize = size;
        if (withMap)
            fit.map = board;
        return fit;
    }
    Vector3 CameraPosition() const { return camera->transform().position(); }

    // Must stay declared before `board`, whose initialiser already creates an object in the rig's
    // scene.
    HeadlessRig rig;
    BoardLayer& board = rig.scene().CreateObjectWith<BoardLayer>("field");
    Camera* camera = nullptr;
};

struct FitCase {
    const char* name;
    Vector2 screen;
    Size2 board;
    float offsetRatio;
    float size;
    float x;
    float y;
    bool tallBranch;  // the board is relatively taller than the screen
};

class CameraFitTable : public CameraFit, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CameraFitTable, SizeAndCentreFollowTheBoardAndTheScreen) {
    const FitCase& c = GetParam();
    rig.backend().SetScreenSize(c.screen);
    auto& fit = Build(c.board);
    // Set after the first fit has run, so it takes effect only through the call below.
    fit.offsetRatio = c.offsetRatio;
    fit.UpdateValue();

    EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
    EXPECT_EQ(CameraPosition(), (Vector3{c.x, c.y, -10})) << "the camera keeps its own z";
    EXPECT_FLOAT_EQ(fit.screenRatio, c.screen.y / c.screen.x);
    EXPECT_EQ(fit.screenRatio < fit.targetRatio, c.tallBranch);
}

// Rows divided by columns as whole numbers is compared with screen height over width. If the
// screen's ratio is at least as large, the size is the column count plus offsetRatio; if not, it
// is (board ratio / screen ratio + offsetRatio) times half the columns. The centre is half the
// board either way.
INSTANTIATE_TEST_SUITE_P(
    Examples, CameraFitTable,
    ::testing::Values(
        FitCase{"square_board_portrait", {1080, 1920}, {8, 8}, 0, 8, 4, 4, false},
        // 20 / 4 = 5 rows per column: 5 / 1.777... = 2.8125, times half the width.
        FitCase{"tall_board_portrait", {1080, 1920}, {4, 20}, 0, 5.625f, 2, 10, true},
        FitCase{"tall_board_long_screen", {1080, 2400}, {5, 15}, 0, 3.375f, 2.5f, 7.5f, true},
        // 14 / 8 truncates to 1: framed by its width like a square board.
        FitCase{"ratio_truncates", {1080, 1920}, {8, 14}, 0, 8, 4, 7, false},
        // Where whole-number and floating division part: 14 / 8 is 1, not 1.75, so a 4:3
        // portrait screen (ratio 1.33) is tall enough; 1.75 would give the tall branch, 5.25.
        FitCase{"ratio_truncates_on_4_3_portrait", {768, 1024}, {8, 14}, 0, 8, 4, 7, false},
        // 4 / 20 truncates to 0: any screen is tall enough.
        FitCase{"wide_board_landscape", {1920, 1080}, {20, 4}, 0, 20, 10, 2, false},
        // 1 / 0.5625 = 1.777..., times half of 8.
        FitCase{"square_board_landscape", {1920, 1080}, {8, 8}, 0, 64.0f / 9, 4, 4, true},
        FitCase{"offset_added_to_width", {1080, 1920}, {8, 8}, 0.5f, 8.5f, 4, 4, false},
        // (2.8125 + 0.25) * 2
        FitCase{"offset_added_to_factor", {1080, 1920}, {4, 20}, 0.25f, 6.125f, 2, 10, true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(CameraFit, FitsOnFirstActivationAndThenOnlyWhenAsked) {
    auto& fit = Build({8, 8});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8) << "the first activation fits";
    EXPECT_EQ(fit.camera.get(), camera) << "the camera on its own object is taken";

    // What the game flow writes at a level start does not refit by itself.
    fit.tilemapSize = {4, 20};
    rig.Step(3);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    fit.inUpdate = true;
    rig.Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.625f);
    EXPECT_EQ(CameraPosition(), (Vector3{2, 10, -10}));
}

TEST_F(CameraFit, OffsetZAccumulatesOnEveryFrameOfAnEveryFrameFit) {
    auto& fit = Build({8, 8});
    fit.offset = {1, -1, 0.5f};
    fit.inUpdate = true;
    fit.UpdateValue();
    // x and y are worked out afresh from the board, 4 + 1 and 4 - 1, so they stay put on later
    // fits. z has no such base: -10 becomes -9.5 here and -8.5 after two more frames.
    EXPECT_EQ(CameraPosition(), (Vector3{5, 3, -9.5f}));
    rig.Step(2);
    EXPECT_EQ(CameraPosition(), (Vector3{5, 3, -8.5f}))
        << "each fit starts from the camera's current z";
}

TEST_F(CameraFit, RectPositionIsTakenOffTheCentreAndTheCloneGetsTheSize) {
    rig.backend().SetScreenSize({1080, 2400});
    auto& fit = Build({5, 15});
    auto& rect = RectTransform::On(rig.scene().CreateObject("BoardArea"));
    rect.position({1, 2, 3});
    auto& minimap = rig.scene().CreateObjectWith<Camera>("Minimap");
    fit.transformRect = rect;
    fit.cloneCameraSize = minimap;
    fit.UpdateValue();

    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.375f);
    EXPECT_EQ(minimap.orthographicSize, camera->orthographicSize);
    // The board's centre (2.5, 7.5) less the rect's (1, 2).
    EXPECT_EQ(CameraPosition(), (Vector3{1.5f, 5.5f, -10}))
        << "z comes from the camera, not from the rect";
}

TEST_F(CameraFit, WithoutAnExplicitCameraTheMainCameraIsFitted) {
    GameObject& mainObject = rig.scene().CreateObject("Main");
    mainObject.tag(Camera::mainCameraTag);
    auto& mainCamera = mainObject.AddComponent<Camera>();
    // This object carries no Camera of its own, so the one tagged as main is taken, and it keeps
    // its z of 0.
    auto& fit = rig.scene().CreateObjectWith<CameraTileMap>("Fit");
    fit.map = board;
    fit.tilemapSize = {4, 20};
    fit.UpdateValue();
    EXPECT_FLOAT_EQ(mainCamera.orthographicSize, 5.625f);
    EXPECT_EQ(mainCamera.transform().position(), (Vector3{2, 10, 0}));
}

// Without something to frame, the camera is left exactly as it was.
struct NoFitCase {
    const char* name;
    Vector2 screen;
    Size2 board;
    bool withMap;
};

class CameraNoFit : public CameraFit, public ::testing::WithParamInterface<NoFitCase> {};

TEST_P(CameraNoFit, LeavesTheCameraAlone) {
    const NoFitCase& c = GetParam();
    rig.backend().SetScreenSize(c.screen);
    auto& fit = Build(c.board, c.withMap);
    // The refusal must hold for a fit on activation, on request and on a frame, so all three
    // happen before the checks.
    fit.inUpdate = true;
    fit.UpdateValue();
    rig.Step();
    EXPECT_EQ(camera->orthographicSize, 5);
    EXPECT_EQ(CameraPosition(), (Vector3{-7, -7, -10}));
}

// Each size or screen here would spoil the arithmetic: no_columns divides 6 by 0,
// zero_width_screen divides by the width, zero_height_screen gives a ratio of 0 to divide by, and
// negative_columns would end in a size of -4.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CameraNoFit,
    ::testing::Values(NoFitCase{"no_map", {1080, 1920}, {8, 8}, false},
                      NoFitCase{"zero_size", {1080, 1920}, {0, 0}, true},
                      NoFitCase{"no_columns", {1080, 1920}, {0, 6}, true},
                      NoFitCase{"negative_columns", {1080, 1920}, {-4, 8}, true},
                      NoFitCase{"zero_width_screen", {0, 1920}, {8, 8}, true},
                      NoFitCase{"zero_height_screen", {1080, 0}, {8, 8}, true}),
    [](const ::testing::TestParamInfo<NoFitCase>& info) { return std::string(info.param.name); });

}  // namespace
