// The home screen, where the game opens: the title, Continue (the level waiting on the game
// screen), and the ways to the other screens; and the question the back key asks here,
// whether to leave the game.
#include "app/SceneBuild.h"

#include <fmt/format.h>

#include "app/LevelStarter.h"
#include "app/Screens.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/AnimatedPanel.h"
#include "ui/SlidePanel.h"

namespace Vorn::App {

using Platform::Button;
using Platform::GameObject;
using Platform::Ref;
using Platform::Text;
using Widgets::At;
using Widgets::Label;

namespace {

void ShowOnClick(Button& button, SceneBuild& b, Ref<Core::UIControls::SlidePanel> screen) {
    button.onClick.Add([screens = b.out.screens, screen] {
        if (screens)
            screens->Show(screen.get());
    });
}

}  // namespace

void BuildHomeScreen(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    Text& title = Label(b.scene, "Title", screen, At({0.5f, 0.5f}, {0, 560}, {1000, 200}),
                        "Twinslide", 150, Look::text);
    BuildDebugConsole(b, title);
    Label(b.scene, "Tagline", screen, At({0.5f, 0.5f}, {0, 420}, {1000, 80}),
          "Split the ball. Spend every move.", Look::bodySize, Look::muted);

    GameObject& column = Widgets::Element(b.scene, "Menu", screen,
                                          At({0.5f, 0.5f}, {0, -160}, {620, 5 * 160 + 4 * 36}));
    auto& layout = column.AddComponent<Platform::VerticalLayoutGroup>();
    layout.spacing = 36;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    const Widgets::Placement face = At({0.5f, 0.5f}, {}, {620, 160});
    Button& play = Control(b, "Continue", column, face, "Play", Look::accent);
    Text& playCaption = Widgets::CaptionOf(play);
    Button& levels = Control(b, "Levels", column, face, "Levels", Look::quiet);
    Button& editor = Control(b, "Editor", column, face, "Level editor", Look::quiet);
    Button& settings = Control(b, "Settings", column, face, "Settings", Look::quiet);
    Button& leave = Control(b, "Quit", column, face, "Quit", Look::quiet);

    // Continue names the level it goes on with.
    play.onClick.Add([screens = out.screens, starter = out.starter] {
        if (starter)
            starter->Continue();
        if (screens)
            screens->ShowGame();
    });
    const auto name = [starter = out.starter, caption = Ref<Text>(playCaption)] {
        if (starter && caption)
            caption->text(fmt::format("Play level {}", starter->ContinueLevel() + 1));
    };
    // Named as the screen comes and again once it is in: a result panel that was closing
    // on the way here may have changed what Continue goes on with.
    out.homeScreen->panelEvents.onSelectStarted.Add(name);
    out.homeScreen->panelEvents.onSelectFinished.Add(name);
    ShowOnClick(levels, b, out.levelsScreen);
    ShowOnClick(editor, b, out.editorScreen);
    ShowOnClick(settings, b, out.settingsScreen);
    leave.onClick.Add([panel = out.quitPanel] {
        if (panel)
            panel->Show();
    });
    out.continueButton = play;
    out.settingsButton = settings;
    out.levelsButton = levels;
    out.editorButton = editor;
    out.screens->mainButtons.emplace_back(out.homeScreen, Ref<Button>(play));
}

void BuildQuitPanel(SceneBuild& b) {
    const PanelParts parts = PanelFrame(b, *b.canvas, "QuitPanel", {900, 560});
    Title(b, parts.card, "Leave Twinslide?");
    Label(b.scene, "Note", parts.card, At({0.5f, 0.5f}, {0, 40}, {840, 80}),
          "Your progress is saved.", Look::bodySize, Look::muted);
    GameObject& row = ButtonRow(b, parts.card, At({0.5f, 0}, {0, 140}, {820, 160}));
    const Widgets::Placement face = At({0.5f, 0.5f}, {}, Look::buttonFace);
    Button& stay = Control(b, "Stay", row, face, "Stay", Look::quiet);
    Button& leave = Control(b, "Leave", row, face, "Leave", Look::accent);
    HideOnClick(stay, parts.panel);
    leave.onClick.Add([] {
        if (Platform::Context* context = Platform::Context::current(); context && context->engine)
            context->engine->Quit();
    });
    parts.panel.onShow.Add([focus = b.out.focus, stay = Ref<Button>(stay)] {
        if (focus)
            focus->Focus(stay.get());
    });
    b.out.quitPanel = parts.panel;
    b.out.stayButton = stay;
    b.out.leaveButton = leave;
}

}  // namespace Vorn::App
