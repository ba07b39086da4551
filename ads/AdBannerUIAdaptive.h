// Keeps a vertical layout's bottom edge clear of the ad banner: the layout's bottom padding
// follows the banner size that the ads controller learns, clamped to `min` .. `max` and with
// `add` units of air on top.
//
// The banner is measured in screen pixels, the padding in the layout's canvas units. The
// height is converted through the scale of the canvas the layout sits under, so the same
// banner keeps the same layout clear on a small phone and on a tablet; on the 1080 x 1920
// reference screen the two units are the same. `min`, `max` and `add` are canvas units. When
// the screen's scale changes (a resize or rotation), the padding is worked out again from the
// last banner size.
//
// Until the controller learns a size (it reports none unless its `debugging` is on) and after
// the banner hides, the layout keeps `min` + `add` clear, or the space of the last banner it
// saw: the banner comes back after every full-screen ad and the layout should not jump.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {
class VerticalLayoutGroup;
}

namespace Vorn::Core::AdsSystem {

class AdsController;

class AdBannerUIAdaptive : public Platform::Component {
public:
    int min = 100;
    int max = 200;
    int add = 10;
    Platform::Ref<Platform::VerticalLayoutGroup> verticalLayoutGroup;

    // Takes a banner rectangle in screen pixels (as the controller reports it).
    void Adapt(Platform::Rect rect);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyPadding();
    // Pixels per canvas unit of the layout's canvas; 1 without one.
    float LayoutScale() const;

    Platform::Ref<AdsController> subscribedTo_;
    Platform::Rect banner_;
    float appliedScale_ = 0;
};

}  // namespace Vorn::Core::AdsSystem
