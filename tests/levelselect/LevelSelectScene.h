// The level-selection screen on the headless engine: a level store over a list of `levels`
// records (each record's move count is its place in the shipped order, so the stored order
// reads back as numbers), a game manager over it, and a paged level panel whose buttons sit
// in a column 60 pixels a button, with page buttons and star rows, built the way a scene
// would build it. Helpers read the page back and drag buttons about.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "levels/JsonHelper.h"
#include "levels/LevelManagerDatas.h"
#include "levels/TileLevelData.h"
#include "levelselect/LevelButton.h"
#include "levelselect/LevelPanelPaged.h"
#include "platform/ui/DragReorder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "play/GameManager.h"
#include "tests/platform/ui/UiScene.h"
#include "ui/CountPanel.h"

namespace Vorn::Testing {

using Game::Twinslide::GameManager;
using Platform::Button;
using Platform::GameObject;
using Platform::Image;
using Platform::RectTransform;
using Platform::Text;
using Platform::Vector2;

inline std::string LevelList(int count) {
    std::vector<TileLevelData> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        list[static_cast<size_t>(i)].score = i;
    return JsonHelper::ToJson(list);
}

// The move counts of the stored levels, in order: the shipped places of the levels.
inline std::vector<int> Order(const LevelManagerDatas& store) {
    std::vector<int> order;
    for (const auto& level : store.tileLevelDatas)
        order.push_back(level.score);
    return order;
}

// A level button: background image and button on the root, the number below it, a lock, a
// row of three stars and a focus mark, all found by the button's own authoring hook.
inline Platform::Template LevelButtonTemplate(bool reorderable) {
    return {
        "LevelButton", [reorderable](GameObject& root) {
            Platform::Scene& scene = root.scene();
            RectTransform::On(root).sizeDelta({300, 60});
            root.AddComponent<Image>();
            root.AddComponent<Button>();
            if (reorderable)
                root.AddComponent<Platform::DragReorder>();
            RectTransform::On(scene.CreateObject("Text", &root)).gameObject().AddComponent<Text>();
            scene.CreateObject("LockerImage", &root).AddComponent<Image>();
            auto& stars =
                scene.CreateObject("Stars", &root).AddComponent<Core::UIControls::CountPanel>();
            stars.countValue = IntRange{3, 0};
            for (int i = 0; i < 3; ++i)
                stars.objects.emplace_back(scene.CreateObject("Star", &stars.gameObject()));
            GameObject& focus = scene.CreateObject("Focus", &root);
            focus.SetActive(false);
            auto& button = root.AddComponent<LevelButton>();
            button.openSprite = "done";
            button.closedSpirte = "todo";
            button.openColor = Platform::Color{0, 1, 0, 1};
            button.closeColor = Platform::Color{1, 1, 1, 1};
            button.stars = stars;
            button.focusMark = focus;
            button.OnValidate();
            root.SetActive(false);  // a template sits inactive until its copy is set up
        }};
}

struct LevelSelectScene {
    Platform::Testing::UiScene ui;
    LevelManagerDatas* store = nullptr;
    GameManager* game = nullptr;
    LevelPanelPaged* panel = nullptr;
    GameObject* column = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    int chosen = 0;  // baseButtonAction raises

    // `setup` adjusts the panel's settings before it wakes; the panel starts disabled when
    // `enabled` is false.
    explicit LevelSelectScene(int levels, std::function<void(LevelPanelPaged&)> setup = {},
                              bool reorderable = true, bool enabled = true) {
        Platform::Scene& scene = ui.rig.scene();
        Platform::Scene::BuildScope build(scene);
        store = &scene.CreateObjectWith<LevelManagerDatas>("LevelManager");
        store->defaultLevels = LevelList(levels);
        store->useSavedLevels = true;
        game = &scene.CreateObjectWith<GameManager>("GameManager");
        game->levelManager = *store;

        previous = &ui.AddButton("Previous", {-400, 900}, {100, 100});
        next = &ui.AddButton("Next", {400, 900}, {100, 100});
        RectTransform& list = ui.Element("Levels", {0, 0}, {300, 900});
        list.gameObject().AddComponent<Platform::VerticalLayoutGroup>();
        column = &list.gameObject();

        panel = &scene.CreateObjectWith<LevelPanelPaged>("LevelPanel");
        panel->enabled(enabled);
        panel->elementPrefab = LevelButtonTemplate(reorderable);
        panel->parent = *column;
        panel->existEnd = true;
        panel->btnPreviousPage = *previous;
        panel->btnNextPage = *next;
        panel->levelManagerDatas = *store;
        panel->baseButtonAction.Add([this] { ++chosen; });
        if (setup)
            setup(*panel);
    }

    LevelButton& Level(int k) const {
        return dynamic_cast<LevelButton&>(*panel->list.at(static_cast<size_t>(k)));
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& element : panel->list)
            ids.push_back(dynamic_cast<const LevelButton&>(*element).id);
        return ids;
    }
    // Level buttons in the scene, once the frame's destruction has run.
    int LiveButtons() {
        return static_cast<int>(ui.rig.scene().FindObjectsOfType<LevelButton>(true).size());
    }
    bool Shown(const Platform::Button* button) { return button->gameObject().activeSelf(); }
    Vector2 Centre(int k) const { return Platform::Testing::UiScene::Centre(Level(k)); }
    // Drags button k over button `over`, in small steps.
    void DragOver(int k, int over) {
        const Vector2 from = Centre(k);
        ui.Drag(from, Centre(over), 8);
    }
};

}  // namespace Vorn::Testing
