// The tween manager: moves, scales, tints, fades and plain values that run over a number of
// seconds, one manager per engine, stepped by the frame loop after routines and before
// LateUpdate.
//
// Every tween belongs to a scene object. When that object is destroyed its tweens stop
// without calling back; Cancel(object) stops them too, also without calling back. Each tween
// reads its start value when it begins (after its delay), and the step that reaches the end
// writes the end value exactly before the completion runs. A tween's time starts when it is
// made: one made between frames first moves in the next frame, one made during a frame (in
// an Update, a routine or another tween's completion) in the frame after, as a routine's
// wait does. Completions may start or cancel tweens freely.
//
// Tints, fades and the property form of Move take a getter and a setter, so they work on
// whatever holds the value (an image's colour, a canvas group's alpha, a rectangle's
// anchored position). The getter and setter must check that their holder still exists: the
// manager only knows about the object the tween belongs to.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/tween/Tween.h"

namespace Vorn::Platform {

class GameObject;
struct TweenState;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's manager, made on first use and hooked into the engine's frame;
    // nullptr while no engine runs (no context installed, or the engine shutting down).
    static TweenManager* current();

    // World position.
    Tween Move(GameObject& target, Vector3 to, float duration);
    // Any position-like property of the object, through a getter and a setter.
    Tween Move(GameObject& target, std::function<Vector3()> get, std::function<void(Vector3)> set,
               Vector3 to, float duration);
    Tween MoveLocal(GameObject& target, Vector3 to, float duration);
    Tween MoveLocalX(GameObject& target, float to, float duration);
    Tween MoveLocalY(GameObject& target, float to, float duration);
    // Local scale.
    Tween Scale(GameObject& target, Vector3 to, float duration);
    // A colour, from its current value.
    Tween Tint(GameObject& target, std::function<Color()> get, std::function<void(Color)> set,
               Color to, float duration);
    // A colour between two given values, handed to onUpdate every step.
    Tween Tint(GameObject& target, Color from, Color to, float duration,
               std::function<void(Color)> onUpdate);
    // An opacity (or any float) from its current value.
    Tween Fade(GameObject& target, std::function<float()> get, std::function<void(float)> set,
               float to, float duration);
    // A float between two given values, handed to onUpdate every step.
    Tween Value(GameObject& target, float from, float to, float duration,
                std::function<void(float)> onUpdate);

    // Stops every tween of the object; none of them calls back.
    void Cancel(GameObject& target);
    // Whether the object has a tween that has not finished, its delayed ones included.
    bool IsTweening(const GameObject& target) const;
    // Tweens that have not finished.
    int count() const;

    // Moves every tween on by one frame: scaled or unscaled seconds, as each tween counts.
    void Step(float deltaTime, float unscaledDeltaTime);

private:
    Tween Add(GameObject& target, float duration, std::function<void()> begin,
              std::function<void(float)> apply);
    void HookIntoEngine();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    int lastId_ = 0;
    // Lives as long as this manager; the engine's frame step holds a weak copy.
    std::shared_ptr<int> alive_;
    // Held by the frame step the engine keeps; expired once that engine is gone.
    std::weak_ptr<int> hook_;
};

}  // namespace Vorn::Platform
