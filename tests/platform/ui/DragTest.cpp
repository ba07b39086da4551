/*
 * Checks dragging from the pointer up to the reordering of elements in a row. The scene's Press,
 * MoveTo and Release feed the event system, which turns movement past a threshold into begin, drag
 * and end notices for the nearest draggable object. DragLog records these as text, so a test can
 * compare the whole sequence at once. The Row tests then use the same input on DragReorder cells
 * and look at the order of the children and the number of reorder notices.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/DragHandler.h"
#include "platform/ui/DragReorder.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using ::testing::ElementsAre;
using Vorn::Platform::Testing::UiScene;

namespace {

using Strings = std::vector<std::string>;

// Notes the drag notices it hears, with the pointer's x.
class DragLog : public Component, public DragHandler {
public:
    Strings notes;
    // Movement since the previous notice, not since the press.
    float lastDeltaX = 0;

    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override {
        lastDeltaX = e.delta.x;
        Note("drag", e);
    }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        // The position is cut to a whole number to keep the expected strings simple.
        notes.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)));
    }
};

TEST(Drag, BeginsPastTheThresholdFollowsEachMoveAndEndsAtTheRelease) {
    UiScene ui;
    RectTransform& strip = ui.Element("strip", {0, 0}, {1000, 300});
    auto& log = strip.gameObject().AddComponent<DragLog>();
    const Vector2 at = UiScene::Centre(strip);  // (540, 960)

    ui.Press(at);
    ui.MoveTo({at.x + 4, at.y});  // within the threshold: no drag yet
    EXPECT_TRUE(log.notes.empty());
    EXPECT_EQ(ui.events->draggedObject(), nullptr);
    ui.MoveTo({at.x + 30, at.y});
    EXPECT_EQ(ui.events->draggedObject(), &strip.gameObject());
    ui.rig.Step(3);  // held still: nothing to tell
    ui.MoveTo({at.x + 50, at.y});
    // Measured from the last move, 590 - 570, although frames passed in between.
    EXPECT_EQ(log.lastDeltaX, 20);
    ui.Release({at.x + 60, at.y});
    // The first move past the threshold brings both a begin and a drag at the same place, and the
    // release brings an end with no further drag.
    EXPECT_THAT(log.notes, ElementsAre("begin 570", "drag 570", "drag 590", "end 600"));
    EXPECT_EQ(ui.events->draggedObject(), nullptr);
}

TEST(Drag, GoesToTheDraggableParentOfAButtonAndTheButtonIsNotClicked) {
    UiScene ui;
    RectTransform& strip = ui.Element("strip", {0, 0}, {1000, 300});
    auto& log = strip.gameObject().AddComponent<DragLog>();
    // The button handles no drags itself, so the event system has to look further up, to the
    // strip.
    Button& level = ui.AddButton("level", {0, 0}, {200, 200}, &strip.gameObject());
    const Vector2 at = UiScene::Centre(level);

    // A shaky tap stays a tap.
    ui.Press(at);
    ui.MoveTo({at.x + 5, at.y + 3});
    ui.Release({at.x + 5, at.y + 3});
    EXPECT_EQ(ui.clicks, Strings{"level"});
    EXPECT_TRUE(log.notes.empty());

    // Dragged away and back over the button: a drag of the strip, no click.
    ui.Press(at);
    ui.MoveTo({at.x + 80, at.y});
    // Coming back to the starting point does not turn the drag into a tap again.
    ui.MoveTo(at);
    ui.Release(at);
    // Still the single click from the tap above.
    EXPECT_EQ(ui.clicks, Strings{"level"});
    EXPECT_THAT(log.notes, ElementsAre("begin 620", "drag 620", "drag 540", "end 540"));
}

TEST(Drag, AnEventSystemThatStopsMidDragEndsIt) {
    UiScene ui;
    RectTransform& strip = ui.Element("strip", {0, 0}, {1000, 300});
    auto& log = strip.gameObject().AddComponent<DragLog>();
    ui.Press(UiScene::Centre(strip));
    ui.MoveTo({700, 960});
    // No release ever comes, so the end is sent at the last known position, 700.
    ui.events->enabled(false);
    EXPECT_THAT(log.notes, ElementsAre("begin 700", "drag 700", "end 700"));
}

// Four cells in a row, 200 wide, from x = 140 to 940 on screen.
struct Row {
    UiScene ui;
    RectTransform* row = nullptr;
    std::vector<DragReorder*> cells;
    // Shared by all four cells, whichever of them is dragged.
    int reorders = 0;

    Row() {
        row = &ui.Element("row", {0, 0}, {800, 200});
        row->gameObject().AddComponent<HorizontalLayoutGroup>();
        for (const char* name : {"a", "b", "c", "d"}) {
            auto& cell = ui.AddImage(name, {}, {200, 200}, &row->gameObject())
                             .gameObject()
                             .AddComponent<DragReorder>();
            // The callback holds the address of this Row, which therefore must stay where it was
            // built.
            cell.onReordered.Add([this] { ++reorders; });
            cells.push_back(&cell);
        }
        // Gives the layout group a frame to place the cells before a test asks for their centres.
        ui.rig.Step();
    }
    // Reads the order from the hierarchy itself, which is what a drag rearranges.
    Strings Order() const {
        Strings names;
        for (const auto& child : row->gameObject().children())
            names.push_back(child->name());
        return names;
    }
};

TEST(DragReorder, TheDraggedElementTakesThePlaceUnderThePointerAndTellsAtTheRelease) {
    Row r;
    const Vector2 a = UiScene::Centre(*r.cells[0]);
    r.ui.Press(a);
    r.ui.MoveTo({a.x + 100, a.y});
    EXPECT_EQ(r.cells[0]->transform().localScale().x, r.cells[0]->dragScale);
    // "a" starts at 240, so this is 670, inside the third place from 540 to 740. "b" and "c" each
    // move up one.
    r.ui.MoveTo({a.x + 430, a.y});  // over "c"
    EXPECT_EQ(r.Order(), (Strings{"b", "c", "a", "d"}));
    EXPECT_EQ(r.reorders, 0);  // not before the release
    r.ui.Release({a.x + 430, a.y});
    EXPECT_EQ(r.reorders, 1);
    // The enlargement lasts only as long as the drag.
    EXPECT_EQ(r.cells[0]->transform().localScale().x, 1);
    // The layout follows the new order.
    EXPECT_FLOAT_EQ(UiScene::Centre(*r.cells[0]).x, 640);

    // Back to the front.
    r.ui.Drag(UiScene::Centre(*r.cells[0]), {160, a.y});
    // The pointer went to 160, inside the first place from 140 to 340, so the others move back by
    // one.
    EXPECT_EQ(r.Order(), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(r.reorders, 2);
}

TEST(DragReorder, ADragThatEndsWhereItBeganChangesNothing) {
    Row r;
    const Vector2 b = UiScene::Centre(*r.cells[1]);
    r.ui.Press(b);
    // Over "c", so "b" is first taken out of its place and then has to return to it.
    r.ui.MoveTo({b.x + 200, b.y});
    r.ui.MoveTo(b);
    r.ui.Release(b);
    EXPECT_EQ(r.Order(), (Strings{"a", "b", "c", "d"}));
    // The notice depends on the final order differing from the one at the start, not on swaps
    // along the way.
    EXPECT_EQ(r.reorders, 0);
}

}  // namespace
