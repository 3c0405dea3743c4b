/*
 * Finds the samples in a WAV file and hands them out piece by piece, starting over as often as
 * loops_ says. open walks the chunks once to set start_ and length_, and read then moves position_
 * and the file's own place forward together.
 */
#include "desktop/services/wave_stream.h"

#include <cstdint>
#include <string>

namespace dashlings::desktop {
namespace {

std::string readTag(std::istream& file) {
    std::string tag(4, ' ');
    file.read(tag.data(), tag.size());
    return tag;
}

std::uint32_t readNumber(std::istream& file, int bytes) {
    std::uint32_t number = 0;
    // The lowest byte comes first: 44 AC 00 00 gives 0xAC44, which is 44100.
    for (int i = 0; i < bytes; ++i) number |= (file.get() & 0xFFu) << (8 * i);
    return number;
}

bool isMixerFormat(std::istream& file) {
    constexpr int kUncompressed = 1;
    constexpr int kDerivedFieldBytes = 6;
    return readNumber(file, 2) == kUncompressed && readNumber(file, 2) == WaveStream::kSpeakers &&
           readNumber(file, 4) == WaveStream::kSampleRate && file.ignore(kDerivedFieldBytes) &&
           readNumber(file, 2) == WaveStream::kBitsPerSample;
}

}  // namespace

std::unique_ptr<WaveStream> WaveStream::open(const std::filesystem::path& path, int loops) {
    auto stream = std::make_unique<WaveStream>();
    stream->file_.open(path, std::ios::binary);
    stream->loops_ = loops;
    return stream->findSamples() ? std::move(stream) : nullptr;
}

bool WaveStream::findSamples() {
    if (readTag(file_) != "RIFF" || !file_.ignore(4) || readTag(file_) != "WAVE") return false;
    for (bool isPlayable = false; file_;) {
        const std::string tag = readTag(file_);
        length_ = readNumber(file_, 4);
        start_ = file_.tellg();
        // The format must come before the samples. Empty data is refused, since an endless loop
        // over it would never fill a buffer.
        if (tag == "data") return file_ && isPlayable && length_ > 0;
        if (tag == "fmt ") isPlayable = isMixerFormat(file_);
        // Chunks are padded to an even length, so one of 5 bytes takes up 6.
        file_.seekg(start_ + length_ + length_ % 2);
    }
    return false;
}

std::size_t WaveStream::read(std::span<char> samples) {
    std::size_t filled = 0;
    while (filled < samples.size() && file_) {
        if (position_ == length_) {
            if (loops_ == 0) break;
            if (loops_ > 0) --loops_;
            file_.seekg(start_);
            position_ = 0;
        }
        // With 10000 bytes of samples and buffers of 4096, the third call gets the last 1808 and,
        // if a loop is left, 2288 from the start.
        file_.read(samples.data() + filled, std::min(samples.size() - filled, length_ - position_));
        filled += file_.gcount();
        position_ += file_.gcount();
    }
    return filled;
}

}  // namespace dashlings::desktop
