#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn::Platform;

namespace {

// A renderer drawing into a software surface (no window, no video driver), over a headless
// scene with one label on a canvas.
class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest() {
        rig.backend().SetScreenSize({size, size});
        surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        Canvas& canvas = rig.scene().CreateObjectWith<Canvas>("Canvas");
        label = &rig.scene().CreateObjectWith<Text>("Label", &canvas.gameObject());
        RectTransform::On(label->gameObject()).sizeDelta({1080, 400});
        label->text("Twinslide");
        label->fontSize = 120;
        rig.Step();
    }
    ~SdlRendererTest() override {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    void Use(const std::string& font, const std::string& fallback = SdlFontFace::systemFontPath) {
        drawer = std::make_unique<SdlRenderer>(renderer, art, font, fallback);
    }
    bool Draw() { return drawer->Draw(rig.scene(), {size, size}, false); }
    // Pixels that are not the black background.
    int Lit() const {
        int lit = 0;
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        for (int i = 0; i < size * size; ++i)
            lit += (pixels[i] & 0x00FFFFFFu) != 0;
        return lit;
    }

    static constexpr int size = 256;
    HeadlessRig rig;
    PictureLibrary art;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    Text* label = nullptr;
    Vorn::Testing::TempFolder folder;
};

TEST_F(SdlRendererTest, AnUnusableFontGivesWayToTheSystemFontAndSaysWhy) {
    ASSERT_TRUE(std::filesystem::exists(SdlFontFace::systemFontPath));
    const auto garbage = folder.path() / "garbage.ttf";
    std::ofstream(garbage) << "not a font at all, just words";
    const auto empty = folder.path() / "empty.ttf";
    std::ofstream{empty.string()};
    const auto directory = folder.path() / "a folder.ttf";
    std::filesystem::create_directory(directory);
    for (const auto& font : {garbage, empty, directory, folder.path() / "missing.ttf"}) {
        SCOPED_TRACE(font.string());
        Use(font.string());
        ASSERT_TRUE(Draw());
        EXPECT_GT(Lit(), 100) << "the label is drawn in the system font";
        EXPECT_TRUE(rig.log().Contains("cannot use the font '" + font.string() + "'"));
        EXPECT_TRUE(rig.log().Contains(std::string("using the system font '") +
                                       SdlFontFace::systemFontPath + "'"));
    }
}

TEST_F(SdlRendererTest, WithNoUsableFontAtAllTheLogSaysThatTextIsGone) {
    Use((folder.path() / "missing.ttf").string(), (folder.path() / "also missing.ttf").string());
    Draw();
    EXPECT_EQ(Lit(), 0);
    EXPECT_TRUE(rig.log().Contains("no text: cannot use the font"));
}

TEST_F(SdlRendererTest, AFaceOpenedOnAWorkerDrawsAndItsProblemIsLoggedOnceAtTheFirstText) {
    // As at launch: the face opens on a thread of its own while the renderer is made; the
    // worker logs nothing (the log belongs to the thread that draws), the first text logs
    // what went wrong, and later frames do not log it again.
    const auto missing = (folder.path() / "missing.ttf").string();
    SdlFontFace::Opening face = SdlFontFace::OpenLater(std::launch::async, missing);
    face.wait();
    EXPECT_FALSE(rig.log().Contains("cannot use the font"));
    drawer = std::make_unique<SdlRenderer>(renderer, art, face);
    ASSERT_TRUE(Draw());
    EXPECT_GT(Lit(), 100);
    const auto told = [&] {
        return std::ranges::count_if(rig.log().lines, [&](const std::string& line) {
            return line.find("cannot use the font '" + missing + "'") != std::string::npos;
        });
    };
    EXPECT_EQ(told(), 1);
    label->text("Twinslide!");
    rig.Step();
    ASSERT_TRUE(Draw());
    EXPECT_EQ(told(), 1);

    // Given no face at all, it writes in the system's font.
    drawer = std::make_unique<SdlRenderer>(renderer, art, SdlFontFace::Opening{});
    ASSERT_TRUE(Draw());
    EXPECT_GT(Lit(), 100);
}

TEST_F(SdlRendererTest, OneFaceServesEverySizeFromTheFileReadOnce) {
    // The font file is emptied after the first text: a second size with new glyphs still
    // draws, so the face opened once is set to the new size, not opened again, and reads its
    // glyphs from the bytes read at the start, not from the file.
    const auto font = folder.path() / "font.ttf";
    std::filesystem::copy_file(SdlFontFace::systemFontPath, font);
    Use(font.string());
    ASSERT_TRUE(Draw());
    const int large = Lit();
    std::ofstream(font, std::ios::trunc).close();
    label->fontSize = 40;
    label->text("Wq&%");
    rig.Step();
    ASSERT_TRUE(Draw());
    EXPECT_GT(Lit(), 0);
    EXPECT_LT(Lit(), large);
    EXPECT_FALSE(rig.log().Contains("cannot use the font"));
}

TEST_F(SdlRendererTest, WordsThatRunFromARectangleOffTheScreenIntoViewAreDrawn) {
    // A narrow rectangle just off the left edge, with words far wider than it: they are
    // centred on it and reach across the screen.
    Use(SdlFontFace::systemFontPath);
    RectTransform& rect = RectTransform::On(label->gameObject());
    rect.sizeDelta({20, 400});
    rig.Step();
    const float scale = rect.worldRect().width / 20;  // the canvas's, screen pixels a unit
    rect.anchoredPosition({(-size / 2.0f - 15) / scale, 0});
    label->text("Twinslide Twinslide");
    rig.Step();
    ASSERT_LT(rect.worldRect().x + rect.worldRect().width, 0) << "the rectangle is off the screen";
    ASSERT_TRUE(Draw());
    EXPECT_GT(Lit(), 100);
    // A short word on the same rectangle stays off the screen.
    label->text("i");
    rig.Step();
    Draw();
    EXPECT_EQ(Lit(), 0);
}

TEST_F(SdlRendererTest, NothingUnderAnOpaqueRectangleThatFillsTheScreenIsMadeOrDrawn) {
    // The label and a picture, then a plain rectangle over the whole canvas (a screen's face
    // over the board): opaque, it is all the frame draws; see-through, all three are drawn.
    Use(SdlFontFace::systemFontPath);
    GameObject& canvas = *label->gameObject().parent();
    Image& under = rig.scene().CreateObjectWith<Image>("Under", &canvas);
    RectTransform::On(under.gameObject()).sizeDelta({400, 400});
    under.color = {1, 0, 0, 1};
    Image& face = rig.scene().CreateObjectWith<Image>("Face", &canvas);
    RectTransform& fill = RectTransform::On(face.gameObject());
    fill.anchorMin({0, 0});
    fill.anchorMax({1, 1});
    fill.sizeDelta({0, 0});
    face.color = {0, 0, 1, 1};
    rig.Step();
    ASSERT_TRUE(Draw());
    EXPECT_EQ(drawer->drawnRectangles(), 1u);
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    EXPECT_EQ(std::count(pixels, pixels + size * size, pixels[0]), size * size) << "all blue";

    face.color = {0, 0, 1, 0.5f};
    rig.Step();
    ASSERT_TRUE(Draw());
    EXPECT_EQ(drawer->drawnRectangles(), 3u);
    EXPECT_LT(std::count(pixels, pixels + size * size, pixels[0]), size * size);
}

TEST_F(SdlRendererTest, AFrameThatShowsWhatIsOnTheScreenIsNotDrawnAgain) {
    Use(SdlFontFace::systemFontPath);
    EXPECT_TRUE(Draw()) << "the first frame";
    EXPECT_FALSE(Draw());
    label->color = {1, 0, 0, 1};
    EXPECT_TRUE(Draw()) << "a new tint";
    EXPECT_FALSE(Draw());
    label->text("Twinslide!");
    EXPECT_TRUE(Draw()) << "a new text";
    RectTransform::On(label->gameObject()).anchoredPosition({0, 30});
    EXPECT_TRUE(Draw()) << "a move";
    EXPECT_FALSE(Draw());
    EXPECT_TRUE(drawer->Draw(rig.scene(), {size, size}, true)) << "asked to draw anyway";
}

// After the device was lost, the same frame is drawn again with textures made afresh.
TEST_F(SdlRendererTest, AfterTheDeviceWasLostTheFrameIsDrawnWithNewTextures) {
    Use(SdlFontFace::systemFontPath);
    ASSERT_TRUE(Draw());
    ASSERT_GT(Lit(), 0);
    drawer->ForgetTextures();
    SDL_FillRect(surface, nullptr, 0);
    ASSERT_EQ(Lit(), 0);
    EXPECT_TRUE(Draw()) << "nothing on the screen is taken as drawn";
    EXPECT_GT(Lit(), 0) << "the label's text was made again";
}

}  // namespace
