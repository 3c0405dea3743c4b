#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "support/scratch_directory.h"

namespace dashlings::test {
namespace {

namespace fs = std::filesystem;

/// What each folder of src/ stands on. A folder inside another is a library of its own, and the outer one reaches it
/// only through an arrow like any other.
using Arrows = std::map<std::string, std::set<std::string>>;

/// An identifier of the code, and whether a `::` follows it.
struct Token {
    std::string_view name;
    bool isQualifier;
};

std::vector<Token> tokensOf(std::string_view line) {
    std::vector<Token> tokens;
    const auto isPart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = 0; at < line.size();) {
        if (!isPart(line[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && isPart(line[at])) ++at;
        tokens.push_back({line.substr(start, at - start), line.substr(at).starts_with("::")});
    }
    return tokens;
}

/// Whether `name` starts with `prefix` and goes on.
bool startsWith(std::string_view name, std::string_view prefix) {
    return name.size() > prefix.size() && name.starts_with(prefix);
}

bool isUpperOrUnderscore(char c) {
    return std::isupper(static_cast<unsigned char>(c)) || c == '_';
}

/// The outside libraries that only some corners of the game may use: by the start of their headers' names, and by
/// what their names look like in code.
struct OutsideLibrary {
    std::string header;
    bool (*names)(const Token& token);
    std::set<std::string> users;
};

const std::vector<OutsideLibrary>& outsideLibraries() {
    static const std::vector<OutsideLibrary> libraries{
        {"box2d/",
         [](const Token& t) { return startsWith(t.name, "b2") && isUpperOrUnderscore(t.name[2]); },
         {"engine"}},
        {"SDL", [](const Token& t) { return startsWith(t.name, "SDL_"); }, {"desktop"}},
        {"curl/",
         [](const Token& t) { return startsWith(t.name, "curl_") || startsWith(t.name, "CURL"); },
         {"desktop"}},
        {"cairo", [](const Token& t) { return startsWith(t.name, "cairo_"); }, {"desktop"}},
        {"pixman", [](const Token& t) { return startsWith(t.name, "pixman_"); }, {"desktop"}},
        {"litehtml", [](const Token& t) { return t.name == "litehtml" && t.isQualifier; }, {"desktop"}},
        {"enet/",
         [](const Token& t) {
             return startsWith(t.name, "enet_") || startsWith(t.name, "ENET_") ||
                    (startsWith(t.name, "ENet") && std::isupper(static_cast<unsigned char>(t.name[4])));
         },
         {"realtime", "server/rooms"}},
        {"sqlite3",
         [](const Token& t) { return startsWith(t.name, "sqlite3_") || startsWith(t.name, "SQLITE_"); },
         {"server/game"}},
        {"SQLiteCpp/", [](const Token& t) { return t.name == "SQLite" && t.isQualifier; }, {"server/game"}},
        {"microhttpd", [](const Token& t) { return startsWith(t.name, "MHD_"); }, {"server/game"}},
    };
    return libraries;
}

/// The master reaches every service. In these folders only the screens and their managers may see it, by any way: the
/// other parts are handed what they use.
const std::map<std::string, std::set<std::string>> kMasterHolders = {
    {"race", {"race/mode_game", "race/proc_game"}},
    {"race/characters", {}},
    {"menus", {"menus/screens", "menus/top/proc_top", "menus/home/proc_home", "menus/rank/proc_rank"}},
};
constexpr char kMasterHeader[] = "frame/master.h";

/// The table of docs/architecture.md: each row names a folder in backquotes, and then what it holds and what it
/// stands on. "all" is every other folder.
Arrows readArrows(const fs::path& document) {
    std::ifstream file(document);
    std::map<std::string, std::string> rows;
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with("| `")) continue;
        std::vector<std::string> cells;
        std::stringstream cellsOf(line.substr(1));
        for (std::string cell; std::getline(cellsOf, cell, '|');) cells.push_back(cell);
        if (cells.size() < 3) continue;
        const std::string& folder = cells[0];
        rows[folder.substr(folder.find('`') + 1, folder.rfind('`') - folder.find('`') - 1)] = cells[2];
    }
    Arrows arrows;
    for (const auto& [folder, standsOn] : rows) {
        std::set<std::string>& below = arrows[folder];
        if (standsOn.find("all") != std::string::npos) {
            for (const auto& [other, _] : rows) {
                if (other != folder) below.insert(other);
            }
        }
        for (std::size_t open = standsOn.find('`'); open != std::string::npos;) {
            const std::size_t close = standsOn.find('`', open + 1);
            if (close == std::string::npos) break;
            below.insert(standsOn.substr(open + 1, close - open - 1));
            open = standsOn.find('`', close + 1);
        }
    }
    return arrows;
}

/// The folder of the table that holds `path`, a path below src/; empty if none does.
std::string folderOf(const Arrows& arrows, const std::string& path) {
    std::string best;
    for (const auto& [folder, _] : arrows) {
        if (path.starts_with(folder + '/') && folder.size() > best.size()) best = folder;
    }
    return best;
}

std::set<std::string> reachableFrom(const Arrows& arrows, const std::string& folder) {
    std::set<std::string> reached;
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        if (!reached.insert(next).second || !arrows.contains(next)) continue;
        for (const std::string& below : arrows.at(next)) pending.push_back(below);
    }
    return reached;
}

/// What the line includes, if it is an include, whatever its brackets.
std::optional<std::string> includeIn(std::string_view line) {
    const auto skipSpaces = [&] { line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size())); };
    skipSpaces();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipSpaces();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(std::string_view("include").size());
    skipSpaces();
    if (line.empty() || (line[0] != '"' && line[0] != '<')) return std::nullopt;
    const std::size_t end = line.find(line[0] == '<' ? '>' : '"', 1);
    if (end == line.npos) return std::nullopt;
    return std::string(line.substr(1, end - 1));
}

/// The text without its comments and the insides of its strings and characters, lines kept where they were.
std::string codeOf(const std::string& text) {
    std::string code;
    enum class In { Code, LineComment, BlockComment, String, Character } in = In::Code;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\n') {
            if (in == In::LineComment) in = In::Code;
            code += c;
            continue;
        }
        switch (in) {
            case In::Code:
                if (c == '/' && next == '/') {
                    in = In::LineComment;
                } else if (c == '/' && next == '*') {
                    in = In::BlockComment;
                    ++i;
                } else {
                    if (c == '"') in = In::String;
                    if (c == '\'' && !std::isalnum(static_cast<unsigned char>(i ? text[i - 1] : ' '))) {
                        in = In::Character;
                    }
                    code += c;
                }
                break;
            case In::BlockComment:
                if (c == '*' && next == '/') {
                    in = In::Code;
                    ++i;
                }
                break;
            case In::String:
            case In::Character:
                if (c == '\\') {
                    ++i;
                } else if (c == (in == In::String ? '"' : '\'')) {
                    in = In::Code;
                    code += c;
                }
                break;
            case In::LineComment: break;
        }
    }
    return code;
}

struct SourceFile {
    std::string folder;
    std::string text;
    std::vector<std::pair<int, std::string>> includes;  ///< By line number.
};

/// "file:line: what" for everything below `sources` that goes against `arrows`.
std::vector<std::string> layeringFaults(const fs::path& sources, const Arrows& arrows) {
    std::set<std::string> topFolders;
    for (const auto& [folder, _] : arrows) topFolders.insert(folder.substr(0, folder.find('/')));
    const auto isProjectFile = [&](const std::string& path) {
        return topFolders.contains(path.substr(0, path.find('/')));
    };

    std::vector<std::string> faults;
    std::map<std::string, SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        const std::string name = path.lexically_relative(sources).generic_string();
        SourceFile& file = files[name];
        file.folder = folderOf(arrows, name);
        if (file.folder.empty()) faults.push_back(name + ": in no folder that the table knows");
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        file.text = text.str();
        std::stringstream lines(file.text);
        int number = 1;
        for (std::string line; std::getline(lines, line); ++number) {
            if (const auto include = includeIn(line)) file.includes.emplace_back(number, *include);
        }
    }

    // Whatever a header brings in with it, through other headers of the game.
    std::map<std::string, std::set<std::string>> broughtIn;
    const std::function<const std::set<std::string>&(const std::string&)> closure =
        [&](const std::string& name) -> const std::set<std::string>& {
        if (const auto known = broughtIn.find(name); known != broughtIn.end()) return known->second;
        std::set<std::string>& all = broughtIn[name];
        const auto file = files.find(name);
        if (file == files.end()) return all;
        for (const auto& [_, include] : file->second.includes) {
            if (!isProjectFile(include) || !all.insert(include).second) continue;
            const std::set<std::string> further = closure(include);
            all.insert(further.begin(), further.end());
        }
        return all;
    };

    for (const auto& [name, file] : files) {
        if (file.folder.empty()) continue;
        const std::set<std::string> reachable = reachableFrom(arrows, file.folder);
        const auto holders = kMasterHolders.find(file.folder);
        const std::string stem = name.substr(0, name.rfind('.'));
        const bool keptFromMaster = holders != kMasterHolders.end() && !holders->second.contains(stem);
        const auto fault = [&](int line, const std::string& what) {
            faults.push_back(name + ':' + std::to_string(line) + ": " + what);
        };

        for (const auto& [line, include] : file.includes) {
            if (isProjectFile(include)) {
                if (!reachable.contains(folderOf(arrows, include))) fault(line, include);
                const std::set<std::string>& further = closure(include);
                if (keptFromMaster && (include == kMasterHeader || further.contains(kMasterHeader))) {
                    fault(line, include + (include == kMasterHeader ? "" : " brings in the master"));
                }
                continue;
            }
            for (const OutsideLibrary& library : outsideLibraries()) {
                if (include.starts_with(library.header) && !library.users.contains(file.folder)) fault(line, include);
            }
        }

        const std::string code = codeOf(file.text);
        std::stringstream lines(code);
        int number = 1;
        for (std::string line; std::getline(lines, line); ++number) {
            if (includeIn(line)) continue;
            const std::vector<Token> tokens = tokensOf(line);
            for (const OutsideLibrary& library : outsideLibraries()) {
                if (library.users.contains(file.folder)) continue;
                const auto used = std::ranges::find_if(tokens, library.names);
                if (used != tokens.end()) fault(number, "uses " + std::string(used->name));
            }
            const bool namesMaster = std::ranges::any_of(tokens, [](const Token& t) { return t.name == "Master"; });
            if (keptFromMaster && namesMaster) fault(number, "names the master");
        }
    }
    std::ranges::sort(faults);
    return faults;
}

TEST(Layering, TheCodeKeepsToTheArrowsOfTheDocuments) {
    const Arrows arrows = readArrows(DASHLINGS_ARCHITECTURE);
    for (const auto& [folder, _] : kMasterHolders) EXPECT_TRUE(arrows.contains(folder)) << folder;
    EXPECT_THAT(arrows.at("race"), testing::Contains("race/characters"));
    EXPECT_THAT(layeringFaults(DASHLINGS_SOURCES, arrows), testing::IsEmpty());
}

TEST(Layering, FindsEveryKindOfWrongUse) {
    const ScratchDirectory scratch;
    const auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((scratch.path() / name).parent_path());
        std::ofstream(scratch.path() / name) << text;
    };
    write("architecture.md", R"(| folder | holds | stands on |
|---|---|---|
| `engine` | the engine | |
| `frame` | the master | `engine` |
| `courses/outlines` | shapes | |
| `courses` | courses | `frame`, `courses/outlines` |
| `race/characters` | figures | `frame` |
| `race` | the race | `courses`, `race/characters` |
| `menus` | menus | `frame`, `race/characters` |
| `desktop` | the platform | all |
)");
    const Arrows arrows = readArrows(scratch.path() / "architecture.md");
    EXPECT_EQ(arrows.at("desktop"), (std::set<std::string>{"engine", "frame", "courses/outlines", "courses",
                                                           "race/characters", "race", "menus"}));

    const fs::path sources = scratch.path() / "src";
    const auto source = [&](const std::string& name, const std::string& text) { write("src/" + name, text); };
    source("frame/master.h", "#pragma once\nclass Master {};\n");
    source("frame/game.h", "#pragma once\n#include \"frame/master.h\"\n");
    source("frame/kit.h", "#pragma once\n");
    // Allowed: the arrows, outside headers where they belong, a holder of the master, and names in comments or text.
    source("race/world/racer.cpp",
           "#include \"race/world/racer.h\"\n#include \"engine/owner.h\"\n#include <cmath>\n"
           "// the Master and SDL_Init are named here only\nconst char* kText = \"enet_host_create\";\n");
    source("race/proc_game.cpp", "#include \"frame/master.h\"\nMaster* gm;\n");
    source("engine/physics.cpp", "#include <box2d/box2d.h>\nb2World world;\n");
    source("desktop/main.cpp", "#include \"menus/screens.h\"\n#include <SDL.h>\nint main() { SDL_Init(0); }\n");
    // Each kind of fault once.
    source("race/result/opening.h", "#pragma once\n#include \"frame/kit.h\"\n#include \"frame/master.h\"\n");
    source("race/result/settlement.h", "#pragma once\n#include <frame/game.h>\n");
    source("race/characters/figure.h", "#pragma once\nclass Master;\n#include \"race/proc_game.h\"\n");
    source("menus/home/shop.cpp", "#include \"race/characters/figure.h\"\n  #  include <race/world/racer.h>\n");
    source("menus/home/bottom_bar.h", "#pragma once\nnamespace dashlings { class Master; }\n");
    source("menus/home/proc_home.cpp", "#include \"frame/game.h\"\n");
    source("frame/save.cpp", "#include \"menus/screens.h\"\n#include <SDL.h>\nvoid f() { enet_initialize(); }\n");
    source("courses/outlines/map.cpp", "#include \"courses/builder.h\"\n");
    source("tools/picture.cpp", "");
    source("desktop/notes.txt", "#include \"server/server.h\"\n");

    EXPECT_THAT(
        layeringFaults(sources, arrows),
        testing::ElementsAre("courses/outlines/map.cpp:1: courses/builder.h", "frame/save.cpp:1: menus/screens.h",
                             "frame/save.cpp:2: SDL.h", "frame/save.cpp:3: uses enet_initialize",
                             "menus/home/bottom_bar.h:2: names the master", "menus/home/shop.cpp:2: race/world/racer.h",
                             "race/characters/figure.h:2: names the master",
                             "race/characters/figure.h:3: race/proc_game.h", "race/result/opening.h:3: frame/master.h",
                             "race/result/settlement.h:2: frame/game.h brings in the master",
                             "tools/picture.cpp: in no folder that the table knows"));
}

}  // namespace
}  // namespace dashlings::test
