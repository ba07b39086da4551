// The level editor: the board of the level being edited with the tools around it.
#include "app/SceneBuild.h"

#include "app/Screens.h"
#include "platform/ui/Image.h"
#include "ui/SlidePanel.h"

namespace Vorn::App {

using Platform::Button;
using Platform::GameObject;
using Widgets::At;

void BuildEditorScreen(SceneBuild& b, GameObject& screen) {
    // Until the editor's tools are here, a face of its own hides the board.
    auto& face = screen.AddComponent<Platform::Image>();
    face.color = Look::background;
    Widgets::Label(b.scene, "Title", screen, At({0.5f, 1}, {0, -200}, {1000, 140}), "Level editor",
                   Look::titleSize + 20, Look::text);
    Button& back =
        Control(b, "Back", screen, At({0.5f, 0}, {0, 320}, {620, 150}), "Back", Look::accent);
    back.onClick.Add([screens = b.out.screens] {
        if (screens)
            screens->ShowHome();
    });
    b.out.screens->mainButtons.emplace_back(b.out.editorScreen, Platform::Ref<Button>(back));
}

}  // namespace Vorn::App
