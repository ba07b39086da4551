// One kind of tile: what a board cell can hold. The app's content makes the kinds once and
// hands them to the scene; layers, palettes and level records refer to them through TileRef.
#pragma once

#include <string>

#include "platform/core/Vector.h"

namespace Vorn::Platform {

struct TileKind {
    // The asset name, shown in the editor's palette.
    std::string name;
    // The kind's own tint: what a cell shows until someone tints it, and the palette colour.
    Color color = Color::white();
    // Which picture the renderer draws for this kind; the renderer owns the mapping.
    std::string pictureId;
};

}  // namespace Vorn::Platform
