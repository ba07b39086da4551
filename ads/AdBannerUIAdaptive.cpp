#include "ads/AdBannerUIAdaptive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "ads/AdsController.h"
#include "platform/core/Clamp.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Vorn::Core::AdsSystem {

namespace {
// A banner size comes from outside the game: a NaN or an infinite height must still give a
// padding inside `lo` .. `hi`, and no step may overflow an int.
int Padding(double units, int lo, int hi, int extra) {
    if (std::isnan(units))
        units = lo;
    // The canvas scale is a float from log2 and exp2: 100 pixels at two thirds of a pixel per
    // unit come out a hair under 150 units, and must not truncate to 149.
    const double nearest = std::round(units);
    if (std::abs(units - nearest) < 1e-6 * std::max(1.0, std::abs(units)))
        units = nearest;
    const double whole =
        Platform::Clamp(std::trunc(units), static_cast<double>(lo), static_cast<double>(hi));
    const std::int64_t padded = static_cast<std::int64_t>(whole) + extra;
    return static_cast<int>(Platform::Clamp<std::int64_t>(padded, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
}
}  // namespace

void AdBannerUIAdaptive::OnEnable() {
    AdsController* ads = AdsController::instance();
    if (!ads)
        return;
    ads->onBannerDimensionsChanged.Add(this, &AdBannerUIAdaptive::Adapt);
    subscribedTo_ = ads;
    Adapt(ads->currentBannerDimensions);
}

void AdBannerUIAdaptive::OnDisable() {
    // The controller this component subscribed to, even if another one is the instance now.
    if (AdsController* ads = subscribedTo_.get())
        ads->onBannerDimensionsChanged.Remove(this, &AdBannerUIAdaptive::Adapt);
    subscribedTo_ = nullptr;
}

void AdBannerUIAdaptive::Update() {
    if (verticalLayoutGroup && LayoutScale() != appliedScale_)
        ApplyPadding();
}

void AdBannerUIAdaptive::Adapt(Platform::Rect rect) {
    Platform::Log::Info(
        fmt::format("    (x,y): ({},{}) - WxH: {}x{}", rect.x, rect.y, rect.width, rect.height));
    banner_ = rect;
    ApplyPadding();
}

void AdBannerUIAdaptive::ApplyPadding() {
    Platform::VerticalLayoutGroup* layout = verticalLayoutGroup.get();
    if (!layout)
        return;
    appliedScale_ = LayoutScale();
    layout->padding.bottom =
        Padding(static_cast<double>(banner_.height) / appliedScale_, min, max, add);
    // Laid out now rather than at the end of the frame, so code that places things against
    // the layout in this frame already sees the new padding.
    if (layout->isActiveAndEnabled())
        layout->LayoutNow();
}

float AdBannerUIAdaptive::LayoutScale() const {
    const Platform::VerticalLayoutGroup* layout = verticalLayoutGroup.get();
    const Platform::RectTransform* rect =
        layout ? layout->GetComponent<Platform::RectTransform>() : nullptr;
    const Platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

}  // namespace Vorn::Core::AdsSystem
