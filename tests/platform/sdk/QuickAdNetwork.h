// The local ad network with short delays (fetches 0.5 s, the banner 0.25 s, videos 2 s),
// installed as the context's ad SDK, for tests that drive ads through whole showings.
#pragma once

#include <memory>

#include "platform/sdk/LocalAdNetwork.h"

namespace Vorn::Testing {

inline Platform::LocalAdNetwork* InstallQuickAdNetwork() {
    Platform::LocalAdNetwork::Options options;
    options.fetchSeconds = 0.5;
    options.bannerLoadSeconds = 0.25;
    options.videoSeconds = 2;
    auto made = std::make_unique<Platform::LocalAdNetwork>(options);
    Platform::LocalAdNetwork* network = made.get();
    Platform::AdsSdk::defaultInstance(std::move(made));
    return network;
}

}  // namespace Vorn::Testing
