/*
 * Takes the first non-empty choice as given; only the SDL fallback receives `error`.
 */
#include "app/DataFolder.h"

#include <cstdlib>

#include "platform/sdl/SdlPaths.h"

namespace Vorn::App {

std::filesystem::path ChooseDataFolder(const std::string& flag, std::string& error) {
    if (!flag.empty())
        return flag;
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("TWINSLIDE_DATA_DIR"); env && *env)
        return env;
    return Platform::SdlPrefPath("Vorn", "Twinslide", error);
}

}  // namespace Vorn::App
