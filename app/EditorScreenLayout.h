// Places the editor screen's two tool panels for the screen's shape. Portrait: one panel
// above the board and one below it, each holding its cells two to a row (a last cell alone
// on its row takes all of it); landscape: one panel each side of the board, its cells one
// above another. Every cell is `cellHeight` high and a panel is as tall as its cells need. The
// panels sit in `body`, the screen above the ad banner.
//
// The board's framing is shared with the game screen, so the layout only tells it which
// panels bound the board while `framing` is set: the editor sets it as its screen comes
// into view and hands it back as the screen goes.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::App {

class BoardFraming;

class EditorScreenLayout : public Platform::Component {
public:
    struct Panel {
        Platform::Ref<Platform::RectTransform> rect;
        std::vector<Platform::Ref<Platform::RectTransform>> cells;
    };

    Platform::Ref<BoardFraming> framing;
    Platform::Ref<Platform::RectTransform> body;
    // Above the board in portrait, left of it in landscape.
    Panel first;
    // Below the board in portrait, right of it in landscape.
    Panel second;
    // The lines of the first panel's last cell (the verdict's notes), top to bottom, the last
    // being the status line. Portrait shows `portraitNoteLines` of them above the status;
    // landscape, whose column is narrow and has room below, makes the cell
    // `landscapeNoteRows` cells high and shows them all.
    std::vector<Platform::Ref<Platform::RectTransform>> noteLines;
    int portraitNoteLines = 2;
    int landscapeNoteRows = 3;

    float margin = 32;
    float padding = 16;  // inside a panel, round its cells and between them
    float cellHeight = 110;
    float columnWidth = 760;  // landscape: each panel's width
    int portraitColumns = 2;

    void Apply(bool landscape);
    bool landscape() const { return landscape_; }

private:
    void Place(Panel& panel, bool landscape, bool before) const;
    void PlaceNoteLines(bool landscape) const;

    bool landscape_ = false;
};

}  // namespace Vorn::App
