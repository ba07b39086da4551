// The simple level list: plain buttons numbered from 1 for the first levels of the store,
// no locks and no stars. A tap selects that level at the game manager and raises
// `baseButtonAction`. It does nothing until one of its operations is called.
//
// The list always shows the first min(countLevelsInPage, level count) levels, whatever page
// is stored; the page (the "levels_currentPage" preference it shares with LevelPanelPaged)
// only decides which page button can be used. There are GetCountPages() pages, the level
// count divided by countLevelsInPage, rounded up; SetPage keeps the page within them, and
// sets both page buttons: Previous usable past the first page, Next before the last.
//
// Reordering (ReSort, also raised by a DragReorder on the button template) writes the
// on-screen order of the buttons into the level store for the levels they show, the first
// ones, whichever page is stored; nothing is duplicated or dropped.
#pragma once

#include <vector>

#include "levels/LevelManagerDatas.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

class LevelPanelUI : public Vorn::Platform::Component {
public:
    Vorn::Platform::Ref<Vorn::Platform::GameObject> content;
    // A button with a text on it or below it.
    Vorn::Platform::Template prefab;
    Vorn::Platform::Event<> baseButtonAction;
    int countLevelsInPage = 15;
    Vorn::Platform::Ref<Vorn::Platform::Button> btnPreviousPage;
    Vorn::Platform::Ref<Vorn::Platform::Button> btnNextPage;
    // Read by no operation.
    bool hasAddButton = false;
    std::vector<Vorn::Platform::Ref<Vorn::Platform::Button>> buttons;
    Vorn::Platform::Ref<Vorn::LevelManagerDatas> levelManagerDatas;

    static int currentPage();
    static void currentPage(int value);

    int GetCountPages() const;
    void SetPage(int id);
    void Page_Next();
    void Page_Previous();
    void SpawnAll();
    void Spawn(int i);
    void Clear();
    void Refresh();
    void ReSort();
    void Buttons_SetInteractable(bool value);

private:
    static int CountLevels();
    void OnLevelClick(int i);
};
