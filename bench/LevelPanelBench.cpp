// The level page with a pack of 1,000 levels: building a page of 15 level buttons and turning
// pages, each with the frame that lays the page out and removes the old one, on the headless
// backend with the real SQLite preferences (the page turned to is a durable commit).
#include <benchmark/benchmark.h>

#include <vector>

#include "levels/JsonHelper.h"
#include "levels/LevelManager.h"
#include "levels/LevelManagerDatas.h"
#include "levelselect/LevelButton.h"
#include "levelselect/LevelPanelPaged.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/SqlitePreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragReorder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/CountPanel.h"

namespace {

using namespace Vorn;
using Platform::GameObject;
using Platform::RectTransform;

constexpr int levelCount = 1000;

Platform::Template LevelButtonTemplate() {
    return {"LevelButton", [](GameObject& root) {
                Platform::Scene& scene = root.scene();
                RectTransform::On(root).sizeDelta({300, 100});
                root.AddComponent<Platform::Image>();
                root.AddComponent<Platform::Button>();
                root.AddComponent<Platform::DragReorder>();
                RectTransform::On(scene.CreateObject("Text", &root))
                    .gameObject()
                    .AddComponent<Platform::Text>();
                scene.CreateObject("LockerImage", &root).AddComponent<Platform::Image>();
                auto& stars =
                    scene.CreateObject("Stars", &root).AddComponent<Core::UIControls::CountPanel>();
                stars.countValue = IntRange{3, 0};
                for (int i = 0; i < 3; ++i) {
                    GameObject& star = scene.CreateObject("Star", &stars.gameObject());
                    RectTransform::On(star).sizeDelta({30, 30});
                    star.AddComponent<Platform::Image>();
                    stars.objects.emplace_back(star);
                }
                auto& button = root.AddComponent<LevelButton>();
                button.stars = stars;
                button.OnValidate();
                root.SetActive(false);
            }};
}

struct LevelPage {
    Platform::HeadlessRig rig;
    LevelPanelPaged* panel = nullptr;

    LevelPage() {
        rig.context().preferences =
            Platform::SqlitePreferences::Open(rig.dataFolder() / "preferences.sqlite3");
        LevelManager::SetLastOpenLevel(0, 500);
        for (int i = 0; i < 500; ++i)
            LevelManager::SetLevelStars(0, i, i % 4);
        std::vector<TileLevelData> levels(levelCount);
        Platform::Scene& scene = rig.scene();
        Platform::Scene::BuildScope build(scene);
        scene.CreateObjectWith<Platform::EventSystem>("EventSystem");
        auto& canvas = scene.CreateObjectWith<Platform::Canvas>("Canvas");
        auto& store = scene.CreateObjectWith<LevelManagerDatas>("LevelManager");
        store.defaultLevels = JsonHelper::ToJson(levels);
        GameObject& column = scene.CreateObject("Levels", &canvas.gameObject());
        RectTransform::On(column).sizeDelta({300, 1500});
        column.AddComponent<Platform::VerticalLayoutGroup>();
        panel = &scene.CreateObjectWith<LevelPanelPaged>("LevelPanel");
        panel->elementPrefab = LevelButtonTemplate();
        panel->parent = column;
        panel->existEnd = true;
        panel->levelManagerDatas = store;
    }
};

// A page built afresh (the panel's Refresh, as a new open level asks for) and its frame.
void BuildPage(benchmark::State& state) {
    LevelPage page;
    page.rig.Step();
    for (auto _ : state) {
        page.panel->Refresh();
        page.rig.Step();
    }
}
BENCHMARK(BuildPage)->Unit(benchmark::kMicrosecond);

// One page turn, back and forth through the middle of the pack, and its frame.
void TurnPage(benchmark::State& state) {
    LevelPage page;
    LevelPanelPaged::currentPage(30);
    page.rig.Step();
    bool forward = true;
    for (auto _ : state) {
        if (forward) {
            page.panel->Page_Next();
        } else {
            page.panel->Page_Previous();
        }
        forward = !forward;
        page.rig.Step();
    }
    state.counters["buttons"] =
        static_cast<double>(page.rig.scene().FindObjectsOfType<LevelButton>(true).size());
}
BENCHMARK(TurnPage)->Unit(benchmark::kMicrosecond);

}  // namespace
