/*
 * Reads a picture's size from its header at once and leaves the pixels to a deferred future, which
 * runs only once. Large pictures queue that future with the decoders; otherwise the first draw
 * runs it. Each source rectangle drawn becomes a part that is kept for later draws.
 */
#include "desktop/graphics/file_picture.h"

#include <fstream>

#include <arpa/inet.h>

#include "desktop/graphics/desktop_graphics.h"
#include "engine/log.h"

namespace dashlings::desktop {
namespace {

/// This many bytes of pixels take under a millisecond to decode.
constexpr std::size_t kSmallPicture = 4 * 256 * 256;

// Mirrors the first 24 bytes of a PNG file, where the size follows the signature and the first
// chunk's length and type.
struct PngHeader {
    char signature[8];
    char firstChunk[8];
    std::uint32_t width;  ///< Big-endian, like the height.
    std::uint32_t height;
};

std::filesystem::path twinOf(std::filesystem::path file) {
    return file.replace_extension() += "@2x.png";
}

Bitmap decode(const std::filesystem::path& file) {
    if (auto bitmap = Bitmap::loadPng(file)) {
        // Finding them reads every pixel: done here, it is not done by the frame that first shows a course.
        bitmap->patches();
        return std::move(*bitmap);
    }
    logWarning("The picture {} is damaged", file.string());
    return {0, 0};
}

}  // namespace

std::optional<Size> FilePicture::measure(const std::filesystem::path& file) {
    PngHeader header{};
    // A file that cannot be opened leaves the header zeroed, which fails the signature test.
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
    const Size size{static_cast<float>(ntohl(header.width)), static_cast<float>(ntohl(header.height))};
    const bool isPng = std::string_view(header.signature, sizeof header.signature) == "\x89PNG\r\n\x1A\n";
    return isPng && size.width * size.height > 0 ? std::optional(size) : std::nullopt;
}

FilePicture::FilePicture(DesktopGraphics& graphics, const std::filesystem::path& file, Size size)
    : graphics_(graphics),
      size_(size),
      density_(measure(twinOf(file)) == size * 2 ? 2 : 1),
      whole_(std::async(std::launch::deferred, decode, density_ > 1 ? twinOf(file) : file)) {
    // A picture of 256 by 256 is just at the limit and waits for its first draw; with a twin it
    // has four times the bytes and is queued.
    if (bytes() > kSmallPicture) graphics.decoders().add(whole_);
}

void FilePicture::draw(const Rect& source, const Placement& placement) {
    const std::array key{source.left, source.top, source.right, source.bottom};
    auto part = parts_.find(key);
    if (part == parts_.end()) {
        // At density 2, a source from 10 to 20 means the pixels from 20 to 40.
        const Rect pixels = Transform::of({}, {density_, density_}, 0).apply(source);
        part = parts_.emplace(key, whole_.get().part(pixels)).first;
    }
    graphics_.draw(part->second, placement);
}

}  // namespace dashlings::desktop
