/*
 * Turns a Placement into a rectangle on a new scene object and adds the picture, text or button to
 * it. The first four functions only compute placements; the makers build on one another, from
 * Element through Picture and Label to TextButton. The references they return point to components
 * held by the scene's objects.
 */
#include "app/Widgets.h"

#include "app/ProceduralArt.h"

namespace Vorn::App::Widgets {

using Platform::Color;
using Platform::GameObject;
using Platform::Scene;
using Platform::Vector2;

Placement At(Vector2 anchor, Vector2 position, Vector2 size) {
    Placement at;
    at.anchorMin = anchor;
    at.anchorMax = anchor;
    at.position = position;
    at.size = size;
    return at;
}

// With the anchors in opposite corners, size is added to the parent's own: an inset of 10 gives
// -20, so a parent 400 wide holds an element 380 wide.
Placement Fill(float inset) {
    Placement at;
    at.anchorMin = {0, 0};
    at.anchorMax = {1, 1};
    at.size = {-2 * inset, -2 * inset};
    return at;
}

Placement Span(Vector2 anchorMin, Vector2 anchorMax) {
    Placement at;
    at.anchorMin = anchorMin;
    at.anchorMax = anchorMax;
    at.size = {0, 0};
    return at;
}

Placement TopBand(float height, float margin) {
    Placement at;
    at.anchorMin = {0, 1};
    at.anchorMax = {1, 1};
    // The pivot on the top edge lets the position set the gap above the band, whatever its height.
    at.pivot = {0.5f, 1};
    at.position = {0, -margin};
    at.size = {-2 * margin, height};
    return at;
}

Platform::RectTransform& Place(GameObject& object, const Placement& at) {
    auto& rect = Platform::RectTransform::On(object);
    // Size goes before position here, the reverse of their order in Placement.
    rect.Place(at.anchorMin, at.anchorMax, at.pivot, at.size, at.position);
    return rect;
}

GameObject& Element(Scene& scene, std::string name, GameObject& parent, const Placement& at) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    Place(object, at);
    return object;
}

Platform::Image& Picture(Scene& scene, std::string name, GameObject& parent, const Placement& at,
                         const char* sprite, Color color) {
    auto& image = Element(scene, std::move(name), parent, at).AddComponent<Platform::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

Platform::Text& Label(Scene& scene, std::string name, GameObject& parent, const Placement& at,
                      std::string text, float fontSize, Color color) {
    auto& label = Element(scene, std::move(name), parent, at).AddComponent<Platform::Text>();
    label.text(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

Platform::Button& TextButton(Scene& scene, std::string name, GameObject& parent,
                             const Placement& at, std::string caption, float fontSize, Color color,
                             Color captionColor) {
    Platform::Image& face = Picture(scene, std::move(name), parent, at, Pictures::button, color);
    // CaptionOf finds this child by its name, so the two strings have to stay the same.
    Label(scene, "Caption", face.gameObject(), Fill(), std::move(caption), fontSize, captionColor);
    return face.gameObject().AddComponent<Platform::Button>();
}

// The button must have a child "Caption" with a Text, as TextButton makes it; neither lookup is
// checked.
Platform::Text& CaptionOf(const Platform::Button& button) {
    return *button.gameObject().Find("Caption")->GetComponent<Platform::Text>();
}

}  // namespace Vorn::App::Widgets
