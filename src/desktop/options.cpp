/*
 * Turns the command line and the environment into Options. The locale and the device get their
 * defaults first, and the parser overwrites them with what was given. The server is parsed before
 * the data directory is chosen, because the default folder is named after it. Bad input leaves as
 * a StartupError.
 */
#include "desktop/options.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>

#include <CLI/CLI.hpp>

#include "desktop/startup_error.h"
#include "wire/addresses.h"

namespace dashlings::desktop {
namespace {

namespace fs = std::filesystem;

// An unset variable reads as an empty one, since a string cannot be made from null.
std::string valueOf(const Environment& environment, const char* name) {
    const char* value = environment(name);
    return value ? value : "";
}

// "Race:4000" gives the host "race" and port 4000. Without a colon the whole text is the host,
// with the default port.
ServerAddress parseServer(const std::string& text) {
    const auto colon = text.find(':');
    ServerAddress server{text.substr(0, colon), kDefaultPort};
    // Host names ignore case, so both spellings must lead to the same folder.
    std::ranges::transform(server.host, server.host.begin(), [](unsigned char c) { return std::tolower(c); });
    // The host goes into web addresses and a folder's name.
    bool isValid =
        !server.host.empty() && server.host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-_") == text.npos;
    if (colon != text.npos) {
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, server.port);
        // The whole rest must be a number: "80x" and "1:2" stop before the end, and 70000 does not
        // fit in 16 bits. 0 parses, so it is refused separately.
        isValid = isValid && error == std::errc() && stop == end && server.port != 0;
    }
    if (!isValid) throw StartupError("--server takes HOST or HOST:PORT, not \"" + text + '"');
    return server;
}

// The first variable that is not empty decides, even if it names neither language: "ja_JP.UTF-8"
// gives "ja", "C" gives "en".
std::string localeLanguage(const Environment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = valueOf(environment, name);
        if (!locale.empty()) return locale.substr(0, locale.find_first_of("_.@")) == "ja" ? "ja" : "en";
    }
    return "en";
}

/// One for each server, since a player's id means something on one server only.
fs::path defaultDataDirectory(const std::optional<ServerAddress>& server, const Environment& environment) {
    fs::path root = valueOf(environment, "XDG_DATA_HOME");
    // An unset or relative XDG_DATA_HOME is passed over. With HOME empty too, the path stays
    // relative and the next line throws.
    if (!root.is_absolute()) root = fs::path(valueOf(environment, "HOME")) / ".local/share";
    if (!root.is_absolute()) throw StartupError("there is no home directory to save in: name one with --data-dir");
    // A server's folder ends in its port, as in "race_4000", so none can be mistaken for "local".
    return root / "dashlings" / (server ? server->host + '_' + std::to_string(server->port) : "local");
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, const Environment& environment) {
    const std::map<std::string, DeviceKind> devices{
        {"android", DeviceKind::Android}, {"ios", DeviceKind::Ios}, {"simulator", DeviceKind::Simulator}};
    std::optional<std::string> server;
    std::optional<std::string> dataDirectory;
    std::string language = localeLanguage(environment);
    std::string device = "android";

    CLI::App app("A side-scrolling online race for four.", "dashlings");
    app.add_option("--server", server, "Play on this server instead of alone")->type_name("HOST[:PORT]");
    app.add_option("--data-dir", dataDirectory, "Keep the save files here")->type_name("DIR");
    app.add_option("--lang", language, "The language, if not the locale's")->check(CLI::IsMember({"ja", "en"}));
    app.add_option("--device", device, "The phone to behave as (android)")->check(CLI::IsMember(devices));
    // CallForHelp is itself a ParseError, so its handler has to stand first.
    try {
        // CLI11 takes a vector of arguments last one first.
        app.parse(std::vector(arguments.rbegin(), arguments.rend()));
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw StartupError(std::string(error.what()) + " (see --help)");
    }

    // The lookup cannot fail: the default is in the map, and IsMember lets no other name through.
    Options options{.device = {devices.at(device), language}};
    if (server) options.server = parseServer(*server);
    options.dataDirectory =
        dataDirectory ? fs::path(*dataDirectory) : defaultDataDirectory(options.server, environment);
    return options;
}

}  // namespace dashlings::desktop
