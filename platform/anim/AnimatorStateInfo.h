// What an animator tells about the state it is in.
#pragma once

#include <string>
#include <string_view>

namespace Vorn::Platform {

struct AnimatorStateInfo {
    std::string name;  // empty when the layer has no state
    float length = 0;  // seconds of one run of the state's clip
    bool loop = false;
    // Runs of the clip so far: 0 on entering, 1 when a clip that does not loop has played.
    float normalizedTime = 0;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace Vorn::Platform
