// Places the game screen's bars for the screen's shape. Portrait: the level, moves and time
// across the top and the controls in a row at the bottom, the board between them. Landscape:
// the same two bars as columns, one each side of the board, every part stacked top to
// bottom. The bars sit in `body`, the screen above the ad banner, so neither shape puts a
// control under the banner; the board's framing is told which bars bound it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Vorn::App {

class BoardFraming;

class GameScreenLayout : public Platform::Component {
public:
    Platform::Ref<BoardFraming> framing;
    Platform::Ref<Platform::RectTransform> body;
    Platform::Ref<Platform::RectTransform> statusBar;
    // The status bar's parts, in reading order; each takes its share of the bar.
    std::vector<Platform::Ref<Platform::RectTransform>> statusParts;
    std::vector<float> statusShares;
    Platform::Ref<Platform::RectTransform> controlBar;
    Platform::Ref<Platform::HorizontalLayoutGroup> controlRow;
    Platform::Ref<Platform::VerticalLayoutGroup> controlColumn;
    // A line of text under the board (the hint): just above the control row in portrait, at
    // the bottom between the columns in landscape. The board is framed above it, so no word
    // lies on the board.
    Platform::Ref<Platform::RectTransform> note;

    float margin = 32;
    float barHeight = 240;      // portrait: the status bar's height
    float controlHeight = 150;  // portrait: the control row's height
    float columnWidth = 560;    // landscape: each column's width
    float noteHeight = 70;

    void Apply(bool landscape);
};

}  // namespace Vorn::App
