#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Context.h"

namespace Vorn::Platform {

const Time& Time::current() {
    if (Context* context = Context::current(); context && context->engine) {
        return context->engine->time();
    }
    static const Time none;
    return none;
}

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)),
      routines_(time_),
      scene_(std::make_unique<Scene>(routines_)),
      lastNow_(backend_->Now()) {}

Engine::~Engine() {
    // Components may still reach the engine (its time, its scheduler) from OnDestroy.
    scene_->Clear();
    scene_.reset();
}

bool Engine::LoadScene(int index) {
    if (index < 0 || index >= sceneCount())
        return false;
    if (inFrame_) {
        pendingScene_ = index;
    } else {
        DoLoadScene(index);
    }
    return true;
}

void Engine::DoLoadScene(int index) {
    scene_->Unload();
    scene_->RunEndOfFrame();
    loadedScene_ = index;
    Scene::BuildScope build(*scene_);
    scenes_[static_cast<size_t>(index)](*scene_);
}

void Engine::Step() {
    const double now = backend_->Now();
    const double elapsed = std::max(0.0, now - lastNow_);
    lastNow_ = now;

    time_.unscaledDeltaTime = static_cast<float>(std::min<double>(elapsed, time_.maximumDeltaTime));
    time_.deltaTime = time_.unscaledDeltaTime * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    inFrame_ = true;
    input_.BeginFrame();
    backend_->PollInput(input_);
    if (backend_->quitRequested())
        quit_ = true;

    scene_->RunStarts();
    scene_->RunUpdate();
    routines_.ResumeAfterUpdate();
    for (auto& step : frameSteps_)
        step(time_.deltaTime, time_.unscaledDeltaTime);
    scene_->RunLateUpdate();
    backend_->Present(*scene_);
    routines_.ResumeAtEndOfFrame();
    scene_->RunEndOfFrame();
    inFrame_ = false;

    if (pendingScene_ >= 0) {
        const int index = std::exchange(pendingScene_, -1);
        DoLoadScene(index);
    }
}

void Engine::Run() {
    while (!quit_)
        Step();
    scene_->BroadcastQuit();
}

void Engine::SetPaused(bool paused) {
    scene_->BroadcastPause(paused);
}

}  // namespace Vorn::Platform
