#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

// What every fuzz target shares: a reader that breaks one of its promises stops the run, and libFuzzer keeps the
// input that did it.

namespace dashlings::fuzz {

/// `detail` says what broke it, and is asked only then.
inline void expect(bool holds, std::string_view promise, const std::function<std::string()>& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "Broken: %.*s\n", static_cast<int>(promise.size()), promise.data());
    if (detail) std::fprintf(stderr, "%s\n", detail().c_str());
    std::abort();
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Takes the text up to the next `separator`, or all that is left.
inline std::string_view takeUntil(std::string_view& rest, char separator) {
    const std::size_t end = rest.find(separator);
    const std::string_view head = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return head;
}

}  // namespace dashlings::fuzz
