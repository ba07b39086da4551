// What the screen builders share while the scene is put together: the look of the game (its
// colours, sizes and drawing orders), the handles being filled in, and the few composite
// widgets that several screens use (a button that clicks audibly, rows of buttons and of
// stars, pop-up panels with a title).
#pragma once

#include <memory>

#include "app/Content.h"
#include "app/GameScene.h"
#include "app/GameSettings.h"
#include "app/Widgets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class AnimatedPanel;
class NativeShareManager;

namespace Vorn::Core::UIControls {
class CountPanel;
class SlidePanel;
}  // namespace Vorn::Core::UIControls

namespace Vorn::App {

using Platform::Color;
using Platform::Vector2;

// A dark, calm screen: slate surfaces a step apart, one blue accent for the control that
// moves the game on, warm gold for stars, and type large enough to read at arm's length.
namespace Look {
constexpr Color background{0.071f, 0.082f, 0.114f, 1};
constexpr Color bar{0.122f, 0.141f, 0.192f, 1};
constexpr Color card{0.149f, 0.169f, 0.231f, 1};
constexpr Color text{0.95f, 0.96f, 0.98f, 1};
constexpr Color muted{0.64f, 0.69f, 0.80f, 1};
constexpr Color accent{0.29f, 0.55f, 0.96f, 1};
constexpr Color quiet{0.25f, 0.29f, 0.39f, 1};
constexpr Color gold{1.00f, 0.80f, 0.25f, 1};
constexpr Color starOff{0.30f, 0.33f, 0.43f, 1};
constexpr Color backdrop{0.0f, 0.0f, 0.0f, 0.0f};  // panels fade it in to `backdropAlpha`
constexpr Color focus{0.55f, 0.78f, 1.00f, 1};
constexpr float backdropAlpha = 0.66f;
constexpr Color shade{0.02f, 0.03f, 0.05f, 0.62f};
constexpr Color arrow{0.55f, 0.78f, 1.00f, 0.95f};  // apart from the white star outlines

constexpr float margin = 32;
constexpr float topBarHeight = 240;
constexpr float bottomBarHeight = 150;
constexpr float spacing = 24;

constexpr float captionSize = 36;
constexpr float valueSize = 72;
constexpr float movesSize = 104;
constexpr float titleSize = 80;
constexpr float bodySize = 46;
constexpr float buttonSize = 52;
constexpr float barCaptionSize = 38;  // four controls share the bottom bar

constexpr Vector2 buttonFace{380, 140};
constexpr float panelSlide = 120;  // a panel drops this far into place
constexpr float starIcon = 140;
constexpr float tutorialHole = 260;
}  // namespace Look

// Board sorting orders: the floor under the stars under the field and the balls; travelling
// halves and the direction buttons over every tile.
namespace Layers {
constexpr int floor = 0;
constexpr int stars = 10;
constexpr int field = 20;
constexpr int balls = 30;
constexpr int movedBalls = 40;
constexpr int moveButtons = 50;
}  // namespace Layers

// The mixer's two groups, each with its volume exposed under the key the settings keep it by.
namespace Mix {
inline constexpr const char* effects = "Effects";
inline constexpr const char* music = "Music";
inline constexpr const char* effectsVolume = "sfxVol";
inline constexpr const char* musicVolume = "musicVol";
}  // namespace Mix

// Enough for any shipped level; the panels show as many as the level has star cells.
constexpr int starIcons = 5;

struct SceneBuild {
    Platform::Scene& scene;
    const Content& content;
    const GameSettings& settings;
    GameScene& out;
    Platform::GameObject* canvas = nullptr;
    Platform::AudioSource* tap = nullptr;
    // The sliding row the screens sit in.
    Platform::GameObject* row = nullptr;
    std::shared_ptr<Platform::AudioMixer> mixer;
};

// A sound source; sounds of the game go through the effects group unless told otherwise.
Platform::AudioSource& Sound(Platform::Scene& scene, const char* name, Platform::GameObject* parent,
                             std::shared_ptr<const Platform::AudioClip> clip,
                             const char* group = Mix::effects);
// A button of the game: it clicks audibly before it does its work.
Platform::Button& Control(SceneBuild& b, const char* name, Platform::GameObject& parent,
                          const Widgets::Placement& at, const char* caption, Color color);
// A row centred whatever number of its children is shown.
Platform::GameObject& CentredRow(SceneBuild& b, const char* name, Platform::GameObject& parent,
                                 const Widgets::Placement& at, float spacing);
Platform::GameObject& ButtonRow(SceneBuild& b, Platform::GameObject& parent,
                                const Widgets::Placement& at);
// A row of star icons, enough for any shipped level; ShowStarCells fits it to any level.
Core::UIControls::CountPanel& StarRow(SceneBuild& b, Platform::GameObject& parent,
                                      const Widgets::Placement& at);
// Shows `cells` icons on a StarRow (its maximum), adding icons for a level with more star
// cells than the row has and making every icon smaller when they would not fit its width.
void ShowStarCells(Core::UIControls::CountPanel& row, int cells);
// The star cells of a level: what a perfect result earns.
int StarCells(const TileLevelData* level);
void HideOnClick(Platform::Button& button, AnimatedPanel& panel);
// The scene's one share manager (levels, screenshots), made by the first builder that asks.
NativeShareManager& ShareManager(SceneBuild& b);

struct PanelParts {
    AnimatedPanel& panel;
    Platform::GameObject& card;
};
// A pop-up panel over `parent`: a backdrop that dims what is under it (and keeps the pointer
// off it) and a card that fades in as it drops into the middle of the screen.
PanelParts PanelFrame(SceneBuild& b, Platform::GameObject& parent, const char* name,
                      Vector2 cardSize);
Platform::Text& Title(SceneBuild& b, Platform::GameObject& card, const char* text);

// A screen of the sliding row, `id` places from the left. A screen with a face hides what
// lies behind it; the game screen has none, so the board shows through it.
Core::UIControls::SlidePanel& AddScreen(SceneBuild& b, const char* name, int id, bool face);

// The builders, one per part of the scene, in the order the scene is built.
void BuildAdsAndAnalytics(SceneBuild& b);
void BuildBoard(SceneBuild& b);
void BuildPlay(SceneBuild& b);
void BuildCanvas(SceneBuild& b);
void BuildScreenRow(SceneBuild& b);
void BuildHomeScreen(SceneBuild& b, Platform::GameObject& screen);
void BuildSettingsScreen(SceneBuild& b, Platform::GameObject& screen);
void BuildLevelsScreen(SceneBuild& b, Platform::GameObject& screen);
void BuildEditorScreen(SceneBuild& b, Platform::GameObject& screen);
void BuildGameScreen(SceneBuild& b, Platform::GameObject& screen);
void BuildQuitPanel(SceneBuild& b);
// The debug console, opened by a long press on `area`.
void BuildDebugConsole(SceneBuild& b, Platform::Graphic& area);
void BuildConsentPanel(SceneBuild& b);
// The back key's steps, once every screen and panel exists.
void BuildBackSteps(SceneBuild& b);
void BuildSaveProblemNote(SceneBuild& b);

}  // namespace Vorn::App
