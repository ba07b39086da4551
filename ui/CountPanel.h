// A small whole number shown as a row of icons: the first `count` icons are on, the rest
// off. How on and off look is the panel's `behaviour`: icons shown or hidden, tinted in one
// of two colours, given one of two pictures, or made from a template on demand and then
// shown or hidden. The star displays of the level buttons, the information panel and the
// end-of-level panel are each one. The count lives only in memory.
//
// An icon may carry a SpriteRenderer, an Image, both or neither; tints and pictures go to
// whichever it carries. Every walk over `objects` visits only the icons that still exist and
// never reaches past the list, whatever the maximum says.
//
// SetCount and its relatives apply a change twice in a row (once through the `count`
// property, once directly), so actionZero, and with SpawnActive onChangeCountObjects, are
// raised twice for one call; writing `count` alone applies it once. The second application
// of an animated ChangeColor starts no new tweens, since the icons are already tweening.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Vector.h"
#include "ui/IntRange.h"

namespace Vorn::Platform {
class Slider;
}

namespace Vorn::Core::UIControls {

class CountPanel : public Vorn::Platform::Component {
public:
    // Stored as an int by scenes; a value outside the list applies only the hideIfZero and
    // actionZero steps.
    enum Behaviour : int {
        SetActive = 0,
        ChangeColor = 1,
        ChangeSprite = 2,
        SpawnActive = 3,
    };

    IntRange countValue{5, 0};
    // The count that OnValidate last applied; nothing else reads it.
    int oldCount = 5;
    Behaviour behaviour = SetActive;
    std::vector<Vorn::Platform::Ref<Vorn::Platform::GameObject>> objects;
    bool hideIfZero = false;
    Vorn::Platform::Color colorOn = Vorn::Platform::Color::white();
    Vorn::Platform::Color colorOff{0.35f, 0.35f, 0.35f, 1};
    bool byAnimation = false;
    // One icon's fade, and the stagger between icons.
    float animationColorTime = 0.5f;
    // Picture ids; an empty id is no picture.
    std::string spriteOn;
    std::string spriteOff;
    Vorn::Platform::Template objectPrefab;
    // Where SpawnActive puts its copies; the panel's own object when unset (and then kept).
    Vorn::Platform::Ref<Vorn::Platform::GameObject> parent;
    Vorn::Platform::Event<> actionZero;
    Vorn::Platform::Event<> onChangeCountObjects;

    int count() const { return countValue.Value(); }
    // Stores the value clamped, then applies the change once.
    void count(int value);
    int countMax() const { return countValue.MaxValue(); }
    // Stores the maximum (clamping the count), then shows icons 0..maximum-1 and hides the
    // rest, whatever the behaviour.
    void countMax(int value);

    void SetCount(int count);
    // The slider's value truncated toward zero.
    void SetCount(const Vorn::Platform::Slider& slider);
    // Drops a change that would leave 0..maximum: no clamping, no event.
    void AddCount(int count);
    void ResetCountMax();
    void ResetCountZero();
    void RefreshMax();
    // An empty off picture means the on picture for both; applies the ChangeSprite rule
    // whatever the behaviour.
    void SetSprites(std::string spriteOn, std::string spriteOff);
    // The active descendants of the panel, depth first in hierarchy order, the panel itself
    // left out; reversed when `invert`.
    void AddChildren(bool invert);

    // Starts ISetCountWithAnimation on this panel; a run already going on is not stopped.
    void SetCountWithAnimation(int count, float delay, float delayStep);
    // Zero at once; after `delay`, either the icons 0..count-1 fade in one after another
    // (byAnimation: the stored count stays 0) or the count steps up from 0 every `delayStep`
    // seconds; one more `delayStep` and the routine ends.
    Vorn::Platform::Routine ISetCountWithAnimation(int count, float delay, float delayStep);

    void ChangeCount(int newValue);
    void ChangeCount_SetActive(int newValue);
    void ChangeCount_ChangeColor(int newValue);
    // Uses only the stored count.
    void ChangeCount_ChangeSprite(int newValue);
    void ChangeCount_SpawnActive(int newValue);

    // The authoring hook: when the count differs from oldCount, clamps and applies it as
    // SetCount does and remembers it in oldCount.
    void OnValidate();

private:
    // Shows icons 0..maximum-1 and hides the rest.
    void ShowUpToMax();
    void CollectActiveDescendants(const Vorn::Platform::GameObject& object);
};

}  // namespace Vorn::Core::UIControls
