// The settings: the music and effects volumes (a slider each, with steps for the keyboard),
// sound on or off, how to move (arrows or swipes), the privacy choice again, the privacy
// policy, and the way back home. Every choice is kept and comes back at the next start.
#include "app/SceneBuild.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsController.h"
#include "app/ControlTypeSwitch.h"
#include "app/ProceduralArt.h"
#include "app/Screens.h"
#include "app/SliderFace.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/AudioMixerManager.h"
#include "ui/ButtonToggleSaveble.h"
#include "ui/OpenUrl.h"
#include "ui/SlidePanel.h"
#include "ui/SliderValueSound.h"

namespace Vorn::App {

using Core::SoundSystem::SliderValueSound;
using Core::UIControls::ButtonToggle;
using Core::UIControls::ButtonToggleSaveble;
using Platform::Button;
using Platform::GameObject;
using Platform::Ref;
using Platform::Slider;
using Widgets::At;
using Widgets::Label;

namespace {

constexpr float rowWidth = 860;
constexpr float rowHeight = 150;
// How far one press of a step button moves the slider, and the grid a press rounds to.
constexpr float volumeStep = 0.1f;

// "Music 50%" over a slider between a step down and a step up.
SliderValueSound& VolumeRow(SceneBuild& b, GameObject& column, const char* name, const char* format,
                            const char* key) {
    GameObject& row =
        Widgets::Element(b.scene, name, column, At({0.5f, 0.5f}, {}, {rowWidth, rowHeight}));
    Platform::Text& value = Label(b.scene, "Value", row, At({0.5f, 1}, {0, -26}, {rowWidth, 52}),
                                  "", Look::captionSize + 6, Look::muted);

    // The slider and its step buttons share this centre line. In a row 150 high the caption takes
    // the top 52 units, from 75 down to 23 above the middle, and a button 90 high reaches from 21
    // to -69, just below it.
    const float bottom = -24;
    Platform::Image& track =
        Widgets::Picture(b.scene, "Slider", row, At({0.5f, 0.5f}, {0, bottom}, {560, 30}),
                         Pictures::button, Look::quiet);
    Slider& slider = track.gameObject().AddComponent<Slider>();
    Platform::Image& fill = Widgets::Picture(b.scene, "Fill", track.gameObject(), Widgets::Fill(),
                                             Pictures::button, Look::accent);
    // Fill and knob let the pointer through to the track, the object that holds the Slider.
    fill.raycastTarget = false;
    Platform::Image& knob =
        Widgets::Picture(b.scene, "Knob", track.gameObject(), At({0, 0.5f}, {}, {64, 64}),
                         Pictures::ball, Look::text);
    knob.raycastTarget = false;
    auto& face = track.gameObject().AddComponent<SliderFace>();
    face.slider = slider;
    face.fill = fill;
    face.knob = knob.rectTransform();

    const auto step = [&](const char* stepName, const char* caption, float by, float x) {
        Button& button = Control(b, stepName, row, At({0.5f, 0.5f}, {x, bottom}, {120, 90}),
                                 caption, Look::quiet);
        // The handler outlives this function, so it keeps its own Ref and a copy of the step.
        // Rounding brings a dragged value onto the tenths: from 0.54 a press up gives 0.64 and
        // then 0.6, a press down 0.44 and then 0.4. It also stops float errors from adding up over
        // many presses.
        button.onClick.Add([slider = Ref<Slider>(slider), by] {
            if (slider)
                slider->value(std::round((slider->value() + by) / volumeStep) * volumeStep);
        });
    };
    // Each button, 120 wide, ends flush with the row: its centre is 430 - 60 = 370 from the middle
    // and its inner edge 310, which leaves 30 units to the track's end at 280.
    step("Quieter", "-", -volumeStep, -rowWidth / 2 + 60);
    step("Louder", "+", volumeStep, rowWidth / 2 - 60);

    auto& volume = row.AddComponent<SliderValueSound>();
    volume.key = key;
    volume.mixer = b.mixer;
    volume.text = value;
    volume.format = format;
    volume.slider = slider;
    // The number passed in is ignored: Apply is given the slider itself.
    slider.onValueChanged.Add(
        [volume = Ref<SliderValueSound>(volume), slider = Ref<Slider>(slider)](float) {
            if (volume && slider)
                volume->Apply(slider.get());
        });
    return volume;
}

}  // namespace

// Adds the rows from the volumes down to Back, wires each to its action, and hands the controls to
// the rest of the scene through b.out.
void BuildSettingsScreen(SceneBuild& b, GameObject& screen) {
    GameScene& out = b.out;
    Label(b.scene, "Title", screen, At({0.5f, 1}, {0, -170}, {1000, 140}), "Settings",
          Look::titleSize + 20, Look::text);

    // Has to match the rows added below, two volumes and five buttons: 7 * 150 + 6 * 28 makes the
    // column 1218 units high.
    constexpr int rows = 7;
    constexpr float spacing = 28;
    GameObject& column = Widgets::Element(
        b.scene, "Options", screen,
        At({0.5f, 0.5f}, {0, -60}, {rowWidth, rows * rowHeight + (rows - 1) * spacing}));
    auto& layout = column.AddComponent<Platform::VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    const Widgets::Placement face = At({0.5f, 0.5f}, {}, {rowWidth, rowHeight});

    SliderValueSound& music = VolumeRow(b, column, "MusicVolume", "Music {0}%", Mix::musicVolume);
    SliderValueSound& effects =
        VolumeRow(b, column, "EffectsVolume", "Effects {0}%", Mix::effectsVolume);
    // The stored volumes reach the mixer at the start, whichever screen is in view.
    auto& volumes = b.canvas->AddComponent<Core::SoundSystem::AudioMixerManager>();
    volumes.sliderValueSounds = {music, effects};

    // Everything the game plays goes through the master volume: off is silence.
    Button& sound = Control(b, "Sound", column, face, "", Look::quiet);
    sound.gameObject().AddComponent<Platform::CanvasGroup>();
    auto& soundOn = sound.gameObject().AddComponent<ButtonToggleSaveble>();
    soundOn.key = "soundOn";
    soundOn.defaultValue = true;
    // One picture serves both states, so the fade to 0.6 and the caption tell them apart.
    soundOn.on = Pictures::button;
    soundOn.off = Pictures::button;
    soundOn.alphaOff = 0.6f;
    soundOn.eventOn.Add([caption = Ref<Platform::Text>(Widgets::CaptionOf(sound))] {
        Platform::AudioListener::volume(1);
        if (caption)
            caption->text("Sound: on");
    });
    soundOn.eventOff.Add([caption = Ref<Platform::Text>(Widgets::CaptionOf(sound))] {
        // Only the listener's volume changes. The two sliders keep their values, so switching on
        // again brings back the same balance.
        Platform::AudioListener::volume(0);
        if (caption)
            caption->text("Sound: off");
    });
    // Switch is named through the base class, so the object is passed as that base too and the two
    // types agree.
    sound.onClick.Add(static_cast<ButtonToggle*>(&soundOn), &ButtonToggle::Switch);

    Button& controls = Control(b, "Controls", column, face, "", Look::quiet);
    // Without a ControlTypeSwitch the row stays, with an empty caption and no action.
    if (ControlTypeSwitch* controlType = out.controlType.get()) {
        controlType->stateCaption = Widgets::CaptionOf(controls);
        controls.onClick.Add(controlType, &ControlTypeSwitch::Toggle);
    }

    // The question of the first start, asked again; its answer goes to the ad SDK.
    Button& privacy = Control(b, "Privacy", column, face, "Privacy choices", Look::quiet);
    // The panel is copied when the row is built, so out.consentPanel has to be set before this
    // builder runs; otherwise a click does nothing.
    privacy.onClick.Add([panel = out.consentPanel] {
        if (panel)
            panel->SetActive(true);
    });

    Button& policy = Control(b, "Policy", column, face, "Privacy policy", Look::quiet);
    auto& link = policy.gameObject().AddComponent<OpenUrl>();
    link.URL = b.settings.privacyPolicyUrl;
    policy.onClick.Add(&link, &OpenUrl::Open);

    Button& back = Control(b, "Back", column, face, "Back", Look::accent);
    back.onClick.Add([screens = out.screens] {
        if (screens)
            screens->ShowHome();
    });

    out.musicVolume = music;
    out.effectsVolume = effects;
    out.soundButton = sound;
    out.soundToggle = soundOn;
    out.controlsButton = controls;
    out.privacyButton = privacy;
    out.policyButton = policy;
    out.settingsBackButton = back;
    // Pairs this screen with Back as its main button. Screens is used unchecked here, so it has to
    // exist before this builder runs.
    out.screens->mainButtons.emplace_back(out.settingsScreen, Ref<Button>(back));
}

}  // namespace Vorn::App
