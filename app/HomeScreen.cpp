// The home screen, where the game opens: the title, Continue (the level waiting on the game
// screen), the ways to the other screens, and near the bottom, above the banner, a strip of
// the open levels that rests on the one Continue would play, for a quick way back to a level
// played lately; and the question the back key asks here, whether to leave the game.
#include "app/SceneBuild.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/LevelStarter.h"
#include "app/Music.h"
#include "app/ProceduralArt.h"
#include "app/Screens.h"
#include "levels/LevelManager.h"
#include "levelselect/ScrollingLevels.h"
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

// The strip's buttons are this far apart, and stand this far above the screen's bottom edge:
// clear of a phone banner of 150 units.
constexpr float stripStep = 190;
constexpr float stripFace = 160;
constexpr float stripY = 270;

Platform::Template StripButtonTemplate() {
    return {"RecentLevel", [](GameObject& root) {
                Platform::Scene& scene = root.scene();
                Widgets::Place(root, At({0.5f, 0.5f}, {}, {stripStep, stripFace}));
                Button& face = Widgets::TextButton(scene, "Face", root,
                                                   At({0.5f, 0.5f}, {}, {stripFace, stripFace}), "",
                                                   Look::valueSize, Look::card, Look::text);
                Widgets::CaptionOf(face).color = Look::text;
                // The look of a placeholder, for the level after the last open one.
                Widgets::Picture(scene, "Locked", root, At({0.5f, 0.5f}, {}, {70, 70}),
                                 Pictures::lock, Look::muted)
                    .raycastTarget = false;
                root.children()[1]->SetActive(false);
            }};
}

// The strip holds the open levels, and the locked one after them as a placeholder; it is
// built again when the player has opened more since, and rests on the level Continue
// would play.
void ShowRecentLevels(ScrollingLevels& strip, LevelStarter* starter, LevelManager* levels,
                      Screens* screens) {
    if (!levels || !strip.levelsScrollingPanel)
        return;
    const int count = levels->GetCountLevels();
    const int open =
        std::clamp(LevelManager::GetLastOpenLevel(levels->currentLevelPackID) + 1, 0, count);
    const int fakes = open < count ? 1 : 0;
    const int at = std::clamp(starter ? starter->ContinueLevel() : 0, 0, std::max(open - 1, 0));
    if (open != strip.countLevels || strip.levelsButtons.empty()) {
        strip.countLevels = open;
        strip.countFakes = fakes;
        // Built in place, with the level to rest on already on the mark.
        strip.levelsScrollingPanel->anchoredPosition({-stripStep * static_cast<float>(at), 0});
        strip.Init();
        for (int i = 0; i < open + fakes; ++i) {
            const auto& rect = strip.levelsButtons[static_cast<size_t>(i)];
            auto* button = rect ? rect->gameObject().GetComponentInChildren<Button>() : nullptr;
            if (!button)
                continue;
            button->interactable = i < open;
            button->onClick.Add(
                [starter = Ref<LevelStarter>(starter), screens = Ref<Screens>(screens), i] {
                    if (starter)
                        starter->PlayLevel(i);
                    if (screens)
                        screens->ShowGame();
                });
        }
        return;
    }
    strip.SetLevel(at);
}

}  // namespace

void BuildHomeScreen(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    Text& title = Label(b.scene, "Title", screen, At({0.5f, 0.5f}, {0, 600}, {1000, 200}),
                        "Twinslide", 150, Look::text);
    BuildDebugConsole(b, title);
    Label(b.scene, "Tagline", screen, At({0.5f, 0.5f}, {0, 460}, {1000, 80}),
          "Split the ball. Spend every move.", Look::bodySize, Look::muted);

    GameObject& column = Widgets::Element(b.scene, "Menu", screen,
                                          At({0.5f, 0.5f}, {0, -110}, {620, 5 * 160 + 4 * 36}));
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
    // Quiet music while the home screen is in view.
    Platform::AudioSource& tune =
        Sound(b.scene, "Music", &screen, b.content.sounds.music, Mix::music);
    tune.loop = true;
    tune.volume = 0.5f;
    auto& music = tune.gameObject().AddComponent<Music>();
    music.source = tune;
    out.homeScreen->panelEvents.onSelectStarted.Add(&music, &Music::Play);
    out.homeScreen->panelEvents.onUnSelectStarted.Add(&music, &Music::Stop);
    out.music = music;

    out.continueButton = play;
    out.settingsButton = settings;
    out.levelsButton = levels;
    out.editorButton = editor;
    out.screens->mainButtons.emplace_back(out.homeScreen, Ref<Button>(play));

    GameObject& view = Widgets::Element(
        b.scene, "RecentLevels", screen,
        {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, stripY}, {-2 * Look::margin, stripFace}});
    GameObject& track =
        Widgets::Element(b.scene, "Track", view, At({0.5f, 0.5f}, {}, {stripStep, stripFace}));
    auto& strip = view.AddComponent<ScrollingLevels>();
    strip.levelsScrollingPanel = Platform::RectTransform::On(track);
    strip.levelsCenter = Platform::RectTransform::On(view);
    strip.levelButtonPrefab = StripButtonTemplate();
    strip.viewport = Platform::RectTransform::On(view);
    out.recentLevels = strip;
    // As the caption: again once in, when a closing result panel may have changed it.
    const auto rest = [strip = Ref<ScrollingLevels>(strip), starter = out.starter,
                       levels = out.levels, screens = out.screens] {
        if (strip)
            ShowRecentLevels(*strip, starter.get(), levels.get(), screens.get());
    };
    out.homeScreen->panelEvents.onSelectStarted.Add(rest);
    out.homeScreen->panelEvents.onSelectFinished.Add(rest);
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
