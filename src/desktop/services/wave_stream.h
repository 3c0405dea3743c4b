#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>

namespace dashlings::desktop {

/// Reads the samples of a WAV file as they are needed. The file must be in the mixer's own format.
class WaveStream {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kSpeakers = 2;
    static constexpr int kBitsPerSample = 16;

    /// It plays once and `loops` times more, or without end if that is negative. Null for any other kind of file.
    static std::unique_ptr<WaveStream> open(const std::filesystem::path& path, int loops);

    /// Fills `samples`, with no gap where the file starts over. Returns how many bytes there were left to give.
    std::size_t read(std::span<char> samples);

private:
    bool findSamples();

    std::ifstream file_;
    std::streamoff start_ = 0;
    std::size_t length_ = 0;
    std::size_t position_ = 0;
    int loops_ = 0;
};

}  // namespace dashlings::desktop
