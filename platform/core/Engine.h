// The frame loop and the services of the running game.
//
// One frame, in this order: read input; Start of components new since the last frame;
// Update; routines and delayed calls; tweens; LateUpdate; draw; routines waiting for the end
// of the frame; deferred destruction; a scene load asked for during the frame.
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
    // False for an index outside the list.
    bool LoadScene(int index);
    int loadedSceneIndex() const { return loadedScene_; }

    // Work the engine runs each frame after routines (the tween manager hooks in here).
    void AddFrameStep(std::function<void(float deltaTime, float unscaledDeltaTime)> step) {
        frameSteps_.push_back(std::move(step));
    }

    // Runs one frame.
    void Step();
    // Runs frames until the backend reports a quit, or Quit() is called.
    void Run();
    void Quit() { quit_ = true; }
    bool quitting() const { return quit_; }
    void SetPaused(bool paused);

private:
    void DoLoadScene(int index);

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
    double lastNow_ = 0;
};

}  // namespace Vorn::Platform
