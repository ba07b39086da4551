/*
 * Turns the child list into rows of equal cells. Arrange takes the row length from ColumnCount,
 * measures the whole block, offsets it by the alignment shares and passes each cell's distances to
 * the base's PlaceChild. It also records the cell size and columns it used, which
 * SettingsAsLaidOut compares so that the base's LateUpdate notices a change to them.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0)
        return columns;
    const auto* own = GetComponent<RectTransform>();
    if (!own)
        return 1;
    const float inner = own->rect().width - static_cast<float>(padding.horizontal());
    // n cells need n * step - spacing: an inner width of 320 with cells of 100 and spacing 10
    // gives floor(330 / 110) = 3.
    const float step = cellSize.x + spacing;
    if (step <= 0)
        return 1;
    // The last cell needs no spacing after it.
    return std::max(1, static_cast<int>(std::floor((inner + spacing) / step)));
}

bool GridLayoutGroup::SettingsAsLaidOut() const {
    return LayoutGroup::SettingsAsLaidOut() && cellSize == laidOutCellSize_ &&
           columns == laidOutColumns_;
}

void GridLayoutGroup::Arrange() {
    // Recorded before the early returns; otherwise a group without children would look changed,
    // and be laid out again, every frame.
    laidOutCellSize_ = cellSize;
    laidOutColumns_ = columns;
    const auto* own = GetComponent<RectTransform>();
    if (!own)
        return;
    const auto children = LayoutChildren();
    if (children.empty())
        return;

    const int count = static_cast<int>(children.size());
    // Capped at the child count so that two children in a five-column grid are aligned as a block
    // two cells wide.
    const int perRow = std::min(ColumnCount(), count);
    // Rounds up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const float blockWidth =
        static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing;
    const float blockHeight =
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing;

    const Rect area = own->rect();
    const float innerWidth = area.width - static_cast<float>(padding.horizontal());
    const float innerHeight = area.height - static_cast<float>(padding.vertical());
    // Distances from the group's left and top edges.
    const float left0 =
        static_cast<float>(padding.left) + (innerWidth - blockWidth) * ColumnShare(childAlignment);
    const float top0 =
        static_cast<float>(padding.top) + (innerHeight - blockHeight) * RowShare(childAlignment);

    for (int i = 0; i < count; ++i) {
        const float left = left0 + static_cast<float>(i % perRow) * (cellSize.x + spacing);
        const float top = top0 + static_cast<float>(i / perRow) * (cellSize.y + spacing);
        PlaceChild(*children[static_cast<size_t>(i)], left, top, cellSize);
    }
}

}  // namespace Vorn::Platform
