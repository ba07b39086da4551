// The real game binary, end to end: SDL's offscreen video driver and dummy audio, a fresh
// data folder, the first level played with real input events, the next level chosen on the
// level pages with a real click, screenshots, and the win and the start read back from the
// store and the analytics log the game wrote.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/storage/SqlitePreferences.h"
#include "tests/ReadFile.h"
#include "tests/platform/sdk/AnalyticsFile.h"

namespace fs = std::filesystem;

namespace {

int DistinctColours(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded)
        return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 2) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 2)
            colours.insert(row[x]);
    }
    SDL_FreeSurface(rgba);
    return static_cast<int>(colours.size());
}

// The middle of level `id`'s button on the first level page, in the default 540 x 960
// window: the portrait canvas is 1080 units wide there, half a pixel a unit. The page is four
// columns of 200-unit cells 28 apart, centred, its top row's top 720 units above the middle.
Vorn::Platform::Vector2 LevelButtonInDefaultWindow(int id) {
    constexpr float cell = 200, gap = 28, columns = 4, top = 720, scale = 0.5f;
    const int k = id - 1;
    const float left = -(columns * cell + (columns - 1) * gap) / 2;
    const float x = left + cell / 2 + static_cast<float>(k % 4) * (cell + gap);
    const float y = top - cell / 2 - static_cast<float>(k / 4) * (cell + gap);
    return {270 + x * scale, 480 - y * scale};
}

TEST(EndToEnd, PlaysTheFirstLevelToAWinKeepsItAndASettingAndPicksTheNextOnTheLevelPages) {
    const fs::path dir =
        fs::temp_directory_path() / ("twinslide-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    const fs::path settingsShot = dir / "settings.png";
    const fs::path levelsShot = dir / "levels.png";
    const fs::path secondShot = dir / "second.png";
    const Vorn::Platform::Vector2 second = LevelButtonInDefaultWindow(2);
    {
        std::ofstream script(dir / "script.txt");
        // The consent panel of a first start is answered with the mouse (Accept, in the
        // default 540 x 960 window). Then the keyboard alone: Enter on the home screen's
        // focused Play, one sideways split of the first level's ball, the back key from the
        // win panel to the home screen, down past Levels and the editor to Settings, and there
        // up from Back to the control type, which Enter switches to swipes, and up again to the
        // sound, which Enter turns off. The back key to the home screen, and the mouse again:
        // Levels, then level 2's button.
        script << "at 10 click 375 635\n"
               << "at 30 key return\n"
               << "at 70 key right\n"
               << "at 160 screenshot " << shot.string() << "\n"
               << "at 170 key escape\n"
               << "at 220 key down\n"
               << "at 224 key down\n"
               << "at 228 key down\n"
               << "at 235 key return\n"
               << "at 290 key up\n"
               << "at 294 key up\n"
               << "at 298 key up\n"
               << "at 305 key return\n"
               << "at 310 key up\n"
               << "at 315 key return\n"
               << "at 330 screenshot " << settingsShot.string() << "\n"
               << "at 340 key escape\n"
               << "at 390 click 270 437\n"
               << "at 440 screenshot " << levelsShot.string() << "\n"
               << "at 450 click " << static_cast<int>(second.x) << " " << static_cast<int>(second.y)
               << "\n"
               << "at 500 screenshot " << secondShot.string() << "\n"
               << "at 510 quit\n";
    }
    // Under the sanitizers the game's own memory is checked by the in-process tests; here the
    // leak report would list the GPU driver's and SDL's allocations that live until exit.
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=detect_leaks=0 '" +
        std::string(TWINSLIDE_BINARY_DIR) + "/app/twinslide' --data-dir '" +
        (dir / "data").string() + "' --script '" + (dir / "script.txt").string() + "' --frames 600";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(DistinctColours(shot.string()), 20) << "the screenshot looks blank";
    ASSERT_TRUE(fs::exists(settingsShot));
    EXPECT_GT(DistinctColours(settingsShot.string()), 8) << "the settings screen looks blank";

    Vorn::Platform::SqlitePreferences store(dir / "data" / "preferences.sqlite3");
    EXPECT_EQ(store.GetInt("lastOpenLevel_0"), 1) << "the win was not stored";
    EXPECT_GE(store.GetInt("levelStars_0_0").value_or(-1), 1);
    EXPECT_EQ(store.GetInt("controlType"), 1) << "the settings screen's switch was not stored";
    EXPECT_EQ(store.GetInt("soundOn"), 0) << "the sound switch was not stored";
    ASSERT_TRUE(fs::exists(levelsShot));
    EXPECT_GT(DistinctColours(levelsShot.string()), 8) << "the level pages look blank";
    ASSERT_TRUE(fs::exists(secondShot));
    EXPECT_GT(DistinctColours(secondShot.string()), 20) << "level 2 looks blank";
    // Level 2 (id 1) started after level 1, from its button on the level pages.
    std::vector<std::string> starts;
    for (const auto& line : Vorn::Testing::ReadAnalyticsLines(dir / "data" / "analytics.jsonl")) {
        if (line.value("event", std::string()) == "StartLevel")
            starts.push_back(Vorn::Testing::Summary(line));
    }
    EXPECT_EQ(starts,
              (std::vector<std::string>{"StartLevel Pack=0 Level=0", "StartLevel Pack=0 Level=1"}));
    // Sound is opened while the game runs, from a library loaded then.
    const std::string log = Vorn::Testing::ReadFile(dir / "data" / "twinslide.log");
    EXPECT_EQ(log.find("no sound"), std::string::npos) << log;
    fs::remove_all(dir);
}

}  // namespace
