/*
 * Checks that a tap on a button loads the scene whose index it carries, and that an index outside
 * the list leaves the current scene loaded. Each scene builds its own canvas, event system and
 * button, so the tap travels the whole way from pointer input through onClick to the engine.
 */
#include "ui/SceneButton.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

// Scene i holds a canvas, an event system and a button that opens scene `target`.
void AddSceneWithButton(Engine& engine, const char* marker, int target) {
    // The captures are copies because the builder runs when the scene is loaded, after this
    // function has returned.
    engine.AddScene([marker, target](Scene& scene) {
        auto& canvas = scene.CreateObjectWith<Canvas>("Canvas");
        scene.CreateObjectWith<EventSystem>("EventSystem");
        GameObject& object = scene.CreateObject(marker, &canvas.gameObject());
        RectTransform::On(object).sizeDelta({200, 200});
        object.AddComponent<Image>();
        auto& opener = object.AddComponent<SceneButton>();
        opener.sceneID = target;
        object.AddComponent<Button>().onClick.Add(&opener, &SceneButton::Open);
    });
}

TEST(SceneButton, ATapLoadsTheSceneItNames) {
    HeadlessRig rig;
    AddSceneWithButton(rig.engine(), "menu", 1);
    AddSceneWithButton(rig.engine(), "game", 7);  // an index outside the list
    rig.engine().LoadScene(0);
    rig.Step();

    rig.backend().SetPointer({540, 960});
    // Press and release are both queued before a single step, which makes them one tap.
    rig.backend().PressPointer();
    rig.backend().ReleasePointer();
    rig.Step();
    EXPECT_EQ(rig.engine().loadedSceneIndex(), 1);
    EXPECT_EQ(rig.scene().Find("Canvas/menu"), nullptr);
    EXPECT_NE(rig.scene().Find("Canvas/game"), nullptr);

    // The pointer has not moved, and the new scene's button sits at the same place.
    rig.backend().PressPointer();
    rig.backend().ReleasePointer();
    rig.Step();
    EXPECT_EQ(rig.engine().loadedSceneIndex(), 1);
    EXPECT_NE(rig.scene().Find("Canvas/game"), nullptr);
}

}  // namespace
