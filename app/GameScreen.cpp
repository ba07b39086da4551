// The game screen, top to bottom: the top bar (level number, moves left, stopwatch), the
// board between the bars, the bottom bar (restart, level information, control type) lifted
// clear of the ad banner; over them the first level's tutorial and the win, lose and
// information panels.
#include "app/SceneBuild.h"

#include <fmt/format.h>

#include "ads/AdBannerUIAdaptive.h"
#include "app/BoardFraming.h"
#include "app/ControlTypeSwitch.h"
#include "app/GameScreenLayout.h"
#include "app/HintControl.h"
#include "app/LevelStarter.h"
#include "app/ProceduralArt.h"
#include "app/Screens.h"
#include "board/BubblesController.h"
#include "board/StarController.h"
#include "editor/NativeShareManager.h"
#include "levels/LevelManagerDatas.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "play/GameManager.h"
#include "play/KeyboardControl.h"
#include "play/TutorialScript.h"
#include "ui/AnimatedPanel.h"
#include "ui/CountPanel.h"

namespace Vorn::App {

using Core::AdsSystem::AdBannerUIAdaptive;
using Core::UIControls::CountPanel;
using Game::Twinslide::GameManager;
using Platform::Button;
using Platform::GameObject;
using Platform::Image;
using Platform::Ref;
using Platform::Scene;
using Platform::Text;
using Platform::TextAnchor;
using Platform::Vector3;
using Widgets::At;
using Widgets::Element;
using Widgets::Fill;
using Widgets::Label;
using Widgets::Picture;
using Widgets::Placement;

namespace {

void FocusOnShow(SceneBuild& b, AnimatedPanel& panel, Button& button) {
    panel.onShow.Add([focus = b.out.focus, button = Ref<Button>(button)] {
        if (focus)
            focus->Focus(button.get());
    });
}

// Back to the home screen from a result panel: the panel goes at once, so the game screen
// waits with nothing over it (Continue then starts the next level to play).
Button& MenuButton(SceneBuild& b, GameObject& row, const Placement& at, AnimatedPanel& panel) {
    Button& menu = Control(b, "Menu", row, at, "Menu", Look::quiet);
    menu.onClick.Add([panel = Ref<AnimatedPanel>(panel), screens = b.out.screens] {
        if (panel)
            panel->Hide(true);
        if (screens)
            screens->ShowHome();
    });
    return menu;
}

// The screen above the ad banner, which the bars and the board share: a full-screen column
// whose bottom padding follows the banner, with the body as its one child.
GameObject& BuildBody(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    GameObject& dockObject = Element(b.scene, "BottomDock", screen, Fill());
    auto& dock = dockObject.AddComponent<Platform::VerticalLayoutGroup>();
    dock.childControlWidth = true;
    dock.childControlHeight = true;
    auto& banner = dockObject.AddComponent<AdBannerUIAdaptive>();
    banner.verticalLayoutGroup = dock;
    // A banner of any height keeps the controls clear: a window made small after the
    // banner arrived makes the same banner many canvas units high.
    banner.max = 2000;
    out.bottomDock = dock;
    out.bannerPadding = banner;
    GameObject& body = Element(b.scene, "Body", dockObject, Fill());
    out.body = Platform::RectTransform::On(body);
    return body;
}

// The way back to the menu, then the level number, moves left and the stopwatch.
void BuildStatusBar(SceneBuild& b, GameObject& body, GameScreenLayout& layout) {
    Image& bar = Picture(b.scene, "TopBar", body, Fill(), Pictures::panel, Look::bar);
    GameObject& menuPart = Element(b.scene, "Menu", bar.gameObject(), Fill());
    Button& menu = Control(b, "MenuButton", menuPart, Fill(24), "Menu", Look::quiet);
    Widgets::CaptionOf(menu).fontSize = Look::captionSize + 4;
    layout.statusParts.emplace_back(Platform::RectTransform::On(menuPart));
    layout.statusShares.push_back(0.7f);
    const auto part = [&](const char* name, const char* caption, float valueSize) -> Text& {
        GameObject& made = Element(b.scene, name, bar.gameObject(), Fill());
        Label(b.scene, "Caption", made, At({0.5f, 0.5f}, {0, 66}, {320, 56}), caption,
              Look::captionSize, Look::muted);
        layout.statusParts.emplace_back(Platform::RectTransform::On(made));
        layout.statusShares.push_back(1);
        return Label(b.scene, "Value", made, At({0.5f, 0.5f}, {0, -34}, {320, 130}), "", valueSize,
                     Look::text);
    };
    Text& level = part("Level", "LEVEL", Look::valueSize);
    Text& moves = part("Moves", "MOVES", Look::movesSize);
    Text& time = part("Time", "TIME", Look::valueSize);

    b.out.levels->currentLevelText = {Ref<Text>(level)};
    b.out.game->countBubbles = {Ref<Text>(moves)};
    b.out.game->timeText = time;
    b.out.levelNumber = level;
    b.out.movesLeft = moves;
    b.out.stopwatch = time;
    menu.onClick.Add([screens = b.out.screens] {
        if (screens)
            screens->ShowHome();
    });
    b.out.menuButton = menu;
    b.out.topBar = bar.rectTransform();
    layout.statusBar = bar.rectTransform();
}

// Restart, level information and the control-type switch: a row under the board, or a
// column beside it.
void BuildControlBar(SceneBuild& b, GameObject& body, GameScreenLayout& layout) {
    GameScene& out = b.out;
    GameObject& bar = Element(b.scene, "BottomBar", body, Fill());
    auto& row = bar.AddComponent<Platform::HorizontalLayoutGroup>();
    row.spacing = Look::spacing;
    row.childControlWidth = true;
    row.childControlHeight = true;
    auto& column = bar.AddComponent<Platform::VerticalLayoutGroup>();
    column.spacing = Look::spacing;
    column.childControlWidth = true;
    column.childAlignment = TextAnchor::MiddleCenter;
    column.enabled(false);

    const Placement cell = At({0.5f, 0.5f}, {}, Look::buttonFace);
    Button& restart = Control(b, "Restart", bar, cell, "Restart", Look::quiet);
    restart.onClick.Add(out.starter.get(), &LevelStarter::Restart);
    // Bound by the information panel, which knows what it shows.
    Button& info = Control(b, "Info", bar, cell, "Info", Look::quiet);
    Button& hint = Control(b, "Hint", bar, cell, "Hint", Look::quiet);
    Button& control = Control(b, "ControlType", bar, cell, "Use swipes", Look::accent);
    for (Button* button : {&restart, &info, &hint, &control})
        Widgets::CaptionOf(*button).fontSize = Look::barCaptionSize;
    auto& hints = hint.gameObject().AddComponent<HintControl>();
    hints.search = out.hintSearch;
    hints.rules = out.rules;
    hints.moveButtons = out.moveButtons;
    // Placed by the layout, above the control row or between the columns.
    hints.note = Label(b.scene, "HintNote", body, At({0.5f, 0}, {}, {1000, 70}), "", Look::bodySize,
                       Look::gold);
    layout.note = hints.note->rectTransform();
    out.hintNote = hints.note;
    hint.onClick.Add(&hints, &HintControl::Ask);
    // The arrows and Tab play the board here, so these have keys of their own (R, the
    // restart, is keyboard play's own).
    info.gameObject().AddComponent<Platform::ButtonShortcut>().key = Platform::Key::I;
    hint.gameObject().AddComponent<Platform::ButtonShortcut>().key = Platform::Key::H;
    control.gameObject().AddComponent<Platform::ButtonShortcut>().key = Platform::Key::C;
    auto& controlType = control.gameObject().AddComponent<ControlTypeSwitch>();
    controlType.bubblesController = out.rules;
    controlType.caption = Widgets::CaptionOf(control);
    control.onClick.Add(&controlType, &ControlTypeSwitch::Toggle);
    out.rules->buttonControl = control;
    out.starter->controlType = controlType;

    out.restartButton = restart;
    out.infoButton = info;
    out.hintButton = hint;
    out.hint = hints;
    out.controlTypeButton = control;
    out.controlType = controlType;
    out.bottomBar = Platform::RectTransform::On(bar);
    layout.controlBar = out.bottomBar;
    layout.controlRow = row;
    layout.controlColumn = column;
}

void BuildBars(SceneBuild& b, GameObject& screen) {
    GameObject& body = BuildBody(b, screen);
    auto& layout = body.AddComponent<GameScreenLayout>();
    layout.framing = b.out.framing;
    layout.body = b.out.body;
    layout.margin = Look::margin;
    layout.barHeight = Look::topBarHeight;
    layout.controlHeight = Look::bottomBarHeight;
    BuildStatusBar(b, body, layout);
    BuildControlBar(b, body, layout);
    layout.Apply(false);
    b.out.gameLayout = layout;
}

// The first level's tutorial: the screen darkened around a hole over the direction button to
// press, a fingertip rocking beside it and a hint. It only shows; the pointer goes through
// it to the board.
void BuildTutorial(SceneBuild& b, GameObject& screen) {
    Scene& scene = b.scene;
    GameObject& root = Element(scene, "Tutorial", screen, Fill());
    root.AddComponent<Platform::CanvasGroup>().blocksRaycasts = false;
    auto& tutorial = root.AddComponent<TutorialScript>();

    GameObject& overlay = Element(scene, "Overlay", root, Fill());
    GameObject& mask = Element(scene, "Mask", overlay, At({0.5f, 0.5f}, {}, {0, 0}));
    GameObject& hole = Element(scene, "Hole", mask, At({0.5f, 0.5f}, {}, {0, 0}));
    // Four shades meet at the hole's edges; scaling the hole moves them all.
    constexpr float h = Look::tutorialHole / 2;
    constexpr float far = 6000;
    const Placement shades[] = {At({0.5f, 0.5f}, {0, h + far / 2}, {2 * far, far}),
                                At({0.5f, 0.5f}, {0, -h - far / 2}, {2 * far, far}),
                                At({0.5f, 0.5f}, {-h - far / 2, 0}, {far, 2 * h}),
                                At({0.5f, 0.5f}, {h + far / 2, 0}, {far, 2 * h})};
    for (const Placement& at : shades)
        Picture(scene, "Shade", hole, at, "", Look::shade).raycastTarget = false;
    Image& glow = Picture(scene, "Glow", hole, At({0.5f, 0.5f}, {}, {2 * h, 2 * h}),
                          Pictures::panel, {1, 1, 1, 0.16f});
    glow.raycastTarget = false;
    Text& line = Label(scene, "Hint", overlay,
                       At({0.5f, 1}, {0, -(Look::margin + Look::topBarHeight + 80)}, {1000, 80}),
                       "Tap the arrow to split the ball", Look::bodySize, Look::text);
    if (b.out.controlType)
        b.out.controlType->tutorialLine = line;

    GameObject& finger = Element(scene, "Finger", root, At({0.5f, 0.5f}, {}, {0, 0}));
    GameObject& motion = Element(scene, "Motion", finger, At({0.5f, 0.5f}, {}, {0, 0}));
    Picture(scene, "Tip", motion, At({0.5f, 0.5f}, {70, -80}, {110, 110}), Pictures::ball,
            {1, 1, 1, 0.9f})
        .raycastTarget = false;

    tutorial.camera = b.out.camera;
    tutorial.canvas = b.out.canvas;
    tutorial.TutorialPanel = overlay;
    tutorial.mask = Platform::RectTransform::On(mask);
    tutorial.hole = Platform::RectTransform::On(hole);
    tutorial.holeCenter = glow.gameObject();
    tutorial.finger = Platform::RectTransform::On(finger);
    tutorial.fingerObj = finger;
    tutorial.fingerMoved = motion;
    // The first level is one horizontal split; the tutorial points at the right arrow.
    TutorialScript::TutorialStep split;
    split.name = "Split the ball";
    split.fingerAnimation = TutorialScript::FingerAnimation::moveH;
    split.targetObj = b.out.moveButtons[1];
    tutorial.tutorialSteps = {split};
    overlay.SetActive(false);
    finger.SetActive(false);

    // The hole and the finger are placed in screen space when a step shows; when the board
    // moves under them (the banner arrives, the window changes), they follow without the
    // step starting over.
    b.out.framing->onRefit.Add([shown = Ref<TutorialScript>(tutorial)] {
        if (!shown || !shown->isShowing() || !shown->canvas)
            return;
        const auto step = static_cast<size_t>(shown->currentStep);
        if (step >= shown->tutorialSteps.size() || !shown->tutorialSteps[step].targetObj)
            return;
        const Vector3 target = shown->tutorialSteps[step].targetObj->transform().position();
        shown->SetHole(target, false);
        if (shown->fingerObj) {
            shown->fingerObj->transform().position(shown->worldToUISpace(*shown->canvas, target) +
                                                   Vector3{0.5f, 0, 0});
        }
    });
    b.out.rules->tutorialScript = tutorial;
    b.out.tutorial = tutorial;
    b.out.starter->tutorial = tutorial;
}

// ---- The panels

void BuildWinPanel(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    const PanelParts parts = PanelFrame(b, screen, "WinPanel", {900, 860});
    AnimatedPanel& panel = parts.panel;
    GameObject& card = parts.card;
    Title(b, card, "Level complete");
    CountPanel& stars = StarRow(b, card, At({0.5f, 0.5f}, {0, 120}, {820, 160}));
    // A picture of the win, stars and all, for the player to show.
    Button& share = Control(b, "ShareScreenshot", card, At({0.5f, 0.5f}, {0, -85}, {560, 120}),
                            "Share screenshot", Look::quiet);
    Widgets::CaptionOf(share).fontSize = Look::bodySize;
    share.onClick.Add(&ShareManager(b), &NativeShareManager::ShareScreenShot);
    GameObject& row = ButtonRow(b, card, At({0.5f, 0}, {0, 140}, {820, 160}));
    const Placement face = At({0.5f, 0.5f}, {}, {250, 140});
    Button& menu = MenuButton(b, row, face, panel);
    Button& replay = Control(b, "Replay", row, face, "Replay", Look::quiet);
    Button& next = Control(b, "Next", row, face, "Next", Look::accent);
    HideOnClick(replay, panel);
    replay.onClick.Add(out.starter.get(), &LevelStarter::Restart);
    HideOnClick(next, panel);
    next.onClick.Add(out.game.get(), &GameManager::NextLevel);

    // The row shows as many stars as the level has; the game flow then lights the earned.
    panel.onShow.Add([levels = out.levels, stars = Ref<CountPanel>(stars)] {
        if (levels && stars)
            ShowStarCells(*stars, StarCells(levels->CurrentLevelData()));
    });
    // Next when there is a next level (the game flow hides it on the last), else Replay.
    panel.onShow.Add([focus = out.focus, next = Ref<Button>(next), replay = Ref<Button>(replay)] {
        if (focus)
            focus->Focus(next && next->gameObject().activeSelf() ? next.get() : replay.get());
    });
    out.game->panelWin = panel;
    out.game->finishBtnNext = next.gameObject();
    out.starController->finishStars = stars;
    out.winPanel = panel;
    out.winStars = stars;
    out.nextButton = next;
    out.replayButton = replay;
    out.winShareButton = share;
    out.winMenuButton = menu;
}

void BuildLosePanel(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    const PanelParts parts = PanelFrame(b, screen, "LosePanel", {900, 680});
    AnimatedPanel& panel = parts.panel;
    GameObject& card = parts.card;
    Title(b, card, "Level failed");
    Label(b.scene, "Reason", card, At({0.5f, 0.5f}, {0, 50}, {840, 80}),
          "Two balls met, or none could move", Look::bodySize, Look::muted);
    GameObject& row = ButtonRow(b, card, At({0.5f, 0}, {0, 140}, {820, 160}));
    Button& menu = MenuButton(b, row, At({0.5f, 0.5f}, {}, {300, 140}), panel);
    Button& retry =
        Control(b, "Retry", row, At({0.5f, 0.5f}, {}, {420, 140}), "Try again", Look::accent);
    HideOnClick(retry, panel);
    retry.onClick.Add(out.starter.get(), &LevelStarter::Restart);
    FocusOnShow(b, panel, retry);
    out.game->panelLose = panel;
    out.losePanel = panel;
    out.retryButton = retry;
    out.loseMenuButton = menu;
}

void BuildInfoPanel(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    const PanelParts parts = PanelFrame(b, screen, "InfoPanel", {900, 860});
    AnimatedPanel& panel = parts.panel;
    GameObject& card = parts.card;
    Text& title = Title(b, card, "");
    CountPanel& stars = StarRow(b, card, At({0.5f, 0.5f}, {0, 140}, {820, 160}));
    Text& best = Label(b.scene, "BestTime", card, At({0.5f, 0.5f}, {0, -10}, {820, 80}), "",
                       Look::bodySize, Look::text);
    Text& attempts = Label(b.scene, "Attempts", card, At({0.5f, 0.5f}, {0, -100}, {820, 80}), "",
                           Look::bodySize, Look::text);
    GameObject& row = ButtonRow(b, card, At({0.5f, 0}, {0, 140}, {820, 160}));
    Button& close =
        Control(b, "Close", row, At({0.5f, 0.5f}, {}, Look::buttonFace), "Close", Look::quiet);
    HideOnClick(close, panel);
    FocusOnShow(b, panel, close);

    // The row's size before the game flow writes the best stars into it, so they are not
    // clamped to the previous level's.
    out.infoButton->onClick.Add([levels = out.levels, game = out.game, title = Ref<Text>(title),
                                 stars = Ref<CountPanel>(stars)] {
        if (!levels || !game)
            return;
        if (stars)
            ShowStarCells(*stars, StarCells(levels->CurrentLevelData()));
        if (title)
            title->text(fmt::format("Level {}", levels->currentLevelID + 1));
        game->ShowInfoPanel();
    });
    panel.onShow.Add(out.starter.get(), &LevelStarter::InfoShown);
    panel.onHide.Add(out.starter.get(), &LevelStarter::InfoHidden);
    out.game->panelInfo = panel;
    out.game->infoBestTimeText = best;
    out.game->infoAttemptsText = attempts;
    out.game->infoStarPanel = stars;
    out.infoPanel = panel;
    out.infoStars = stars;
    out.closeInfoButton = close;
}

}  // namespace

void BuildGameScreen(SceneBuild& b, GameObject& screen) {
    BuildBars(b, screen);
    BuildTutorial(b, screen);
    BuildWinPanel(b, screen);
    BuildLosePanel(b, screen);
    BuildInfoPanel(b, screen);
}

}  // namespace Vorn::App
