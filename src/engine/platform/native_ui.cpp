/*
 * Checks an address by its lower-case scheme and its bytes, unsigned so that UTF-8 passes.
 */
#include "engine/platform/native_ui.h"

#include <algorithm>

namespace dashlings {

bool isWebAddress(std::string_view url) {
    return (url.starts_with("http://") || url.starts_with("https://")) &&
           std::ranges::none_of(url, [](unsigned char byte) { return byte <= ' ' || byte == 0x7F; });
}

}  // namespace dashlings
