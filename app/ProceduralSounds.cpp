#include "app/ProceduralSounds.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace Vorn::App {

namespace {
constexpr int rate = 44100;
constexpr float twoPi = 2 * std::numbers::pi_v<float>;

// A tone gliding from `from` to `to` Hz, with a quick attack and an exponential decay, added
// into `out` starting at `start` seconds.
void Tone(std::vector<float>& out, float start, float seconds, float from, float to, float gain,
          float decay, float harmonics = 0) {
    const size_t first = static_cast<size_t>(start * rate);
    const size_t count = static_cast<size_t>(seconds * rate);
    if (out.size() < first + count)
        out.resize(first + count, 0);
    // The sounds are made while the game is running its first frames, so a sample is cheap
    // and calls no library: the wave turns as a unit vector rotated by the sample's phase step, and
    // the step itself turns by a fixed amount for a glide. Both are set again from the exact phase
    // every 256 samples, so rounding never drifts. The harmonics come from the double- and
    // triple-angle identities, the attack and decay from a ramp and a running product.
    const double step0 = twoPi * from / rate;
    const double stepChange = twoPi * (to - from) / (static_cast<double>(seconds) * rate) / rate;
    const float fall = std::exp(-decay / rate);
    const float attackStep = 1.0f / (0.004f * rate);
    const float turnSin = static_cast<float>(std::sin(stepChange));
    const float turnCos = static_cast<float>(std::cos(stepChange));
    float decayed = 1;
    for (size_t block = 0; block < count; block += 256) {
        // The phase of sample i is the sum of the steps up to it.
        const double b = static_cast<double>(block);
        const double phase = (b + 1) * step0 + stepChange * b * (b + 1) / 2;
        const double step = step0 + (b + 1) * stepChange;
        float s1 = static_cast<float>(std::sin(phase));
        float c1 = static_cast<float>(std::cos(phase));
        float stepSin = static_cast<float>(std::sin(step));
        float stepCos = static_cast<float>(std::cos(step));
        const size_t end = std::min(count, block + 256);
        for (size_t i = block; i < end; ++i) {
            const float attack = std::min(1.0f, static_cast<float>(i) * attackStep);
            const float envelope = attack * decayed;
            decayed *= fall;
            const float s2 = 2 * s1 * c1;
            const float s3 = s1 * (3 - 4 * s1 * s1);
            const float wave = s1 + harmonics * s2 * 0.5f + harmonics * s3 * 0.25f;
            out[first + i] += gain * envelope * wave;

            const float turned = s1 * stepCos + c1 * stepSin;
            c1 = c1 * stepCos - s1 * stepSin;
            s1 = turned;
            const float nextSin = stepSin * turnCos + stepCos * turnSin;
            stepCos = stepCos * turnCos - stepSin * turnSin;
            stepSin = nextSin;
        }
    }
}

// Made when first asked for: nothing sounds before the audio device is open, and its worker
// asks for the samples once the first frame is up, so the launch does not make them.
std::shared_ptr<const Platform::AudioClip> Clip(const char* name,
                                                std::function<std::vector<float>()> make) {
    return Platform::AudioClip::FromSynthesis(name, std::move(make), rate, 1);
}
}  // namespace

Sounds Sounds::Make() {
    Sounds s;

    s.drop = Clip("drop", [] {
        std::vector<float> drop;
        Tone(drop, 0, 0.12f, 720, 480, 0.45f, 30, 0.3f);
        return drop;
    });

    s.fail = Clip("fail", [] {
        std::vector<float> fail;
        Tone(fail, 0, 0.45f, 330, 110, 0.4f, 5, 0.6f);
        Tone(fail, 0.05f, 0.4f, 320, 105, 0.25f, 6, 0.6f);
        return fail;
    });

    s.win = Clip("win", [] {
        std::vector<float> win;
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (int i = 0; i < 4; ++i) {
            Tone(win, 0.09f * static_cast<float>(i), i == 3 ? 0.6f : 0.25f, notes[i], notes[i],
                 0.3f, i == 3 ? 4.0f : 10.0f, 0.2f);
        }
        return win;
    });

    s.tap = Clip("tap", [] {
        std::vector<float> tap;
        Tone(tap, 0, 0.04f, 1400, 1100, 0.35f, 90);
        return tap;
    });

    // Four bars of soft plucked chords over a low root, two seconds each. Every note has died
    // away before the loop comes round, so the seam is silent.
    s.music = Clip("music", [] {
        std::vector<float> music(static_cast<size_t>(8.0f * rate), 0);
        const float chords[4][3] = {{220.00f, 261.63f, 329.63f},   // A minor
                                    {174.61f, 220.00f, 261.63f},   // F
                                    {196.00f, 261.63f, 329.63f},   // C over G
                                    {196.00f, 246.94f, 293.66f}};  // G
        for (int bar = 0; bar < 4; ++bar) {
            const float at = 2.0f * static_cast<float>(bar);
            Tone(music, at, 1.9f, chords[bar][0] / 2, chords[bar][0] / 2, 0.10f, 1.6f, 0.2f);
            for (int step = 0; step < 4; ++step) {
                const float note = chords[bar][step % 3] * (step == 3 ? 2.0f : 1.0f);
                Tone(music, at + 0.5f * static_cast<float>(step), 0.48f, note, note, 0.07f, 5.0f,
                     0.1f);
            }
        }
        music.resize(static_cast<size_t>(8.0f * rate));
        return music;
    });
    return s;
}

void Sounds::MakeSamples() const {
    for (const auto& clip : all()) {
        if (clip)
            clip->samples();
    }
}

}  // namespace Vorn::App
