/*
 * Creates the pieces several screens share, such as audible buttons, centred rows, star rows and
 * pop-up panels, in the scene being built. The builders return references, so callers can wire or
 * adjust what they get. Two depend on earlier steps: Control connects the click sound only when
 * b.tap is already set, and PanelFrame needs b.out.keyboard, to which it adds the new panel. A
 * star row begins with a fixed number of icons and can grow later through the same helper.
 */
#include "app/SceneBuild.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/ProceduralArt.h"
#include "editor/NativeShareManager.h"
#include "levels/TileIds.h"
#include "levels/TileLevelData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "play/KeyboardControl.h"
#include "ui/AnimatedPanel.h"
#include "ui/CountPanel.h"

namespace Vorn::App {

using Core::UIControls::CountPanel;
using Platform::AudioSource;
using Platform::Button;
using Platform::GameObject;
using Platform::Image;
using Platform::Ref;
using Platform::Scene;
using Platform::Text;
using Platform::TextAnchor;
using Widgets::At;
using Widgets::Element;
using Widgets::Fill;
using Widgets::Label;
using Widgets::Picture;
using Widgets::Placement;

AudioSource& Sound(Scene& scene, const char* name, GameObject* parent,
                   std::shared_ptr<const Platform::AudioClip> clip, const char* group) {
    auto& source = scene.CreateObjectWith<AudioSource>(name, parent);
    source.clip = std::move(clip);
    source.outputAudioMixerGroup = group;
    return source;
}

Button& Control(SceneBuild& b, const char* name, GameObject& parent, const Placement& at,
                const char* caption, Color color) {
    Button& button = Widgets::TextButton(b.scene, name, parent, at, caption, Look::buttonSize,
                                         color, Look::text);
    // The sound is added before the caller gets the button, so it precedes the caller's own
    // listeners. With no tap source the button stays silent.
    if (b.tap)
        button.onClick.Add(b.tap, &AudioSource::Play);
    return button;
}

GameObject& CentredRow(SceneBuild& b, const char* name, GameObject& parent, const Placement& at,
                       float spacing) {
    GameObject& row = Element(b.scene, name, parent, at);
    auto& layout = row.AddComponent<Platform::HorizontalLayoutGroup>();
    layout.spacing = spacing;
    layout.childAlignment = TextAnchor::MiddleCenter;
    return row;
}

GameObject& ButtonRow(SceneBuild& b, GameObject& parent, const Placement& at) {
    return CentredRow(b, "Buttons", parent, at, 40);
}

namespace {
constexpr float starSpacing = 20;

void AddStarIcon(Platform::Scene& scene, CountPanel& row, float size) {
    // Names count from 1, so an empty row gets Star1 first. The icon takes colorOff as it is now,
    // so the row's colours must be set before icons are added.
    Image& icon = Picture(scene, fmt::format("Star{}", row.objects.size() + 1), row.gameObject(),
                          At({0.5f, 0.5f}, {}, {size, size}), Pictures::starIcon, row.colorOff);
    icon.raycastTarget = false;
    row.objects.emplace_back(icon.gameObject());
}
}  // namespace

CountPanel& StarRow(SceneBuild& b, GameObject& parent, const Placement& at) {
    GameObject& row = CentredRow(b, "Stars", parent, at, starSpacing);
    auto& stars = row.AddComponent<CountPanel>();
    stars.behaviour = CountPanel::ChangeColor;
    stars.colorOn = Look::gold;
    stars.colorOff = Look::starOff;
    stars.countValue = IntRange(starIcons, 0);
    for (int i = 0; i < starIcons; ++i)
        AddStarIcon(b.scene, stars, Look::starIcon);
    return stars;
}

void ShowStarCells(CountPanel& row, int cells) {
    // Icons are only ever added: a row that grew for one level keeps its extras for the next.
    while (static_cast<int>(row.objects.size()) < cells)
        AddStarIcon(row.scene(), row, Look::starIcon);
    // At least 1, so a level without star cells does not divide by zero below.
    const int shown = std::max(cells, 1);
    const float width = Platform::RectTransform::On(row.gameObject()).sizeDelta().x;
    // The gaps come off first and the icons share the rest. In a row 820 wide, 5 cells allow (820
    // - 80) / 5 = 148, so they stay at 140; 7 cells allow (820 - 120) / 7 = 100 and shrink to
    // that.
    const float fits = (width - starSpacing * static_cast<float>(shown - 1)) / shown;
    const float size = std::min(Look::starIcon, fits);
    // Surplus icons are resized too, so the whole row keeps one size.
    for (const auto& icon : row.objects) {
        if (icon)
            Platform::RectTransform::On(*icon).sizeDelta({size, size});
    }
    row.countMax(cells);
}

int StarCells(const TileLevelData* level) {
    if (!level)
        return 0;
    return static_cast<int>(std::count_if(level->tiles.begin(), level->tiles.end(),
                                          [](int32_t id) { return TileIds::IsStar(id); }));
}

void HideOnClick(Button& button, AnimatedPanel& panel) {
    // Holds a Ref and tests it at each click, so a click with no panel left does nothing.
    button.onClick.Add([panel = Ref<AnimatedPanel>(panel)] {
        if (panel)
            panel->Hide(false);
    });
}

NativeShareManager& ShareManager(SceneBuild& b) {
    if (!b.out.share)
        b.out.share = b.scene.CreateObjectWith<NativeShareManager>("ShareManager");
    return *b.out.share;
}

PanelParts PanelFrame(SceneBuild& b, GameObject& parent, const char* name, Vector2 cardSize) {
    GameObject& root = Element(b.scene, name, parent, Fill());
    root.SetActive(false);
    Image& backdrop = Picture(b.scene, "Backdrop", root, Fill(), "", Look::backdrop);
    // The card starts panelSlide off centre and positionOffset below is the same distance negated:
    // 120 - 120 = 0 puts it in the middle. Change both together.
    Image& card = Picture(b.scene, "Card", root, At({0.5f, 0.5f}, {0, Look::panelSlide}, cardSize),
                          Pictures::panel, Look::card);
    auto& group = card.gameObject().AddComponent<Platform::CanvasGroup>();
    group.alpha = 0;

    auto& panel = root.AddComponent<AnimatedPanel>();
    panel.panel = group;
    panel.background = backdrop.rectTransform();
    panel.baseBackAlpha = Look::backdropAlpha;
    panel.positionOffset = -Look::panelSlide;
    panel.backTime = 0.3f;
    panel.panelTime = 0.4f;
    panel.tweenType = Platform::Ease::easeOutCubic;
    b.out.keyboard->panels.emplace_back(panel);
    return {panel, card.gameObject()};
}

Text& Title(SceneBuild& b, GameObject& card, const char* text) {
    return Label(b.scene, "Title", card, At({0.5f, 1}, {0, -110}, {820, 110}), text,
                 Look::titleSize, Look::text);
}

}  // namespace Vorn::App
