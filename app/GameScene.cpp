#include "app/GameScene.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "ads/AdBannerUIAdaptive.h"
#include "ads/AdsController.h"
#include "ads/AdsSettings.h"
#include "ads/DummyAd.h"
#include "ads/PolicyButton.h"
#include "ads/PolicyChecker.h"
#include "analytics/AnalyticsController.h"
#include "app/BoardFraming.h"
#include "app/ControlTypeSwitch.h"
#include "app/LevelStarter.h"
#include "app/ProceduralArt.h"
#include "app/Widgets.h"
#include "board/BubblesController.h"
#include "board/MoveButton.h"
#include "board/StarController.h"
#include "board/SwipeDetector.h"
#include "levels/TileIds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/display/PointerDownTarget.h"
#include "platform/display/SpriteRenderer.h"
#include "platform/sdk/LocalAdOverlay.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Grid.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "play/CameraTileMap.h"
#include "play/GameManager.h"
#include "play/KeyboardControl.h"
#include "play/TutorialScript.h"
#include "ui/AnimatedPanel.h"
#include "ui/CountPanel.h"

namespace Vorn::App {

using Core::AdsSystem::AdBannerUIAdaptive;
using Core::AdsSystem::AdsController;
using Core::AdsSystem::AdsSettings;
using Core::AdsSystem::DummyAd;
using Core::AdsSystem::PolicyButton;
using Core::AdsSystem::PolicyChecker;
using Core::UIControls::CountPanel;
using Game::Twinslide::BubblesController;
using Game::Twinslide::GameManager;
using Game::Twinslide::KeyboardControl;
using Game::Twinslide::MoveButton;
using Game::Twinslide::StarController;
using MultiMap::TsMapSystem::CameraTileMap;
using Platform::AudioSource;
using Platform::BoardLayer;
using Platform::Button;
using Platform::Camera;
using Platform::Canvas;
using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::Ref;
using Platform::Scene;
using Platform::Text;
using Platform::TextAnchor;
using Platform::Vector2;
using Platform::Vector3;
using Widgets::At;
using Widgets::Element;
using Widgets::Fill;
using Widgets::Label;
using Widgets::Picture;
using Widgets::Placement;

namespace {

// A dark, calm screen: slate surfaces a step apart, one blue accent for the control that
// moves the game on, warm gold for stars, and type large enough to read at arm's length.
namespace Look {
constexpr Color background{0.071f, 0.082f, 0.114f, 1};
constexpr Color bar{0.122f, 0.141f, 0.192f, 1};
constexpr Color card{0.149f, 0.169f, 0.231f, 1};
constexpr Color text{0.95f, 0.96f, 0.98f, 1};
constexpr Color muted{0.64f, 0.69f, 0.80f, 1};
constexpr Color accent{0.29f, 0.55f, 0.96f, 1};
constexpr Color quiet{0.25f, 0.29f, 0.39f, 1};
constexpr Color gold{1.00f, 0.80f, 0.25f, 1};
constexpr Color starOff{0.30f, 0.33f, 0.43f, 1};
constexpr Color backdrop{0.0f, 0.0f, 0.0f, 0.0f};  // panels fade it in to `backdropAlpha`
constexpr float backdropAlpha = 0.66f;
constexpr Color shade{0.02f, 0.03f, 0.05f, 0.62f};
constexpr Color arrow{0.55f, 0.78f, 1.00f, 0.95f};  // apart from the white star outlines

constexpr float margin = 32;
constexpr float topBarHeight = 240;
constexpr float bottomBarHeight = 150;
constexpr float spacing = 24;

constexpr float captionSize = 36;
constexpr float valueSize = 72;
constexpr float movesSize = 104;
constexpr float titleSize = 80;
constexpr float bodySize = 46;
constexpr float buttonSize = 52;

constexpr Vector2 buttonFace{380, 140};
constexpr float panelSlide = 120;  // a panel drops this far into place
constexpr float starIcon = 140;
constexpr float tutorialHole = 260;
}  // namespace Look

// Board sorting orders: the floor under the stars under the field and the balls; travelling
// halves and the direction buttons over every tile.
namespace Layers {
constexpr int floor = 0;
constexpr int stars = 10;
constexpr int field = 20;
constexpr int balls = 30;
constexpr int movedBalls = 40;
constexpr int moveButtons = 50;
}  // namespace Layers

// Enough for any shipped level; the panels show as many as the level has star cells.
constexpr int starIcons = 5;

// What the area builders share while the scene is put together.
struct Build {
    Scene& scene;
    const Content& content;
    const GameSettings& settings;
    GameScene& out;
    GameObject* canvas = nullptr;
    AudioSource* tap = nullptr;
};

AudioSource& Sound(Scene& scene, const char* name, GameObject* parent,
                   std::shared_ptr<const Platform::AudioClip> clip) {
    auto& source = scene.CreateObjectWith<AudioSource>(name, parent);
    source.clip = std::move(clip);
    return source;
}

// A button of the game screen: it clicks audibly before it does its work.
Button& Control(Build& b, const char* name, GameObject& parent, const Placement& at,
                const char* caption, Color color) {
    Button& button = Widgets::TextButton(b.scene, name, parent, at, caption, Look::buttonSize,
                                         color, Look::text);
    if (b.tap)
        button.onClick.Add(b.tap, &AudioSource::Play);
    return button;
}

// A row centred whatever number of its children is shown.
GameObject& CentredRow(Build& b, const char* name, GameObject& parent, const Placement& at,
                       float spacing) {
    GameObject& row = Element(b.scene, name, parent, at);
    auto& layout = row.AddComponent<Platform::HorizontalLayoutGroup>();
    layout.spacing = spacing;
    layout.childAlignment = TextAnchor::MiddleCenter;
    return row;
}

GameObject& ButtonRow(Build& b, GameObject& parent, const Placement& at) {
    return CentredRow(b, "Buttons", parent, at, 40);
}

CountPanel& StarRow(Build& b, GameObject& parent, const Placement& at) {
    GameObject& row = CentredRow(b, "Stars", parent, at, 20);
    auto& stars = row.AddComponent<CountPanel>();
    stars.behaviour = CountPanel::ChangeColor;
    stars.colorOn = Look::gold;
    stars.colorOff = Look::starOff;
    stars.countValue = IntRange(starIcons, 0);
    for (int i = 0; i < starIcons; ++i) {
        Image& icon = Picture(b.scene, fmt::format("Star{}", i + 1), row,
                              At({0.5f, 0.5f}, {}, {Look::starIcon, Look::starIcon}),
                              Pictures::starIcon, Look::starOff);
        icon.raycastTarget = false;
        stars.objects.emplace_back(icon.gameObject());
    }
    return stars;
}

// The star cells of a level: what a perfect result earns.
int StarCells(const TileLevelData* level) {
    if (!level)
        return 0;
    return static_cast<int>(std::count_if(level->tiles.begin(), level->tiles.end(),
                                          [](int32_t id) { return TileIds::IsStar(id); }));
}

void HideOnClick(Button& button, AnimatedPanel& panel) {
    button.onClick.Add([panel = Ref<AnimatedPanel>(panel)] {
        if (panel)
            panel->Hide(false);
    });
}

struct PanelParts {
    AnimatedPanel& panel;
    GameObject& card;
};

// A pop-up panel: a backdrop that dims the screen (and keeps the pointer off the board) and
// a card that fades in as it drops into the middle of the screen.
PanelParts PanelFrame(Build& b, const char* name, Vector2 cardSize) {
    GameObject& root = Element(b.scene, name, *b.canvas, Fill());
    root.SetActive(false);
    Image& backdrop = Picture(b.scene, "Backdrop", root, Fill(), "", Look::backdrop);
    Image& card = Picture(b.scene, "Card", root, At({0.5f, 0.5f}, {0, Look::panelSlide}, cardSize),
                          Pictures::panel, Look::card);
    auto& group = card.gameObject().AddComponent<Platform::CanvasGroup>();
    group.alpha = 0;

    auto& panel = root.AddComponent<AnimatedPanel>();
    panel.panel = group;
    panel.background = backdrop.rectTransform();
    panel.baseBackAlpha = Look::backdropAlpha;
    panel.positionOffset = -Look::panelSlide;
    panel.backTime = 0.3f;
    panel.panelTime = 0.4f;
    panel.tweenType = Platform::Ease::easeOutCubic;
    b.out.keyboard->panels.emplace_back(panel);
    return {panel, card.gameObject()};
}

Text& Title(Build& b, GameObject& card, const char* text) {
    return Label(b.scene, "Title", card, At({0.5f, 1}, {0, -110}, {820, 110}), text,
                 Look::titleSize, Look::text);
}

// ---- Services

// The ads controller outlives the scene: a later build's controller finds it and leaves.
// Its placeholder ad lives on its own canvas under it, so the two stay together.
void BuildAdsAndAnalytics(Build& b) {
    Scene& scene = b.scene;
    GameObject& root = scene.CreateObject("AdsController");
    auto& ads = root.AddComponent<AdsController>();
    auto& adsSettings = root.AddComponent<AdsSettings>();
    ads.publisherID = b.settings.adsPublisherKey;
    ads.adsSettings = adsSettings;
    // Where the local ad network shows its own banner and full-screen ads; a networked SDK
    // brings its own.
    root.AddComponent<Platform::LocalAdOverlay>();

    auto& adCanvas = scene.CreateObjectWith<Canvas>("AdsCanvas", &root);
    adCanvas.sortingOrder = 100;
    Image& face = Picture(scene, "PlaceholderAd", adCanvas.gameObject(), Fill(), "",
                          {0.04f, 0.05f, 0.07f, 0.97f});
    GameObject& ad = face.gameObject();
    Label(scene, "Title", ad, At({0.5f, 0.5f}, {0, 420}, {1000, 120}), "Advertisement",
          Look::titleSize, Look::text);
    Label(scene, "Note", ad, At({0.5f, 0.5f}, {0, 300}, {1000, 80}), "The game goes on in a moment",
          Look::bodySize, Look::muted);
    Text& countdown =
        Label(scene, "Countdown", ad, At({0.5f, 0.5f}, {0, 40}, {400, 240}), "", 200, Look::accent);
    Button& close = Widgets::TextButton(scene, "Close", ad, At({0.5f, 0.5f}, {0, -360}, {520, 150}),
                                        "Close", Look::buttonSize, Look::quiet, Look::text);
    auto& placeholder = ad.AddComponent<DummyAd>();
    placeholder.lblTimer = countdown;
    placeholder.onClose.Add(&ads, &AdsController::DummyAdClosed);
    close.onClick.Add(&placeholder, &DummyAd::Close);
    ad.SetActive(false);
    ads.fullbanner = placeholder;
    ads.dummyads = ad;

    auto& analytics = scene.CreateObjectWith<AnalyticsController>("Analytics");
    analytics.apiKey = b.settings.analyticsKey;
    b.out.analytics = analytics;
}

// ---- The board

void BuildBoard(Build& b) {
    Scene& scene = b.scene;
    const Content& content = b.content;
    GameScene& out = b.out;

    // The camera every pointer on the board is turned through: taps, swipes, the direction
    // buttons and the tutorial's hole.
    auto& camera = scene.CreateObjectWith<Camera>("Main Camera");
    camera.gameObject().tag(Camera::mainCameraTag);
    camera.backgroundColor = Look::background;
    camera.transform().position({4, 4, -10});
    auto& fit = camera.gameObject().AddComponent<CameraTileMap>();
    fit.camera = camera;
    auto& framing = camera.gameObject().AddComponent<BoardFraming>();
    framing.cameraFit = fit;
    out.camera = camera;
    out.cameraFit = fit;
    out.framing = framing;

    GameObject& board = scene.CreateObject("Board");
    auto& grid = board.AddComponent<Platform::Grid>();
    const auto layer = [&](const char* name, int order) -> BoardLayer& {
        auto& made = scene.CreateObjectWith<BoardLayer>(name, &board);
        made.sortingOrder = order;
        return made;
    };
    BoardLayer& floor = layer("Floor", Layers::floor);
    BoardLayer& starCells = layer("Stars", Layers::stars);
    BoardLayer& field = layer("Field", Layers::field);
    BoardLayer& balls = layer("Balls", Layers::balls);
    out.floor = floor;
    out.stars = starCells;
    out.field = field;
    out.balls = balls;

    auto& levels = BuildLevelStore(scene, content);
    levels.camera = camera;
    levels.grid = grid;
    levels.tilemap = field;
    levels.background = floor;
    out.levels = levels;

    auto& stars = scene.CreateObjectWith<StarController>("StarController");
    stars.bubbles = balls;
    stars.backs = floor;
    stars.tilemap = starCells;
    stars.tileStar = content.tileStar;
    stars.tileStarBall = content.tileStarBall;
    stars.color = Look::gold;
    out.starController = stars;

    auto& swipes = scene.CreateObjectWith<SwipeDetector>("SwipeDetector");
    swipes.camera = camera;
    out.swipes = swipes;

    auto& rules = scene.CreateObjectWith<BubblesController>("BubblesController");
    rules.camera = camera;
    rules.swipeDetector = swipes;
    rules.starController = stars;
    rules.levelManager = levels;
    rules.tilemap = field;
    rules.bubbles = balls;
    rules.grid = grid;
    rules.tile_bubble = content.bubble;
    rules.tile_bubbleSelected = content.bubbleSelected;
    rules.tile_bubbleFail = content.bubbleFail;
    rules.marker = content.marker;
    out.rules = rules;

    // The halves travel as sprites and land as tiles.
    rules.useAnimationMove = true;
    const auto half = [&](const char* name) -> GameObject& {
        auto& sprite = scene.CreateObjectWith<Platform::SpriteRenderer>(name, &board);
        sprite.sprite = Pictures::ball;
        sprite.color = content.bubble->color;
        sprite.sortingOrder = Layers::movedBalls;
        sprite.gameObject().SetActive(false);
        return sprite.gameObject();
    };
    rules.movedBall1 = half("MovedBall1");
    rules.movedBall2 = half("MovedBall2");

    // The direction buttons: one cell each, on the cells beside the selected ball. The arrow
    // picture points right; each button turns it its own way.
    struct Direction {
        const char* name;
        Cell direction;
        float degrees;
    };
    const Direction directions[] = {{"MoveLeft", Cell::left(), 180},
                                    {"MoveRight", Cell::right(), 0},
                                    {"MoveUp", Cell::up(), 90},
                                    {"MoveDown", Cell::down(), -90}};
    for (size_t i = 0; i < std::size(directions); ++i) {
        GameObject& button = scene.CreateObject(directions[i].name, &board);
        button.transform().localRotationZ(directions[i].degrees);
        auto& arrow = button.AddComponent<Platform::SpriteRenderer>();
        arrow.sprite = Pictures::arrow;
        arrow.color = Look::arrow;
        arrow.sortingOrder = Layers::moveButtons;
        arrow.size = {0.86f, 0.86f};
        // The press reaches MoveButton through this hit area, a whole cell.
        auto& hit = button.AddComponent<Platform::PointerDownTarget>();
        hit.camera = camera;
        auto& move = button.AddComponent<MoveButton>();
        move.direction = directions[i].direction;
        move.bubblesController = rules;
        button.SetActive(false);
        out.moveButtons[i] = button;
    }
    rules.moveButtonLeft = out.moveButtons[0];
    rules.moveButtonRight = out.moveButtons[1];
    rules.moveButtonUp = out.moveButtons[2];
    rules.moveButtonDown = out.moveButtons[3];

    rules.sndDrop = Sound(scene, "DropSound", &rules.gameObject(), content.sounds.drop);
}

// ---- Play

// The game flow and what starts it. Made after the level store, so that the launch (the
// starter's Start) follows the store's first board size.
void BuildPlay(Build& b) {
    Scene& scene = b.scene;
    GameScene& out = b.out;

    auto& game = scene.CreateObjectWith<GameManager>("GameManager");
    game.levelManager = out.levels;
    game.bubblesController = out.rules;
    game.cameraTileMaps = {out.cameraFit};
    game.sndWin = Sound(scene, "WinSound", &game.gameObject(), b.content.sounds.win);
    game.sndFail = Sound(scene, "FailSound", &game.gameObject(), b.content.sounds.fail);
    out.game = game;

    auto& starter = scene.CreateObjectWith<LevelStarter>("LevelStarter");
    starter.gameManager = game;
    starter.levelManager = out.levels;
    starter.bubblesController = out.rules;
    starter.framing = out.framing;
    out.starter = starter;

    // The back key with no panel open leaves the game.
    auto& keyboard = scene.CreateObjectWith<KeyboardControl>("KeyboardControl");
    keyboard.bubblesController = out.rules;
    keyboard.gameManager = game;
    keyboard.onBack.Add([] {
        if (Platform::Context* context = Platform::Context::current(); context && context->engine)
            context->engine->Quit();
    });
    out.keyboard = keyboard;
}

// ---- The screen

void BuildScreen(Build& b) {
    b.out.events = b.scene.CreateObjectWith<Platform::EventSystem>("EventSystem");
    auto& canvas = b.scene.CreateObjectWith<Canvas>("Canvas");
    b.canvas = &canvas.gameObject();
    b.out.canvas = canvas;
    b.tap = &Sound(b.scene, "TapSound", b.canvas, b.content.sounds.tap);
}

// Level number, moves left and the stopwatch, in three columns.
void BuildTopBar(Build& b) {
    Image& bar =
        Picture(b.scene, "TopBar", *b.canvas, Widgets::TopBand(Look::topBarHeight, Look::margin),
                Pictures::panel, Look::bar);
    const auto column = [&](const char* name, int index, const char* caption,
                            float valueSize) -> Text& {
        const float from = static_cast<float>(index) / 3;
        GameObject& part = Element(b.scene, name, bar.gameObject(),
                                   Widgets::Span({from, 0}, {from + 1.0f / 3, 1}));
        Label(b.scene, "Caption", part, At({0.5f, 1}, {0, -54}, {320, 56}), caption,
              Look::captionSize, Look::muted);
        return Label(b.scene, "Value", part, At({0.5f, 0}, {0, 86}, {320, 130}), "", valueSize,
                     Look::text);
    };
    Text& level = column("Level", 0, "LEVEL", Look::valueSize);
    Text& moves = column("Moves", 1, "MOVES", Look::movesSize);
    Text& time = column("Time", 2, "TIME", Look::valueSize);

    b.out.levels->currentLevelText = {Ref<Text>(level)};
    b.out.game->countBubbles = {Ref<Text>(moves)};
    b.out.game->timeText = time;
    b.out.levelNumber = level;
    b.out.movesLeft = moves;
    b.out.stopwatch = time;
    b.out.topBar = bar.rectTransform();
    b.out.framing->topBar = bar.rectTransform();
}

// Restart, level information and the control-type switch, on a bar that a full-screen
// column keeps above the ad banner.
void BuildBottomBar(Build& b) {
    GameScene& out = b.out;
    GameObject& dockObject = Element(b.scene, "BottomDock", *b.canvas, Fill());
    auto& dock = dockObject.AddComponent<Platform::VerticalLayoutGroup>();
    dock.childAlignment = TextAnchor::LowerCenter;
    dock.childControlWidth = true;
    dock.padding.left = static_cast<int>(Look::margin);
    dock.padding.right = static_cast<int>(Look::margin);
    auto& banner = dockObject.AddComponent<AdBannerUIAdaptive>();
    banner.verticalLayoutGroup = dock;
    out.bottomDock = dock;
    out.bannerPadding = banner;

    GameObject& bar =
        Element(b.scene, "BottomBar", dockObject, At({0.5f, 0}, {}, {0, Look::bottomBarHeight}));
    auto& row = bar.AddComponent<Platform::HorizontalLayoutGroup>();
    row.spacing = Look::spacing;
    row.childControlWidth = true;
    row.childControlHeight = true;

    const Placement cell = At({0.5f, 0.5f}, {}, Look::buttonFace);
    Button& restart = Control(b, "Restart", bar, cell, "Restart", Look::quiet);
    restart.onClick.Add(out.starter.get(), &LevelStarter::Restart);
    // Bound by the information panel, which knows what it shows.
    Button& info = Control(b, "Info", bar, cell, "Info", Look::quiet);
    Button& control = Control(b, "ControlType", bar, cell, "Use swipes", Look::accent);
    auto& controlType = control.gameObject().AddComponent<ControlTypeSwitch>();
    controlType.bubblesController = out.rules;
    controlType.caption = Widgets::CaptionOf(control);
    control.onClick.Add(&controlType, &ControlTypeSwitch::Toggle);
    out.rules->buttonControl = control;
    out.starter->controlType = controlType;

    out.restartButton = restart;
    out.infoButton = info;
    out.controlTypeButton = control;
    out.controlType = controlType;
    out.bottomBar = Platform::RectTransform::On(bar);
    out.framing->bottomBar = out.bottomBar;
}

// The first level's tutorial: the screen darkened around a hole over the direction button to
// press, a fingertip rocking beside it and a hint. It only shows; the pointer goes through
// it to the board.
void BuildTutorial(Build& b) {
    Scene& scene = b.scene;
    GameObject& root = Element(scene, "Tutorial", *b.canvas, Fill());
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
    Label(scene, "Hint", overlay,
          At({0.5f, 1}, {0, -(Look::margin + Look::topBarHeight + 80)}, {1000, 80}),
          "Tap the arrow to split the ball", Look::bodySize, Look::text);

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
}

// ---- The panels

void BuildWinPanel(Build& b) {
    GameScene& out = b.out;
    const PanelParts parts = PanelFrame(b, "WinPanel", {900, 820});
    AnimatedPanel& panel = parts.panel;
    GameObject& card = parts.card;
    Title(b, card, "Level complete");
    CountPanel& stars = StarRow(b, card, At({0.5f, 0.5f}, {0, 60}, {820, 160}));
    GameObject& row = ButtonRow(b, card, At({0.5f, 0}, {0, 140}, {820, 160}));
    const Placement face = At({0.5f, 0.5f}, {}, Look::buttonFace);
    Button& replay = Control(b, "Replay", row, face, "Replay", Look::quiet);
    Button& next = Control(b, "Next", row, face, "Next", Look::accent);
    HideOnClick(replay, panel);
    replay.onClick.Add(out.starter.get(), &LevelStarter::Restart);
    HideOnClick(next, panel);
    next.onClick.Add(out.game.get(), &GameManager::NextLevel);

    // The row shows as many stars as the level has; the game flow then lights the earned.
    panel.onShow.Add([levels = out.levels, stars = Ref<CountPanel>(stars)] {
        if (levels && stars)
            stars->countMax(StarCells(levels->CurrentLevelData()));
    });
    out.game->panelWin = panel;
    out.game->finishBtnNext = next.gameObject();
    out.starController->finishStars = stars;
    out.winPanel = panel;
    out.winStars = stars;
    out.nextButton = next;
    out.replayButton = replay;
}

void BuildLosePanel(Build& b) {
    GameScene& out = b.out;
    const PanelParts parts = PanelFrame(b, "LosePanel", {900, 680});
    AnimatedPanel& panel = parts.panel;
    GameObject& card = parts.card;
    Title(b, card, "Level failed");
    Label(b.scene, "Reason", card, At({0.5f, 0.5f}, {0, 50}, {840, 80}),
          "Two balls met, or none could move", Look::bodySize, Look::muted);
    GameObject& row = ButtonRow(b, card, At({0.5f, 0}, {0, 140}, {820, 160}));
    Button& retry =
        Control(b, "Retry", row, At({0.5f, 0.5f}, {}, {460, 140}), "Try again", Look::accent);
    HideOnClick(retry, panel);
    retry.onClick.Add(out.starter.get(), &LevelStarter::Restart);
    out.game->panelLose = panel;
    out.losePanel = panel;
    out.retryButton = retry;
}

void BuildInfoPanel(Build& b) {
    GameScene& out = b.out;
    const PanelParts parts = PanelFrame(b, "InfoPanel", {900, 860});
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

    // The row's size before the game flow writes the best stars into it, so they are not
    // clamped to the previous level's.
    out.infoButton->onClick.Add([levels = out.levels, game = out.game, title = Ref<Text>(title),
                                 stars = Ref<CountPanel>(stars)] {
        if (!levels || !game)
            return;
        if (stars)
            stars->countMax(StarCells(levels->CurrentLevelData()));
        if (title)
            title->text(fmt::format("Level {}", levels->currentLevelID + 1));
        game->ShowInfoPanel();
    });
    out.game->panelInfo = panel;
    out.game->infoBestTimeText = best;
    out.game->infoAttemptsText = attempts;
    out.game->infoStarPanel = stars;
    out.infoPanel = panel;
    out.infoStars = stars;
    out.closeInfoButton = close;
}

// Opened at every start until the player accepts; either answer closes it.
void BuildConsentPanel(Build& b) {
    Scene& scene = b.scene;
    GameObject& root = Element(scene, "ConsentPanel", *b.canvas, Fill());
    Picture(scene, "Backdrop", root, Fill(), "", {0, 0, 0, Look::backdropAlpha});
    GameObject& card =
        Picture(scene, "Card", root, At({0.5f, 0.5f}, {}, {960, 900}), Pictures::panel, Look::card)
            .gameObject();
    Title(b, card, "Your privacy");
    const char* lines[] = {"Twinslide is free and shows ads.", "May our ad partners use data",
                           "from this device to choose them?"};
    for (int i = 0; i < 3; ++i) {
        Label(scene, fmt::format("Line{}", i + 1), card,
              At({0.5f, 0.5f}, {0, 170 - 80 * static_cast<float>(i)}, {900, 72}), lines[i],
              Look::bodySize, Look::text);
    }
    GameObject& row = ButtonRow(b, card, At({0.5f, 0}, {0, 140}, {900, 160}));
    const Placement face = At({0.5f, 0.5f}, {}, Look::buttonFace);
    Button& decline = Control(b, "Decline", row, face, "Decline", Look::quiet);
    Button& accept = Control(b, "Accept", row, face, "Accept", Look::accent);

    // The controller is looked up at the press: it may be one an earlier scene left running.
    decline.onClick.Add([] {
        if (AdsController* ads = AdsController::instance())
            ads->RejectGdprButton();
    });
    auto& consent = accept.gameObject().AddComponent<PolicyButton>();
    accept.onClick.Add(&consent, &PolicyButton::Accept);
    for (Button* answer : {&decline, &accept}) {
        answer->onClick.Add([panel = Ref<GameObject>(root)] {
            if (panel)
                panel->SetActive(false);
        });
    }
    root.SetActive(false);

    scene.CreateObjectWith<PolicyChecker>("PolicyChecker").policyPanel = root;
    b.out.keyboard->questions.emplace_back(root);
    b.out.consentPanel = root;
    b.out.acceptButton = accept;
    b.out.declineButton = decline;
}

}  // namespace

LevelManagerDatas& BuildLevelStore(Scene& scene, const Content& content) {
    auto& levels = scene.CreateObjectWith<LevelManagerDatas>("LevelManager");
    levels.tiles = content.levelTiles();
    levels.backTile = content.floor;
    levels.defaultLevels = std::string(defaultLevels);
    levels.defaultLevelRecords = content.levels;
    levels.useSavedLevels = true;
    return levels;
}

GameScene BuildGameScene(Scene& scene, const Content& content, const GameSettings& settings) {
    GameScene built;
    {
        Scene::BuildScope buildScope(scene);
        Build b{scene, content, settings, built, nullptr, nullptr};
        // The ads controller comes first: the banner padding and the consent check ask for
        // it as they wake, and would make one of their own if none were there yet.
        BuildAdsAndAnalytics(b);
        BuildBoard(b);
        BuildPlay(b);
        BuildScreen(b);
        BuildTopBar(b);
        BuildBottomBar(b);
        BuildTutorial(b);
        BuildWinPanel(b);
        BuildLosePanel(b);
        BuildInfoPanel(b);
        BuildConsentPanel(b);
    }
    // The next-level control and the last-level events follow the real list, not a setting.
    built.levels->maxLevel = built.levels->GetCountLevels();
    // The controller that runs: this build's, or the one an earlier scene kept.
    if (AdsController* ads = AdsController::instance()) {
        built.ads = ads;
        built.placeholderAd = ads->fullbanner;
        if (ads->dummyads) {
            if (GameObject* close = ads->dummyads->Find("Close"))
                built.closeAdButton = close->GetComponent<Button>();
        }
    }
    return built;
}

}  // namespace Vorn::App
