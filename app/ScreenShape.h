// Lays the screens out from the window's shape. Portrait and square windows keep the
// 1080 x 1920 portrait layout, scaled so that all of it fits (the canvas follows whichever
// side is the tighter one); a window clearly wider than tall is landscape, laid out 1920
// canvas units high, with the game's bars beside the board instead of above and below it.
//
// It watches the screen size and, when the shape changes (and once at start), sets the
// canvas's match and tells `onShape` whether the screen is now landscape.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/ui/Canvas.h"

namespace Vorn::App {

class ScreenShape : public Platform::Component {
public:
    // Wider than this share of the height is landscape.
    static constexpr float landscapeRatio = 1.25f;

    Platform::Ref<Platform::Canvas> canvas;
    Platform::Event<bool> onShape;

    static bool IsLandscape(Platform::Vector2 screen);
    // The canvas's match for a screen: 0 follows the width, 1 the height.
    static float MatchFor(Platform::Vector2 screen);
    // Pixels per canvas unit on a screen.
    static float ScaleFor(Platform::Vector2 screen);
    // The local ad network's banner for a screen: a phone banner, 960 x 150 canvas units.
    static Platform::Vector2 BannerSizeFor(Platform::Vector2 screen);

    bool landscape() const { return landscape_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(Platform::Vector2 screen);

    Platform::Vector2 applied_{-1, -1};
    bool landscape_ = false;
    bool everApplied_ = false;
};

}  // namespace Vorn::App
