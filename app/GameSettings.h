// The settings of the shipped game that are not content: the keys the ad network and the
// analytics service know this game by. Both are secrets: the builder hands each to its one
// gateway and nothing else, so no log line, file or preference ever holds them.
//
// The defaults are placeholders of the right shape (32 hexadecimal digits); a release build
// passes its own.
#pragma once

#include <string>

namespace Vorn::App {

struct GameSettings {
    std::string adsPublisherKey = "5f0c3a9e1b7d4e2f8a6c0b9d3e1f7a2c";
    std::string analyticsKey = "a81d6e0f4c2b9e7d1f3a5c8b0e6d4f29";
    // Where the settings screen's privacy-policy button leads.
    std::string privacyPolicyUrl = "https://vorn.example/twinslide/privacy";
};

}  // namespace Vorn::App
