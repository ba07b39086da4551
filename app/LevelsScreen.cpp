// Level selection: the pack's levels, twenty to a page, each with its number, its lock, its
// completed look and the stars it earned. A tap on an open level plays it from its start on
// the game screen; dragging a level to another place on the page reorders the pack. The
// page turns with its two buttons or PageUp and PageDown, and is kept between launches.
//
// The level buttons are ordinary buttons to the keyboard focus: the arrows move it among
// them (locked levels cannot be pressed, so the focus passes over them) and on to the page
// buttons and Back, Enter plays the focused level. The screen arrives with the focus on the
// level to play next when its page shows it.
//
// Only open levels move: a locked level's button cannot be dragged and no level can be
// dropped into a locked one's place, so a reorder never brings a locked level within reach.
#include "app/SceneBuild.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/LevelStarter.h"
#include "app/ProceduralArt.h"
#include "app/Screens.h"
#include "levelselect/LevelButton.h"
#include "levelselect/LevelPanelPaged.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/DragReorder.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "ui/CountPanel.h"
#include "ui/SlidePanel.h"

namespace Vorn::App {

using Core::UIControls::CountPanel;
using Platform::Button;
using Platform::GameObject;
using Platform::Image;
using Platform::Ref;
using Widgets::At;
using Widgets::Fill;

namespace {

// Four columns of five rows, in the 1080 units of the portrait canvas; every shape of window
// is at least 1920 units high and 1080 wide, so the page fits landscape windows too.
constexpr int columns = 4;
constexpr int rows = 5;
constexpr float cell = 200;
constexpr float gap = 28;
constexpr float gridTop = 720;  // from the middle of the screen
constexpr float pageRowY = -480;
constexpr float backY = -660;
constexpr float starSize = 42;

// One level's button: the face, its number, the lock, and a row of the stars it earned.
Platform::Template LevelButtonTemplate() {
    return {"LevelButton", [](GameObject& root) {
                Platform::Scene& scene = root.scene();
                Widgets::Place(root, At({0.5f, 0.5f}, {}, {cell, cell}));
                Image& face = root.AddComponent<Image>();
                face.sprite = Pictures::button;
                face.color = Look::card;
                root.AddComponent<Button>();
                root.AddComponent<Platform::DragReorder>();
                Widgets::Label(scene, "Number", root, At({0.5f, 0.5f}, {0, 18}, {cell, 110}), "",
                               Look::valueSize + 8, Look::text);
                Widgets::Picture(scene, "LockerImage", root, At({0.5f, 0.5f}, {}, {86, 86}),
                                 Pictures::lock, Look::muted)
                    .raycastTarget = false;
                GameObject& row = Widgets::Element(scene, "Stars", root,
                                                   At({0.5f, 0}, {0, 40}, {cell - 20, starSize}));
                auto& layout = row.AddComponent<Platform::HorizontalLayoutGroup>();
                layout.spacing = 2;
                layout.childAlignment = Platform::TextAnchor::MiddleCenter;
                auto& stars = row.AddComponent<CountPanel>();
                stars.behaviour = CountPanel::SetActive;  // the earned stars only
                stars.countValue = IntRange(starIcons, 0);
                for (int i = 0; i < starIcons; ++i) {
                    Image& icon = Widgets::Picture(scene, fmt::format("Star{}", i + 1), row,
                                                   At({0.5f, 0.5f}, {}, {starSize, starSize}),
                                                   Pictures::starIcon, Look::gold);
                    icon.raycastTarget = false;
                    stars.objects.emplace_back(icon.gameObject());
                }
                auto& level = root.AddComponent<LevelButton>();
                level.openSprite = Pictures::panel;
                level.closedSpirte = Pictures::button;
                level.openColor = Look::text;
                level.closeColor = Look::accent;
                level.stars = stars;
                level.OnValidate();
                root.SetActive(false);  // until the panel has set it up
            }};
}

// The level to play next when the page shows it, else the page's first open level, else
// Back.
Button* FocusOnArrival(LevelPanelPaged* panel, Platform::GridLayoutGroup* grid, Button* back) {
    if (!panel)
        return back;
    if (grid)
        grid->LayoutNow();  // buttons made this frame are not in their cells yet
    Button* first = nullptr;
    for (const auto& element : panel->list) {
        const auto* level = dynamic_cast<const LevelButton*>(element.get());
        if (!level || !level->button || !Platform::FocusNavigator::IsReachable(*level->button))
            continue;
        if (level->id == panel->lastOpenedLevel)
            return level->button.get();
        if (!first)
            first = level->button.get();
    }
    return first ? first : back;
}

}  // namespace

void BuildLevelsScreen(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    Widgets::Label(b.scene, "Title", screen, At({0.5f, 0.5f}, {0, gridTop + 100}, {1000, 120}),
                   "Levels", Look::titleSize + 10, Look::text);

    const Vector2 gridSize{columns * cell + (columns - 1) * gap, rows * cell + (rows - 1) * gap};
    GameObject& page = Widgets::Element(b.scene, "Page", screen,
                                        At({0.5f, 0.5f}, {0, gridTop - gridSize.y / 2}, gridSize));
    auto& grid = page.AddComponent<Platform::GridLayoutGroup>();
    grid.cellSize = {cell, cell};
    grid.spacing = gap;
    grid.columns = columns;

    const Vector2 pageFace{300, 130};
    Button& previous =
        Control(b, "PreviousPage", screen,
                At({0.5f, 0.5f}, {-(gridSize.x - pageFace.x) / 2, pageRowY}, pageFace), "Previous",
                Look::quiet);
    Button& next = Control(b, "NextPage", screen,
                           At({0.5f, 0.5f}, {(gridSize.x - pageFace.x) / 2, pageRowY}, pageFace),
                           "Next", Look::quiet);
    previous.gameObject().AddComponent<Platform::ButtonShortcut>().key = Platform::Key::PageUp;
    next.gameObject().AddComponent<Platform::ButtonShortcut>().key = Platform::Key::PageDown;
    Platform::Text& label =
        Widgets::Label(b.scene, "PageNumber", screen, At({0.5f, 0.5f}, {0, pageRowY}, {300, 100}),
                       "", Look::bodySize, Look::muted);
    Button& back =
        Control(b, "Back", screen, At({0.5f, 0.5f}, {0, backY}, {620, 130}), "Back", Look::quiet);

    auto& panel = page.AddComponent<LevelPanelPaged>();
    panel.elementPrefab = LevelButtonTemplate();
    panel.parent = page;
    panel.existEnd = true;
    panel.countElementInPage = columns * rows;
    panel.btnPreviousPage = previous;
    panel.btnNextPage = next;
    panel.levelManagerDatas = out.levels;

    const auto showPage = [panel = Ref<LevelPanelPaged>(panel),
                           label = Ref<Platform::Text>(label)] {
        if (panel && label) {
            label->text(fmt::format("Page {} / {}", LevelPanelPaged::currentPage() + 1,
                                    std::max(panel->countPages, 1)));
        }
    };
    previous.onClick.Add([panel = Ref<LevelPanelPaged>(panel), showPage] {
        if (panel)
            panel->Page_Previous();
        showPage();
    });
    next.onClick.Add([panel = Ref<LevelPanelPaged>(panel), showPage] {
        if (panel)
            panel->Page_Next();
        showPage();
    });
    // A level chosen on the page: the panel has selected it; play it from its start.
    panel.baseButtonAction.Add(
        [screens = out.screens, starter = out.starter, tap = Ref<Platform::AudioSource>(b.tap)] {
            if (tap)
                tap->Play();
            if (starter)
                starter->Play();
            if (screens)
                screens->ShowGame();
        });
    // What a level just played changed (its stars, the next level opened) shows as the
    // screen slides in, so the page is built then and not at launch, where nobody sees it:
    // the first arrival enables the panel, which builds the page; later ones build it again.
    page.SetActive(false);
    out.levelsScreen->panelEvents.onSelectStarted.Add(
        [panel = Ref<LevelPanelPaged>(panel), showPage] {
            if (panel) {
                if (panel->gameObject().activeSelf()) {
                    panel->Refresh();
                } else {
                    panel->gameObject().SetActive(true);
                }
            }
            showPage();
        });
    showPage();
    back.onClick.Add([screens = out.screens] {
        if (screens)
            screens->ShowHome();
    });
    out.screens->mainButtonFinders.emplace_back(
        out.levelsScreen,
        [panel = Ref<LevelPanelPaged>(panel), grid = Ref<Platform::GridLayoutGroup>(grid),
         back = Ref<Button>(back)] { return FocusOnArrival(panel.get(), grid.get(), back.get()); });

    out.levelPanel = panel;
    out.levelGrid = grid;
    out.previousPageButton = previous;
    out.nextPageButton = next;
    out.pageLabel = label;
    out.levelsBackButton = back;
}

}  // namespace Vorn::App
