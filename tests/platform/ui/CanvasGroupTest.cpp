/*
 * Checks that canvas groups act on everything below them. Alpha is multiplied along the chain of
 * parents, whereas interaction and raycasts are allowed only if no group on the way up forbids
 * them. Both tests nest an inner element in an outer one and change the groups directly, with no
 * frame stepped in between.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

TEST(CanvasGroup, AlphaMultipliesDownTheHierarchy) {
    UiScene ui;
    RectTransform& outer = ui.Element("outer", {}, {500, 500});
    RectTransform& inner = ui.Element("inner", {}, {300, 300}, &outer.gameObject());
    Image& icon = ui.AddImage("icon", {}, {50, 50}, &inner.gameObject());
    icon.color.a = 0.8f;
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    outerGroup.alpha = 0.5f;
    innerGroup.alpha = 0.5f;

    // The icon's own alpha counts too: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(icon.effectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.gameObject()), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(outer.gameObject()), 0.5f);

    innerGroup.enabled(false);
    // A disabled group drops out of the product, leaving 0.8 * 0.5.
    EXPECT_FLOAT_EQ(icon.effectiveAlpha(), 0.4f);
}

TEST(CanvasGroup, AnyGroupAboveCanTurnInteractionAndRaycastsOff) {
    UiScene ui;
    RectTransform& outer = ui.Element("outer", {}, {500, 500});
    RectTransform& inner = ui.Element("inner", {}, {300, 300}, &outer.gameObject());
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    // Keeps its defaults, so the refusals below can come only from the outer group.
    inner.gameObject().AddComponent<CanvasGroup>();

    EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner.gameObject()));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner.gameObject()));
    outerGroup.interactable = false;
    outerGroup.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner.gameObject()));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(inner.gameObject()));
    // The effect goes downwards only and does not reach the canvas object.
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(ui.canvas->gameObject()));
}

}  // namespace
