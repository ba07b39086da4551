#include "app/EditorScreenLayout.h"

#include <algorithm>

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
    // The notes are the first panel's last cell; in landscape they take more than one row.
    const int noteRows = before && landscape ? std::max(landscapeNoteRows, 1) : 1;
    const float lastHeight =
        static_cast<float>(noteRows) * cellHeight + static_cast<float>(noteRows - 1) * p;
    const float height = 2 * p + static_cast<float>(rows) * cellHeight +
                         static_cast<float>(rows > 0 ? rows - 1 : 0) * p +
                         (rows > 0 ? lastHeight - cellHeight : 0);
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
        // The last cell alone on its row (the verdict's notes) takes the whole row, and the
        // notes' height.
        if (i == count - 1 && i % columns == 0) {
            Anchor(*cell, {{0, 1},
                           {1, 1},
                           {0.5f, 1},
                           {0, -(p + row * (cellHeight + p))},
                           {-2 * p, lastHeight}});
            continue;
        }
        Anchor(*cell, {{column / n, 1},
                       {(column + 1) / n, 1},
                       {0.5f, 1},
                       {p - (column + 0.5f) * less + column * p, -(p + row * (cellHeight + p))},
                       {-less, cellHeight}});
    }
}

void EditorScreenLayout::PlaceNoteLines(bool landscape) const {
    const int count = static_cast<int>(noteLines.size());
    if (count == 0)
        return;
    // The verdict's lines shown, then the status line, each an equal slot of the cell.
    const int verdictLines = landscape ? count - 1 : std::min(portraitNoteLines, count - 1);
    const float slots = static_cast<float>(verdictLines + 1);
    for (int i = 0; i < count; ++i) {
        RectTransform* line = noteLines[static_cast<size_t>(i)].get();
        if (!line)
            continue;
        const bool status = i == count - 1;
        const bool shown = status || i < verdictLines;
        line->gameObject().SetActive(shown);
        if (!shown)
            continue;
        const float slot = status ? slots - 1 : static_cast<float>(i);
        Anchor(*line, Widgets::Span({0, 1 - (slot + 1) / slots}, {1, 1 - slot / slots}));
    }
}

void EditorScreenLayout::Apply(bool landscape) {
    landscape_ = landscape;
    Place(first, landscape, true);
    Place(second, landscape, false);
    PlaceNoteLines(landscape);
    if (BoardFraming* frame = framing.get()) {
        frame->area = body;
        frame->topBar = landscape ? nullptr : first.rect;
        frame->bottomBar = landscape ? nullptr : second.rect;
        frame->leftBar = landscape ? first.rect : nullptr;
        frame->rightBar = landscape ? second.rect : nullptr;
    }
}

}  // namespace Vorn::App
