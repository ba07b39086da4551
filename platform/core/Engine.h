// The frame loop and the services of the running game.
//
// One frame, in this order: read input; Start of components new since the last frame;
// Update; routines and delayed calls; tweens; LateUpdate; draw; routines waiting for the end
// of the frame; deferred destruction; a scene load asked for during the frame.
//
// Rest: Run() does not spin. After a frame that showed nothing new (the backend says so: no
// input arrived for it and what it drew equals the frame before) it waits for the next input
// or for the earliest moment something asked to be woken at, instead of running the next
// frame. What changes things over time says so during each frame it needs: KeepAwake() for
// the very next frame (a tween running, an answer awaited from a worker), WakeAt() or
// WakeAtUnscaled() for a moment ahead (a stopwatch's next second, a queued report); routines
// waiting for a frame or for seconds and delayed calls are counted by the engine itself.
// Time spent resting counts in full in the next frame's deltaTime (not capped by
// maximumDeltaTime), so clocks that add up frame times lose nothing. Step() never rests:
// tests step frames one by one.
//
// Pause: while the backend reports the app out of view, frames only read input, the loop
// waits for the next event, and the clock stands still, so the time away counts for no
// stopwatch, routine or tween (a level's time is the time it was played). Components hear
// OnApplicationPause(true) after the last frame before it and (false) once the app is back,
// before the next frame runs.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace Vorn::Platform {

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Backend& backend() { return *backend_; }
    Scene& scene() { return *scene_; }
    Input& input() { return input_; }
    Time& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // A development build shows diagnostics a player never sees.
    bool isDebugBuild = false;

    // The scene list: index i builds scene i.
    void AddScene(SceneBuilder builder) { scenes_.push_back(std::move(builder)); }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    // Loads at once when no frame is running, otherwise at the end of the current frame.
    // False for an index outside the list. A load before the first frame holds the store's
    // commits until that frame is presented: what the scene and the first frame's starts
    // write is one commit, after the game is on screen.
    bool LoadScene(int index);
    int loadedSceneIndex() const { return loadedScene_; }

    // Work the engine runs each frame after routines (the tween manager hooks in here).
    void AddFrameStep(std::function<void(float deltaTime, float unscaledDeltaTime)> step) {
        frameSteps_.push_back(std::move(step));
    }

    // The engine of the installed context, or nullptr.
    static Engine* current();

    // Asks for the next frame to follow without rest; good for the frame it is said in.
    void KeepAwake() { keepAwake_ = true; }
    // Asks for a frame no later than this scaled time (Time::time; never while time is
    // frozen) or unscaled time (Time::unscaledTime); good for the frame it is said in.
    void WakeAt(double time);
    void WakeAtUnscaled(double unscaledTime);
    // Seconds the loop would rest after the frame just run: 0 for none, infinity for until
    // the next input.
    double restSeconds() const { return restSeconds_; }

    // Runs one frame.
    void Step();
    // Runs frames until the backend reports a quit, or Quit() is called.
    void Run();
    void Quit() { quit_ = true; }
    bool quitting() const { return quit_; }
    bool paused() const { return paused_; }

private:
    struct LaunchBatch;

    void DoLoadScene(int index);
    double RestAfterFrame() const;
    // This frame's input, and a quit asked for with it.
    void ReadInput();

    std::unique_ptr<Backend> backend_;
    Time time_;
    Input input_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    std::vector<SceneBuilder> scenes_;
    std::vector<std::function<void(float, float)>> frameSteps_;
    int loadedScene_ = -1;
    int pendingScene_ = -1;
    bool inFrame_ = false;
    bool quit_ = false;
    bool paused_ = false;
    double lastNow_ = 0;
    bool keepAwake_ = false;
    double wakeAtUnscaled_;  // the earliest asked for this frame, unscaled
    double restSeconds_ = 0;
    double rested_ = 0;  // seconds the loop rested before the frame about to run
    std::unique_ptr<LaunchBatch> launchBatch_;
};

}  // namespace Vorn::Platform
