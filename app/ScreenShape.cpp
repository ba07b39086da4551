/*
 * Works out canvas scaling from a screen size in static functions that keep no state, while Apply
 * remembers the last size and shape so that Update acts only on a change.
 */
#include "app/ScreenShape.h"

namespace Vorn::App {

using Platform::Canvas;
using Platform::Vector2;

bool ScreenShape::IsLandscape(Vector2 screen) {
    return screen.x > screen.y * landscapeRatio;
}

float ScreenShape::MatchFor(Vector2 screen) {
    if (IsLandscape(screen))
        return 1;
    const Vector2 ref = Canvas::referenceResolution;
    // The smaller ratio is the tighter side: 1080 x 1350 gives 1 against 0.70, so the height is
    // followed.
    return screen.x / ref.x <= screen.y / ref.y ? 0.0f : 1.0f;
}

float ScreenShape::ScaleFor(Vector2 screen) {
    return Canvas::ScaleFactorFor(screen, Canvas::referenceResolution, MatchFor(screen));
}

Vector2 ScreenShape::BannerSizeFor(Vector2 screen) {
    const float scale = ScaleFor(screen);
    return {960 * scale, 150 * scale};
}

void ScreenShape::Start() {
    Apply(Canvas::screenSize());
}

void ScreenShape::Update() {
    const Vector2 screen = Canvas::screenSize();
    if (!(screen == applied_))
        Apply(screen);
}

void ScreenShape::Apply(Vector2 screen) {
    applied_ = screen;
    if (canvas)
        canvas->matchWidthOrHeight = MatchFor(screen);
    const bool landscape = IsLandscape(screen);
    // everApplied_ lets the first call through even when the shape equals the default, portrait.
    if (landscape == landscape_ && everApplied_)
        return;
    landscape_ = landscape;
    everApplied_ = true;
    onShape.Invoke(landscape);
}

}  // namespace Vorn::App
