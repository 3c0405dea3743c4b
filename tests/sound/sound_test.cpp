#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL_audio.h>
#include <gtest/gtest.h>

namespace {

constexpr int kRate = 44100;

constexpr const char* kMusic[] = {"mountain", "desert", "garden", "ranking_bgm"};
constexpr const char* kEffects[] = {"attack_egg1",    "attack_egg2", "attack_egg3", "attack_pantsu1", "attack_pantsu2",
                                    "attack_pantsu3", "baria",       "buyq",        "click",          "damage",
                                    "gohome",         "itembuy",     "jump",        "lvup",           "mapopen",
                                    "money",          "plin",        "result1",     "result2",        "result3",
                                    "result4",        "speedup",     "star",        "start",          "tako",
                                    "trap_e",         "trap_p",      "trd",         "tvclick",        "tvon"};

/// Left and right in turn, from -1 to 1.
using Samples = std::span<const double>;

constexpr std::size_t samplesIn(std::size_t milliseconds) {
    return milliseconds * kRate / 1000 * 2;
}

std::vector<double> load(const std::string& name) {
    const std::string path = DASHLINGS_ASSETS "/sound/" + name + ".wav";
    SDL_AudioSpec format;
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &bytes, &size)) throw std::runtime_error("cannot read " + path);
    EXPECT_EQ(format.freq, kRate);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    EXPECT_EQ(format.channels, 2);

    const std::span raw(reinterpret_cast<const std::int16_t*>(bytes), size / sizeof(std::int16_t));
    std::vector<double> samples(raw.size());
    std::ranges::transform(raw, samples.begin(), [](std::int16_t sample) { return sample / 32768.0; });
    SDL_FreeWAV(bytes);
    return samples;
}

double peak(Samples samples) {
    const auto [low, high] = std::ranges::minmax(samples);
    return std::max(-low, high);
}

double loudnessDb(Samples samples) {
    return 10 * std::log10(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0) / samples.size());
}

double steepestStep(Samples samples) {
    double steepest = 0;
    for (std::size_t i = 2; i < samples.size(); ++i)
        steepest = std::max(steepest, std::abs(samples[i] - samples[i - 2]));
    return steepest;
}

double highestPeak(std::span<const char* const> names) {
    double highest = 0;
    for (const char* name : names) highest = std::max(highest, peak(load(name)));
    return highest;
}

TEST(Sounds, MusicAndTwoEffectsTogetherCannotClip) {
    EXPECT_LT(highestPeak(kMusic) + 2 * highestPeak(kEffects), 1.0);
}

TEST(Sounds, EffectsAreShortStartAtOnceAndEndInSilence) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const auto effect = load(name);
        ASSERT_GT(effect.size(), samplesIn(40));
        EXPECT_LE(effect.size(), samplesIn(3000));
        EXPECT_GT(peak(effect), 0.15);
        EXPECT_GT(peak(Samples(effect).first(samplesIn(15))), peak(effect) / 10);
        EXPECT_LT(peak(Samples(effect).last(2)), 0.001);
    }
}

TEST(Sounds, MusicIsLongEvenAndLoopsWithoutGapOrClick) {
    for (const char* name : kMusic) {
        SCOPED_TRACE(name);
        const auto music = load(name);
        ASSERT_GE(music.size(), samplesIn(30'000));
        EXPECT_NEAR(loudnessDb(music), -26.5, 1.0);

        // The last notes are still ringing when the loop ends, and go on ringing as it begins again.
        const Samples end = Samples(music).last(samplesIn(2));
        const Samples start = Samples(music).first(samplesIn(2));
        EXPECT_GT(loudnessDb(Samples(music).last(samplesIn(50))), loudnessDb(music) - 20);
        EXPECT_NEAR(loudnessDb(start), loudnessDb(end), 12);

        const double seam[] = {end[end.size() - 2], end.back(), start[0], start[1]};
        EXPECT_LE(steepestStep(seam), 1.5 * steepestStep(end));
    }
}

}  // namespace
