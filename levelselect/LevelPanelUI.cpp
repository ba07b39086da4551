/*
 * Builds a flat list of level buttons and turns a drag among them back into a level order. Refresh
 * is the full cycle: it destroys the old buttons, spawns new ones and then brings the stored page
 * into range. A button's place in `buttons` is the index of its level, and ReSort relies on that
 * to read the new order from the hierarchy.
 */
#include "levelselect/LevelPanelUI.h"

#include <algorithm>
#include <string>

#include "levels/PlayerData.h"
#include "levelselect/GroupPanel.h"
#include "levelselect/LevelPanelPaged.h"
#include "platform/core/Log.h"
#include "platform/ui/DragReorder.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"

using Vorn::Game::Twinslide::GameManager;
using Vorn::Platform::Button;
using Vorn::Platform::Ref;

int LevelPanelUI::currentPage() {
    return Vorn::LevelPanelPaged::currentPage();
}

void LevelPanelUI::currentPage(int value) {
    Vorn::LevelPanelPaged::currentPage(value);
}

int LevelPanelUI::CountLevels() {
    const GameManager* game = GameManager::instance();
    return game && game->levelManager ? game->levelManager->GetCountLevels() : 0;
}

int LevelPanelUI::GetCountPages() const {
    if (countLevelsInPage <= 0)
        return 0;
    const int levels = CountLevels();
    // Rounds up: 31 levels at 15 a page give 2 full pages and 1 level over, so 3; 30 levels give
    // 2.
    return levels / countLevelsInPage + (levels % countLevelsInPage != 0 ? 1 : 0);
}

void LevelPanelUI::SetPage(int id) {
    // With no pages this is 0 and not -1, because std::clamp needs an upper bound that is not
    // below the lower one.
    const int last = std::max(GetCountPages() - 1, 0);
    const int p = std::clamp(id, 0, last);
    currentPage(p);
    // Both buttons every time: a page reached from the other end must not keep the state
    // that end left.
    if (btnPreviousPage)
        btnPreviousPage->interactable = p > 0;
    if (btnNextPage)
        btnNextPage->interactable = p < last;
}

void LevelPanelUI::Page_Next() {
    // May store a page past the end for a moment; SetPage clamps it and stores it again.
    currentPage(currentPage() + 1);
    SetPage(currentPage());
}

void LevelPanelUI::Page_Previous() {
    currentPage(currentPage() - 1);
    SetPage(currentPage());
}

void LevelPanelUI::SpawnAll() {
    buttons.clear();
    const int count = std::min(countLevelsInPage, CountLevels());
    for (int i = 0; i < count; ++i)
        Spawn(i);
}

void LevelPanelUI::Spawn(int i) {
    Vorn::Platform::GameObject& copy = scene().Instantiate(prefab, content.get());
    if (auto* button = copy.GetComponent<Button>()) {
        button->onClick.Clear();
        button->onClick.Add([panel = Ref<LevelPanelUI>(this), i] {
            if (panel)
                panel->OnLevelClick(i);
        });
        buttons.emplace_back(button);
    }
    if (auto* text = copy.GetComponentInChildren<Vorn::Platform::Text>())
        text->text(std::to_string(i + 1));
    if (auto* drag = copy.GetComponent<Vorn::Platform::DragReorder>())
        drag->onReordered.Add(this, &LevelPanelUI::ReSort);
}

void LevelPanelUI::OnLevelClick(int i) {
    // The level is selected first, so whoever hears the action finds the game manager already
    // told.
    if (auto* game = GameManager::instance())
        game->SelectLevel(i);
    baseButtonAction.Invoke();
}

void LevelPanelUI::Clear() {
    for (const auto& button : buttons) {
        if (button)
            Vorn::GroupPanel::TryDestroy(button->gameObject());
    }
    buttons.clear();
}

void LevelPanelUI::Refresh() {
    Clear();
    SpawnAll();
    SetPage(currentPage());
}

void LevelPanelUI::ReSort() {
    if (buttons.empty() || !levelManagerDatas || !content)
        return;
    Vorn::Platform::Log::Info("!!!");
    std::vector<int> order;
    std::vector<bool> named(buttons.size(), false);
    for (Button* button : content->GetComponentsInChildren<Button>()) {
        const auto at = std::find(buttons.begin(), buttons.end(), Ref<Button>(button));
        if (at == buttons.end())
            continue;
        // The place this button had when it was spawned. With three buttons and the third dragged
        // to the front, `order` becomes 2, 0, 1.
        const auto k = static_cast<size_t>(at - buttons.begin());
        order.push_back(static_cast<int>(k));
        named[k] = true;
    }
    if (!order.empty()) {
        // The buttons show the first levels whatever page is stored, so their order is the
        // order of those levels; a button not found on screen keeps its level, after the rest.
        for (size_t k = 0; k < buttons.size(); ++k) {
            if (!named[k])
                order.push_back(static_cast<int>(k));
        }
        levelManagerDatas->SortLevels(order, 0, static_cast<int>(buttons.size()));
    }
    // The buttons still carry the numbers and tap indexes from before the sort, so they are built
    // anew, also when no order was written.
    Refresh();
}

void LevelPanelUI::Buttons_SetInteractable(bool value) {
    for (const auto& button : buttons) {
        if (button)
            button->interactable = value;
    }
}
