#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "support/scratch_directory.h"

namespace dashlings::test {
namespace {

namespace fs = std::filesystem;

/// What each folder of src/ stands on, as docs/architecture.md draws it. A folder inside another is a library of its
/// own, and the outer one reaches it only through an arrow like any other.
const std::map<std::string, std::set<std::string>> kStandsOn = {
    {"engine", {}},
    {"wire", {}},
    {"realtime", {"wire"}},
    {"frame", {"engine", "wire"}},
    {"courses/outlines", {}},
    {"courses", {"frame", "courses/outlines"}},
    {"race/characters", {"frame"}},
    {"race", {"courses", "realtime", "race/characters"}},
    {"menus", {"frame", "race/characters"}},
    {"server/game", {"wire"}},
    {"server/rooms", {"realtime"}},
    {"server", {"server/game", "server/rooms"}},
    {"desktop", {"engine", "wire", "realtime", "frame", "courses", "race", "menus", "server"}},
};

/// The outside libraries that only one corner of the game may see, by the start of their headers' names.
const std::map<std::string, std::set<std::string>> kOutsideHeaders = {
    {"box2d/", {"engine"}},
    {"SDL", {"desktop"}},
    {"curl/", {"desktop"}},
    {"cairo", {"desktop"}},
    {"pixman", {"desktop"}},
    {"litehtml", {"desktop"}},
    {"enet/", {"realtime", "server/rooms"}},
    {"sqlite3", {"server/game"}},
    {"SQLiteCpp/", {"server/game"}},
    {"microhttpd", {"server/game"}},
};

/// The master reaches every service. In these folders only the files listed may include it: the other parts are handed
/// what they use.
const std::map<std::string, std::set<std::string>> kMasterHolders = {
    {"race", {"race/mode_game.cpp", "race/proc_game.cpp"}},
};

/// The folder of the table that holds `path`, a path below src/; empty if none does.
std::string folderOf(const std::string& path) {
    std::string best;
    for (const auto& [folder, _] : kStandsOn) {
        if (path.starts_with(folder + '/') && folder.size() > best.size()) best = folder;
    }
    return best;
}

std::set<std::string> reachableFrom(const std::string& folder) {
    std::set<std::string> reached;
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        if (!reached.insert(next).second) continue;
        for (const std::string& below : kStandsOn.at(next)) pending.push_back(below);
    }
    return reached;
}

struct Include {
    bool isOutside;  ///< Written with angle brackets.
    std::string path;
};

/// What the line includes, if it is an include.
std::optional<Include> includeIn(std::string_view line) {
    const auto skipSpaces = [&] { line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size())); };
    skipSpaces();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipSpaces();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(std::string_view("include").size());
    skipSpaces();
    if (line.empty() || (line[0] != '"' && line[0] != '<')) return std::nullopt;
    const bool isOutside = line[0] == '<';
    const std::size_t end = line.find(isOutside ? '>' : '"', 1);
    if (end == line.npos) return std::nullopt;
    return Include{isOutside, std::string(line.substr(1, end - 1))};
}

/// "file:line: include" for every include below `sources` that goes against the arrows.
std::vector<std::string> layeringFaults(const fs::path& sources) {
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        const std::string name = path.lexically_relative(sources).generic_string();
        const std::string folder = folderOf(name);
        if (folder.empty()) {
            faults.push_back(name + ": in no folder that the table knows");
            continue;
        }
        const std::set<std::string> reachable = reachableFrom(folder);

        std::ifstream file(path);
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            const auto include = includeIn(line);
            if (!include) continue;
            bool allowed = true;
            if (!include->isOutside) {
                allowed = reachable.contains(folderOf(include->path));
                const auto holders = kMasterHolders.find(folder);
                if (include->path == "frame/master.h" && holders != kMasterHolders.end()) {
                    allowed = allowed && holders->second.contains(name);
                }
            } else {
                for (const auto& [start, folders] : kOutsideHeaders) {
                    if (include->path.starts_with(start)) allowed = folders.contains(folder);
                }
            }
            if (!allowed) faults.push_back(name + ':' + std::to_string(number) + ": " + include->path);
        }
    }
    std::ranges::sort(faults);
    return faults;
}

TEST(Layering, IncludesPointOneWay) {
    EXPECT_THAT(layeringFaults(DASHLINGS_SOURCES), testing::IsEmpty());
}

TEST(Layering, FindsEveryKindOfWrongInclude) {
    const ScratchDirectory scratch;
    const auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((scratch.path() / name).parent_path());
        std::ofstream(scratch.path() / name) << text;
    };
    write("race/world/racer.cpp", "#include \"race/world/racer.h\"\n#include \"engine/owner.h\"\n#include <cmath>\n");
    write("race/proc_game.cpp", "#include \"frame/master.h\"\n");
    write("race/result/opening.h", "#pragma once\n#include \"frame/kit.h\"\n#include \"frame/master.h\"\n");
    write("race/characters/figure.h", "#pragma once\n#include \"frame/master.h\"\n#include \"race/proc_game.h\"\n");
    write("menus/home/shop.cpp", "#include \"race/characters/figure.h\"\n  #  include \"race/world/racer.h\"\n");
    write("frame/master.h", "#include \"menus/screens.h\"\n#include <SDL.h>\n");
    write("courses/outlines/map.cpp", "#include \"courses/builder.h\"\n");
    write("engine/physics.cpp", "#include <box2d/box2d.h>\n");
    write("tools/picture.cpp", "");
    write("desktop/notes.txt", "#include \"server/server.h\"\n");

    EXPECT_THAT(
        layeringFaults(scratch.path()),
        testing::ElementsAre("courses/outlines/map.cpp:1: courses/builder.h", "frame/master.h:1: menus/screens.h",
                             "frame/master.h:2: SDL.h", "menus/home/shop.cpp:2: race/world/racer.h",
                             "race/characters/figure.h:3: race/proc_game.h", "race/result/opening.h:3: frame/master.h",
                             "tools/picture.cpp: in no folder that the table knows"));
}

}  // namespace
}  // namespace dashlings::test
