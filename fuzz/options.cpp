// The game's command line. The input is pieces separated by NUL bytes: the values of XDG_DATA_HOME, HOME and LANG,
// then the arguments.
//
// Any command line is refused with a StartupError, answered with help, or read into options that hold: a server that
// can go into a web address and a folder's name, a known language, and a data directory of the server's own in the
// user's data folder unless one is named.

#include "desktop/options.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "check.h"
#include "desktop/startup_error.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;

void checkOptions(const desktop::Options& options, const std::vector<std::string>& arguments) {
    expect(options.device.language == "ja" || options.device.language == "en", "the language is a known one");
    if (options.server) {
        const std::string& host = options.server->host;
        expect(!host.empty() && host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-_") == host.npos,
               "a server's host has only the letters of a host name", [&] { return host; });
        expect(options.server->port != 0, "a server has a port");
    }
    const bool named = std::ranges::any_of(arguments, [](const std::string& a) { return a.starts_with("--data-dir"); });
    if (named) return;
    const auto& folder = options.dataDirectory;
    const std::string own =
        options.server ? options.server->host + '_' + std::to_string(options.server->port) : std::string("local");
    expect(folder.is_absolute() && folder.filename() == own && folder.parent_path().filename() == "dashlings",
           "the data directory is the server's own, in the user's data folder", [&] { return folder.string(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (std::cout.setstate(std::ios::failbit), true);
    (void)quiet;
    std::string_view rest = textOf(data, size);
    const std::string xdgDataHome(takeUntil(rest, '\0'));
    const std::string home(takeUntil(rest, '\0'));
    const std::string lang(takeUntil(rest, '\0'));
    std::vector<std::string> arguments;
    while (!rest.empty()) arguments.emplace_back(takeUntil(rest, '\0'));

    const desktop::Environment environment = [&](const char* name) -> const char* {
        const std::string_view variable = name;
        if (variable == "XDG_DATA_HOME") return xdgDataHome.c_str();
        if (variable == "HOME") return home.c_str();
        if (variable == "LANG") return lang.c_str();
        return nullptr;
    };
    try {
        if (const auto options = desktop::parseOptions(arguments, environment)) checkOptions(*options, arguments);
    } catch (const desktop::StartupError&) {
    }
    return 0;
}
