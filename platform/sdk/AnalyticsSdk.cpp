#include "platform/sdk/AnalyticsSdk.h"

#include <optional>

#include "platform/core/Context.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/storage/Files.h"

namespace Vorn::Platform {

namespace {
// Kept in the context's statics, so the instance goes, and closes its session, with the
// context that made it.
struct DefaultSdk {
    std::unique_ptr<AnalyticsSdk> sdk;
};
}  // namespace

AnalyticsSdk* AnalyticsSdk::defaultInstance() {
    Context* context = Context::current();
    if (!context)
        return nullptr;
    auto& slot = context->Static<DefaultSdk>();
    if (!slot.sdk) {
        std::optional<Files> files;
        if (context->files)
            files = *context->files;
        slot.sdk = std::make_unique<LocalAnalytics>(std::move(files));
    }
    return slot.sdk.get();
}

void AnalyticsSdk::defaultInstance(std::unique_ptr<AnalyticsSdk> sdk) {
    Context* context = Context::current();
    if (!context)
        return;
    auto& slot = context->Static<DefaultSdk>();
    slot.sdk.reset();
    slot.sdk = std::move(sdk);
}

}  // namespace Vorn::Platform
