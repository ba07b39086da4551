// Chooses the persistent data folder: the --data-dir flag, else the TWINSLIDE_DATA_DIR
// environment variable, else SDL's per-user folder for "Vorn" / "Twinslide".
#pragma once

#include <filesystem>
#include <string>

namespace Vorn::App {

std::filesystem::path ChooseDataFolder(const std::string& flag, std::string& error);

}  // namespace Vorn::App
