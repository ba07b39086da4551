// The debug console: the engine log's newest lines in a band across the top of the screen,
// over every screen, shown and hidden by a long press on `area` (two to four seconds; see
// DebugConsoleOpenner). The band lets the pointer through, so the game stays usable under it.
#include "app/SceneBuild.h"

#include <fmt/format.h>

#include "app/ConsoleView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LogConsole.h"
#include "ui/DebugConsoleOpenner.h"

namespace Vorn::App {

using Platform::GameObject;
using Widgets::At;

namespace {
constexpr int consoleRows = 18;
constexpr float rowHeight = 46;
}  // namespace

void BuildDebugConsole(SceneBuild& b, Platform::Graphic& area) {
    GameObject& panel =
        Widgets::Element(b.scene, "DebugConsole", *b.canvas,
                         Widgets::TopBand(rowHeight * consoleRows + 2 * Look::spacing, 0));
    panel.AddComponent<Platform::CanvasGroup>().blocksRaycasts = false;
    Widgets::Picture(b.scene, "Shade", panel, Widgets::Fill(), "", Look::shade);

    // On an object of its own that stays active: the log is read while the band is hidden.
    auto& console = b.scene.CreateObjectWith<Platform::LogConsole>("Console");
    auto& view = console.gameObject().AddComponent<ConsoleView>();
    view.console = console;
    view.panel = panel;
    for (int i = 0; i < consoleRows; ++i) {
        view.rows.emplace_back(Widgets::Label(
            b.scene, fmt::format("Row{}", i + 1), panel,
            At({0.5f, 1}, {0, -(Look::spacing + rowHeight * (static_cast<float>(i) + 0.5f))},
               {1040, rowHeight}),
            "", 30, Look::text));
    }

    // The area takes presses only for the opener.
    area.raycastTarget = true;
    auto& opener = area.gameObject().AddComponent<DebugConsoleOpenner>();
    opener.debugPanel = panel;
    panel.SetActive(false);

    b.out.console = console;
    b.out.consolePanel = panel;
    b.out.consoleOpener = opener;
}

}  // namespace Vorn::App
