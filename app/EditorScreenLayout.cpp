#include "app/EditorScreenLayout.h"

#include "app/BoardFraming.h"
#include "app/Widgets.h"

namespace Vorn::App {

using Platform::RectTransform;

namespace {

void Anchor(RectTransform& rect, const Widgets::Placement& at) {
    Widgets::Place(rect.gameObject(), at);
}

}  // namespace

void EditorScreenLayout::Place(Panel& panel, bool landscape, bool before) const {
    const int columns = landscape || portraitColumns < 1 ? 1 : portraitColumns;
    const int count = static_cast<int>(panel.cells.size());
    const int rows = (count + columns - 1) / columns;
    const float p = padding;
    const float height = 2 * p + static_cast<float>(rows) * cellHeight +
                         static_cast<float>(rows > 0 ? rows - 1 : 0) * p;
    if (RectTransform* rect = panel.rect.get()) {
        const float m = margin;
        if (landscape) {
            const float side = before ? 0.0f : 1.0f;
            Anchor(*rect, {{side, 0.5f},
                           {side, 0.5f},
                           {side, 0.5f},
                           {before ? m : -m, 0},
                           {columnWidth, height}});
        } else if (before) {
            Anchor(*rect, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -m}, {-2 * m, height}});
        } else {
            Anchor(*rect, {{0, 0}, {1, 0}, {0.5f, 0}, {0, m / 2}, {-2 * m, height}});
        }
    }
    // Each column takes an equal share of the panel whatever its width: a cell spans its
    // share less its part of the padding, moved so that the gaps come out even.
    const float n = static_cast<float>(columns);
    const float less = (2 * p + (n - 1) * p) / n;
    for (int i = 0; i < count; ++i) {
        RectTransform* cell = panel.cells[static_cast<size_t>(i)].get();
        if (!cell)
            continue;
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        // The last cell alone on its row (the verdict's notes) takes the whole row.
        if (columns > 1 && i == count - 1 && i % columns == 0) {
            Anchor(*cell, {{0, 1},
                           {1, 1},
                           {0.5f, 1},
                           {0, -(p + row * (cellHeight + p))},
                           {-2 * p, cellHeight}});
            continue;
        }
        Anchor(*cell, {{column / n, 1},
                       {(column + 1) / n, 1},
                       {0.5f, 1},
                       {p - (column + 0.5f) * less + column * p, -(p + row * (cellHeight + p))},
                       {-less, cellHeight}});
    }
}

void EditorScreenLayout::Apply(bool landscape) {
    landscape_ = landscape;
    Place(first, landscape, true);
    Place(second, landscape, false);
    if (BoardFraming* frame = framing.get()) {
        frame->area = body;
        frame->topBar = landscape ? nullptr : first.rect;
        frame->bottomBar = landscape ? nullptr : second.rect;
        frame->leftBar = landscape ? first.rect : nullptr;
        frame->rightBar = landscape ? second.rect : nullptr;
    }
}

}  // namespace Vorn::App
