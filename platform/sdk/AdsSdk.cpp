#include "platform/sdk/AdsSdk.h"

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/sdk/LocalAdNetwork.h"

namespace Vorn::Platform {

namespace {
// Kept in the context's statics, so the instance goes with the context that made it. Shared,
// so that the frame step can hold it weakly.
struct DefaultSdk {
    std::shared_ptr<AdsSdk> sdk;
    const Engine* stepping = nullptr;
};

void HookIntoFrame(Context& context, DefaultSdk& slot) {
    if (!context.engine || slot.stepping == context.engine.get())
        return;
    Engine* engine = context.engine.get();
    slot.stepping = engine;
    // The slot holds the only owning pointer, so a replaced instance expires here and its step
    // goes quiet. The engine owns the step and is dropped before the statics.
    engine->AddFrameStep([engine, weak = std::weak_ptr<AdsSdk>(slot.sdk)](float, float) {
        if (auto sdk = weak.lock())
            sdk->Step(engine->time());
    });
}
}  // namespace

AdsSdk* AdsSdk::defaultInstance() {
    Context* context = Context::current();
    if (!context)
        return nullptr;
    auto& slot = context->Static<DefaultSdk>();
    if (!slot.sdk)
        slot.sdk = std::make_shared<LocalAdNetwork>();
    HookIntoFrame(*context, slot);
    return slot.sdk.get();
}

void AdsSdk::defaultInstance(std::unique_ptr<AdsSdk> sdk) {
    Context* context = Context::current();
    if (!context)
        return;
    auto& slot = context->Static<DefaultSdk>();
    slot.sdk = std::move(sdk);
    slot.stepping = nullptr;
    if (slot.sdk)
        HookIntoFrame(*context, slot);
}

}  // namespace Vorn::Platform
