// Whether anything a set of world rectangles is made from may have moved: the structure of
// the scene's layout (sizes, anchors, activation, the tree), a placement of one of the
// watched objects, of anything below them or of an ancestor, or the screen's size.
// Components that read world rectangles every frame (what is centred, what shows, where the
// board fits) ask it first and skip the walks up the hierarchy while nothing they read moved,
// whatever else on the screen is animated.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace Vorn::Platform {

class LayoutWatch {
public:
    // True at the first call and whenever what the watched objects' world rectangles are made
    // from changed since the last call; objects that are null are skipped.
    template <class Range>
    bool Changed(const Scene& scene, const Range& watched) {
        uint64_t placed = 0;
        for (const auto& object : watched) {
            if (object)
                placed = std::max(placed, PlacedAt(object->transform()));
        }
        const uint64_t structure = scene.structureVersion();
        const Vector2 screen = Canvas::screenSize();
        if (seen_ && structure == structure_ && placed == placed_ && screen == screen_)
            return false;
        seen_ = true;
        structure_ = structure;
        placed_ = placed;
        screen_ = screen;
        return true;
    }
    template <class T>
    bool Changed(const Scene& scene, std::initializer_list<T> watched) {
        return Changed<std::initializer_list<T>>(scene, watched);
    }

private:
    // The last placement that moved `t`'s world rectangle or one below it.
    static uint64_t PlacedAt(const Transform& t) {
        uint64_t placed = t.subtreePlacedAt();
        for (const Transform* up = t.parent(); up; up = up->parent())
            placed = std::max(placed, up->placedAt());
        return placed;
    }

    bool seen_ = false;
    uint64_t structure_ = 0;
    uint64_t placed_ = 0;
    Vector2 screen_;
};

}  // namespace Vorn::Platform
