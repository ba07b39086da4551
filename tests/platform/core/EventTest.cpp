/*
 * Checks that an event calls its handlers in the order they were added, and that the list may
 * change while it is being raised. Handlers are either plain callables or a component paired with
 * a method. The pair is what removal and lookup go by, and it lets the event skip components that
 * have been destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

class Listener : public Component {
public:
    std::vector<int> heard;
    Event<int>* event = nullptr;
    void Hear(int v) { heard.push_back(v); }
    void HearAndLeave(int v) {
        heard.push_back(v);
        // Takes itself off the list from inside its own call, so the raise in progress must
        // survive losing the handler it is running.
        event->Remove(this, &Listener::HearAndLeave);
    }
};

TEST(Event, RaisesInOrderAndRemovesByIdentity) {
    HeadlessRig rig;
    auto& a = rig.scene().CreateObjectWith<Listener>("a");
    auto& b = rig.scene().CreateObjectWith<Listener>("b");
    Event<int> event;
    std::vector<int> order;
    event.Add([&](int v) { order.push_back(v * 10); });
    event.Add(&a, &Listener::Hear);
    event.Add(&b, &Listener::Hear);
    EXPECT_TRUE(event.Contains(&a, &Listener::Hear));

    event.Invoke(1);
    // Only the pair of a and Hear goes. The same method on b stays and hears the 2.
    event.Remove(&a, &Listener::Hear);
    EXPECT_FALSE(event.Contains(&a, &Listener::Hear));
    event.Invoke(2);
    EXPECT_EQ(order, (std::vector<int>{10, 20}));
    EXPECT_EQ(a.heard, std::vector<int>{1});
    EXPECT_EQ(b.heard, (std::vector<int>{1, 2}));
}

TEST(Event, ToleratesChangesWhileRaisingAndSkipsDestroyedHandlers) {
    HeadlessRig rig;
    auto& a = rig.scene().CreateObjectWith<Listener>("a");
    auto& b = rig.scene().CreateObjectWith<Listener>("b");
    Event<int> event;
    a.event = &event;
    int late = 0;
    event.Add(&a, &Listener::HearAndLeave);
    event.Add([&](int) {
        event.Add([&](int) { ++late; });  // joins for the next raise only
        event.Remove(&b, &Listener::Hear);
    });
    event.Add(&b, &Listener::Hear);

    // a hears 1 and leaves, then the callable adds a handler and removes b, whose turn hasn't come
    // yet. Neither the new handler nor b is called in this raise.
    event.Invoke(1);
    EXPECT_EQ(a.heard, std::vector<int>{1});
    EXPECT_TRUE(b.heard.empty()) << "removed before its turn";
    EXPECT_EQ(late, 0);

    auto& c = rig.scene().CreateObjectWith<Listener>("c");
    event.Clear();
    event.Add(&c, &Listener::Hear);
    rig.scene().DestroyImmediate(c.gameObject());
    // The destroyed component's handler no longer counts, though nobody removed it.
    EXPECT_EQ(event.count(), 0);
    event.Invoke(2);  // c's memory is still held, but it must not be called
    EXPECT_TRUE(c.heard.empty());
}

}  // namespace
