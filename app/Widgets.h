// Small makers of UI elements for the scene builder, so that its functions read as a list of
// what is on screen and where, in canvas units of the 1080 x 1920 reference.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorn::App::Widgets {

// Where an element sits in its parent's rectangle (see RectTransform).
struct Placement {
    Platform::Vector2 anchorMin{0.5f, 0.5f};
    Platform::Vector2 anchorMax{0.5f, 0.5f};
    Platform::Vector2 pivot{0.5f, 0.5f};
    Platform::Vector2 position{};
    Platform::Vector2 size{100, 100};
};

// `size` units, centred `position` units away from the point `anchor` (0..1) of the parent.
Placement At(Platform::Vector2 anchor, Platform::Vector2 position, Platform::Vector2 size);
// The parent's whole rectangle, less `inset` on every side.
Placement Fill(float inset = 0);
// The region of the parent between two anchor points, with no margin.
Placement Span(Platform::Vector2 anchorMin, Platform::Vector2 anchorMax);
// A band `height` high across the parent's top edge, `margin` in from the top and the sides.
Placement TopBand(float height, float margin);

Platform::RectTransform& Place(Platform::GameObject& object, const Placement& at);

// A bare element: an object with a rectangle.
Platform::GameObject& Element(Platform::Scene& scene, std::string name,
                              Platform::GameObject& parent, const Placement& at);
Platform::Image& Picture(Platform::Scene& scene, std::string name, Platform::GameObject& parent,
                         const Placement& at, const char* sprite, Platform::Color color);
// A label that lets the pointer through to whatever lies below.
Platform::Text& Label(Platform::Scene& scene, std::string name, Platform::GameObject& parent,
                      const Placement& at, std::string text, float fontSize, Platform::Color color);
// A tinted button picture with a caption filling it; the caption is the button's child
// "Caption".
Platform::Button& TextButton(Platform::Scene& scene, std::string name, Platform::GameObject& parent,
                             const Placement& at, std::string caption, float fontSize,
                             Platform::Color color, Platform::Color captionColor);
Platform::Text& CaptionOf(const Platform::Button& button);

}  // namespace Vorn::App::Widgets
