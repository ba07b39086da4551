/*
 * Checks and normalises a path by its text alone, and passes it to the backend's LoadAsset only
 * when AssetPath accepts it.
 */
#include "platform/audio/NativeAudio.h"

#include <string>

#include "platform/core/Log.h"

namespace Vorn::Platform {

std::filesystem::path NativeAudio::AssetPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return {};
    const std::filesystem::path given(path);
    // Both tests are needed: on Windows "C:a.wav" has a root name but no root directory.
    if (given.has_root_name() || given.has_root_directory())
        return {};
    std::filesystem::path normal = given.lexically_normal();
    // Normalising has folded the inner "..", so one that climbs out stands first: "a/../../b.wav"
    // becomes "../b.wav".
    if (normal.empty() || normal == "." || *normal.begin() == "..")
        return {};
    return normal;
}

NativeAudio::FileHandle NativeAudio::Load(std::string_view path) {
    const std::filesystem::path relative = AssetPath(path);
    if (relative.empty()) {
        std::string line = "NativeAudio: refused \"";
        line += path;
        line += "\": not a file inside the asset folder";
        Log::Warning(line);
        return 0;
    }
    return LoadAsset(relative);
}

}  // namespace Vorn::Platform
