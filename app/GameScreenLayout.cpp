/*
 * Places the bars and the note by anchors, then hands the same rectangles to the board's framing
 * as its bounds. Apply does it all in one pass and remembers nothing between calls, so it can run
 * again whenever the shape changes.
 */
#include "app/GameScreenLayout.h"

#include <cstddef>

#include "app/BoardFraming.h"

namespace Vorn::App {

using Platform::RectTransform;
using Platform::Vector2;

namespace {

// Where the two anchors differ on an axis the rectangle stretches with its parent and `size` is
// added to that length, so -2 * m leaves m free at each end.
void Anchor(RectTransform& rect, Vector2 min, Vector2 max, Vector2 pivot, Vector2 position,
            Vector2 size) {
    rect.anchorMin(min);
    rect.anchorMax(max);
    rect.pivot(pivot);
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
}

}  // namespace

void GameScreenLayout::Apply(bool landscape) {
    const float m = margin;
    if (statusBar) {
        if (landscape) {
            Anchor(*statusBar, {0, 0}, {0, 1}, {0, 0.5f}, {m, 0}, {columnWidth, -2 * m});
        } else {
            Anchor(*statusBar, {0, 1}, {1, 1}, {0.5f, 1}, {0, -m}, {-2 * m, barHeight});
        }
    }
    // The parts share the bar along its length: across it in portrait, down it in landscape.
    float total = 0;
    // Shares are weights and need not add up to 1: 2, 1, 1 gives the parts 0 to 0.5, 0.5 to 0.75
    // and 0.75 to 1.
    for (float share : statusShares)
        total += share;
    float from = 0;
    for (size_t i = 0; i < statusParts.size() && i < statusShares.size(); ++i) {
        RectTransform* part = statusParts[i].get();
        const float to = from + statusShares[i] / total;
        // A missing part still uses up its share, leaving a gap.
        if (part) {
            // Anchors count upward from the bottom, so 1 - to puts the first part at the top.
            if (landscape)
                Anchor(*part, {0, 1 - to}, {1, 1 - from}, {0.5f, 0.5f}, {}, {});
            else
                Anchor(*part, {from, 0}, {to, 1}, {0.5f, 0.5f}, {}, {});
        }
        from = to;
    }
    if (controlBar) {
        if (landscape) {
            Anchor(*controlBar, {1, 0}, {1, 1}, {1, 0.5f}, {-m, 0}, {columnWidth, -2 * m});
        } else {
            Anchor(*controlBar, {0, 0}, {1, 0}, {0.5f, 0}, {0, m / 2}, {-2 * m, controlHeight});
        }
    }
    if (controlRow)
        controlRow->enabled(!landscape);
    if (controlColumn)
        controlColumn->enabled(landscape);
    if (note) {
        if (landscape) {
            Anchor(*note, {0, 0}, {1, 0}, {0.5f, 0}, {0, m / 2},
                   {-2 * (columnWidth + 2 * m), noteHeight});
        } else {
            // With the defaults the note starts at 16 + 150 + 16 = 182, which is 16 above the
            // control bar.
            Anchor(*note, {0, 0}, {1, 0}, {0.5f, 0}, {0, m / 2 + controlHeight + m / 2},
                   {-2 * m, noteHeight});
        }
    }
    if (BoardFraming* frame = framing.get()) {
        frame->area = body;
        // Sides without a bar are set to null, or the other shape's bars would go on bounding the
        // board.
        frame->topBar = landscape ? nullptr : statusBar;
        // The note lies above the control row in portrait: its top is the board's floor.
        frame->bottomBar = note ? note : landscape ? nullptr : controlBar;
        frame->leftBar = landscape ? statusBar : nullptr;
        frame->rightBar = landscape ? controlBar : nullptr;
    }
}

}  // namespace Vorn::App
