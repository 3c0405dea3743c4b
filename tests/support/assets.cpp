#include "support/assets.h"

#include <array>
#include <fstream>

namespace dashlings::test {

std::filesystem::path assetFile(const std::string& path) {
    return std::filesystem::path(DASHLINGS_ASSETS) / path;
}

std::optional<Size> pictureSize(const std::string& path) {
    std::array<unsigned char, 24> header{};
    std::ifstream file(assetFile(path), std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    const auto bigEndian = [&](int at) { return static_cast<float>(header[at + 2] << 8 | header[at + 3]); };
    return Size{bigEndian(16), bigEndian(20)};
}

}  // namespace dashlings::test
