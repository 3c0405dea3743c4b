#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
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

/// One translation unit as the compiler read it: its source and every header, as real paths.
struct Unit {
    fs::path source;
    std::vector<fs::path> headers;
};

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

/// The outside libraries that only some corners of the game may use: by where their headers lie, and by what their
/// names look like in code, which a forward declaration can bring in without any header.
struct OutsideLibrary {
    bool (*headers)(const fs::path& header);
    bool (*names)(const Token& token);
    std::set<std::string> users;
};

/// Whether one folder of the path, or its file name, is `part`.
bool hasPart(const fs::path& path, std::string_view part) {
    return std::ranges::any_of(path, [&](const fs::path& each) { return each == part; });
}

const std::vector<OutsideLibrary>& outsideLibraries() {
    static const std::vector<OutsideLibrary> libraries{
        {[](const fs::path& h) { return hasPart(h, "box2d"); },
         [](const Token& t) { return startsWith(t.name, "b2") && isUpperOrUnderscore(t.name[2]); },
         {"engine"}},
        {[](const fs::path& h) { return hasPart(h, "SDL2"); },
         [](const Token& t) { return startsWith(t.name, "SDL_") || startsWith(t.name, "SDLK_"); },
         {"desktop"}},
        {[](const fs::path& h) { return hasPart(h, "curl"); },
         [](const Token& t) { return startsWith(t.name, "curl_") || startsWith(t.name, "CURL"); },
         {"desktop"}},
        {[](const fs::path& h) { return hasPart(h, "cairo"); },
         [](const Token& t) { return startsWith(t.name, "cairo_"); },
         {"desktop"}},
        {[](const fs::path& h) { return hasPart(h, "pixman-1"); },
         [](const Token& t) { return startsWith(t.name, "pixman_"); },
         {"desktop"}},
        {[](const fs::path& h) { return hasPart(h, "litehtml") || h.filename() == "litehtml.h"; },
         [](const Token& t) { return t.name == "litehtml" && t.isQualifier; },
         {"desktop"}},
        // The listener that serves both services on one port holds the rooms' host.
        {[](const fs::path& h) { return hasPart(h, "enet"); },
         [](const Token& t) {
             return startsWith(t.name, "enet_") || startsWith(t.name, "ENET_") ||
                    (startsWith(t.name, "ENet") && std::isupper(static_cast<unsigned char>(t.name[4])));
         },
         {"realtime", "server/rooms", "server"}},
        {[](const fs::path& h) { return h.filename() == "sqlite3.h" || h.filename() == "sqlite3ext.h"; },
         [](const Token& t) {
             return t.name == "sqlite3" || startsWith(t.name, "sqlite3_") || startsWith(t.name, "SQLITE_");
         },
         {"server/game"}},
        {[](const fs::path& h) { return hasPart(h, "SQLiteCpp"); },
         [](const Token& t) { return t.name == "SQLite" && t.isQualifier; },
         {"server/game"}},
        {[](const fs::path& h) { return h.filename() == "microhttpd.h"; },
         [](const Token& t) { return startsWith(t.name, "MHD_"); },
         {"server/game"}},
    };
    return libraries;
}

/// The master reaches every service. In these folders only the screens and their managers may see it, by any way: the
/// other parts are handed what they use. `gm` is what the code calls the master, so a part that takes one, whatever
/// its type says, has been handed the master.
const std::map<std::string, std::set<std::string>> kMasterHolders = {
    {"race", {"race/mode_game", "race/proc_game"}},
    {"race/characters", {}},
    {"menus", {"menus/screens", "menus/top/proc_top", "menus/home/proc_home", "menus/rank/proc_rank"}},
};
constexpr char kMasterHeader[] = "frame/master.h";

/// The one name declared across the arrows: the platform hands out the room transport, which it declares for the
/// desktop's platform and the test world that make one, and which the engine itself never uses.
const std::set<std::pair<std::string, std::string>> kDeclaredAcross = {{"engine/platform.h", "Transport"}};
constexpr std::array kMasterNames{"Master", "gm"};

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

/// Whether the line is a preprocessor line that includes something.
bool isInclude(std::string_view line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == line.npos || line[hash] != '#') return false;
    const std::size_t word = line.find_first_not_of(" \t", hash + 1);
    return word != line.npos && line.substr(word).starts_with("include");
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

/// The types that a header of the game defines at namespace scope, by name: a file that names one without reaching its
/// folder has declared it for itself.
std::vector<std::string> typesDefinedIn(const std::string& code) {
    static const std::regex definition(
        R"(\b(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+([A-Z]\w*)\s*(?:final\s*)?(?:\{|:[^:]))"
        R"(|\busing\s+([A-Z]\w*)\s*=)");
    static const std::regex opensNamespace(R"((?:\bnamespace(?:\s+[\w:]+)?|\bextern\s*"")\s*$)");
    // Whether each brace open at a point is a namespace's.
    std::vector<bool> open;
    std::size_t scanned = 0;
    std::size_t statement = 0;  // Where the text before the next brace starts.
    const auto scanTo = [&](std::size_t end) {
        for (; scanned < end; ++scanned) {
            const char c = code[scanned];
            if (c == '{') {
                open.push_back(std::regex_search(code.begin() + static_cast<std::ptrdiff_t>(statement),
                                                 code.begin() + static_cast<std::ptrdiff_t>(scanned), opensNamespace));
            } else if (c == '}' && !open.empty()) {
                open.pop_back();
            }
            if (c == '{' || c == '}' || c == ';') statement = scanned + 1;
        }
    };
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), definition); it != std::sregex_iterator(); ++it) {
        scanTo(static_cast<std::size_t>(it->position()));
        if (std::ranges::all_of(open, [](bool isNamespace) { return isNamespace; })) {
            names.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
        }
    }
    return names;
}

/// Whether the name at `at` of the line, `size` long, is one that the line declares for itself (`class RaceWorld;`,
/// `struct Lineup*`) or takes from a namespace of the game (`race::RaceWorld`): ways to name a type without its header.
bool isDeclaredOrQualified(std::string_view line, std::size_t at, std::size_t size) {
    static const std::set<std::string_view> namespaces{"dashlings", "engine",  "frame",  "wire",  "realtime",
                                                       "courses",   "layouts", "race",   "menus", "server",
                                                       "rooms",     "game",    "desktop"};
    static const std::regex declared(R"((?:^|[^\w])(?:class|struct|union|enum)\s+$)");
    // A definition, or a template's parameter.
    static const std::regex defined(R"(^\s*(?:final\s*)?(?:\{|:(?!:)|>|,|=|\.\.\.))");
    const std::string before(line.substr(0, at));
    if (before.ends_with("::")) {
        std::size_t start = before.size() - 2;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(before[start - 1])) || before[start - 1] == '_')) {
            --start;
        }
        return namespaces.contains(std::string_view(before).substr(start, before.size() - 2 - start));
    }
    return std::regex_search(before, declared) && !std::regex_search(std::string(line.substr(at + size)), defined);
}

/// "file: what" for everything below `sources` that goes against `arrows`: by what `units` read, the compiler's own
/// list, and for what no such list shows, by the text of every file.
std::vector<std::string> layeringFaults(const fs::path& sources, const Arrows& arrows, const std::vector<Unit>& units,
                                        const fs::path& views) {
    const fs::path root = sources.parent_path();
    const auto below = [](const fs::path& path, const fs::path& folder) {
        const fs::path relative = path.lexically_relative(folder);
        return !relative.empty() && *relative.begin() != "..";
    };
    // A path inside a library's view of src/ (`views`/library/folder/file), as the same path below src/.
    const auto viewed = [&](const fs::path& path) {
        if (!below(path, views)) return path;
        const fs::path inView = path.lexically_relative(views);
        fs::path inSources = sources;
        for (auto part = std::next(inView.begin()); part != inView.end(); ++part) inSources /= *part;
        return inSources;
    };
    const auto isKeptFromMaster = [](const std::string& folder, const std::string& name) {
        const auto holders = kMasterHolders.find(folder);
        return holders != kMasterHolders.end() && !holders->second.contains(name.substr(0, name.rfind('.')));
    };

    std::vector<std::string> faults;
    std::map<std::string, std::string> files;  // By name below src/, their code.
    std::set<std::string> compiled;
    std::map<std::string, std::set<std::string>> definedBy;  // A type's name, and the folders whose headers define it.
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || path.filename() == "CMakeLists.txt") continue;
        const std::string name = path.lexically_relative(sources).generic_string();
        const std::string folder = folderOf(arrows, name);
        if (folder.empty()) faults.push_back(name + ": in no folder that the table knows");
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string& code = files[name] = codeOf(text.str());
        if (path.extension() == ".cpp") continue;
        for (std::string& type : typesDefinedIn(code)) definedBy[std::move(type)].insert(folder);
    }

    for (const Unit& unit : units) {
        // Ninja keeps the record of an object whose source has gone since.
        if (!below(unit.source, sources) || !fs::exists(unit.source)) continue;
        const std::string name = unit.source.lexically_relative(sources).generic_string();
        compiled.insert(name);
        const std::string folder = folderOf(arrows, name);
        if (folder.empty()) continue;
        const std::set<std::string> reachable = reachableFrom(arrows, folder);
        const auto fault = [&](const std::string& what) { faults.push_back(name + ": reads " + what); };
        std::set<const OutsideLibrary*> reported;  // By its first header, of the many that a library has.
        for (const fs::path& read : unit.headers) {
            // The compiler simplifies "menus/../race" in what it writes, though "menus" is a link to src/menus: what
            // climbs out of a library's view of src/ is written as a path inside the view.
            const fs::path header = viewed(read);
            if (!fs::exists(read) && !fs::exists(header)) {
                fault(read.generic_string() + ", which is not there");
            } else if (below(header, sources)) {
                const std::string included = header.lexically_relative(sources).generic_string();
                if (!reachable.contains(folderOf(arrows, included))) fault(included);
                if (included == kMasterHeader && isKeptFromMaster(folder, name)) fault(included);
            } else if (below(header, root)) {
                fault(header.lexically_relative(root).generic_string());
            } else {
                for (const OutsideLibrary& library : outsideLibraries()) {
                    if (library.headers(header) && !library.users.contains(folder) &&
                        reported.insert(&library).second) {
                        fault(header.generic_string());
                    }
                }
            }
        }
    }
    for (const auto& [name, _] : files) {
        if (name.ends_with(".cpp") && !compiled.contains(name)) faults.push_back(name + ": never compiled, unchecked");
    }

    for (const auto& [name, code] : files) {
        const std::string folder = folderOf(arrows, name);
        if (folder.empty()) continue;
        const std::set<std::string> reachable = reachableFrom(arrows, folder);
        const bool keptFromMaster = isKeptFromMaster(folder, name);
        std::stringstream lines(code);
        int number = 1;
        for (std::string line; std::getline(lines, line); ++number) {
            if (isInclude(line)) continue;
            std::set<std::string> found;
            const auto fault = [&](const std::string& what) {
                if (found.insert(what).second) faults.push_back(name + ':' + std::to_string(number) + ": " + what);
            };
            const std::vector<Token> tokens = tokensOf(line);
            for (const OutsideLibrary& library : outsideLibraries()) {
                if (library.users.contains(folder)) continue;
                const auto used = std::ranges::find_if(tokens, library.names);
                if (used != tokens.end()) fault("uses " + std::string(used->name));
            }
            for (const Token& token : tokens) {
                if (keptFromMaster && std::ranges::find(kMasterNames, token.name) != kMasterNames.end()) {
                    fault("names the master");
                }
                const auto type = definedBy.find(std::string(token.name));
                if (type != definedBy.end() && !kDeclaredAcross.contains({name, type->first}) &&
                    isDeclaredOrQualified(line, static_cast<std::size_t>(token.name.data() - line.data()),
                                          token.name.size()) &&
                    std::ranges::none_of(type->second, [&](const auto& f) { return reachable.contains(f); })) {
                    fault("names " + type->first + " of " + *type->second.begin());
                }
            }
        }
    }
    std::ranges::sort(faults);
    return faults;
}

/// What the build's compiler read, from Ninja's record of the dependency files it wrote.
std::vector<Unit> unitsOfBuild(const fs::path& build, const std::string& ninja) {
    const std::string command = ninja + " -C '" + build.string() + "' -n -t deps";
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string listing;
    std::array<char, 1 << 16> chunk{};
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0;)
        listing.append(chunk.data(), got);

    std::map<std::string, fs::path> realPaths;
    const auto realPath = [&](const std::string& written) -> const fs::path& {
        auto [known, isNew] = realPaths.try_emplace(written);
        if (isNew)
            known->second = fs::weakly_canonical(fs::path(written).is_absolute() ? fs::path(written) : build / written);
        return known->second;
    };
    std::vector<Unit> units;
    bool sourceNext = false;
    std::stringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        if (!line.starts_with(' ')) {
            sourceNext = true;  // "object: #deps N, ...", then the source, then the headers.
            continue;
        }
        const std::string written = line.substr(line.find_first_not_of(' '));
        if (sourceNext) {
            units.push_back({realPath(written), {}});
            sourceNext = false;
        } else if (!units.empty()) {
            units.back().headers.push_back(realPath(written));
        }
    }
    return units;
}

TEST(Layering, TheCodeKeepsToTheArrowsOfTheDocuments) {
    const Arrows arrows = readArrows(DASHLINGS_ARCHITECTURE);
    for (const auto& [folder, _] : kMasterHolders) EXPECT_TRUE(arrows.contains(folder)) << folder;
    EXPECT_THAT(arrows.at("race"), testing::Contains("race/characters"));
    const std::vector<Unit> units = unitsOfBuild(DASHLINGS_BUILD, DASHLINGS_NINJA);
    ASSERT_THAT(units, testing::Not(testing::IsEmpty())) << "no dependency record in " << DASHLINGS_BUILD;
    EXPECT_THAT(layeringFaults(fs::canonical(DASHLINGS_SOURCES), arrows, units,
                               fs::weakly_canonical(fs::path(DASHLINGS_BUILD) / "include")),
                testing::IsEmpty());
}

TEST(Layering, FindsEveryKindOfWrongUse) {
    const ScratchDirectory scratch;
    const auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((scratch.path() / name).parent_path());
        std::ofstream(scratch.path() / name) << text;
    };
    write("game/architecture.md", R"(| folder | holds | stands on |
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
    const Arrows arrows = readArrows(scratch.path() / "game/architecture.md");
    EXPECT_EQ(arrows.at("desktop"), (std::set<std::string>{"engine", "frame", "courses/outlines", "courses",
                                                           "race/characters", "race", "menus"}));

    const fs::path sources = scratch.path() / "game/src";
    const fs::path views = scratch.path() / "game/build/include";
    const std::string system = (scratch.path() / "system").generic_string();
    std::vector<Unit> units;
    const auto source = [&](const std::string& name, const std::string& text) { write("game/src/" + name, text); };
    // A translation unit, and what the compiler read for it: headers of the game by their names below src/, outside
    // ones from the root, and "view:" ones inside a library's view of src/. All but the last are there.
    const auto unit = [&](const std::string& name, const std::vector<std::string>& headers, const std::string& text) {
        source(name, text);
        Unit& read = units.emplace_back(Unit{(sources / name).lexically_normal(), {}});
        for (const std::string& header : headers) {
            if (header.starts_with("view:")) {
                read.headers.push_back(views / header.substr(5));
                continue;
            }
            const fs::path path = header.starts_with('/') ? fs::path(system + header) : sources / header;
            read.headers.push_back(path.lexically_normal());
            fs::create_directories(path.parent_path());
            if (!fs::exists(path)) std::ofstream(path) << "";
        }
    };
    source("frame/master.h", "#pragma once\nclass Master {};\n");
    source("frame/kit.h", "#pragma once\nstruct Kit {\n  Kit(Master& gm);\n};\n");
    source("race/world/race_world.h",
           "#pragma once\nnamespace dashlings::race {\nclass RaceWorld final : Owner {};\n}\n");
    source("race/characters/figure.h", "#pragma once\nstruct Figure {\n  struct Part {};\n};\nusing Figures = int;\n");
    // Allowed: the arrows, outside headers where they belong, a holder of the master, names in comments or text, a
    // type of the folder's own, and a name inside another type.
    unit("race/world/racer.cpp", {"race/world/race_world.h", "engine/owner.h", "/usr/include/c++/12/cmath"},
         "// the Master, gm and SDL_Init are named here only\nconst char* kText = \"enet_host_create\";\n"
         "RaceWorld* world;\n");
    unit("race/proc_game.cpp", {"frame/master.h", "race/characters/figure.h"}, "Master* gm;\nFigure figure;\n");
    unit("engine/physics.cpp", {"/usr/include/box2d/box2d.h"}, "b2World world;\n");
    unit("desktop/main.cpp", {"menus/screens.h", "/usr/include/SDL2/SDL.h"}, "int main() { SDL_Init(0); }\n");
    unit("menus/home/shop.cpp", {"race/characters/figure.h", "menus/home/shop.inl", "view:menus/menus/home/shop.h"},
         "Figures figures;\nint RaceWorld = Kind::RaceWorld;\n");
    source("menus/home/shop.h", "#pragma once\n");
    unit("courses/course.cpp", {}, "struct Part {};\ntemplate <class RaceWorld, class... Figure>\nstruct Pair;\n");
    // Each kind of fault once.
    unit("race/result/opening.cpp", {"frame/kit.h", "frame/master.h"}, "");
    unit("menus/home/bottom_bar.cpp", {"menus/home/bottom_bar.h", "race/racer_record.h", "/usr/include/enet/enet.h"},
         "#include H\n");
    source("menus/home/bottom_bar.h",
           "#pragma once\nnamespace dashlings { class Master; }\nnamespace dashlings::race { class RaceWorld; }\n"
           "struct Bar {\n  void touch(auto& gm) { gm.se.click(); }\n  sqlite3* db;\n};\n");
    source("menus/home/shop.inl", "using race::RaceWorld;\n");
    unit("menus/rank/rank_tab.cpp", {"view:menus/race/racer_record.h", "view:menus/menus/gone.h"}, "");
    unit("frame/save.cpp", {"/usr/include/x86_64-linux-gnu/curl/curl.h", "../tests/support/world.h"},
         "void f() { enet_initialize(); }\n");
    unit("courses/outlines/map.cpp", {"courses/builder.h"}, "");
    source("menus/lettering.cpp", "");
    unit("tools/picture.cpp", {}, "");
    unit("../tests/menus/shop_test.cpp", {"race/racer_record.h"}, "");
    units.push_back({sources / "menus/removed.cpp", {sources / "race/racer_record.h"}});

    EXPECT_THAT(
        layeringFaults(sources, arrows, units, views),
        testing::ElementsAre(
            "courses/outlines/map.cpp: reads courses/builder.h",
            "frame/save.cpp: reads " + system + "/usr/include/x86_64-linux-gnu/curl/curl.h",
            "frame/save.cpp: reads tests/support/world.h", "frame/save.cpp:1: uses enet_initialize",
            "menus/home/bottom_bar.cpp: reads " + system + "/usr/include/enet/enet.h",
            "menus/home/bottom_bar.cpp: reads race/racer_record.h", "menus/home/bottom_bar.h:2: names the master",
            "menus/home/bottom_bar.h:3: names RaceWorld of race", "menus/home/bottom_bar.h:5: names the master",
            "menus/home/bottom_bar.h:6: uses sqlite3", "menus/home/shop.inl:1: names RaceWorld of race",
            "menus/lettering.cpp: never compiled, unchecked",
            "menus/rank/rank_tab.cpp: reads " + (views / "menus/menus/gone.h").generic_string() +
                ", which is not there",
            "menus/rank/rank_tab.cpp: reads race/racer_record.h", "race/result/opening.cpp: reads frame/master.h",
            "tools/picture.cpp: in no folder that the table knows"));
}

}  // namespace
}  // namespace dashlings::test
