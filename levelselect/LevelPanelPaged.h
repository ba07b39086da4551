// The level-selection page: the levels of the current pack as pages of numbered level
// buttons, with page buttons, stars, and the locked, open and completed looks.
//
// Paging: n = countElementInPage buttons a page (at least 1 is used), page p lists the ids
// p * n + 1 up to min(p * n + n, total), where total is the pack's level count, or, with
// `showAll` off, one past the last open level (the open levels and the first locked one).
// The page shown lives in the preferences under "levels_currentPage", one page for every
// pack and for both level panels; SetPage clamps it to the pages there are, and the page
// buttons are hidden at the ends (never disabled).
//
// Looks, with L the pack's stored last open level: ids 1..L completed, id L + 1 open, the
// rest locked (unless `allUnlocked`, which opens them without completing them). A tap on an
// open button makes that level current, selects it at the game manager, and raises
// `baseButtonAction` once (the screens switch to the game there).
//
// Reordering: when the button template carries a DragReorder, dragging a button to another
// place on the page writes the page's new order into the level store (ReSort), which saves
// it, and the page is built again. Each level's stars, best time and attempts move with it,
// while the number of open levels stays. Only the levels the page lists take part: with
// `showAll` off the levels of the page's range that are not listed keep their places. A locked
// level's DragReorder is turned off, so it is neither dragged nor a place to drop on (see
// DragReorder): only the open levels, which come first on a page, change places.
//
// Only the shown page's buttons exist: each build clears the page before it spawns the next.
// The page is built when the panel is enabled and taken down when it is disabled. When the
// level manager announces a new open level, a page that still lists the same levels keeps its
// buttons and sets each up again (a win opens a level in the middle of play, and making the
// page anew there costs a frame's worth of work); a page whose levels changed is built again.
// The panel finds the scene's level manager once and keeps it.
//
// Keyboard: Focus_Move steps a focus through the page's buttons (its mark shows on the
// button), Focus_Play taps the focused button, Page_Next and Page_Previous turn pages; the
// focus keeps its place across page turns.
#pragma once

#include "levels/LevelManager.h"
#include "levels/LevelManagerDatas.h"
#include "levelselect/GroupPanel.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace Vorn {

class LevelButton;

class LevelPanelPaged : public GroupPanel {
public:
    int lastOpenedLevel = -1;
    int countElementInPage = 15;
    Platform::Ref<Platform::Button> btnPreviousPage;
    Platform::Ref<Platform::Button> btnNextPage;
    int countPages = 0;
    bool allUnlocked = false;
    bool showAll = true;
    Platform::Event<> baseButtonAction;
    Platform::Ref<LevelManagerDatas> levelManagerDatas;

    static int currentPage();
    static void currentPage(int value);

    // The first and last id of the stored page (not clamped); sets countPages and needCount.
    void CalcIds(int& startID, int& endID);
    void Init(int idStart, int idEnd);
    void SetPage(int id, bool refresh);
    void Page_Next();
    void Page_Previous();
    void ReSort();
    void Buttons_SetInteractable(bool value);

    void InitElement(int id, GroupElement& element, const Args& args) override;
    void Refresh() override;

    // The place of the focused button on the page, -1 when none has focus.
    int focusedIndex() const { return focus_; }
    LevelButton* focusedButton() const;
    // Moves the focus `step` buttons on (negative: back), kept on the page. The first move
    // puts it on the level to play next when the page shows it, else on the first button.
    void Focus_Move(int step);
    // Taps the focused button as the pointer would; false when no button has focus or the
    // focused one is locked.
    bool Focus_Play();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LevelManager* levelManager();
    void OnLevelOpeningChanged();
    // True when `list` holds, live and in place, the buttons a build of start..end would make.
    bool ListsRun(int start, int end) const;
    void OnLevelClick(int id);
    int pageSize() const { return countElementInPage < 1 ? 1 : countElementInPage; }
    void ShowFocus();

    Platform::Ref<LevelManager> levelManager_;
    int focus_ = -1;
};

}  // namespace Vorn
