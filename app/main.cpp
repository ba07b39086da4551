// twinslide: the game.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/Content.h"
#include "app/DataFolder.h"
#include "app/GameScene.h"
#include "app/LevelDrop.h"
#include "app/LevelListing.h"
#include "app/ProceduralArt.h"
#include "app/ScreenShape.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlEventScript.h"
#include "platform/sdl/SdlFontFace.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlWebPage.h"
#include "platform/storage/Files.h"
#include "platform/storage/SqlitePreferences.h"

using namespace Vorn;

namespace {

// Beside the binary in a build tree; under share/twinslide/ once installed (bin/ and share/
// side by side under the prefix); else the system's copy.
std::string FontPath() {
    const std::filesystem::path base = Platform::SdlBasePath();
    for (const auto& path : {base / "assets" / "DejaVuSans.ttf",
                             base / ".." / "share" / "twinslide" / "DejaVuSans.ttf"}) {
        if (std::filesystem::exists(path))
            return path.lexically_normal().string();
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

struct OpenedAudio {
    std::unique_ptr<Platform::SdlAudioDevice> device;
    std::string error;
};

// The game's sounds are made and converted to the device's format here too, so their first
// plays cost the frame nothing.
OpenedAudio OpenAudio(const App::Sounds& sounds) {
    OpenedAudio opened;
    opened.device = Platform::SdlAudioDevice::Open(opened.error);
    if (opened.device) {
        for (const auto& clip : sounds.all()) {
            if (clip)
                opened.device->Prepare(*clip);
        }
    }
    return opened;
}

// Reads the levels and the progress only: a listing is not a session of play.
int ListLevels(Platform::Context& context, const App::Content& content) {
    context.engine =
        std::make_unique<Platform::Engine>(std::make_unique<Platform::HeadlessBackend>());
    Platform::Scene& scene = context.engine->scene();
    LevelManagerDatas* levels = nullptr;
    {
        Platform::Scene::BuildScope build(scene);
        levels = &App::BuildLevelStore(scene, content);
    }
    for (const std::string& line : App::ListLevels(*levels))
        std::puts(line.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const std::optional<App::AppOptions> options = App::AppOptions::Parse(argc, argv, status);
    if (!options)
        return status;

    // Painting the pictures and reading the shipped levels take a while; they run beside the
    // start of SDL, which spends its time waiting on the system. (The sounds are made once the
    // first frame is up, by the worker that opens the audio device.)
    auto contentMade = std::async(std::launch::async, App::Content::Make);
    auto artPainted = std::async(std::launch::async, App::PaintArt);
    // So does the font's face: SDL_ttf loaded with its font engines, the file read and parsed.
    // The first frame's texts wait for it.
    const Platform::SdlFontFace::Opening fontOpened =
        options->listLevels ? Platform::SdlFontFace::Opening{}
                            : Platform::SdlFontFace::OpenLater(std::launch::async, FontPath());

    std::string error;
    const std::filesystem::path folder = App::ChooseDataFolder(options->dataDir, error);
    if (folder.empty()) {
        std::fprintf(stderr, "twinslide: no data folder: %s\n", error.c_str());
        return 1;
    }

    Platform::Context context;
    context.log.AddSink(std::make_shared<Platform::StderrLogSink>(false));
    context.files = std::make_unique<Platform::Files>(folder);
    context.log.AddSink(
        std::make_shared<Platform::FileLogSink>((folder / "twinslide.log").string()));
    Platform::ContextScope scope(context);
    // The store (a database file and its journal) opens beside the start of SDL as well, and
    // so does the analytics SDK, which reads its device id (on a first start it makes one and
    // waits for the disk to keep it). Their log lines go to the context's sinks, already in
    // place: this thread logs nothing until both are in.
    struct Stored {
        std::unique_ptr<Platform::SqlitePreferences> preferences;
        std::unique_ptr<Platform::LocalAnalytics> analytics;
    };
    auto storedOpened =
        std::async(std::launch::async, [path = folder / "preferences.sqlite3",
                                        files = *context.files, play = !options->listLevels] {
            Stored stored{Platform::SqlitePreferences::Open(path), nullptr};
            if (play) {
                stored.analytics = std::make_unique<Platform::LocalAnalytics>(files);
                stored.analytics->deviceId();
            }
            return stored;
        });
    if (options->listLevels) {
        context.preferences = storedOpened.get().preferences;
        return ListLevels(context, contentMade.get());
    }

    Platform::SdlEventScript script;
    if (!options->script.empty()) {
        std::ifstream in(options->script);
        std::stringstream text;
        text << in.rdbuf();
        if (!in || !script.Load(text.str(), error)) {
            std::fprintf(stderr, "twinslide: %s: %s\n", options->script.c_str(),
                         in ? error.c_str() : "cannot read the file");
            return 1;
        }
    }

    // Filled before the first frame draws: the renderer makes its textures on first use.
    Platform::PictureLibrary art;
    Platform::SdlBackend::Options window;
    window.width = options->width;
    window.height = options->height;
    window.fullscreen = options->fullscreen;
    window.font = fontOpened;
    auto backend = Platform::SdlBackend::Create(window, art, error);
    if (!backend) {
        std::fprintf(stderr, "twinslide: %s\n", error.c_str());
        return 1;
    }
    Platform::SdlBackend& sdl = *backend;
    Stored stored = storedOpened.get();
#ifdef __EMSCRIPTEN__
    // A page's files live in memory: each save is copied to the browser's storage.
    stored.preferences->makeDurable = Platform::SdlWebPage::SaveFiles;
#endif
    context.preferences = std::move(stored.preferences);
    Platform::AnalyticsSdk::defaultInstance(std::move(stored.analytics));
    context.engine = std::make_unique<Platform::Engine>(std::move(backend));
    Platform::Engine& engine = *context.engine;
    Platform::LocalAdNetwork::Options network;
    network.bannerSizeFor = App::ScreenShape::BannerSizeFor;
    Platform::AdsSdk::defaultInstance(std::make_unique<Platform::LocalAdNetwork>(network));
#ifndef NDEBUG
    engine.isDebugBuild = true;
#endif
    art = artPainted.get();
    const App::Content content = contentMade.get();
    // Nothing sounds in the first frame, and loading SDL_mixer with its codecs and opening the
    // device take about as long as opening the window: both happen on a worker once the first
    // frame is up, and the device is installed as soon as it is ready.
    std::future<OpenedAudio> audioOpened;
    sdl.onFirstPresent = [&] {
        if (options->reportFirstFrame) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("first frame %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
        }
#ifndef __EMSCRIPTEN__
        // A game that quits with its first frame never opens a device it will not use, and
        // its exit waits for none.
        if (!context.engine->quitting())
            audioOpened = std::async(std::launch::async, OpenAudio, std::cref(content.sounds));
#endif
    };

    App::GameScene built;
    engine.AddScene([&content, &built](Platform::Scene& scene) {
        built = App::BuildGameScene(scene, content);
    });
    engine.LoadScene(0);
    // Taken on the first frame, once the launch has made its level ready: the editor then
    // opens on the first level added, or the notice panel tells why nothing was.
    if (!options->importFile.empty() && built.levelDrop)
        built.levelDrop->queued.push_back(options->importFile);

        // Scripted events go in after this frame's input was read, so the next frame sees them.
#ifdef __EMSCRIPTEN__
    bool audioAsked = false;
#endif
    engine.AddFrameStep([&](float, float) {
#ifdef __EMSCRIPTEN__
        // A page may sound only once the player has touched it, and its audio lives on the
        // page's own thread.
        if (!audioAsked && Platform::SdlWebPage::PlayerHasInteracted()) {
            audioAsked = true;
            std::promise<OpenedAudio> opened;
            opened.set_value(OpenAudio(content.sounds));
            audioOpened = opened.get_future();
        }
#endif
        if (audioOpened.valid() &&
            audioOpened.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            OpenedAudio opened = audioOpened.get();
            if (opened.device) {
                Platform::AudioDevice::Install(context, std::move(opened.device));
            } else {
                Platform::Log::Warning("no sound: " + opened.error);
            }
        }
        const long frame = static_cast<long>(engine.time().frameCount);
        script.Play(frame, sdl);
        if (options->frames > 0 && frame >= options->frames)
            engine.Quit();
        // A device being opened, a script and a frame count go by frames: no rest for them.
        if (audioOpened.valid() || !script.finished() || options->frames > 0)
            engine.KeepAwake();
    });
#ifdef __EMSCRIPTEN__
    Platform::SdlWebPage::RunFrames([&] {
        engine.Step();
        if (!engine.quitting())
            return true;
        engine.scene().BroadcastQuit();
        Platform::SdlWebPage::GoBack();
        return false;
    });
#endif
    engine.Run();
    // The scene still goes first (its components write their last state) and the store then
    // commits and closes; only the window and GL go with the process.
    sdl.LeaveToTheSystem();
    context.engine.reset();
    return 0;
}
