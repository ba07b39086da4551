#include "levelselect/LevelPanelUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/levelselect/LevelSelectScene.h"

using namespace Vorn;
using ::testing::ElementsAre;
using namespace Vorn::Platform;
using Vorn::Testing::LevelSelectScene;
using Vorn::Testing::Order;

namespace {

// The simple list beside the paged one's scene (whose own panel stays disabled), in a
// column of its own, with plain reorderable buttons.
struct SimpleList {
    Vorn::Testing::LevelSelectScene s;
    LevelPanelUI* list = nullptr;
    int chosen = 0;

    explicit SimpleList(int levels) : s(levels, {}, false, false) {
        Platform::Scene& scene = s.ui.rig.scene();
        Platform::Scene::BuildScope build(scene);
        auto& content = s.ui.Element("Simple", {0, 0}, {300, 900});
        content.gameObject().AddComponent<Platform::VerticalLayoutGroup>();
        list = &scene.CreateObjectWith<LevelPanelUI>("SimpleList");
        list->content = content.gameObject();
        list->prefab = {"Plain", [](GameObject& root) {
                            RectTransform::On(root).sizeDelta({300, 60});
                            root.AddComponent<Image>();
                            root.AddComponent<Platform::Button>();
                            root.AddComponent<Platform::DragReorder>();
                            RectTransform::On(root.scene().CreateObject("Label", &root))
                                .gameObject()
                                .AddComponent<Text>();
                        }};
        list->btnPreviousPage = *s.previous;
        list->btnNextPage = *s.next;
        list->levelManagerDatas = *s.store;
        list->baseButtonAction.Add([this] { ++chosen; });
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& b : list->buttons)
            labels.push_back(b->gameObject().GetComponentInChildren<Text>()->text());
        return labels;
    }
    Vector2 Centre(int k) const {
        return Platform::Testing::UiScene::Centre(*list->buttons.at(static_cast<size_t>(k)));
    }
};

TEST(LevelPanelUI, ListsTheFirstLevelsWhateverThePageAndATapChoosesOne) {
    SimpleList l(20);
    LevelPanelUI::currentPage(1);
    l.list->countLevelsInPage = 4;
    l.list->Refresh();
    l.s.ui.rig.Step();
    EXPECT_THAT(l.Labels(), ElementsAre("1", "2", "3", "4"));
    l.s.ui.Tap(l.Centre(2));
    EXPECT_EQ(l.s.store->currentLevelID, 2);
    EXPECT_EQ(l.chosen, 1);
    // Refresh does not pile buttons up.
    l.list->Refresh();
    l.s.ui.rig.Step();
    EXPECT_EQ(l.list->content->children().size(), 4u);
}

TEST(LevelPanelUI, PageButtonsFollowThePage) {
    SimpleList l(31);  // 31 / 15: pages 0..2 by its own count
    EXPECT_EQ(l.list->GetCountPages(), 2);
    l.list->SetPage(1);
    EXPECT_TRUE(l.s.previous->interactable);
    EXPECT_TRUE(l.s.next->interactable);
    l.list->Page_Next();
    EXPECT_EQ(LevelPanelUI::currentPage(), 2);
    EXPECT_FALSE(l.s.next->interactable);
    l.list->Page_Next();
    EXPECT_EQ(LevelPanelUI::currentPage(), 2);
    l.list->SetPage(-4);
    EXPECT_EQ(LevelPanelUI::currentPage(), 0);
    EXPECT_FALSE(l.s.previous->interactable);
    EXPECT_FALSE(l.s.next->interactable);  // left as the last page made it
    l.list->countLevelsInPage = 0;
    EXPECT_EQ(l.list->GetCountPages(), 0);
}

TEST(LevelPanelUI, ReSortReordersTheLevelsItShowsOnAnyStoredPage) {
    for (int page : {0, 1}) {
        SimpleList l(20);
        l.list->countLevelsInPage = 5;
        LevelPanelUI::currentPage(page);
        l.list->Refresh();
        l.s.ui.rig.Step();
        l.s.ui.Drag(l.Centre(3), l.Centre(0), 8);  // level 3 to the front
        std::vector<int> expected(20);
        std::iota(expected.begin(), expected.end(), 0);
        expected[0] = 3;
        expected[1] = 0;
        expected[2] = 1;
        expected[3] = 2;
        EXPECT_EQ(Order(*l.s.store), expected) << "page " << page;
        EXPECT_EQ(l.chosen, 0);
        EXPECT_TRUE(l.s.ui.rig.log().Contains("!!!"));
    }
}

}  // namespace
