// The level editor in the shipped scene, used as an author would: clicks on its tools and
// its palette, taps on the board, the level played to a win from the editor, sharing into
// the data folder, level files dropped on the window or named on the command line, and the
// debug console's long press. Results are read back from the scene, the stored level list
// and the files written.
#include "tests/app/ShippedScene.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <fmt/format.h>

#include "app/EditorScreenLayout.h"
#include "app/EditorSession.h"
#include "app/EditorVerdict.h"
#include "app/LevelDrop.h"
#include "app/NoticePanel.h"
#include "app/TextWrap.h"
#include "board/HintSearch.h"
#include "editor/NativeShareManager.h"
#include "editor/TileMapEditor.h"
#include "platform/input/Input.h"
#include "platform/sdk/DesktopShareSheet.h"
#include "platform/sdk/RecordingShareSheet.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/LogConsole.h"
#include "ui/DebugConsoleOpenner.h"

using namespace Vorn;
using Platform::Vector2;
using Platform::Vector3;
using Testing::ShippedScene;

namespace {

using Testing::Arrow;
using enum Testing::Arrow;
namespace fs = std::filesystem;
using Platform::Button;
using Platform::Ref;

// Binary mode keeps the bytes as they are, so a shared file can be compared with the stored text
// exactly. A file that cannot be opened reads as empty text.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game is told of it. A failed open or write is not reported here.
    std::ofstream(path, std::ios::binary) << text;
}

// Notices and verdicts are wrapped over several lines, and joining those lines loses the space at
// each break. Comparing both sides without spaces makes the checks independent of where the text
// wraps.
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The level the tests make: two balls and a star on a 6 x 6 board, won by one split to the
// right of the upper ball, which ends on the star.
TileLevelData TwoBallsAndAStar() {
    TileLevelData level;
    level.size = {6, 6};
    // Positions and tiles run in parallel: the tile at index 2, the star, lies at 5,4, one cell to
    // the right of the ball at 4,4. The floor list stays empty, so a test that compares whole
    // levels has to fill it in.
    level.positions = {{1, 1, 0}, {4, 4, 0}, {5, 4, 0}};
    level.tiles = {TileIds::marker, TileIds::marker, TileIds::tileStar};
    // The score field holds the number of moves the level allows.
    level.score = 1;
    return level;
}

// Works the editor through clicks and taps and gives short names to the things the tests read
// back. The ASSERT checks inside its void helpers end the helper alone; the test that called it
// goes on, so a failure here can be followed by others.
class Editor : public ShippedScene {
protected:
    void OpenEditor() {
        Launch();
        AcceptConsent();
        Click(scene.editorButton);
        // A second lets the change of screen finish before the editor is checked.
        rig.StepSeconds(1);
        ASSERT_TRUE(scene.screens->IsShowing(scene.editorScreen.get()));
        ASSERT_TRUE(scene.editor->canEdit());
    }
    void ChooseTile(int id) {
        Click(scene.tileButton);
        ASSERT_TRUE(scene.palette->activeSelf());
        const auto& entries = scene.paletteEntries->children();
        // The id doubles as the index into the palette's entries, so the palette has to list the
        // tiles in the order of their ids.
        ASSERT_LT(static_cast<size_t>(id), entries.size());
        Click(Ref<Button>(*entries[static_cast<size_t>(id)]->GetComponent<Button>()));
        ASSERT_FALSE(scene.palette->activeSelf()) << "choosing closes the palette";
    }
    void Paint(Cell cell) { Tap(CellCentre(cell)); }
    void ClickTimes(const Ref<Button>& button, int times) {
        for (int i = 0; i < times; ++i)
            Click(button);
    }
    // The level as the list holds it, without the edits on the board. After a click on the moves
    // button Current().score is still the old number, which is why tests work out the edited count
    // as Current().score + 1; the edited board itself is scene.editing->Board().
    const TileLevelData& Current() { return *scene.levels->CurrentLevelData(); }
    std::vector<TileLevelData> StoredLevels() {
        // Read from the preferences and not from scene.levels, so the tests see what was really
        // stored and not what the running scene holds in memory.
        return JsonHelper::FromJson(rig.preferences().GetString("savedLevels").value_or(""));
    }
    // The player's own list: the shipped levels and one of theirs.
    std::vector<TileLevelData> SeedOwnLevels() {
        std::vector<TileLevelData> own = content.levels;
        own.push_back(TwoBallsAndAStar());
        // Written to the preferences before Launch by the tests that use it, so the game starts
        // with this list.
        rig.preferences().SetString("savedLevels", JsonHelper::ToJson(own));
        return own;
    }
    bool NoticeShown() const { return scene.notice->panel->gameObject().activeSelf(); }
    std::string NoticeTitle() const { return scene.notice->title->text(); }
    std::string NoticeText() const {
        std::string joined;
        // The lines are joined with nothing between them, so a space where the text wrapped is
        // gone. Compare long texts through WithoutSpaces.
        for (const std::string& line : scene.notice->shownLines())
            joined += line;
        return joined;
    }
    bool Reachable(const Ref<Button>& button) const {
        return Platform::FocusNavigator::IsReachable(*button);
    }
    bool Asking() const { return scene.unsavedPanel->gameObject().activeSelf(); }
    // The short default is enough for a change of focus; tests pass a whole second where a panel
    // or a screen has to open or close.
    void Key(Platform::Key key, double seconds = 0.1) {
        rig.backend().PressKey(key);
        rig.StepSeconds(seconds);
    }
    // The first cell of the board with (or without) something on `layer`.
    Cell CellWith(const Ref<Platform::BoardLayer>& layer, bool tile) {
        // Goes through the board row by row from y = 0 and returns the first match. Without one
        // the test is marked as failed and cell 0,0 is returned, so the caller carries on with a
        // valid cell.
        const Size2 size = scene.levels->currentSize();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (layer->HasTile({x, y, 0}) == tile)
                    return {x, y, 0};
            }
        }
        ADD_FAILURE() << "no such cell";
        return {};
    }
    Cell EmptyCell() { return CellWith(scene.field, false); }
    // The verdict on the board as it is: the search runs off the main thread, and the verdict
    // shows the frame after it answers.
    std::string Verdict() {
        // The wait and the two frames are done twice. The second round covers a search that starts
        // only during the frames of the first, for instance for an edit made just before the call.
        EXPECT_TRUE(scene.hintSearch->WaitForWorker(std::chrono::seconds(10)));
        rig.Step(2);
        EXPECT_TRUE(scene.hintSearch->WaitForWorker(std::chrono::seconds(10)));
        rig.Step(2);
        return scene.editorJudge->Describe();
    }
    std::string Status() const { return scene.editorStatus->text(); }
};

// ---- Making a level

TEST_F(Editor, ANewLevelMadeWithThePaletteIsSavedTestPlayedToAWinAndKeptInTheStore) {
    OpenEditor();
    const int own = scene.levels->GetCountLevels();
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level 1/{}", own));
    EXPECT_FALSE(scene.game->playing()) << "an editing start opens no attempt";

    Click(scene.newLevelButton);
    // Ids count from zero, so the new level's id is the number of levels there were before. The
    // labels count from one and show id + 1.
    const int id = own;
    ASSERT_EQ(scene.levels->currentLevelID, id);
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level {}/{}", id + 1, own + 1));
    // Index 0 of each button pair steps down and index 1 steps up. A new level is 4 x 4, so two
    // steps up each way make it 6 x 6.
    ClickTimes(scene.widthButtons[1], 2);
    ClickTimes(scene.heightButtons[1], 2);
    EXPECT_EQ(scene.levels->currentSize(), (Size2{6, 6}));
    EXPECT_EQ(scene.editorWidth->text(), "6");
    EXPECT_EQ(scene.editorHeight->text(), "6");
    rig.Step(2);  // the board is framed for its new size
    // Remembered so that the test can show later that no tap meant for the editor moved the game's
    // own selection.
    const Cell selection = scene.rules->currentSelected;

    ChooseTile(TileIds::marker);
    EXPECT_EQ(scene.editor->selectedTileName->text(), "marker");
    Paint({1, 1, 0});
    Paint({4, 4, 0});
    ChooseTile(TileIds::tileStar);
    Paint({5, 4, 0});
    Paint({6, 4, 0});  // beside the board: nothing
    // A stray obstacle, erased again.
    ChooseTile(TileIds::obstacle);
    Paint({0, 5, 0});
    EXPECT_EQ(scene.field->GetTile({0, 5, 0}), content.obstacle);
    // The mode button switches between painting and erasing, and the layer button below between
    // tiles and floor cells. Each is clicked a second time to go back, or the later taps would act
    // on the wrong thing.
    Click(scene.modeButton);
    EXPECT_EQ(App::Widgets::CaptionOf(*scene.modeButton).text(), "Erase");
    Paint({0, 5, 0});
    Click(scene.modeButton);
    // A floor cell where the checkerboard has none.
    Click(scene.layerButton);
    EXPECT_EQ(App::Widgets::CaptionOf(*scene.layerButton).text(), "Floor cells");
    Paint({0, 0, 0});
    Click(scene.layerButton);
    ClickTimes(scene.movesButtons[0], 1);  // not below no moves
    ClickTimes(scene.movesButtons[1], 1);
    EXPECT_EQ(scene.editorMoves->text(), "1");

    EXPECT_EQ(scene.field->GetTile({1, 1, 0}), content.marker);
    EXPECT_EQ(scene.field->GetTile({4, 4, 0}), content.marker);
    EXPECT_EQ(scene.field->GetTile({5, 4, 0}), content.tileStar);
    EXPECT_FALSE(scene.field->HasTile({0, 5, 0}));
    EXPECT_EQ(scene.field->tileCount(), 3);
    EXPECT_EQ(scene.floor->GetTile({0, 0, 0}), content.floor);
    // The board rules took none of the taps.
    EXPECT_EQ(scene.balls->tileCount(), 0);
    EXPECT_EQ(scene.rules->currentSelected, selection);
    EXPECT_FALSE(scene.rules->canPlay());

    Click(scene.saveButton);
    EXPECT_EQ(scene.editorStatus->text(), fmt::format("Level {} saved", id + 1));
    TileLevelData expected = TwoBallsAndAStar();
    // The helper leaves the floor empty, so it is taken from the saved level to let the
    // whole-level comparison work. The floor is then checked on its own: half of 36 cells is 18,
    // and the painted cell makes 19.
    expected.backTiles = Current().backTiles;
    EXPECT_EQ(Current(), expected);
    EXPECT_EQ(std::count(expected.backTiles.begin(), expected.backTiles.end(), Cell{0, 0, 0}), 1);
    EXPECT_EQ(expected.backTiles.size(), 19u) << "the checkerboard's 18 and the one painted";
    const std::vector<TileLevelData> stored = StoredLevels();
    ASSERT_EQ(static_cast<int>(stored.size()), own + 1);
    EXPECT_EQ(stored.back(), expected);

    Click(scene.testPlayButton);
    EXPECT_FALSE(scene.editor->canEdit()) << "leaving the editor ends the edit";
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    EXPECT_TRUE(scene.game->playing());
    EXPECT_EQ(scene.levelNumber->text(), fmt::format("{}/{}", id + 1, own + 1));
    EXPECT_EQ(scene.movesLeft->text(), "1");
    // The upper ball is selected from the start, so a single press of the right arrow splits it
    // from 4,4 onto the star at 5,4 and uses up the one move.
    EXPECT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0}));
    Press(rightArrow);
    rig.StepSeconds(3);
    ASSERT_TRUE(scene.winPanel->gameObject().activeSelf());
    EXPECT_EQ(scene.winStars->count(), 1);
    // The author trying a level is not the player playing it: nothing is recorded, and the
    // win leads back to the editor, not on to another level.
    EXPECT_FALSE(Stored(fmt::format("levelStars_0_{}", id).c_str()));
    EXPECT_FALSE(Stored(fmt::format("levelAttempts_0_{}", id).c_str()));
    EXPECT_FALSE(scene.nextButton->gameObject().activeSelf());
    Click(scene.replayButton);
    rig.StepSeconds(1);
    EXPECT_TRUE(scene.game->testPlay()) << "a replay is tried too";
    Press(rightArrow);
    rig.StepSeconds(3);
    ASSERT_TRUE(scene.winPanel->gameObject().activeSelf());
    EXPECT_FALSE(Stored(fmt::format("levelAttempts_0_{}", id).c_str()));

    // The way back from a level started in the editor is the editor, on that level.
    Click(scene.winMenuButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.editorScreen.get()));
    EXPECT_TRUE(scene.editor->canEdit());
    EXPECT_EQ(scene.levels->currentLevelID, id);
    EXPECT_EQ(scene.field->GetTile({4, 4, 0}), content.marker) << "built for editing again";

    Relaunch();
    // After a relaunch the list comes from the preferences alone, so this shows that the level
    // survived with its tiles, floor and move count.
    ASSERT_EQ(scene.levels->GetCountLevels(), own + 1);
    EXPECT_EQ(*scene.levels->GetLevelData(id), expected);
}

// New stores nothing: the player's list never gains an empty level that no one can win.
TEST_F(Editor, ANewLevelLeftUnsavedLeavesTheStoredListAsItWasAndLeavingItAsks) {
    OpenEditor();
    const int own = scene.levels->GetCountLevels();
    // Kept as an optional, so a list that was not stored before has to stay absent and may not
    // turn into a written one.
    const std::optional<std::string> before = rig.preferences().GetString("savedLevels");

    Click(scene.newLevelButton);
    // The label counts the new level although the list does not: it shows own + 1 of own + 1 while
    // GetCountLevels still gives own.
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level {}/{}", own + 1, own + 1));
    EXPECT_EQ(Status(), fmt::format("New level {}, not saved yet", own + 1));
    EXPECT_EQ(scene.levels->currentSize(), (Size2{4, 4}));
    EXPECT_EQ(scene.field->tileCount(), 0);
    EXPECT_EQ(rig.preferences().GetString("savedLevels"), before) << "nothing stored";
    EXPECT_EQ(scene.levels->GetCountLevels(), own) << "nor listed for the player";
    // Two separate states: unstored means the level is not in the list yet, unsaved means that
    // leaving now would lose something. A new level is both before anything is painted.
    EXPECT_TRUE(scene.editing->unstored());
    EXPECT_TRUE(scene.editing->unsaved());

    // Leaving asks, even with nothing painted: the level itself is not saved.
    Click(scene.editorBackButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(Asking());
    EXPECT_EQ(scene.editing->questionNote->text(), "This new level is not saved yet.");
    Click(scene.unsavedDiscardButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    EXPECT_EQ(rig.preferences().GetString("savedLevels"), before);
    EXPECT_EQ(scene.levels->GetCountLevels(), own);
    // The dropped level had the id own, which no longer names a level, so the current one falls
    // back to own - 1.
    EXPECT_EQ(scene.levels->currentLevelID, own - 1) << "the last stored level";

    // Stepping away from a new level with work on it asks as well.
    Click(scene.editorButton);
    rig.StepSeconds(1);
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level {}/{}", own, own));
    Click(scene.newLevelButton);
    ChooseTile(TileIds::marker);
    Paint({1, 1, 0});
    // Going back from the new level leads to own - 1, the same level that discarding led to when
    // the editor was left.
    Click(scene.previousLevelButton);
    ASSERT_TRUE(Asking());
    Click(scene.unsavedDiscardButton);
    rig.StepSeconds(1);
    EXPECT_EQ(scene.levels->currentLevelID, own - 1);
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level {}/{}", own, own));
    EXPECT_FALSE(scene.editing->unsaved());
    EXPECT_EQ(rig.preferences().GetString("savedLevels"), before);

    Relaunch();
    EXPECT_EQ(scene.levels->GetCountLevels(), own) << "no empty level kept for good";
}

TEST_F(Editor, LoadOnANewLevelEmptiesItAndTestPlayStoresIt) {
    OpenEditor();
    const int own = scene.levels->GetCountLevels();
    Click(scene.newLevelButton);
    Click(scene.loadButton);
    // Load would bring back the same empty level, so there is no question here, while Back asks
    // about an untouched new level because leaving drops the level itself.
    EXPECT_FALSE(Asking()) << "nothing painted: nothing to lose";
    ChooseTile(TileIds::marker);
    Paint({1, 1, 0});
    Click(scene.loadButton);
    ASSERT_TRUE(Asking());
    EXPECT_EQ(scene.editing->questionNote->text(), "The edits to this level are not saved.");
    Click(scene.unsavedDiscardButton);
    rig.StepSeconds(1);
    EXPECT_EQ(scene.field->tileCount(), 0);
    EXPECT_TRUE(scene.editing->unstored()) << "still the new level, empty again";
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level {}/{}", own + 1, own + 1));

    // The marker is still the chosen tile after the reload, so the palette need not be opened
    // again.
    Paint({1, 1, 0});
    Click(scene.movesButtons[1]);
    // Test play stores the new level on the way without asking, which the longer stored list below
    // shows.
    Click(scene.testPlayButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    EXPECT_TRUE(scene.game->playing());
    const std::vector<TileLevelData> stored = StoredLevels();
    ASSERT_EQ(static_cast<int>(stored.size()), own + 1);
    EXPECT_EQ(stored.back().positions, (std::vector<Cell>{{1, 1, 0}}));
    EXPECT_EQ(stored.back().score, 1);
    EXPECT_EQ(scene.levels->currentLevelID, own);
}

// Saving goes on whatever the verdict, as the author may be mid-work, but says so.
TEST_F(Editor, SaveSaysWhenTheVerdictFindsTheLevelCannotBeWonYet) {
    OpenEditor();
    Click(scene.newLevelButton);
    Click(scene.movesButtons[1]);  // a move, and no ball to make it
    // The returned text is not used: the call is made to wait until the verdict on this board is
    // known, so that Save can take it into account.
    Verdict();
    Click(scene.saveButton);
    const int number = scene.levels->currentLevelID + 1;
    const std::string saved = fmt::format("Level {} saved", number);
    const std::string unwinnable = fmt::format("Level {} saved: it cannot be won yet", number);
    EXPECT_EQ(Status(), unwinnable);
    EXPECT_EQ(static_cast<int>(StoredLevels().size()), number) << "saved all the same";

    // Saved before the verdict on the edit is known: it is told as the verdict comes.
    Click(scene.movesButtons[1]);
    // Called directly and not through the button, so no frame passes between the save and the
    // status check in which the verdict could arrive.
    scene.editing->Save();
    EXPECT_EQ(Status(), saved);
    // Waiting for the verdict changes the status without another save: the warning is added when
    // the answer comes.
    Verdict();
    EXPECT_EQ(Status(), unwinnable);
    // Two clicks on the moves button since the level was made, both saved.
    EXPECT_EQ(StoredLevels().back().score, 2);

    ChooseTile(TileIds::marker);
    Paint({1, 1, 0});
    Verdict();
    Click(scene.saveButton);
    EXPECT_EQ(Status(), saved);
    // The status is checked again after the verdict, as the late warning seen above must not
    // appear for a level that can be won.
    Verdict();
    EXPECT_EQ(Status(), saved) << "a level that can be won is just saved";
}

// The percentage of move sequences that win: the higher, the easier.
int WinningPercent(const std::string& verdict) {
    // For a text with " 40% of move sequences win" in it, end is the place of the percent sign,
    // the space before it gives start, and the two characters between them read as 40. A text
    // without the phrase gives -1, which no real percentage can be.
    const size_t end = verdict.find("% of move sequences win");
    if (end == std::string::npos)
        return -1;
    const size_t start = verdict.rfind(' ', end) + 1;
    return std::stoi(verdict.substr(start, end - start));
}

TEST_F(Editor, TheVerdictFollowsTheEditsFromCannotBeWonToWonWithItsStar) {
    OpenEditor();
    Click(scene.newLevelButton);
    ClickTimes(scene.widthButtons[1], 2);
    ClickTimes(scene.heightButtons[1], 2);
    ClickTimes(scene.movesButtons[1], 1);
    rig.Step(2);
    const auto verdict = [&] { return Verdict(); };
    EXPECT_EQ(verdict(), "Cannot be won: there is no ball on the board");
    ChooseTile(TileIds::marker);
    Paint({4, 4, 0});
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means that the verdict begins with these words.
    EXPECT_EQ(verdict().rfind("Can be won, 0 of 0 stars", 0), 0u) << verdict();
    EXPECT_EQ(WinningPercent(verdict()), 100) << "every move of the one ball wins";
    ChooseTile(TileIds::tileStar);
    Paint({5, 4, 0});
    const std::string won = verdict();
    EXPECT_EQ(won.rfind("Can be won, 1 of 1 stars", 0), 0u) << won;
    // The ball at 4,4 is the one beside the star, so the suggested first move has to name its
    // cell.
    EXPECT_NE(won.find("first move 4,4"), std::string::npos) << won;
    // The checks above read the text from the judge; this one makes sure that the label on the
    // screen shows the same words.
    EXPECT_EQ(scene.editorVerdict->text().rfind("Can be won, 1 of 1 stars", 0), 0u)
        << "the label shows it";
    ClickTimes(scene.movesButtons[1], 1);  // two moves: the one-move win is still listed
    const std::string two = verdict();
    EXPECT_NE(two.find("wins with 1"), std::string::npos) << two;
}

TEST_F(Editor, TheVerdictReadsTheShareOfWinningMoveSequencesTheRightWayRound) {
    OpenEditor();
    const int count = scene.levels->GetCountLevels();
    // A ball alone with one move: every move wins.
    Click(scene.newLevelButton);
    ChooseTile(TileIds::marker);
    Paint({1, 1, 0});
    Click(scene.movesButtons[1]);
    const std::string easiest = Verdict();
    EXPECT_EQ(WinningPercent(easiest), 100) << easiest;
    // The last shipped level, which takes several moves among many balls.
    Click(scene.saveButton);
    // The count was taken before the new level was made, so count - 1 is the last shipped level
    // and not the one just saved. Selecting it changes the current level, and Load then puts it on
    // the board.
    scene.game->SelectLevel(count - 1);
    Click(scene.loadButton);
    const std::string hard = Verdict();
    EXPECT_EQ(hard.rfind("Can be won", 0), 0u) << hard;
    // Rules out the -1 for a missing percentage, which would otherwise satisfy the comparison
    // below.
    EXPECT_GE(WinningPercent(hard), 0) << hard;
    EXPECT_LT(WinningPercent(hard), WinningPercent(easiest)) << hard;
    for (const std::string& verdict : {easiest, hard})
        EXPECT_EQ(verdict.find("difficulty"), std::string::npos) << verdict;
}

// ---- Size steps

TEST_F(Editor, SizeStepsKeepTheTilesOnTheBoardAndAStepPastTheBoundsDoesNothing) {
    OpenEditor();
    ASSERT_EQ(scene.levels->currentSize(), (Size2{4, 4})) << "the first level is the smallest";
    // The board as the editor reads it back is the reference here, so floor cells are compared
    // along with tiles and size.
    const TileLevelData loaded = scene.editing->Board();
    ASSERT_FALSE(loaded.positions.empty());

    Click(scene.widthButtons[0]);
    EXPECT_EQ(scene.levels->currentSize(), (Size2{4, 4}));
    EXPECT_EQ(scene.editing->Board(), loaded) << "a step past the smallest width is no step";
    EXPECT_FALSE(scene.editing->unsaved());

    Click(scene.widthButtons[1]);
    Click(scene.heightButtons[1]);
    EXPECT_EQ(scene.levels->currentSize(), (Size2{5, 5}));
    EXPECT_EQ(scene.editorWidth->text(), "5");
    EXPECT_EQ(scene.editing->Board().positions, loaded.positions);
    EXPECT_EQ(scene.editing->Board().tiles, loaded.tiles);
    EXPECT_TRUE(scene.editing->unsaved()) << "a new size is an edit";

    Click(scene.heightButtons[0]);
    Click(scene.widthButtons[0]);
    EXPECT_EQ(scene.editing->Board(), loaded) << "back to the loaded board, floor and all";
    // Growing and shrinking again leaves no trace: unsaved compares the board with the loaded one
    // and does not merely remember that something was touched.
    EXPECT_FALSE(scene.editing->unsaved());
}

TEST_F(Editor, TheGamesWayBackLeadsToTheEditorOnlyForALevelStartedThere) {
    OpenEditor();
    Click(scene.testPlayButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.gameScreen.get()));
    // The back key is pressed in the game, which was started from the editor, so it returns there
    // and not to the home screen.
    rig.backend().PressKey(Platform::Key::Escape);
    rig.StepSeconds(1);
    EXPECT_TRUE(scene.screens->IsShowing(scene.editorScreen.get())) << "the back key";

    Click(scene.editorBackButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    EXPECT_FALSE(scene.editor->canEdit());
    // A handler left behind would let the editor react to size changes made by ordinary play after
    // it was closed.
    EXPECT_FALSE(
        scene.levels->onMapSizeChanged.Contains(scene.editor.get(), &TileMapEditor::RefreshMapSize))
        << "every stay in the editor ends its edit";
    // The same way back, now for a game started from the home screen: the earlier test play must
    // not be remembered.
    Continue();
    Click(scene.menuButton);
    rig.StepSeconds(1);
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
}

TEST_F(Editor, LevelStepsStayWithinTheListAndTheToolsAndPaletteTakeTheKeyboardFocus) {
    OpenEditor();
    const int count = scene.levels->GetCountLevels();
    Click(scene.previousLevelButton);
    EXPECT_EQ(scene.levels->currentLevelID, 0);
    Click(scene.nextLevelButton);
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    EXPECT_EQ(scene.editorMoves->text(), std::to_string(content.levels[1].score));
    // Jumps to the end of the list, so the next click shows that a step past the last level does
    // nothing, as the step before the first one did.
    scene.game->SelectLevel(count - 1);
    Click(scene.loadButton);
    Click(scene.nextLevelButton);
    EXPECT_EQ(scene.levels->currentLevelID, count - 1);
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level {}/{}", count, count));

    for (const auto& tool :
         {scene.editorBackButton, scene.tileButton, scene.layerButton, scene.widthButtons[0],
          scene.movesButtons[1], scene.saveButton, scene.shareButton, scene.testPlayButton})
        EXPECT_TRUE(Reachable(tool)) << tool->gameObject().name();
    Click(scene.tileButton);
    rig.Step();
    // Opening the palette takes the focus to its close button, since the tool that had it is now
    // covered.
    EXPECT_EQ(scene.focus->focused(), scene.closePaletteButton.get());
    EXPECT_FALSE(Reachable(scene.saveButton)) << "the palette covers the tools";
    rig.backend().PressKey(Platform::Key::Escape);
    rig.Step();
    EXPECT_FALSE(scene.palette->activeSelf()) << "the back key closes the palette first";
    EXPECT_TRUE(scene.screens->IsShowing(scene.editorScreen.get()));
}

// ---- The screen's shape

struct ShapeCase {
    // The name becomes the last part of the test's name, so it has to be unique and made of
    // letters, digits and underscores.
    const char* name;
    Vector2 screen;
    bool landscape;
};

class EditorShapes : public Editor, public ::testing::WithParamInterface<ShapeCase> {};

// Two rectangles are apart when one ends before the other begins on at least one axis; touching
// edges count as apart. Half a pixel of slack absorbs rounding: with a ending at x 100 and b
// beginning at 99.6, the check is 100 <= 100.1 and passes.
bool Apart(const Platform::Rect& a, const Platform::Rect& b) {
    constexpr float slack = 0.5f;
    return a.x + a.width <= b.x + slack || b.x + b.width <= a.x + slack ||
           a.y + a.height <= b.y + slack || b.y + b.height <= a.y + slack;
}

// Each side of the inner rectangle may stick out by up to half a pixel, the same slack for
// rounding as in Apart.
bool Inside(const Platform::Rect& inner, const Platform::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x + slack >= outer.x && inner.y + slack >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// The tools frame the board while the editor shows: the board lies in the room they leave,
// clear of the banner, and the game's bars frame it again once the game shows.
TEST_P(EditorShapes, TheBoardSitsInTheRoomTheToolsLeave) {
    const ShapeCase& shape = GetParam();
    // The screen size and the ad network are set before the game launches, so the first layout and
    // the banner already use them.
    rig.backend().SetScreenSize(shape.screen);
    Platform::LocalAdNetwork::Options network;
    network.bannerSize = App::ScreenShape::BannerSizeFor(shape.screen);
    Platform::AdsSdk::defaultInstance(std::make_unique<Platform::LocalAdNetwork>(network));
    OpenEditor();
    rig.StepSeconds(1);  // the banner arrives
    const Platform::Rect banner = scene.ads->currentBannerDimensions;
    ASSERT_GT(banner.height, 0);
    EXPECT_EQ(scene.editorLayout->landscape(), shape.landscape);
    const Platform::Rect free = scene.framing->freeArea();
    const Size2 size = scene.levels->currentSize();
    // The corners of the board are turned into screen points: cell 0,0 gives the lower one and the
    // size the corner past the last cell. Together they span the area the board covers on the
    // screen.
    const Vector2 low = ScreenPoint({0, 0, 0});
    const Vector2 high = ScreenPoint({static_cast<float>(size.x), static_cast<float>(size.y), 0});
    EXPECT_TRUE(Inside({low.x, low.y, high.x - low.x, high.y - low.y}, free));
    const auto& panels = {scene.editorLayout->first, scene.editorLayout->second};
    // The tools must clear both the banner and the board's room, and each cell must fit in its
    // panel. The narrowest screens are where a tool would first stick out.
    for (const auto& panel : panels) {
        const Platform::Rect tools = panel.rect->worldRect();
        EXPECT_TRUE(Inside(tools, {0, 0, shape.screen.x, shape.screen.y}));
        EXPECT_TRUE(Apart(tools, banner));
        EXPECT_TRUE(Apart(tools, free));
        for (const auto& cell : panel.cells)
            EXPECT_TRUE(Inside(cell->worldRect(), tools)) << cell->gameObject().name();
    }
    // The verdict on show: landscape's narrow column gives it the lines its words need.
    if (shape.landscape) {
        // The whole verdict is compared with what the visible lines show together. Hidden lines
        // are left out, as they may hold no part of the current text, and spaces are dropped
        // because of the wrapping.
        std::string words = Verdict();
        std::string shown;
        for (const auto& line : scene.editorJudge->lines) {
            if (line->gameObject().activeSelf())
                shown += line->text();
        }
        std::erase(words, ' ');
        std::erase(shown, ' ');
        EXPECT_EQ(shown, words) << "the whole verdict shows";
    }
    // The framing measures from the first tool panel: it lies above the board in portrait and to
    // its left in landscape, and the bar not in use has to be null.
    EXPECT_EQ(scene.framing->topBar.get(),
              shape.landscape ? nullptr : scene.editorLayout->first.rect.get());
    EXPECT_EQ(scene.framing->leftBar.get(),
              shape.landscape ? scene.editorLayout->first.rect.get() : nullptr);

    Click(scene.testPlayButton);
    rig.StepSeconds(1);
    // In the game the same two places go back to the game's own bar, which also stands on the left
    // in landscape. An editor panel left here would reserve room for tools that no longer show.
    EXPECT_EQ(scene.framing->topBar.get(), shape.landscape ? nullptr : scene.topBar.get());
    EXPECT_EQ(scene.framing->leftBar.get(), shape.landscape ? scene.topBar.get() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EditorShapes,
                         ::testing::Values(ShapeCase{"phone", {1080, 1920}, false},
                                           ShapeCase{"small_window", {360, 480}, false},
                                           ShapeCase{"landscape", {1280, 720}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sharing

TEST_F(Editor, ShareWritesTheLevelsIntoTheSharedFolderAndThePanelOffersItsFolderAndPath) {
    OpenEditor();
    Click(scene.shareButton);
    rig.Step();
    ASSERT_TRUE(NoticeShown());
    ASSERT_TRUE(scene.notice->shown());
    const Platform::DesktopShareSheet::Shared shared = *scene.notice->shown();
    EXPECT_EQ(NoticeTitle(), "Shared");
    EXPECT_EQ(shared.folder, rig.dataFolder() / "Shared");
    EXPECT_EQ(shared.file.parent_path(), shared.folder);
    EXPECT_TRUE(shared.file.filename().string().ends_with("_levels.json"));
    // The shared file must be byte for byte the stored list, not a freshly written form of it.
    EXPECT_EQ(Read(shared.file), scene.levels->savedLevels());
    EXPECT_NE(NoticeText().find(shared.file.string()), std::string::npos) << NoticeText();

    Click(scene.notice->copyPathButton);
    ASSERT_FALSE(rig.backend().clipboard().empty());
    // The backend keeps each copied text and each opened address in a list, so the last entry is
    // the one this click made.
    EXPECT_EQ(rig.backend().clipboard().back(), shared.file.string());
    EXPECT_EQ(scene.notice->feedback->text(), "Path copied");
    Click(scene.notice->openFolderButton);
    ASSERT_FALSE(rig.backend().openedUrls().empty());
    EXPECT_EQ(rig.backend().openedUrls().back(),
              Platform::DesktopShareSheet::FileUrl(shared.folder));
    Click(scene.notice->closeButton);
    rig.StepSeconds(1);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(Editor, TheScreenshotButtonSharesAPictureOfTheBoardAndFailuresSayWhy) {
    OpenEditor();
    EXPECT_TRUE(Reachable(scene.screenshotButton));
    Click(scene.screenshotButton);
    // Longer than a plain share: the picture has to be captured and written before the notice can
    // open.
    rig.StepSeconds(1.5);
    ASSERT_TRUE(NoticeShown());
    ASSERT_TRUE(scene.notice->shown());
    EXPECT_EQ(NoticeTitle(), "Shared");
    const fs::path file = scene.notice->shown()->file;
    EXPECT_EQ(file.parent_path(), rig.dataFolder() / "Shared");
    EXPECT_TRUE(file.filename().string().ends_with("_screenshot.png"));
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(scene.editor->canEdit()) << "still editing";
    Click(scene.notice->closeButton);
    rig.StepSeconds(1);

    // From here on the backend refuses to capture, and its reason has to reach the notice.
    rig.backend().FailCaptures("the screen is gone");
    Click(scene.screenshotButton);
    rig.StepSeconds(1.5);
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(NoticeTitle(), "Not shared");
    EXPECT_NE(WithoutSpaces(NoticeText()).find("thescreenisgone"), std::string::npos)
        << NoticeText();
}

struct FailureCase {
    const char* name;
    // Makes the next share fail.
    std::function<void(Platform::HeadlessRig&)> arrange;
};

class ShareFailures : public Editor, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShareFailures, AFailedShareShowsWhyWithNoFolderButtons) {
    // Run before the game is launched, so the failure is in place when the share button is first
    // used.
    GetParam().arrange(rig);
    OpenEditor();
    std::string reason;
    // A second listener on the same event gives the test the full reason to hold against the text
    // in the notice.
    scene.share->onShareFailed.Add([&](const std::string& why) { reason = why; });
    Click(scene.shareButton);
    rig.Step();
    ASSERT_FALSE(reason.empty());
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(NoticeTitle(), "Not shared");
    EXPECT_EQ(WithoutSpaces(NoticeText()), WithoutSpaces(reason)) << "the whole reason";
    EXPECT_FALSE(scene.notice->openFolderButton->gameObject().activeSelf());
    EXPECT_FALSE(scene.notice->copyPathButton->gameObject().activeSelf());
    // Nothing was shared, so the notice holds no folder or path; the two hidden buttons would have
    // nothing to act on.
    EXPECT_FALSE(scene.notice->shown());
    rig.backend().PressKey(Platform::Key::Escape);
    rig.StepSeconds(1);
    EXPECT_FALSE(NoticeShown()) << "the back key closes the notice";
    EXPECT_TRUE(scene.screens->IsShowing(scene.editorScreen.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareFailures,
    ::testing::Values(FailureCase{"shared_folder_is_a_file",
                                  [](Platform::HeadlessRig& rig) {
                                      // A plain file takes the name the shared folder needs, so
                                      // the folder cannot be made.
                                      Write(rig.dataFolder() / "Shared", "not a folder");
                                  }},
                      FailureCase{"sheet_refuses",
                                  [](Platform::HeadlessRig&) {
                                      auto sheet =
                                          std::make_unique<Platform::RecordingShareSheet>();
                                      sheet->refusal = "the sheet is closed";
                                      // Replaces the sheet for the whole process; the game then
                                      // gets the refusal set above instead of a written file.
                                      Platform::ShareSheet::defaultInstance(std::move(sheet));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editor, ShareWithUnsavedWorkAsksAndTheSharedFileHoldsTheEditOnlyOnceSaved) {
    OpenEditor();
    Click(scene.movesButtons[1]);
    // Current() still has the stored count, so adding one gives the number that the board shows
    // after the click.
    const int moves = Current().score + 1;
    const auto shared = [&] {
        EXPECT_TRUE(NoticeShown());
        EXPECT_TRUE(scene.notice->shown());
        // A failed EXPECT does not stop the lambda, so the file is read only if the notice holds
        // one. The notice is then closed, as it would cover the buttons of the next step.
        const std::string text = scene.notice->shown() ? Read(scene.notice->shown()->file) : "";
        Click(scene.notice->closeButton);
        rig.StepSeconds(1);
        return text;
    };

    Click(scene.shareButton);
    rig.Step();
    ASSERT_TRUE(Asking());
    EXPECT_FALSE(NoticeShown()) << "nothing shared before the answer";
    EXPECT_EQ(scene.editing->questionNote->text(), "Share leaves out the unsaved edits.");
    // The button that discards edits elsewhere goes on without saving here, and its caption says
    // so: the edits are left out of the file but stay on the board.
    EXPECT_EQ(App::Widgets::CaptionOf(*scene.unsavedDiscardButton).text(), "Share");
    Click(scene.unsavedCancelButton);
    rig.StepSeconds(1);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(NoticeShown());

    // Shared without them: the stored list, and the edit stays on the board, unsaved.
    Click(scene.shareButton);
    Click(scene.unsavedDiscardButton);
    rig.Step();
    const std::string without = shared();
    EXPECT_EQ(without, scene.levels->savedLevels());
    // The first level in the file still has its old move count, so the unsaved step did not slip
    // into the share.
    EXPECT_NE(JsonHelper::FromJson(without).at(0).score, moves);
    EXPECT_TRUE(scene.editing->unsaved());
    EXPECT_EQ(scene.editorMoves->text(), std::to_string(moves));

    // Saved first: the file holds the edit.
    Click(scene.shareButton);
    Click(scene.unsavedSaveButton);
    rig.Step();
    EXPECT_EQ(JsonHelper::FromJson(shared()).at(0).score, moves);
    EXPECT_FALSE(scene.editing->unsaved());

    // A new level is asked about too; the other questions offer Discard again.
    Click(scene.newLevelButton);
    Click(scene.shareButton);
    ASSERT_TRUE(Asking());
    EXPECT_EQ(scene.editing->questionNote->text(), "Share leaves out this new level.");
    Click(scene.unsavedCancelButton);
    rig.StepSeconds(1);
    Click(scene.editorBackButton);
    ASSERT_TRUE(Asking());
    // The caption has to be set for each question; left as "Share" it would hide that leaving
    // drops the work.
    EXPECT_EQ(App::Widgets::CaptionOf(*scene.unsavedDiscardButton).text(), "Discard");
}

// ---- Unsaved edits

// What a board that is as it was loaded, saved or cleared lets the author do without asking.
TEST_F(Editor, NothingAsksWhileTheBoardIsAsLastLoadedSavedOrCleared) {
    OpenEditor();
    rig.StepSeconds(1);  // the verdict's search, the banner: nothing of it is an edit
    EXPECT_FALSE(scene.editing->unsaved());
    Click(scene.nextLevelButton);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(scene.levels->currentLevelID, 1);

    // An edit undone is no edit.
    const Cell cell = EmptyCell();
    ChooseTile(TileIds::obstacle);
    Paint(cell);
    EXPECT_TRUE(scene.editing->unsaved());
    Click(scene.modeButton);
    Paint(cell);
    Click(scene.modeButton);
    EXPECT_FALSE(scene.editing->unsaved());

    Paint(cell);
    Click(scene.saveButton);
    EXPECT_FALSE(scene.editing->unsaved()) << "saved";
    // The added move is an edit by itself. After Clear the board is measured against the cleared
    // state, so the step to the previous level does not ask.
    Click(scene.movesButtons[1]);
    Click(scene.clearButton);
    EXPECT_FALSE(scene.editing->unsaved()) << "cleared";
    Click(scene.previousLevelButton);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(scene.levels->currentLevelID, 0);
    Click(scene.editorBackButton);
    rig.StepSeconds(1);
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
}

// Declared ahead because EditCase holds a pointer to one of this class's methods, while the class
// itself takes EditCase as its parameter.
class UnsavedEdits;
struct EditCase {
    const char* name;
    void (UnsavedEdits::*edit)();
};

// Each parameter names one kind of edit as a method, and the test runs the same questions after
// it. The methods are public so that the list of cases, outside the class, can take their
// addresses.
class UnsavedEdits : public Editor, public ::testing::WithParamInterface<EditCase> {
public:
    void PaintATile() {
        ChooseTile(TileIds::obstacle);
        Paint(EmptyCell());
    }
    void EraseAFloorCell() {
        Click(scene.layerButton);
        Click(scene.modeButton);
        // With the layer set to floor cells and the mode to erase, the tap must hit a cell that
        // has floor, or nothing would change and there would be no edit to ask about.
        Paint(CellWith(scene.floor, true));
    }
    void Widen() { Click(scene.widthButtons[1]); }
    void AddAMove() { Click(scene.movesButtons[1]); }
};

// Every kind of edit is caught; Cancel (or the back key) keeps it and stays, Discard drops it.
TEST_P(UnsavedEdits, LeavingAsksAndCancelKeepsTheEditWhileDiscardDropsIt) {
    OpenEditor();
    const TileLevelData before = Current();
    (this->*GetParam().edit)();
    ASSERT_TRUE(scene.editing->unsaved());
    // The edited board is kept to show that both ways of cancelling leave it exactly as it was.
    const TileLevelData edited = scene.editing->Board();

    Click(scene.editorBackButton);
    rig.StepSeconds(1);
    ASSERT_TRUE(Asking());
    EXPECT_EQ(scene.focus->focused(), scene.unsavedCancelButton.get()) << "the safe answer";
    EXPECT_FALSE(Reachable(scene.editorBackButton)) << "the question covers the tools";
    Click(scene.unsavedCancelButton);
    rig.StepSeconds(1);
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(scene.screens->IsShowing(scene.editorScreen.get()));
    EXPECT_EQ(scene.editing->Board(), edited);

    Key(Platform::Key::Escape, 1);
    ASSERT_TRUE(Asking()) << "the back key asks as Back does";
    // The same key has two meanings: with the editor on top it asks, and with the question open it
    // cancels and does not leave.
    Key(Platform::Key::Escape, 1);
    EXPECT_FALSE(Asking()) << "and answers Cancel";
    EXPECT_TRUE(scene.screens->IsShowing(scene.editorScreen.get()));
    EXPECT_EQ(scene.editing->Board(), edited);

    Click(scene.editorBackButton);
    Click(scene.unsavedDiscardButton);
    rig.StepSeconds(1);
    EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    // The list is compared first, and then the editor is opened again, because the edit could also
    // have survived on the board alone.
    EXPECT_EQ(Current(), before) << "nothing stored";
    Click(scene.editorButton);
    rig.StepSeconds(1);
    EXPECT_NE(scene.editing->Board(), edited) << "the edit is gone";
    EXPECT_FALSE(scene.editing->unsaved());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnsavedEdits,
                         ::testing::Values(EditCase{"a_tile", &UnsavedEdits::PaintATile},
                                           EditCase{"a_floor_cell_erased",
                                                    &UnsavedEdits::EraseAFloorCell},
                                           EditCase{"the_board_size", &UnsavedEdits::Widen},
                                           EditCase{"the_move_count", &UnsavedEdits::AddAMove}),
                         [](const auto& info) { return std::string(info.param.name); });

// Declared ahead for the same reason as UnsavedEdits: the case holds a pointer to one of its
// methods.
class WaysOn;
struct WayCase {
    const char* name;
    // Does what would replace the board; the editor is on level 1 (of several).
    void (WaysOn::*go)();
    // The level the editor is on once it went on: a level id, or one of these.
    int then;
};
// Both markers are negative, so they cannot be mistaken for a level id.
constexpr int homeScreen = -1;
constexpr int firstAdded = -2;  // the first level after the shipped ones

class WaysOn : public Editor, public ::testing::WithParamInterface<WayCase> {
public:
    void Back() { Click(scene.editorBackButton); }
    // No time is asked for here; the test takes a frame after each way, and the question has to be
    // up by then.
    void BackKey() { Key(Platform::Key::Escape, 0); }
    void Previous() { Click(scene.previousLevelButton); }
    void Next() { Click(scene.nextLevelButton); }
    void Load() { Click(scene.loadButton); }
    void New() { Click(scene.newLevelButton); }
    void Import() {
        const fs::path file = rig.dataFolder() / "friend.json";
        // The file holds one level, so after the import the editor is on the first id past the
        // shipped ones, the same place where New leads.
        Write(file, JsonHelper::ToJson({TwoBallsAndAStar()}));
        rig.backend().DropFile(file.string());
    }
};

// Save keeps the edit in the level it was made on, then goes on the way asked.
TEST_P(WaysOn, EveryWayThatWouldReplaceTheBoardAsksAndSaveKeepsTheEditFirst) {
    OpenEditor();
    Click(scene.nextLevelButton);
    ASSERT_EQ(scene.levels->currentLevelID, 1);
    Click(scene.movesButtons[1]);
    // The edit is made on level 1 and has to end up there, although the editor may be on another
    // level once the answer is given.
    const int moves = Current().score + 1;
    const TileLevelData edited = scene.editing->Board();

    (this->*GetParam().go)();
    rig.Step();
    ASSERT_TRUE(Asking());
    EXPECT_EQ(scene.levels->currentLevelID, 1) << "nothing moved before the answer";
    Click(scene.unsavedSaveButton);
    rig.StepSeconds(1);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(*scene.levels->GetLevelData(1), edited);
    ASSERT_GE(StoredLevels().size(), 2u);
    // Read from the store at index 1: a save that ran after the move to the next level would have
    // changed a different entry.
    EXPECT_EQ(StoredLevels()[1].score, moves) << "kept in the store";
    if (GetParam().then == homeScreen) {
        EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
    } else {
        // The number of shipped levels is known only once the content is loaded, so the marker is
        // turned into an id here. With n shipped levels the added one has the id n.
        const int then = GetParam().then == firstAdded ? static_cast<int>(content.levels.size())
                                                       : GetParam().then;
        EXPECT_TRUE(scene.editor->canEdit());
        EXPECT_EQ(scene.levels->currentLevelID, then);
        // Of all the ways only New ends on a board that is not stored; an imported level is
        // already in the list.
        EXPECT_EQ(scene.editing->unsaved(), GetParam().go == &WaysOn::New)
            << "a new level is unsaved until its first Save";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaysOn,
    ::testing::Values(WayCase{"back", &WaysOn::Back, homeScreen},
                      WayCase{"back_key", &WaysOn::BackKey, homeScreen},
                      WayCase{"previous", &WaysOn::Previous, 0}, WayCase{"next", &WaysOn::Next, 2},
                      WayCase{"load", &WaysOn::Load, 1}, WayCase{"new", &WaysOn::New, firstAdded},
                      WayCase{"an_imported_file", &WaysOn::Import, firstAdded}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editor, TheKeyboardAnswersTheQuestionAndTheFocusGoesBackToTheButtonThatAsked) {
    OpenEditor();
    Click(scene.movesButtons[1]);
    // The focus is placed by hand so that Enter presses the next-level button and the question has
    // a button to give the focus back to.
    scene.focus->Focus(scene.nextLevelButton.get());
    Key(Platform::Key::Enter, 1);
    ASSERT_TRUE(Asking());
    // The question opens on Cancel, so pressing Enter twice by mistake loses nothing.
    EXPECT_EQ(scene.focus->focused(), scene.unsavedCancelButton.get());
    Key(Platform::Key::Enter, 1);  // Cancel
    EXPECT_FALSE(Asking());
    EXPECT_EQ(scene.levels->currentLevelID, 0);
    EXPECT_EQ(scene.focus->focused(), scene.nextLevelButton.get());

    Key(Platform::Key::Enter, 1);
    ASSERT_TRUE(Asking());
    Key(Platform::Key::Left);  // Discard
    EXPECT_EQ(scene.focus->focused(), scene.unsavedDiscardButton.get());
    Key(Platform::Key::Enter, 1);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(scene.levels->currentLevelID, 1);
    // The moves of level 1 as shipped: the discarded step was not carried over to the next level.
    EXPECT_EQ(scene.editorMoves->text(), std::to_string(content.levels[1].score));
    EXPECT_EQ(scene.focus->focused(), scene.nextLevelButton.get()) << "for the next step";
}

// ---- Importing

struct ImportCase {
    const char* name;
    // Hands the file to the game.
    std::function<void(App::GameScene&, Platform::HeadlessRig&, const std::string&)> bring;
};

class Imports : public Editor, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(Imports, LevelsGoAfterThePlayersOwnAndTheEditorOpensOnTheFirst) {
    const std::vector<TileLevelData> own = SeedOwnLevels();
    // The second level differs in size and move count, so levels stored in the wrong order would
    // be noticed.
    TileLevelData second = TwoBallsAndAStar();
    second.size = {5, 7};
    second.score = 3;
    const std::vector<TileLevelData> added = {TwoBallsAndAStar(), second};
    const fs::path file = rig.dataFolder() / "friend.json";
    Write(file, JsonHelper::ToJson(added));
    Launch();
    AcceptConsent();
    // The ids of the added levels begin where the player's own end. With n own levels the first
    // added one has the id n and is shown as level n + 1 of n + 2.
    const int first = static_cast<int>(own.size());

    GetParam().bring(scene, rig, file.string());
    rig.StepSeconds(1);
    // No editor button was clicked: bringing in the file opens the editor from the home screen.
    ASSERT_TRUE(scene.screens->IsShowing(scene.editorScreen.get()));
    EXPECT_EQ(scene.levels->currentLevelID, first);
    EXPECT_EQ(scene.levels->GetCountLevels(), first + 2);
    EXPECT_EQ(scene.levels->maxLevel, first + 2);
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level {}/{}", first + 1, first + 2));
    EXPECT_EQ(scene.field->GetTile({4, 4, 0}), content.marker) << "the first one is on the board";
    std::vector<TileLevelData> expected = own;
    expected.insert(expected.end(), added.begin(), added.end());
    // The player's own level stays in its place before the new ones, and the shipped levels stay
    // in front of both.
    EXPECT_EQ(StoredLevels(), expected);

    // Once more while editing: the editor goes on to the newest first level.
    GetParam().bring(scene, rig, file.string());
    rig.Step();
    // The same file is added a second time and not recognised as known: its levels get the ids
    // first + 2 and first + 3, and the editor moves to the earlier of them.
    EXPECT_EQ(scene.levels->currentLevelID, first + 2);
    EXPECT_TRUE(scene.editor->canEdit());
    EXPECT_EQ(scene.editorLevel->text(), fmt::format("Level {}/{}", first + 3, first + 4));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Imports,
    ::testing::Values(ImportCase{"dropped_on_the_window",
                                 [](App::GameScene&, Platform::HeadlessRig& rig,
                                    const std::string& path) { rig.backend().DropFile(path); }},
                      ImportCase{"named_on_the_command_line",
                                 [](App::GameScene& scene, Platform::HeadlessRig&,
                                    const std::string& path) {
                                     // Put straight into the queue of waiting files, from which
                                     // the game takes it on a later frame.
                                     scene.levelDrop->queued.push_back(path);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editor, ABadLevelFileChangesNothingStoredAndSaysWhy) {
    // The player's list is stored first, so there is something a failed import could damage.
    SeedOwnLevels();
    const std::string before = rig.preferences().GetString("savedLevels").value();
    const fs::path folder = rig.dataFolder();
    Write(folder / "score.json",
          R"({"Items":[{"size":{"x":4,"y":4},"positions":[],"tiles":[],"backTiles":[],)"
          R"("score":"two"}]})");
    Write(folder / "notjson.json", "levels, please");
    Write(folder / "empty.json", R"({"Items":[]})");
    struct Case {
        fs::path file;
        const char* says;
    };
    // The files fail at different points: a field of the wrong type, text that is not JSON, a
    // valid file without levels, and a file that does not exist.
    const Case cases[] = {{folder / "score.json", "score: expected an integer, found string"},
                          {folder / "notjson.json", ""},
                          {folder / "empty.json", "no levels to add"},
                          {folder / "missing.json", ""}};
    Launch();
    AcceptConsent();
    const int count = scene.levels->GetCountLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        rig.backend().DropFile(c.file.string());
        rig.Step();
        ASSERT_TRUE(NoticeShown());
        EXPECT_EQ(NoticeTitle(), "Not imported");
        const std::string text = NoticeText();
        // The notice begins with the path, so the player can tell which file was refused when
        // several are dropped.
        EXPECT_TRUE(text.starts_with(c.file.string())) << text;
        EXPECT_NE(WithoutSpaces(text).find(WithoutSpaces(c.says)), std::string::npos) << text;
        // The stored text has to be the same to the letter; a list that was merely written again
        // would show up here if its form changed.
        EXPECT_EQ(rig.preferences().GetString("savedLevels"), before);
        EXPECT_EQ(scene.levels->GetCountLevels(), count);
        EXPECT_TRUE(scene.screens->IsShowing(scene.homeScreen.get()));
        // Closed before the next case, so that a notice found there belongs to the file just
        // dropped.
        Click(scene.notice->closeButton);
        rig.StepSeconds(1);
    }
}

// ---- The debug console

TEST_F(Editor, ALongPressOnTheTitleShowsAndHidesTheConsole) {
    Launch();
    AcceptConsent();
    ASSERT_FALSE(scene.consolePanel->activeSelf());
    // The press has to land on the object that carries the opener, so the point is taken from its
    // rectangle after launch.
    const Vector2 title =
        Centre(Platform::RectTransform::On(scene.consoleOpener->gameObject()).worldRect());
    // The first frame lets the press be seen before the time runs, and the last one lets the
    // release be handled. The real hold is therefore a little longer than the seconds asked for.
    const auto hold = [&](double seconds) {
        rig.backend().SetPointer(title);
        rig.backend().PressPointer();
        rig.Step();
        rig.StepSeconds(seconds);
        rig.backend().ReleasePointer();
        rig.Step();
    };
    hold(1);
    EXPECT_FALSE(scene.consolePanel->activeSelf()) << "too short";
    hold(2.5);
    ASSERT_TRUE(scene.consolePanel->activeSelf());
    // Logged after the console opened, so finding it among the rows shows that the open console
    // keeps taking in new lines.
    Platform::Log::Info("a line for the console");
    rig.Step();
    EXPECT_TRUE(scene.console->visible());
    // The rows are gathered with the inactive ones included, so the search does not depend on
    // which rows are on show.
    const auto rows = scene.consolePanel->GetComponentsInChildren<Platform::Text>(true);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const Platform::Text* row) {
        return row->text() == "a line for the console";
    }));
    // The hold time is kept after a toggle: a short hold toggles back.
    hold(0.5);
    EXPECT_FALSE(scene.consolePanel->activeSelf());
    rig.Step();
    EXPECT_FALSE(scene.console->visible());
    hold(1.5);
    EXPECT_FALSE(scene.consolePanel->activeSelf()) << "past the window: nothing";
}

}  // namespace
