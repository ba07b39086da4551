/*
 * Shows a count as a row of icons, where the icon at index i is on while i is below the count. A
 * new count is stored in countValue, read back from there and passed to ChangeCount, which updates
 * the icons in the way `behaviour` selects. A new maximum changes only which icons are active.
 * Icons can be destroyed while `objects` still lists them, so each walk over the list tests its
 * entries.
 */
#include "ui/CountPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace Vorn::Core::UIControls {

using Vorn::Platform::Color;
using Vorn::Platform::GameObject;
using Vorn::Platform::Image;
using Vorn::Platform::Ref;
using Vorn::Platform::Routine;
using Vorn::Platform::SpriteRenderer;
using Vorn::Platform::TweenManager;

namespace {
// The index as the int the rules compare with counts; lists never come near the limit.
int Index(size_t i) {
    return static_cast<int>(std::min<size_t>(i, std::numeric_limits<int>::max()));
}

void Tint(GameObject& icon, Color color) {
    if (auto* sprite = icon.GetComponent<SpriteRenderer>())
        sprite->color = color;
    if (auto* image = icon.GetComponent<Image>())
        image->color = color;
}
}  // namespace

void CountPanel::count(int value) {
    countValue.Value(value);
    ChangeCount(countValue.Value());
}

void CountPanel::countMax(int value) {
    countValue.MaxValue(value);
    ShowUpToMax();
}

void CountPanel::SetCount(int value) {
    count(value);
    ChangeCount(count());
}

void CountPanel::SetCount(const Vorn::Platform::Slider& slider) {
    const float value = std::trunc(slider.value());
    // A slider's bounds are floats; keep the cast defined for any of them.
    const float low = static_cast<float>(std::numeric_limits<int>::min());
    // INT_MAX has no exact float and would round up to 2^31, which an int cannot hold.
    const float high = 2147483520.0f;  // the largest float below 2^31
    // Clamping passes NaN through, so NaN is caught first and gives 0. A slider at 3.9 gives 3.
    SetCount(std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, low, high)));
}

// Refuses a step that would leave the range 0 to countMax instead of cutting it short: at 8 of 10,
// adding 2 gives 10 and adding 3 changes nothing. The wider sum cannot overflow.
void CountPanel::AddCount(int value) {
    const long long sum = static_cast<long long>(count()) + value;
    if (sum > countMax() || sum < 0)
        return;
    SetCount(static_cast<int>(sum));
}

void CountPanel::ResetCountMax() {
    SetCount(countMax());
}

void CountPanel::ResetCountZero() {
    SetCount(0);
}

void CountPanel::RefreshMax() {
    countValue.MaxValue(countValue.MaxValue());
    ShowUpToMax();
}

void CountPanel::SetSprites(std::string on, std::string off) {
    spriteOn = std::move(on);
    // Needs spriteOn set first: an empty `off` copies the new picture, and on and off icons then
    // look alike.
    spriteOff = off.empty() ? spriteOn : std::move(off);
    ChangeCount_ChangeSprite(count());
}

// Rebuilds the list from the descendants active at this moment, at any depth, each parent before
// its children. An active child inside an icon therefore takes an index of its own. With `invert`
// the row fills from the other end.
void CountPanel::AddChildren(bool invert) {
    objects.clear();
    CollectActiveDescendants(gameObject());
    if (invert)
        std::reverse(objects.begin(), objects.end());
}

void CountPanel::CollectActiveDescendants(const GameObject& object) {
    // A copy: nothing here changes the hierarchy, but the list is not ours to hold.
    const auto children = object.children();
    for (const auto& child : children) {
        // Below an inactive object nothing is active in the hierarchy either.
        if (child->destroyed() || !child->activeInHierarchy())
            continue;
        objects.emplace_back(*child);
        CollectActiveDescendants(*child);
    }
}

void CountPanel::SetCountWithAnimation(int value, float delay, float delayStep) {
    StartCoroutine(ISetCountWithAnimation(value, delay, delayStep));
}

// The stepped branch runs to the maximum, not to `value`, so its length does not depend on the
// value shown. With a maximum of 5 and a value of 3 it waits six steps, sets 0 to 3 in the first
// four and lets the last two pass.
Routine CountPanel::ISetCountWithAnimation(int value, float delay, float delayStep) {
    const auto step = Vorn::Platform::WaitForSeconds(delayStep);
    SetCount(0);
    co_await Vorn::Platform::WaitForSeconds(delay);
    if (byAnimation) {
        // Passes the value for display only; the stored count is not changed here.
        ChangeCount_ChangeColor(value);
    } else {
        // Wide enough to pass a maximum of INT_MAX without overflowing.
        for (long long i = 0; i <= countMax(); ++i) {
            co_await step;
            if (i <= value)
                SetCount(static_cast<int>(i));
        }
    }
    co_await step;
}

void CountPanel::ChangeCount(int newValue) {
    // Comes before the behaviour, which has the last word: SetActive and SpawnActive set every
    // icon's active state again, while the colour and sprite behaviours keep what is set here.
    if (hideIfZero) {
        if (newValue != 0) {
            ShowUpToMax();
        } else {
            for (size_t i = 0; i < objects.size(); ++i) {
                if (Ref<GameObject> icon = objects[i])
                    icon->SetActive(false);
            }
        }
    }
    switch (behaviour) {
        case SetActive:
            ChangeCount_SetActive(newValue);
            break;
        case ChangeColor:
            ChangeCount_ChangeColor(newValue);
            break;
        case ChangeSprite:
            ChangeCount_ChangeSprite(newValue);
            break;
        case SpawnActive:
            ChangeCount_SpawnActive(newValue);
            break;
    }
    // Raised after the icons are updated, on every pass at zero or below and not just on reaching
    // it.
    if (newValue <= 0)
        actionZero.Invoke();
}

void CountPanel::ChangeCount_SetActive(int newValue) {
    // Index walks re-read the size: activating an icon runs its components' hooks.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (Ref<GameObject> icon = objects[i])
            icon->SetActive(Index(i) < newValue);
    }
}

void CountPanel::ChangeCount_ChangeColor(int newValue) {
    TweenManager* tweens = TweenManager::current();
    for (size_t i = 0; i < objects.size(); ++i) {
        Ref<GameObject> icon = objects[i];
        if (!icon)
            continue;
        const bool on = Index(i) < count();
        if (Index(i) < newValue && newValue > 0 && byAnimation && tweens) {
            // A tween already on the icon is left to finish, so a repeated pass does not start it
            // over.
            if (tweens->IsTweening(*icon))
                continue;
            const Color from = on ? colorOn : colorOff;
            const Color to = on ? colorOff : colorOn;
            // Staggers the icons so that each starts as the one before it ends. With a stored
            // count of 0 and a newValue of 3, icons 0, 1 and 2 go from colorOff to colorOn after
            // 0, 1 and 2 times animationColorTime.
            const float delay = animationColorTime * static_cast<float>(i);
            if (auto* found = icon->GetComponent<SpriteRenderer>()) {
                Ref<SpriteRenderer> sprite(found);
                tweens
                    ->Tint(*icon, from, to, animationColorTime,
                           [sprite](Color c) {
                               if (sprite)
                                   sprite->color = c;
                           })
                    .SetDelay(delay);
            }
            if (auto* found = icon->GetComponent<Image>()) {
                Ref<Image> image(found);
                tweens
                    ->Tint(*icon, from, to, animationColorTime,
                           [image](Color c) {
                               if (image)
                                   image->color = c;
                           })
                    .SetDelay(delay);
            }
        } else {
            Tint(*icon, on ? colorOn : colorOff);
        }
    }
}

// Goes by the stored count, which lets SetSprites redraw the pictures when no count has changed.
void CountPanel::ChangeCount_ChangeSprite(int /*newValue*/) {
    for (size_t i = 0; i < objects.size(); ++i) {
        Ref<GameObject> icon = objects[i];
        if (!icon)
            continue;
        const std::string& picture = Index(i) < count() ? spriteOn : spriteOff;
        if (auto* sprite = icon->GetComponent<SpriteRenderer>())
            sprite->sprite = picture;
        if (auto* image = icon->GetComponent<Image>())
            image->sprite = picture;
    }
}

void CountPanel::ChangeCount_SpawnActive(int newValue) {
    // Destroyed icons go first, so that they count as missing below and are replaced. Walking
    // backwards keeps an erase from shifting entries not yet visited.
    for (size_t i = objects.size(); i-- > 0;) {
        if (!objects[i])
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!parent)
        parent = Ref<GameObject>(gameObject());
    // With a maximum of 5 and three icons left, two copies are made. It is negative when there are
    // more icons than the maximum; none is made then, and the surplus stays in the list.
    const int missing = countMax() - Index(objects.size());
    // Without a template there is nothing to copy; the icons there are still follow the count.
    if (objectPrefab) {
        for (int k = 1; k <= missing && parent; ++k) {
            GameObject& copy = scene().Instantiate(objectPrefab, parent.get());
            copy.name(objectPrefab.name + " (" + std::to_string(k) + ")");
            objects.emplace_back(copy);
        }
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (Ref<GameObject> icon = objects[i])
            icon->SetActive(Index(i) < newValue);
    }
    onChangeCountObjects.Invoke();
}

void CountPanel::OnValidate() {
    if (count() == oldCount)
        return;
    SetCount(count());
    // Read back after SetCount, so that it matches the value stored and the next call finds
    // nothing to do.
    oldCount = count();
}

// Ignores the count: with a maximum of 3 and five icons, icons 0 to 2 become active and 3 and 4
// inactive.
void CountPanel::ShowUpToMax() {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (Ref<GameObject> icon = objects[i])
            icon->SetActive(Index(i) < countMax());
    }
}

}  // namespace Vorn::Core::UIControls
