/*
 * Finds what lies under a point by walking the scene tree, and turns the primary button's state
 * into pointer and drag calls. One frame step per engine calls Process() on whichever system is
 * current. Process() handles press, then movement, then release, carrying press_, drag_ and the
 * last position from frame to frame. Handlers may destroy objects or disable this system, so
 * objects are held by Ref and checked again after calls go out.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

namespace {

// Per context: which event system is current, and which engine already runs the step.
struct EventSystemState {
    // A Ref, so a destroyed system reads as null here and current() falls back to searching the
    // scene.
    Ref<EventSystem> current;
    const Engine* steppedEngine = nullptr;
};

EventSystemState* State() {
    Context* context = Context::current();
    return context ? &context->Static<EventSystemState>() : nullptr;
}

template <class Handler = PointerHandler>
bool IsHandler(const Component& component) {
    return dynamic_cast<const Handler*>(&component) != nullptr;
}

// The enabled handlers of one kind on an object, by handle: a handler may destroy things.
template <class Handler = PointerHandler>
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
    // A copied list, so handlers that add or remove components do not disturb the delivery loop.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object.components()) {
        if (!component->destroyed() && component->isActiveAndEnabled() &&
            IsHandler<Handler>(*component)) {
            handlers.emplace_back(component.get());
        }
    }
    return handlers;
}

// The object a press (or a drag) on `hit` goes to: the nearest one, from `hit` up, that has
// a handler of that kind.
template <class Handler = PointerHandler>
GameObject* HandlerTarget(GameObject* hit) {
    // A DragHandler is also a PointerHandler, so an object with only a drag handler can be the
    // target of a press too.
    for (GameObject* object = hit; object; object = object->parent()) {
        if (!HandlersOn<Handler>(*object).empty())
            return object;
    }
    return nullptr;
}

template <class Handler = PointerHandler, class Call>
void Deliver(const GameObject& object, Call call) {
    // The object is read only while the list is built, so a handler may destroy it mid-loop. Each
    // handle is checked again because an earlier handler may have destroyed or disabled a later
    // one.
    for (const Ref<Component>& handle : HandlersOn<Handler>(object)) {
        Component* component = handle.get();
        if (!component || !component->isActiveAndEnabled())
            continue;
        call(*dynamic_cast<Handler*>(component));
    }
}

// Collects the hits of one point in one walk. Make a new one for each walk, since depth_ keeps
// counting up.
class Raycaster {
public:
    Raycaster(Vector2 point, std::vector<RaycastResult>& results)
        : point_(point), results_(results) {}

    void Visit(GameObject& object, const Canvas* canvas) {
        // Returning here skips the whole subtree, as do the group and canvas checks below.
        if (object.destroyed() || !object.activeInHierarchy())
            return;
        // Most elements have no group: the remembered look-up says so without a list.
        if (object.GetComponent<CanvasGroup>()) {
            for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
                if (group->isActiveAndEnabled() && !group->blocksRaycasts)
                    return;
            }
        }
        // Only the outermost canvas is taken. A nested canvas is not looked at, so elements below
        // it keep the root canvas's sorting order.
        if (!canvas) {
            if (const Canvas* own = object.GetComponent<Canvas>()) {
                // A disabled root canvas draws nothing, so nothing below it can be hit.
                if (!own->isActiveAndEnabled())
                    return;
                canvas = own;
            }
        }
        // Numbered before the children, in drawing order: a parent gets 0, its first child 1, that
        // child's own child 2, and the second child 3. A higher number therefore lies on top.
        const int depth = depth_++;
        if (canvas)
            Test(object, *canvas, depth);
        // A hit test changes nothing in the tree, so it walks the children where they are.
        for (const auto& child : object.children())
            Visit(*child, canvas);
    }

private:
    void Test(GameObject& object, const Canvas& canvas, int depth) {
        Component* target = nullptr;
        // An object with a graphic is judged by its graphics alone: if none is hit, its handlers
        // are not tried by rectangle.
        if (object.GetComponent<Graphic>()) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (graphic->raycastTarget && graphic->enabled() && graphic->Contains(point_)) {
                    target = graphic;
                    break;
                }
            }
        } else if (const auto* rect = object.GetComponent<RectTransform>()) {
            for (const auto& component : object.components()) {
                // Checking enabled() is enough, because Visit has already turned away inactive
                // objects.
                if (!component->destroyed() && component->enabled() && IsHandler(*component)) {
                    if (RectTransform::RectangleContainsScreenPoint(*rect, point_)) {
                        target = component.get();
                    }
                    // All handlers on the object share one rectangle, so the first enabled one
                    // settles the answer, hit or miss.
                    break;
                }
            }
        }
        if (!target)
            return;
        RaycastResult hit;
        hit.gameObject = &object;
        hit.target = target;
        hit.sortingOrder = canvas.sortingOrder;
        hit.depth = depth;
        hit.screenPosition = point_;
        results_.push_back(std::move(hit));
    }

    Vector2 point_;
    std::vector<RaycastResult>& results_;
    int depth_ = 0;
};

}  // namespace

EventSystem* EventSystem::current() {
    EventSystemState* state = State();
    if (!state)
        return nullptr;
    if (EventSystem* chosen = state->current.get(); chosen && chosen->isActiveAndEnabled()) {
        return chosen;
    }
    // Not null here, because State() returned a state.
    Context* context = Context::current();
    if (!context->engine)
        return nullptr;
    for (EventSystem* candidate : context->engine->scene().FindObjectsOfType<EventSystem>()) {
        if (candidate->isActiveAndEnabled())
            return candidate;
    }
    return nullptr;
}

void EventSystem::Awake() {
    EventSystemState* state = State();
    Context* context = Context::current();
    if (!state || !context->engine || state->steppedEngine == context->engine.get())
        return;
    state->steppedEngine = context->engine.get();
    // The step captures nothing and looks up the current system each frame, so it keeps working
    // after the component that registered it is gone.
    context->engine->AddFrameStep([](float, float) {
        if (EventSystem* system = EventSystem::current())
            system->Process();
    });
}

void EventSystem::OnEnable() {
    if (EventSystemState* state = State())
        state->current = this;
}

void EventSystem::OnDisable() {
    // Must run before press_ is cleared, as the end event reports it. Passing the last position
    // gives that event a zero delta.
    EndDrag(lastPosition_);
    press_ = nullptr;
    EventSystemState* state = State();
    // A system enabled later may have taken over, and its entry must stay.
    if (state && state->current == this)
        state->current = nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& event,
                             std::vector<RaycastResult>& results) const {
    const uint64_t version = scene().layoutVersion();
    const Vector2 screen = Canvas::screenSize();
    for (const Remembered& r : remembered_) {
        // Only the position of the event matters to the result. The screen is compared as well as
        // the layout version, because the canvas scale depends on it.
        if (r.layoutVersion == version && r.point == event.position && r.screen == screen) {
            results = r.results;
            return;
        }
    }
    results.clear();
    Raycaster raycaster(event.position, results);
    const auto roots = scene().roots();
    for (const auto& root : roots)
        raycaster.Visit(*root, nullptr);
    // Sorting order outranks depth: order 10 at depth 3 comes before order 0 at depth 40.
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingOrder != b.sortingOrder)
                             return a.sortingOrder > b.sortingOrder;
                         return a.depth > b.depth;
                     });
    Remembered& slot = remembered_[nextRemembered_];
    // The slots are reused in turn, so a fifth new raycast overwrites the first.
    nextRemembered_ = (nextRemembered_ + 1) % remembered_.size();
    slot = {event.position, screen, version, results};
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    PointerEventData event;
    event.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(event, results);
    return results;
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(-1);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Input& input = Input::current();
    // Any negative id means the primary pointer, not just -1.
    if (pointerId < 0)
        return !RaycastAll(input.mousePosition()).empty();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.fingerId == pointerId)
            return !RaycastAll(touch.position).empty();
    }
    return false;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled())
        return;
    const Input& input = Input::current();
    const Vector2 position = input.mousePosition();

    auto topmost = [this](Vector2 point) -> GameObject* {
        const auto hits = RaycastAll(point);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    };
    // Reads press_, pressPosition_ and lastPosition_ when called, so those must be up to date
    // before each event is made.
    auto makeEvent = [&](GameObject* under) {
        PointerEventData event;
        event.position = position;
        event.pressPosition = pressPosition_;
        event.delta = position - lastPosition_;
        event.pointerPress = press_;
        event.pointerCurrentRaycast = under;
        return event;
    };

    // Press and release are tested separately, so a tap that starts and ends within one frame
    // still gets down, up and click.
    if (input.GetMouseButtonDown(0)) {
        GameObject* under = topmost(position);
        // Press and drag targets are looked up separately and may be different objects; either is
        // null when nothing suitable lies under the pointer.
        press_ = HandlerTarget(under);
        drag_ = HandlerTarget<DragHandler>(under);
        dragging_ = false;
        pressPosition_ = position;
        if (GameObject* pressed = press_.get()) {
            const PointerEventData event = makeEvent(under);
            Deliver(*pressed, [&](PointerHandler& h) { h.OnPointerDown(event); });
        }
    } else if (input.GetMouseButton(0) && !(position == lastPosition_)) {
        const PointerEventData event = makeEvent(topmost(position));
        if (GameObject* pressed = press_.get()) {
            Deliver(*pressed, [&](PointerHandler& h) {
                // Drag handlers are skipped here; they get OnDrag through drag_ below, once the
                // drag has begun.
                if (!dynamic_cast<DragHandler*>(&h))
                    h.OnDrag(event);
            });
        }
        if (GameObject* dragged = drag_.get()) {
            const Vector2 moved = position - pressPosition_;
            // Compares squared distances from the press point, not from the last frame. With the
            // threshold at 10, a move of (6, 8) gives 100 and starts the drag, while (7, 7) gives
            // 98 and does not.
            if (!dragging_ &&
                moved.x * moved.x + moved.y * moved.y >= pixelDragThreshold * pixelDragThreshold) {
                dragging_ = true;
                Deliver<DragHandler>(*dragged, [&](DragHandler& h) { h.OnBeginDrag(event); });
            }
            // Checked again because OnBeginDrag may have destroyed the object or disabled this
            // system. The frame that begins a drag also delivers its first OnDrag, with the same
            // event.
            if (dragging_ && drag_) {
                Deliver<DragHandler>(*drag_.get(), [&](DragHandler& h) { h.OnDrag(event); });
            }
        }
    }
    // Set after the movement events, whose delta needs the old value; the release events below
    // therefore carry a zero delta.
    lastPosition_ = position;

    if (input.GetMouseButtonUp(0)) {
        // Saved first, because EndDrag clears dragging_ and the click test below still needs it.
        const bool dragged = dragging_;
        EndDrag(position);
        GameObject* pressed = press_.get();
        if (!pressed)
            return;
        // Looked up after OnEndDrag has run, so the hit reflects any change that handler made to
        // the layout.
        GameObject* under = topmost(position);
        const PointerEventData event = makeEvent(under);
        // Compares handler targets rather than raw hits, so a press on a button's label and a
        // release on its background still count as the same button.
        const bool releasedOverPress = HandlerTarget(under) == pressed;
        // Cleared before the handlers run, so pressedObject() is already null inside them; the
        // event made above still names the object.
        press_ = nullptr;
        const Ref<GameObject> keep = pressed;
        Deliver(*pressed, [&](PointerHandler& h) { h.OnPointerUp(event); });
        // An up handler may have destroyed the object.
        if (releasedOverPress && !dragged && keep) {
            Deliver(*keep.get(), [&](PointerHandler& h) { h.OnPointerClick(event); });
        }
    }
}

void EventSystem::EndDrag(Vector2 position) {
    // Both fields are cleared before any handler runs, so a handler that disables this system
    // re-enters EndDrag harmlessly and OnEndDrag is not sent twice.
    const bool wasDragging = std::exchange(dragging_, false);
    const Ref<GameObject> dragged = std::exchange(drag_, nullptr);
    // A press that never passed the threshold ends here without an event, as does a drag whose
    // object was destroyed.
    if (!wasDragging || !dragged)
        return;
    PointerEventData event;
    event.position = position;
    event.pressPosition = pressPosition_;
    event.delta = position - lastPosition_;
    event.pointerPress = press_;
    Deliver<DragHandler>(*dragged.get(), [&](DragHandler& h) { h.OnEndDrag(event); });
}

}  // namespace Vorn::Platform
