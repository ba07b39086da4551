/*
 * Hands events to the SDK's default instance through Send, which drops an event when no such
 * instance exists. Awake configures and starts that same instance. The controller that instance()
 * finds is kept for later calls, and among the event methods only StartLevel looks it up.
 */
#include "analytics/AnalyticsController.h"

#include <cstdint>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdk.h"

static_assert(sizeof(int) == sizeof(std::int32_t), "event properties are 32-bit integers");

namespace {

namespace Platform = Vorn::Platform;

struct Statics {
    Platform::Ref<AnalyticsController> instance;
};

void Send(const char* name, Platform::AnalyticsProperties properties) {
    if (Platform::AnalyticsSdk* sdk = Platform::AnalyticsSdk::defaultInstance()) {
        sdk->LogEvent(name, std::move(properties));
    }
}

}  // namespace

AnalyticsController* AnalyticsController::instance() {
    Platform::Context* context = Platform::Context::current();
    if (!context)
        return nullptr;
    auto& statics = context->Static<Statics>();
    // A search that finds nothing leaves the reference empty, so the next call searches the scene
    // again.
    if (!statics.instance && context->engine) {
        statics.instance = context->engine->scene().FindObjectOfType<AnalyticsController>();
    }
    return statics.instance.get();
}

void AnalyticsController::Awake() {
    Platform::AnalyticsSdk* sdk = Platform::AnalyticsSdk::defaultInstance();
    if (!sdk)
        return;
    // Logging and session tracking are set before Initialize, so both choices already hold when
    // the SDK starts.
    sdk->logging(debug);
    sdk->trackSessionEvents(true);
    sdk->Initialize(apiKey);
    if (debug)
        Platform::Log::Info("DI " + sdk->deviceId());
}

void AnalyticsController::StartLevel(int idPack, int idLevel) {
    // With no controller stored yet, this check itself searches the scene, so the first call can
    // cost more than later ones.
    if (!instance())
        return;
    Send("StartLevel", {{"Pack", idPack}, {"Level", idLevel}});
}

void AnalyticsController::WinLevel(int idPack, int idLevel, int time, int stars) {
    Send("WinLevel", {{"Pack", idPack}, {"Level", idLevel}, {"Time", time}, {"Stars", stars}});
}

void AnalyticsController::FirstWinLevel(int idPack, int idLevel, int time, int stars, int attemps) {
    Send("FirstWinLevel", {{"Pack", idPack},
                           {"Level", idLevel},
                           {"Time", time},
                           {"Stars", stars},
                           {"Attemps", attemps}});
}

void AnalyticsController::LoseLevel(int idPack, int idLevel) {
    Send("LoseLevel", {{"Pack", idPack}, {"Level", idLevel}});
}

void AnalyticsController::FinishLastLevel(int idPack, int idLevel) {
    Send("FinishLastLevel", {{"Pack", idPack}, {"Level", idLevel}});
}

void AnalyticsController::ChangeControlType(int id) {
    Send("ChangeControlType", {{"ControlType", id}});
}

void AnalyticsController::onApplicationQuit() {
    // The empty braces are an empty property list: this event carries its name alone.
    Send("session over", {});
}
