/*
 * Checks a label that shows a slider's value, and a volume setting that also stores the value and
 * sends it to a mixer in decibels. Slider changes reach Apply through onValueChanged, as they
 * would in a scene. The volume setting ignores them until the manager has initialised it, which
 * happens in the first step after StartManager creates the manager.
 */
#include "ui/SliderValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/AudioMixerManager.h"
#include "ui/SliderValueSound.h"

using namespace Vorn::Platform;
using Vorn::Core::SoundSystem::AudioMixerManager;
using Vorn::Core::SoundSystem::SliderValue;
using Vorn::Core::SoundSystem::SliderValueSound;

namespace {

float Decibels(const AudioMixer& mixer, const char* parameter) {
    // Starts as NAN so that a lookup which writes nothing fails every comparison instead of
    // passing as 0 dB.
    float decibels = NAN;
    mixer.GetFloat(parameter, decibels);
    return decibels;
}

TEST(SliderValue, ShowsTheSliderItIsGivenInItsFormat) {
    HeadlessRig rig;
    GameObject& row = rig.scene().CreateObject("Row");
    auto& slider = rig.scene().CreateObjectWith<Slider>("Slider", &row);
    auto& label = rig.scene().CreateObjectWith<Text>("Label", &row);
    auto& shown = row.AddComponent<SliderValue>();
    EXPECT_EQ(shown.slider, &slider);  // found below its object

    shown.text = label;
    slider.onValueChanged.Add([&](float) { shown.Apply(&slider); });
    slider.value(0.25f);
    EXPECT_EQ(label.text(), "0.25");
    shown.format = "Speed {0:0.0}x";
    slider.value(0.75f);
    EXPECT_EQ(label.text(), "Speed 0.8x");

    // A missing slider and then a missing label are both ignored, so the last text stays.
    shown.Apply(nullptr);
    shown.text = nullptr;
    shown.Apply(&slider);
    EXPECT_EQ(label.text(), "Speed 0.8x");
}

// A music setting: a slider under the setting's object, a percentage label, a mixer whose
// "musicVol" is the volume of the "Music" group, and the manager that starts it all.
class VolumeSlider : public ::testing::Test {
protected:
    VolumeSlider() {
        mixer->ExposeGroupVolume("musicVol", "Music");
        GameObject& setting = rig.scene().CreateObject("Music");
        slider = &rig.scene().CreateObjectWith<Slider>("Slider", &setting);
        label = &rig.scene().CreateObjectWith<Text>("Percent", &setting);
        volume = &setting.AddComponent<SliderValueSound>();
        volume->text = *label;
        volume->mixer = mixer;
        // Connected before initialisation, so the tests can also see what early changes do.
        slider->onValueChanged.Add([this](float) { volume->Apply(slider); });
    }
    void StartManager() {
        auto& manager = rig.scene().CreateObjectWith<AudioMixerManager>("Mixer");
        manager.sliderValueSounds.emplace_back(*volume);
        rig.Step();
    }
    // The cast is not checked at run time: it relies on the rig keeping its preferences in a
    // MemoryPreferences.
    MemoryPreferences& store() { return static_cast<MemoryPreferences&>(rig.preferences()); }

    HeadlessRig rig;
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    Slider* slider = nullptr;
    Text* label = nullptr;
    SliderValueSound* volume = nullptr;
};

TEST_F(VolumeSlider, ChangesBeforeInitAreIgnoredAndAfterItShownStoredAndApplied) {
    slider->value(0.8f);
    EXPECT_FALSE(store().HasKey("musicVol"));
    EXPECT_EQ(label->writeCount(), 0);
    EXPECT_EQ(Decibels(*mixer, "musicVol"), 0);

    StartManager();  // nothing stored: the default
    // The default of 0.5 is shown as 50 and sent as 20 * log10(0.5) = -6.02 dB.
    EXPECT_TRUE(volume->inited);
    EXPECT_EQ(slider->minValue(), 0.0001f);
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(label->text(), "50");
    EXPECT_NEAR(Decibels(*mixer, "musicVol"), -6.0206f, 1e-3);

    struct Case {
        float value;
        const char* shown;
        float decibels;
    };
    // The percentage is cut, not rounded: 0.337 shows 33. 0.29f lies slightly below 0.29, yet must
    // show 29 and not 28. A value of 0 is raised to the floor of 0.0001, which is -80 dB and still
    // shows 0.
    for (const Case& c : {Case{0.337f, "33", -9.4474f}, Case{0.29f, "29", -10.752f},
                          Case{1, "100", 0}, Case{0, "0", -80}}) {
        slider->value(c.value);
        EXPECT_EQ(label->text(), c.shown) << c.value;
        EXPECT_EQ(store().GetFloat("musicVol"), std::max(c.value, 0.0001f)) << c.value;
        EXPECT_NEAR(Decibels(*mixer, "musicVol"), c.decibels, 1e-3) << c.value;
        // Each change is flushed at once, leaving nothing to lose if the program ends.
        EXPECT_EQ(store().unflushedWrites(), 0);
    }
    EXPECT_EQ(slider->value(), 0.0001f) << "the floor keeps the logarithm defined";
}

TEST_F(VolumeSlider, APercentBeyondWhatAnIntHoldsShowsTheLargestInt) {
    slider->maxValue(1e10f);  // a scene's choice of maximum
    StartManager();
    // The percentage would be 1e12. Converting a float that large to int is undefined in C++, so
    // it has to be limited first; the stored volume keeps the full value.
    slider->value(1e10f);
    EXPECT_EQ(label->text(), "2147483647");
    EXPECT_EQ(store().GetFloat("musicVol"), 1e10f);
}

TEST_F(VolumeSlider, InitKeepsTheStoredVolumeWhenRaisingTheFloorMovesTheSlider) {
    // Raising the minimum to 0.0001 moves the slider from 0 and so raises a change in the middle
    // of Init. That change must not overwrite the stored 0.3.
    ASSERT_EQ(slider->value(), 0);  // below the floor Init sets
    store().SetFloat("musicVol", 0.3f);
    StartManager();
    EXPECT_EQ(store().GetFloat("musicVol"), 0.3f);
    EXPECT_EQ(slider->value(), 0.3f);
    EXPECT_EQ(label->text(), "30");
    EXPECT_NEAR(Decibels(*mixer, "musicVol"), -10.4576f, 1e-3);
}

TEST_F(VolumeSlider, InitAppliesTheStoredVolumeAlsoWhenTheSliderAlreadyShowedIt) {
    // The slider already stands at the default, so Init setting 0.5 again changes nothing on it.
    // The label and mixer must be updated all the same.
    slider->value(0.5f);
    StartManager();
    EXPECT_EQ(label->text(), "50");
    EXPECT_NEAR(Decibels(*mixer, "musicVol"), -6.0206f, 1e-3);
}

TEST_F(VolumeSlider, AnotherKeyOrNoMixerStillStoresTheVolume) {
    // Set before the manager starts, so initialisation already works with this key.
    volume->key = "sfxVol";  // not exposed by this mixer
    StartManager();
    slider->value(0.25f);
    EXPECT_EQ(store().GetFloat("sfxVol"), 0.25f);
    EXPECT_EQ(volume->value(), 0.25f);
    EXPECT_EQ(Decibels(*mixer, "musicVol"), 0);

    // Without a mixer, both ways of setting the volume from code must still store and flush it.
    volume->mixer = nullptr;
    volume->SetValue(0.75f);
    EXPECT_EQ(store().GetFloat("sfxVol"), 0.75f);
    volume->value(0.125f);
    EXPECT_EQ(store().GetFloat("sfxVol"), 0.125f);
    EXPECT_EQ(store().unflushedWrites(), 0);
}

}  // namespace
