/*
 * Drives a LevelPanelUI on the headless engine with taps, drags and page calls, then compares its
 * buttons, its page index and the level store with what each move should leave. SimpleList takes
 * the store, the page buttons and the input from LevelSelectScene and adds a list of its own. The
 * current page is static, so it outlives a list and passes from one test to the next. Refresh
 * followed by a frame comes before a test asks where a button stands.
 */
#include "levelselect/LevelPanelUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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

    // No setup for the paged panel, no drag component on its buttons, and the panel itself
    // disabled, which leaves the list below as the one at work on the shared store.
    explicit SimpleList(int levels) : s(levels, {}, false, false) {
        Platform::Scene& scene = s.ui.rig.scene();
        // The fields are filled while the scope is open, so the list wakes with its content,
        // prefab and store in place.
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
                            // The button's one Text, which Labels() reads back to see which level
                            // the button stands for.
                            RectTransform::On(root.scene().CreateObject("Label", &root))
                                .gameObject()
                                .AddComponent<Text>();
                        }};
        list->btnPreviousPage = *s.previous;
        list->btnNextPage = *s.next;
        list->levelManagerDatas = *s.store;
        // Counts apart from s.chosen, which belongs to the paged panel. The lambda keeps `this`,
        // so a SimpleList has to stay where it was built.
        list->baseButtonAction.Add([this] { ++chosen; });
    }
    // Follows the order of list->buttons, not the positions on screen, and needs a Text under each
    // button.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& b : list->buttons)
            labels.push_back(b->gameObject().GetComponentInChildren<Text>()->text());
        return labels;
    }
    // Meaningful once a frame has laid the column out; an index past the last button throws from
    // at().
    Vector2 Centre(int k) const {
        return Platform::Testing::UiScene::Centre(*list->buttons.at(static_cast<size_t>(k)));
    }
};

TEST(LevelPanelUI, ListsTheFirstLevelsWhateverThePageAndATapChoosesOne) {
    SimpleList l(20);
    // With four levels a page, page 1 would hold levels 5 to 8, so the labels 1 to 4 show that the
    // stored page is ignored.
    LevelPanelUI::currentPage(1);
    l.list->countLevelsInPage = 4;
    l.list->Refresh();
    l.s.ui.rig.Step();
    EXPECT_THAT(l.Labels(), ElementsAre("1", "2", "3", "4"));
    // Button 2 is labelled "3", while the store keeps the zero-based index 2.
    l.s.ui.Tap(l.Centre(2));
    EXPECT_EQ(l.s.store->currentLevelID, 2);
    EXPECT_EQ(l.chosen, 1);
    // Refresh does not pile buttons up.
    l.list->Refresh();
    // Destroyed objects leave at the end of a frame, so the children are counted after one.
    l.s.ui.rig.Step();
    EXPECT_EQ(l.list->content->children().size(), 4u);
}

TEST(LevelPanelUI, ThePagesAreTheLevelCountDividedRoundedUp) {
    struct Case {
        int levels, perPage, pages;
    };
    // 31 levels at 15 a page fill two pages and leave one level for a third, while 30 fit two
    // exactly. No levels give no pages, and a page size of 0 also gives 0 instead of a division by
    // zero.
    for (const Case c : {Case{31, 15, 3}, Case{30, 15, 2}, Case{16, 15, 2}, Case{15, 15, 1},
                         Case{1, 15, 1}, Case{0, 15, 0}, Case{30, 0, 0}}) {
        SimpleList l(c.levels);
        l.list->countLevelsInPage = c.perPage;
        EXPECT_EQ(l.list->GetCountPages(), c.pages) << c.levels << " levels, " << c.perPage;
    }
}

// Each move sets both buttons, whichever end the page came from.
TEST(LevelPanelUI, EveryPageSetsBothPageButtons) {
    struct Move {
        std::function<void(LevelPanelUI&)> move;
        int page;
        bool previous, next;
    };
    struct Run {
        int levels;  // 15 a page
        std::vector<Move> moves;
    };
    const auto set = [](int p) { return [p](LevelPanelUI& list) { list.SetPage(p); }; };
    const auto next = [](LevelPanelUI& list) { list.Page_Next(); };
    const auto back = [](LevelPanelUI& list) { list.Page_Previous(); };
    // 30 levels make pages 0 and 1, so Next on page 1 stays there, 7 is pulled back to 1 and -4 up
    // to 0. With 31 levels page 1 is a middle page and has both buttons on. Without levels the
    // page stays at 0, not at -1.
    const std::vector<Run> runs = {
        {30, {{set(1), 1, true, false}, {set(0), 0, false, true}}},
        {30,
         {{next, 1, true, false},
          {next, 1, true, false},
          {back, 0, false, true},
          {back, 0, false, true},
          {next, 1, true, false}}},
        {30, {{set(7), 1, true, false}, {set(-4), 0, false, true}}},
        {31, {{set(1), 1, true, true}, {set(2), 2, true, false}, {set(1), 1, true, true}}},
        {15, {{set(0), 0, false, false}, {next, 0, false, false}}},
        {0, {{set(0), 0, false, false}, {next, 0, false, false}}},
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        SimpleList l(runs[r].levels);
        for (size_t m = 0; m < runs[r].moves.size(); ++m) {
            const Move& move = runs[r].moves[m];
            move.move(*l.list);
            const std::string at = "run " + std::to_string(r) + ", move " + std::to_string(m);
            EXPECT_EQ(LevelPanelUI::currentPage(), move.page) << at;
            EXPECT_EQ(l.s.previous->interactable, move.previous) << at;
            EXPECT_EQ(l.s.next->interactable, move.next) << at;
        }
    }
}

TEST(LevelPanelUI, ReSortReordersTheLevelsItShowsOnAnyStoredPage) {
    // Five levels a page would put levels 5 to 9 on page 1. The drag must still move level 3,
    // because the list shows the first five on either page.
    for (int page : {0, 1}) {
        SimpleList l(20);
        l.list->countLevelsInPage = 5;
        LevelPanelUI::currentPage(page);
        l.list->Refresh();
        l.s.ui.rig.Step();
        l.s.ui.Drag(l.Centre(3), l.Centre(0), 8);  // level 3 to the front
        // The store must come out as 3, 0, 1, 2, 4, 5 and so on to 19: the three levels passed
        // over move down one place, and those beyond the page keep theirs.
        std::vector<int> expected(20);
        std::iota(expected.begin(), expected.end(), 0);
        expected[0] = 3;
        expected[1] = 0;
        expected[2] = 1;
        expected[3] = 2;
        EXPECT_EQ(Order(*l.s.store), expected) << "page " << page;
        // Letting go at the end of a drag does not count as a tap.
        EXPECT_EQ(l.chosen, 0);
        EXPECT_TRUE(l.s.ui.rig.log().Contains("!!!"));
    }
}

}  // namespace
