// Where the SDL backend keeps the player's data: SDL's per-user preferences folder.
#pragma once

#include <filesystem>
#include <string>

namespace Vorn::Platform {

// SDL's per-user writable folder for this organisation and application (created when
// missing), or an empty path with `error` set when SDL cannot give one.
std::filesystem::path SdlPrefPath(const char* organisation, const char* application,
                                  std::string& error);

// The folder of the running executable (where the build puts the assets), or empty.
std::filesystem::path SdlBasePath();

}  // namespace Vorn::Platform
