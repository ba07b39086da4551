/*
 * Builds one canvas with a bottom banner and a full-screen ad, both hidden at first, then shows or
 * hides them each frame by the local network's state. Awake creates the objects and keeps
 * references to the parts that change; LateUpdate polls the network and copies its state into
 * them. Control goes the other way only through the close button: it tells the network to close,
 * and the screen itself goes away when LateUpdate next finds no ad on screen.
 */
#include "platform/sdk/LocalAdOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorn::Platform {

namespace {
// Looked up afresh at each use, so no pointer is kept from one frame to the next. The cast gives
// null when there is no default SDK or it is of another kind, and callers must check for that.
LocalAdNetwork* Network() {
    return dynamic_cast<LocalAdNetwork*>(AdsSdk::defaultInstance());
}

RectTransform& Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                     Vector2 position = {}) {
    RectTransform& rect = RectTransform::On(object);
    rect.anchorMin(anchorMin);
    rect.anchorMax(anchorMax);
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
    return rect;
}

Text& Label(Scene& scene, GameObject& parent, const char* name, std::string text, float size,
            Vector2 position) {
    auto& label = scene.CreateObjectWith<Text>(name, &parent);
    // The box is centred in the parent and half as tall again as the font: size 44 gets a height
    // of 66.
    Place(label.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, size * 1.5f}, position);
    label.text(std::move(text));
    label.fontSize = size;
    return label;
}
}  // namespace

void LocalAdOverlay::Awake() {
    Scene& scene = this->scene();
    Scene::BuildScope build(scene);
    auto& canvas = scene.CreateObjectWith<Canvas>("Ad network overlay", &gameObject());
    canvas.sortingOrder = sortingOrder;
    GameObject& root = canvas.gameObject();

    auto& banner = scene.CreateObjectWith<Image>("Banner", &root);
    banner.color = {0.93f, 0.93f, 0.90f, 1};
    Place(banner.gameObject(), {0.5f, 0}, {0.5f, 0}, {960, 150});
    // The pivot sits on the bottom edge, at the anchor, so the banner rests on the canvas's lower
    // border and grows upwards when LateUpdate changes its height.
    RectTransform::On(banner.gameObject()).pivot({0.5f, 0});
    auto& bannerText = Label(scene, banner.gameObject(), "Text", "Your ad here", 44, {});
    bannerText.color = {0.25f, 0.25f, 0.3f, 1};
    banner.gameObject().SetActive(false);
    banner_ = banner.gameObject();

    auto& screen = scene.CreateObjectWith<Image>("Full screen", &root);
    screen.color = {0.05f, 0.06f, 0.09f, 0.97f};
    // Anchored to opposite corners with no size added, so it covers the canvas whatever the
    // window's shape.
    Place(screen.gameObject(), {0, 0}, {1, 1}, {0, 0});
    title_ = Label(scene, screen.gameObject(), "Title", "Advertisement", 72, {0, 200});
    Label(scene, screen.gameObject(), "Note", "A local test ad: nothing leaves this device", 40,
          {0, 80});
    auto& close = scene.CreateObjectWith<Image>("Close", &screen.gameObject());
    close.color = {0.3f, 0.55f, 0.95f, 1};
    close.sprite = "button";
    Place(close.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 140}, {0, -200});
    Label(scene, close.gameObject(), "Label", "Close", 56, {});
    // Captures nothing and finds the network at the click, so the handler depends neither on this
    // component nor on the network that was there at Awake.
    close.gameObject().AddComponent<Button>().onClick.Add([] {
        if (LocalAdNetwork* network = Network())
            network->Close();
    });
    screen.gameObject().SetActive(false);
    fullScreen_ = screen.gameObject();
}

void LocalAdOverlay::LateUpdate() {
    LocalAdNetwork* network = Network();
    if (banner_) {
        const bool show = network && network->bannerVisible();
        banner_->SetActive(show);
        if (show) {
            // The network reports its banner in screen pixels; the canvas lays out in its units.
            const Rect pixels = network->GetCurrentBannerDimensions();
            const Canvas* canvas = banner_->parent()->GetComponent<Canvas>();
            // A missing canvas or a scale of zero counts as 1, which keeps the divisions below
            // defined. At scale 2 a banner 300 pixels high becomes 150 units, with words of size
            // 45.
            const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
            RectTransform::On(*banner_).sizeDelta({pixels.width / scale, pixels.height / scale});
            // The words keep to the banner whatever the window's shape made of its units.
            if (auto* words =
                    banner_->Find("Text") ? banner_->Find("Text")->GetComponent<Text>() : nullptr)
                words->fontSize = pixels.height / scale * 0.3f;
        }
    }
    if (fullScreen_) {
        // Without a local network this is empty, which hides the screen just as having no ad does.
        const auto kind = network ? network->onScreen() : std::nullopt;
        fullScreen_->SetActive(kind.has_value());
        if (kind && title_) {
            title_->text(*kind == AdKind::Incentivized ? "Rewarded video"
                         : *kind == AdKind::Video      ? "Video advertisement"
                                                       : "Advertisement");
        }
    }
}

}  // namespace Vorn::Platform
