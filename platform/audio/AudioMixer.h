// The audio mixer: groups that sources play through, and named parameters exposed to code,
// each the volume of one group in decibels (0 dB leaves the group as it is, -80 dB is silence).
// A shared asset like a clip: the scene builder makes one and hands it to what drives it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Vorn::Platform {

class AudioMixer {
public:
    static constexpr float silenceDecibels = -80;

    // Makes `parameter` the volume of `group`, at 0 dB until set.
    void ExposeGroupVolume(std::string parameter, std::string group);

    // False for a name that is not exposed. The device hears the new gain at once.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    static float DecibelsToGain(float decibels);

private:
    struct Exposed {
        std::string group;
        float decibels = 0;
    };
    std::map<std::string, Exposed, std::less<>> parameters_;
};

}  // namespace Vorn::Platform
