// twinslide: the game. Until the window lands it opens the level store over the shipped list
// and the player's progress, and prints one line per level.
#include <cstdio>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Content.h"
#include "app/DataFolder.h"
#include "app/GameScene.h"
#include "app/LevelListing.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/storage/Files.h"
#include "platform/storage/SqlitePreferences.h"

using namespace Vorn;

int main(int argc, char** argv) {
    CLI::App cli{"Twinslide: split the ball, cover the stars."};
    std::string dataDir;
    cli.add_option("--data-dir", dataDir,
                   "Folder for progress, saved levels and logs (default: $TWINSLIDE_DATA_DIR, "
                   "else the per-user data folder)");
    CLI11_PARSE(cli, argc, argv);

    std::string error;
    const std::filesystem::path folder = App::ChooseDataFolder(dataDir, error);
    if (folder.empty()) {
        std::fprintf(stderr, "twinslide: no data folder: %s\n", error.c_str());
        return 1;
    }

    Platform::Context context;
    context.log.AddSink(std::make_shared<Platform::StderrLogSink>(false));
    context.files = std::make_unique<Platform::Files>(folder);
    context.log.AddSink(
        std::make_shared<Platform::FileLogSink>((folder / "twinslide.log").string()));
    context.preferences = Platform::SqlitePreferences::Open(folder / "preferences.sqlite3");
    context.engine =
        std::make_unique<Platform::Engine>(std::make_unique<Platform::HeadlessBackend>());
    Platform::ContextScope scope(context);

    const App::Content content = App::Content::Make();
    App::GameScene scene = App::BuildGameScene(context.engine->scene(), content);
    for (const std::string& line : App::ListLevels(*scene.levels))
        std::puts(line.c_str());
    return 0;
}
