/*
 * Shows the levels one page at a time as a run of buttons, and handles taps, dragging to reorder
 * and keyboard focus. The page number is kept in the player's preferences; CalcIds turns it into
 * the id run and the page count, and Spawn makes the buttons, each filled by InitElement. Button
 * ids count from 1 while level ids, the last open level among them, count from 0, so the code
 * converts by one wherever the two meet. While enabled, the panel listens for changes in which
 * levels are open.
 */
#include "levelselect/LevelPanelPaged.h"

#include <algorithm>
#include <vector>

#include "levels/PlayerData.h"
#include "levelselect/LevelButton.h"
#include "platform/ui/DragReorder.h"
#include "play/GameManager.h"

namespace Vorn {

namespace {
constexpr const char* pageKey = "levels_currentPage";

void ShowButton(const Platform::Ref<Platform::Button>& button, bool shown) {
    if (button)
        button->gameObject().SetActive(shown);
}
}  // namespace

int LevelPanelPaged::currentPage() {
    return PlayerData::GetInt(pageKey, 0);
}

void LevelPanelPaged::currentPage(int value) {
    PlayerData::SetInt(pageKey, value);
}

// Looked up on first use and again whenever the held reference is empty, so a manager that appears
// later is still found.
LevelManager* LevelPanelPaged::levelManager() {
    if (!levelManager_)
        levelManager_ = LevelManager::instance();
    return levelManager_.get();
}

// Also sets countPages, which SetPage clamps by, so it has to run before SetPage. With all 45
// levels shown, 20 to a page, page 2 gives countPages 3, startID 41 and endID 45.
void LevelPanelPaged::CalcIds(int& startID, int& endID) {
    const int n = pageSize();
    int total = levelManagerDatas ? levelManagerDatas->GetCountLevels() : 0;
    if (!showAll && levelManagerDatas) {
        // Counts the open levels and one more. With last open level 4, buttons 1 to 5 are open and
        // the total is 6, so the player also sees the next level.
        total = std::min(LevelManager::GetLastOpenLevel(levelManagerDatas->currentLevelPackID) + 2,
                         total);
    }
    countPages = total / n + (total % n != 0 ? 1 : 0);
    const int p = currentPage();
    startID = p * n + 1;
    endID = std::clamp(p * n + n, 0, std::max(total, 0));
    needCount = endID - startID;
}

void LevelPanelPaged::Init(int start, int end) {
    idStart = start;
    idEnd = end;
    Spawn();
}

void LevelPanelPaged::SetPage(int id, bool refresh) {
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs a low
    // bound no greater than the high one.
    const int p = std::clamp(id, 0, std::max(countPages - 1, 0));
    currentPage(p);
    ShowButton(btnPreviousPage, p != 0);
    ShowButton(btnNextPage, p != countPages - 1);
    // Refresh itself calls SetPage with false; passing true there would make the two call each
    // other without end.
    if (refresh)
        Refresh();
}

void LevelPanelPaged::Page_Next() {
    // This may store a page past the last one, but SetPage stores the clamped number before
    // Refresh reads it: of 3 pages, page 2 goes to 3 and back to 2.
    currentPage(currentPage() + 1);
    SetPage(currentPage(), true);
}

void LevelPanelPaged::Page_Previous() {
    currentPage(currentPage() - 1);
    SetPage(currentPage(), true);
}

void LevelPanelPaged::Refresh() {
    CalcIds(idStart, idEnd);
    SetPage(currentPage(), false);
    Clear();
    Spawn();
    // The spawned buttons are new objects, so the mark has to be set again at the kept index.
    ShowFocus();
}

// True when the listed buttons are exactly this run in order, so that they can be refilled in
// place. An inclusive run of 21 to 40 needs 20 buttons, an exclusive one 19.
bool LevelPanelPaged::ListsRun(int start, int end) const {
    const int count = existEnd ? end - start + 1 : end - start;
    if (start != idStart || end != idEnd || count != static_cast<int>(list.size()))
        return false;
    for (int k = 0; k < count; ++k) {
        const auto* button = dynamic_cast<const LevelButton*>(list[static_cast<size_t>(k)].get());
        if (!button || button->id != start + k)
            return false;
    }
    return true;
}

void LevelPanelPaged::OnLevelOpeningChanged() {
    // Worked out in locals, because idStart and idEnd must still describe the listed buttons when
    // ListsRun compares them.
    int start = 0;
    int end = 0;
    CalcIds(start, end);
    if (!ListsRun(start, end)) {
        Refresh();
        return;
    }
    // The page count can change while this page's run does not: going from 20 to 21 shown levels,
    // 20 to a page, leaves page 0 alone but gives it a next page.
    SetPage(currentPage(), false);
    for (size_t k = 0; k < list.size(); ++k)
        InitElement(idStart + static_cast<int>(k), *list[k], {});
    ShowFocus();
}

void LevelPanelPaged::InitElement(int id, GroupElement& element, const Args& /*args*/) {
    const LevelManager* levels = levelManager();
    const int lastOpen = LevelManager::GetLastOpenLevel(levels ? levels->currentLevelPackID : 0);
    lastOpenedLevel = lastOpen + 1;
    auto* button = dynamic_cast<LevelButton*>(&element);
    if (!button)
        return;
    // With last open level 4, buttons 1 to 4 are filled, 5 is open but not filled, and those from
    // 6 on are locked unless allUnlocked is set.
    const bool locked = !allUnlocked && id > lastOpen + 1;
    const bool filled = id < lastOpen + 1;
    button->Init(
        id, locked,
        [panel = Platform::Ref<LevelPanelPaged>(this)](int x) {
            if (panel)
                panel->OnLevelClick(x);
        },
        filled);
    if (auto* drag = element.GetComponent<Platform::DragReorder>()) {
        // A locked level neither moves nor gives up its place: moved to an open place it
        // could be played.
        drag->enabled(!locked);
        // The same element comes through here again when OnLevelOpeningChanged refills it; a
        // second listener would run ReSort twice for one drop.
        if (!drag->onReordered.Contains(this, &LevelPanelPaged::ReSort))
            drag->onReordered.Add(this, &LevelPanelPaged::ReSort);
    }
}

void LevelPanelPaged::OnLevelClick(int id) {
    // The current level is set before the game is told to select it, and baseButtonAction runs
    // last. Button 5 selects level 4.
    if (LevelManager* levels = levelManager())
        levels->currentLevelID = id - 1;
    if (auto* game = Game::Twinslide::GameManager::instance())
        game->SelectLevel(id - 1);
    baseButtonAction.Invoke();
}

// Takes the new order from the elements found under the parent, while the list still holds the old
// one. With buttons 21, 22 and 23 and the last dragged to the front, the order becomes 22, 20, 21
// for the level ids 20 up to but not including 23.
void LevelPanelPaged::ReSort() {
    if (list.empty() || !levelManagerDatas || !parent)
        return;
    // The list holds the run idStart.. in order, so its k-th element is level idStart - 1 + k.
    const int first = idStart - 1;
    std::vector<int> order;
    std::vector<bool> named(list.size(), false);
    for (GroupElement* element : parent->GetComponentsInChildren<GroupElement>()) {
        const auto at = std::find(list.begin(), list.end(), Platform::Ref<GroupElement>(element));
        // The search can also find elements that this panel does not list; they have no level in
        // this run.
        if (at == list.end())
            continue;
        const auto k = static_cast<size_t>(at - list.begin());
        order.push_back(first + static_cast<int>(k));
        named[k] = true;
    }
    if (order.empty())
        return;
    // A listed element that was not found on screen (hidden meanwhile) keeps its level in
    // the order, after the ones the player placed, rather than losing it.
    for (size_t k = 0; k < list.size(); ++k) {
        if (!named[k])
            order.push_back(first + static_cast<int>(k));
    }
    levelManagerDatas->SortLevels(order, first, first + static_cast<int>(list.size()));
    // Rebuilds the buttons from the stored levels, so they are numbered in sequence again, and an
    // order that SortLevels refused is undone on screen.
    Refresh();
}

void LevelPanelPaged::Buttons_SetInteractable(bool value) {
    for (const auto& element : list) {
        auto* button = dynamic_cast<LevelButton*>(element.get());
        if (button && button->button)
            button->button->interactable = value;
    }
}

LevelButton* LevelPanelPaged::focusedButton() const {
    if (focus_ < 0 || focus_ >= static_cast<int>(list.size()))
        return nullptr;
    return dynamic_cast<LevelButton*>(list[static_cast<size_t>(focus_)].get());
}

void LevelPanelPaged::Focus_Move(int step) {
    if (list.empty())
        return;
    const int last = static_cast<int>(list.size()) - 1;
    // The first move ignores the step and only places the focus: on the last opened level if this
    // page shows it, else on the first button. Later moves stop at either end and do not wrap.
    if (focus_ < 0) {
        focus_ = 0;
        for (int k = 0; k <= last; ++k) {
            const auto* button = dynamic_cast<LevelButton*>(list[static_cast<size_t>(k)].get());
            if (button && button->id == lastOpenedLevel)
                focus_ = k;
        }
    } else {
        focus_ = std::clamp(focus_ + step, 0, last);
    }
    ShowFocus();
}

bool LevelPanelPaged::Focus_Play() {
    LevelButton* focused = focusedButton();
    if (!focused || !focused->button || !focused->button->IsInteractable())
        return false;
    // Goes through the button's own click, so the keyboard follows the same path as a tap. A
    // locked button is not interactable and has already returned false.
    focused->button->Click();
    return true;
}

void LevelPanelPaged::ShowFocus() {
    if (focus_ >= 0 && !list.empty())
        focus_ = std::min(focus_, static_cast<int>(list.size()) - 1);
    for (size_t k = 0; k < list.size(); ++k) {
        if (auto* button = dynamic_cast<LevelButton*>(list[k].get()))
            button->SetFocused(static_cast<int>(k) == focus_);
    }
}

void LevelPanelPaged::OnEnable() {
    lastOpenedLevel = -1;
    CalcIds(idStart, idEnd);
    Spawn();
    if (LevelManager* levels = levelManager())
        levels->OnLevelOpeningChanged.Add(this, &LevelPanelPaged::OnLevelOpeningChanged);
    SetPage(currentPage(), true);
}

void LevelPanelPaged::OnDisable() {
    Clear();
    LevelManager* levels = levelManager();
    if (levels && !levels->OnLevelOpeningChanged.empty())
        levels->OnLevelOpeningChanged.Remove(this, &LevelPanelPaged::OnLevelOpeningChanged);
}

}  // namespace Vorn
