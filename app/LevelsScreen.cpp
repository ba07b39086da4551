// Level selection: the pack's levels, page by page, each with its lock, its completion and the
// stars it earned.
#include "app/SceneBuild.h"

#include "app/Screens.h"
#include "ui/SlidePanel.h"

namespace Vorn::App {

using Platform::Button;
using Platform::GameObject;
using Widgets::At;

void BuildLevelsScreen(SceneBuild& b, GameObject& screen) {
    Widgets::Label(b.scene, "Title", screen, At({0.5f, 1}, {0, -200}, {1000, 140}), "Levels",
                   Look::titleSize + 20, Look::text);
    Button& back =
        Control(b, "Back", screen, At({0.5f, 0}, {0, 320}, {620, 150}), "Back", Look::accent);
    back.onClick.Add([screens = b.out.screens] {
        if (screens)
            screens->ShowHome();
    });
    b.out.screens->mainButtons.emplace_back(b.out.levelsScreen, Platform::Ref<Button>(back));
}

}  // namespace Vorn::App
