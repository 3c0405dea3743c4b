// The reader of the section files, on files as the game writes them with a few bytes gone bad. The input is the
// section's number, one byte (with 0x80 added, of a first run's files), then three bytes for each damage: two of its
// place in the file, and one that picks a byte which never occurs in JSON to write there, or with 0xF0 or more a cut of
// the file at that place.
//
// Every field then holds its saved value, its value at the first run, or text marked with U+FFFD. A value that has
// moved into another field's place, as an item owned for free, is what this is for.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "check.h"
#include "frame/save/section_json.h"

namespace dashlings::fuzz {

using nlohmann::json;

/// A player well into the game, whose every field differs from the first run's.
Sections savedGame() {
    Sections saved;
    saved.option = {false, false};
    saved.data = {.money = 12345,
                  .rate = 1234,
                  .allscore = 500,
                  .monthscore = 60,
                  .dayscore = 7,
                  .matchNumPL = 33,
                  .matchNumCP = 12,
                  .sctime = 1'799'990'000,
                  .limit = 13,
                  .limRepTime = 1'799'999'000,
                  .ticket = 4};
    saved.news = {{"5", 1'799'000'000}, {"12", 1'799'500'000}};
    saved.stage = {1, 2, 3, 6, 7};
    PlayerSection& player = saved.player;
    player.id = 57;
    player.name = "たまごMio";
    player.charaNum = 4;
    player.charaInfo = {
        {{12, {3, 2, 1}}, {0, {2, 3, 1}}, {5, {4, 5, 1}}, {30, {8, 7, 1}}, {0, {6, 6, 1}}, {2, {7, 4, 1}}}};
    player.sitem = Item::Wing;
    player.itemInfo = {{EquipmentKind::Egg, {1, 3}},
                       {EquipmentKind::Pantsu, {1, 8}},
                       {EquipmentKind::EShoes, {1, 2, 4}},
                       {EquipmentKind::PShoes, {1, 7}},
                       {EquipmentKind::Other, {1}}};
    saved.record = {.nextRate = {2000, true},
                    .nextBattle = {100, false},
                    .vsTime = 1'799'900'000,
                    .battleNum = {5, RewardState::Collected},
                    .firstNum = {3, RewardState::Ready},
                    .buy = 500};
    saved.time = {{1, Millis(52013)}, {2, Millis(61000)}, {3, Millis(0)},  {6, Millis(71234)}, {7, Millis(80500)},
                  {8, Millis(0)},     {11, Millis(0)},    {12, Millis(0)}, {13, Millis(0)}};
    return saved;
}

std::string fileOf(const Sections& sections, Section section) {
    return encodeSection(sections, section).value();
}

}  // namespace dashlings::fuzz

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;

/// Bytes that no JSON text holds: controls other than blanks, and bytes that are never UTF-8.
constexpr auto kForeignBytes = [] {
    std::array<char, 42> bytes{};
    std::size_t count = 0;
    for (int byte = 0; byte < 0x20; ++byte) {
        if (byte != '\t' && byte != '\n' && byte != '\r') bytes[count++] = static_cast<char>(byte);
    }
    for (const int byte : {0xC0, 0xC1, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF})
        bytes[count++] = static_cast<char>(byte);
    return bytes;
}();

bool isMarked(const json& value) {
    return value.is_string() && value.get_ref<const std::string&>().find("\xEF\xBF\xBD") != std::string::npos;
}

std::string shown(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return -1;
    const Section section = kLoadedSections[(data[0] & 0x7F) % kLoadedSections.size()];
    static const Sections played = savedGame();
    static const Sections firstRun;
    const Sections& saved = data[0] & 0x80 ? firstRun : played;
    std::string file = fileOf(saved, section);
    for (std::size_t at = 1; at + 3 <= size && !file.empty(); at += 3) {
        const std::size_t place = (data[at] << 8 | data[at + 1]) % file.size();
        if (data[at + 2] >= 0xF0) {
            file.resize(place);
        } else {
            file[place] = kForeignBytes[data[at + 2] % kForeignBytes.size()];
        }
    }

    Sections read;
    decodeSection(file, section, read);
    const json was = json::parse(fileOf(saved, section)).flatten();
    const json first = json::parse(fileOf(firstRun, section)).flatten();
    const json got = json::parse(fileOf(read, section)).flatten();
    for (const auto& [place, value] : got.items()) {
        const bool inPlace = (was.contains(place) && was[place] == value) ||
                             (first.contains(place) && first[place] == value) || isMarked(value);
        expect(inPlace, "a salvaged field holds its saved value, its first value or marked text", [&, &place = place] {
            return place + " is " + shown(value) + " in " + shown(got.unflatten()) + "\nfrom " + shown(file);
        });
    }
    return 0;
}
