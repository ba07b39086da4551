// The board size of an old-format level: a board layer object carrying this component.
#pragma once

#include "platform/core/Component.h"
#include "platform/tiles/Cell.h"

class LevelTilemapSize : public Vorn::Platform::Component {
public:
    Vorn::Size2 size{8, 14};
};
