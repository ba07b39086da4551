/*
 * Checks how long the engine may sleep between frames and what that sleep does to game time. A
 * scripted backend supplies the clock, the changed and paused flags and a record of waits, while a
 * component starts routines and delayed calls that need waking. Tests move the clock or set a
 * flag, step the engine, then read the rest it proposes: zero means another frame at once,
 * infinity means until input. The clock moves only when a test or a wait moves it, so the results
 * don't depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"

using namespace Vorn::Platform;

namespace {

// Infinity must be compared with ==, because the difference of two infinities is NaN and a
// tolerance check would fail.
constexpr double never = std::numeric_limits<double>::infinity();

// A backend whose frames show nothing new unless told, whose waits pass on its clock, and
// that asks to quit after a number of waits.
class RestBackend : public Backend {
public:
    double now = 0;
    bool changed = false;
    bool paused = false;
    std::vector<double> waits;
    size_t quitAfterWaits = 1;

    double Now() override { return now; }
    void PollInput(Input&) override {}
    void Present(Scene&) override {}
    Vector2 screenSize() const override { return {1080, 1920}; }
    // Ends Run after the given number of waits. Without it the loop would have no reason to
    // return.
    bool quitRequested() const override { return waits.size() >= quitAfterWaits; }
    bool frameChanged() const override { return changed; }
    bool appPaused() const override { return paused; }
    void WaitForEvents(double seconds) override {
        waits.push_back(seconds);
        // An endless wait moves the clock by a finite 1000 s. Adding infinity would spoil every
        // later time difference.
        now += seconds == never ? 1000 : seconds;
    }
};

class Waiter : public Component {
public:
    std::vector<double> resumedAt;
    int updates = 0;
    std::vector<bool> pauses;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    Routine Seconds(double seconds) {
        co_await WaitForSeconds(seconds);
        resumedAt.push_back(Time::current().time);
    }
    Routine RealSeconds(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        resumedAt.push_back(Time::current().unscaledTime);
    }
    Routine TwoFrames() {
        co_await NextFrame();
        co_await NextFrame();
    }
    void Ping() { resumedAt.push_back(Time::current().time); }
};

// An engine on the backend above with one component to wait with; its first frame is run.
struct RestRig {
    // The raw pointer is taken before the move, because made is null afterwards. It stays usable
    // as long as the engine keeps the backend.
    RestRig() {
        auto made = std::make_unique<RestBackend>();
        backend = made.get();
        context.engine = std::make_unique<Engine>(std::move(made));
        waiter = &engine().scene().CreateObjectWith<Waiter>("waiter");
        engine().Step();  // Start has run; the frame showed nothing new
    }
    Engine& engine() { return *context.engine; }

    Context context;
    // Declared after context, so the scope is in place before the constructor body builds the
    // engine and is closed before the context is destroyed.
    ContextScope scope{context};
    RestBackend* backend = nullptr;
    Waiter* waiter = nullptr;
};

class EngineRest : public ::testing::Test {
protected:
    Engine& engine() { return rig.engine(); }
    // Must stay ahead of the two pointers below, which are copied from it. Members are initialised
    // in the order of declaration.
    RestRig rig;
    RestBackend* backend = rig.backend;
    Waiter* waiter = rig.waiter;
};

TEST_F(EngineRest, AFrameThatShowedNothingNewRestsUntilInputOrTheEarliestWakeAsked) {
    EXPECT_EQ(engine().restSeconds(), never) << "nothing awaited: until the next input";
    backend->changed = true;
    engine().Step();
    EXPECT_EQ(engine().restSeconds(), 0) << "a frame that showed something new goes on";
    backend->changed = false;

    // The routine starts between frames and stops at its first NextFrame. The next step carries it
    // to the second one, so a further frame is due, and the step after that ends it.
    waiter->StartCoroutine(waiter->TwoFrames());
    engine().Step();
    EXPECT_EQ(engine().restSeconds(), 0) << "a routine waiting for the next frame";
    engine().Step();
    EXPECT_EQ(engine().restSeconds(), never) << "the routine is over";
}

TEST_F(EngineRest, TimedWaitsAndWakeRequestsSetHowLongTheRestIs) {
    // The rest is in real seconds, so scaled waits are divided by the time scale: 2 s at half
    // speed rest for 4, and a wake 3 s ahead at double speed for 1.5. At scale zero a scaled wait
    // can't come due and asks for no wake at all.
    struct Case {
        const char* what;
        float timeScale;
        void (*ask)(Engine&, Waiter&);
        double rest;
    } cases[] = {
        {"scaled wait", 1, [](Engine&, Waiter& w) { w.StartCoroutine(w.Seconds(2)); }, 2},
        {"scaled wait, time at half speed", 0.5f,
         [](Engine&, Waiter& w) { w.StartCoroutine(w.Seconds(2)); }, 4},
        {"scaled wait, time frozen", 0, [](Engine&, Waiter& w) { w.StartCoroutine(w.Seconds(2)); },
         never},
        {"real wait, time frozen", 0,
         [](Engine&, Waiter& w) { w.StartCoroutine(w.RealSeconds(1.5)); }, 1.5},
        {"delayed call", 1, [](Engine&, Waiter& w) { w.Invoke(&Waiter::Ping, 0.5); }, 0.5},
        {"keep awake", 1, [](Engine& e, Waiter&) { e.KeepAwake(); }, 0},
        {"wake at, scaled", 2, [](Engine& e, Waiter&) { e.WakeAt(e.time().time + 3); }, 1.5},
        {"wake at, unscaled", 1,
         [](Engine& e, Waiter&) { e.WakeAtUnscaled(e.time().unscaledTime + 0.25); }, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, so that one case's waits can't shorten the rest of the next.
        RestRig fresh;
        fresh.engine().time().timeScale = c.timeScale;
        fresh.engine().AddFrameStep([&](float, float) {
            // The rig has already run frame 1, so the request falls inside the next step and is
            // made just once. The clock stands still meanwhile, which leaves the whole wait to be
            // rested.
            if (fresh.engine().time().frameCount == 2)
                c.ask(fresh.engine(), *fresh.waiter);
        });
        fresh.engine().Step();
        // An infinite rest needs the exact comparison, the others allow for rounding.
        if (c.rest == never) {
            EXPECT_EQ(fresh.engine().restSeconds(), never);
        } else {
            EXPECT_NEAR(fresh.engine().restSeconds(), c.rest, 1e-9);
        }
        // Frame 3 makes no new request, so a rest of zero must not carry over from the frame
        // before.
        fresh.engine().Step();
        if (c.rest == 0) {
            EXPECT_EQ(fresh.engine().restSeconds(), never) << "asked for one frame only";
        }
    }
}

TEST_F(EngineRest, TimeSpentRestingCountsInFullInTheNextFrame) {
    waiter->StartCoroutine(waiter->Seconds(5));
    // The first wait is the routine's and the second the endless one after it. Quitting after one
    // wait would end the loop before the routine had resumed.
    backend->quitAfterWaits = 2;
    engine().Run();
    // The loop rested 5 s for the routine (a stall would count as 1/3 s at most), then rested
    // again until input, and quit.
    ASSERT_EQ(backend->waits.size(), 2u);
    EXPECT_NEAR(backend->waits[0], 5, 1e-6);
    EXPECT_EQ(backend->waits[1], never);
    ASSERT_EQ(waiter->resumedAt.size(), 1u);
    EXPECT_NEAR(waiter->resumedAt[0], 5, 1e-3);
}

// A phone call in the middle of a level: the time away is no time of the game's.
TEST_F(EngineRest, WhileTheAppIsPausedNoFrameRunsAndTheTimeAwayCountsForNothing) {
    waiter->StartCoroutine(waiter->Seconds(1));
    // The clock moves before the step, so the seconds given are what that frame sees as elapsed.
    const auto step = [&](double seconds) {
        backend->now += seconds;
        engine().Step();
    };
    step(0.25);
    backend->paused = true;
    step(0.25);  // the frame in which the system pauses the app still runs
    EXPECT_EQ(waiter->pauses, std::vector<bool>{true});
    EXPECT_TRUE(engine().paused());
    EXPECT_EQ(engine().restSeconds(), never) << "until the system brings the app back";
    // Taken after the frame that paused the app, to compare with once it is back.
    const int updates = waiter->updates;
    const double time = engine().time().time;
    EXPECT_NEAR(time, 0.5, 1e-6);

    // A step while away runs no frame, and its 600 s are dropped.
    step(600);  // woken while still away
    EXPECT_TRUE(engine().paused());
    backend->paused = false;
    step(600);  // back: heard before any frame runs
    EXPECT_EQ(waiter->pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(engine().restSeconds(), 0) << "the next frame follows at once";
    EXPECT_EQ(waiter->updates, updates) << "no frame ran while away";
    // Exact equality is meant here: 1200 s have passed on the backend's clock and none of it may
    // reach game time.
    EXPECT_EQ(engine().time().time, time);
    EXPECT_TRUE(waiter->resumedAt.empty());

    // Game time goes from 0.5 to 0.75 here and to 1 in the next step, which is when the one-second
    // wait ends.
    step(0.25);
    EXPECT_NEAR(engine().time().time, 0.75, 1e-6) << "the first frame back counts from the return";
    EXPECT_EQ(waiter->updates, updates + 1);
    step(0.25);
    ASSERT_EQ(waiter->resumedAt.size(), 1u);
    EXPECT_NEAR(waiter->resumedAt[0], 1, 1e-6) << "the routine's second ends a second in play";
}

TEST_F(EngineRest, ARunningTweenKeepsTheFramesComing) {
    GameObject& moved = engine().scene().CreateObject("moved");
    TweenManager::current()->Move(moved, {10, 0, 0}, 0.5f);
    engine().Step();
    EXPECT_EQ(engine().restSeconds(), 0);
    // 40 frames of 1/60 s make about 0.67 s, more than the 0.5 s tween needs. The spare frames let
    // the engine see a frame with nothing left to move.
    for (int i = 0; i < 40; ++i) {
        backend->now += 1.0 / 60;
        engine().Step();
    }
    EXPECT_FLOAT_EQ(moved.transform().localPosition().x, 10);
    EXPECT_EQ(engine().restSeconds(), never) << "the tween is over";
}

}  // namespace
