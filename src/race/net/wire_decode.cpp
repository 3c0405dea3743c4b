#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "courses/course.h"
#include "frame/stages.h"
#include "frame/util/text.h"
#include "race/net/wire.h"
#include "race/rules/standings.h"

namespace dashlings::race::wire {
namespace {

using nlohmann::json;

/// How far outside the course a racer may claim to be.
constexpr float kMargin = 2000;
/// World units per second; also bounds statistics and damage before their own checks.
constexpr float kFastest = 20000;
constexpr Millis kLongestRace = 24h;

/// Thrown by the readers below, and caught by `checked`.
struct Malformed {};

void require(bool condition) {
    if (!condition) throw Malformed{};
}

template <class Read>
auto checked(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

const json& at(const json& list, std::size_t index) {
    require(list.is_array() && index < list.size());
    return list[index];
}

const json& field(const json& map, const char* key) {
    require(map.is_object() && map.contains(key));
    return map[key];
}

double number(const json& value, double least, double most) {
    require(value.is_number());
    const double real = value.get<double>();
    require(real >= least && real <= most);
    return real;
}

int whole(const json& value, int least = 0, int most = kMaxCount) {
    const double real = number(value, least, most);
    require(real == std::floor(real));
    return static_cast<int>(real);
}

float amount(const json& value) {
    return static_cast<float>(number(value, 0, kFastest));
}

PlayerId id(const json& value) {
    return whole(value, 1);
}

int rating(const json& value) {
    return whole(value, -kMaxRating, kMaxRating);
}

Millis raceTime(const json& value) {
    return Millis(number(value, 0, kLongestRace.count()));
}

const std::string& text(const json& value) {
    require(value.is_string());
    return value.get_ref<const std::string&>();
}

std::string name(const json& value) {
    require(isValidName(text(value)));
    return text(value);
}

Vec2 point(const json& value, const Rect& within) {
    return {static_cast<float>(number(at(value, 0), within.left, within.right)),
            static_cast<float>(number(at(value, 1), within.top, within.bottom))};
}

Vec2 position(const json& value) {
    return point(value, {-kMargin, -kMargin, kCourseWidth + kMargin, kCourseHeight + kMargin});
}

/// The id comes first; the position stands at `positionIndex` with the velocity after it.
Whereabouts whereabouts(const json& list, std::size_t positionIndex) {
    return {id(at(list, 0)), position(at(list, positionIndex)),
            point(at(list, positionIndex + 1), {-kFastest, -kFastest, kFastest, kFastest})};
}

ItemIcon hitIcon(const json& key) {
    if (key == letterOf(CharaKind::Egg)) return ItemIcon::EggTrap;
    if (key == letterOf(CharaKind::Pantsu)) return ItemIcon::PantsuTrap;
    return static_cast<ItemIcon>(whole(key, 1, static_cast<int>(ItemIcon::Ink)));
}

LogEntry logEntry(const json& list) {
    return {raceTime(at(list, 0)), name(at(list, 1)), name(at(list, 2)), hitIcon(at(list, 3))};
}

RacerRecord record(const json& map) {
    const auto character = characterNamed(text(field(map, "type")));
    require(character.has_value());
    const json& equ = field(map, "equ");
    const auto count = [&](const char* key) { return map.contains(key) ? whole(map[key]) : 0; };
    const RacerRecord read{.id = id(field(map, "id")),
                           .name = text(field(map, "name")),
                           .look = {*character, {whole(at(equ, 0)), whole(at(equ, 1)), whole(at(equ, 2))}},
                           .lv = whole(field(map, "lv")),
                           .rate = rating(field(map, "rate")),
                           .matchNumPL = count("matchNumPL"),
                           .matchNumCP = count("matchNumCP"),
                           .stats = {amount(field(map, "maxSpeed")), amount(field(map, "addSpeed")),
                                     amount(field(map, "jumpForce")), amount(field(map, "attack"))},
                           .cpuFlag = map.contains("cpuFlag") && map["cpuFlag"] == true,
                           .dsm = count("dsm")};
    require(isValid(read));
    return read;
}

event::Jump jump(const json& content) {
    const json& frame = at(content, 1);
    return {whereabouts(content, 2), frame.is_null() ? std::nullopt : std::optional(whole(frame))};
}

event::Finish finish(const json& content) {
    const double finTime = number(at(content, 1), 0, kLongestRace / 1s);
    return {id(at(content, 0)), finTime, whole(at(content, 2), 1, kFinishPoses)};
}

event::UseItem useItem(const json& content) {
    const auto item = static_cast<Item>(whole(at(content, 1), 1, kItemKinds));
    const auto target = item == Item::Ink ? std::optional(id(at(content, 2))) : std::nullopt;
    return {id(at(content, 0)), item, target, position(at(content, 3))};
}

event::CPURefresh cpuRefresh(const json& content) {
    require(content.is_array() && content.size() < kRoomSize);
    event::CPURefresh refresh;
    for (const json& entry : content) refresh.racers.push_back(whereabouts(entry, 1));
    return refresh;
}

event::Timing timing(const json& content) {
    using Phase = event::Timing::Phase;
    event::Timing read{id(at(content, 0)), static_cast<Phase>(whole(at(content, 1), 0, static_cast<int>(Phase::Go)))};
    if (read.phase != Phase::Go) return read;
    require(at(content, 2).is_object());
    for (const auto& [key, latency] : content[2].items()) {
        if (const auto member = decodeId(key)) read.latencies[*member] = raceTime(latency);
    }
    return read;
}

event::MatchActorChange actorChange(const json& content) {
    event::MatchActorChange change{id(at(content, 0))};
    require(at(content, 1).is_object());
    for (const auto& [key, value] : content[1].items()) {
        const auto read = decodeRecord(value);
        if (read && read->id == decodeId(key)) change.roster[read->id] = *read;
    }
    return change;
}

RaceEvent raceEvent(Code code, const json& content) {
    switch (code) {
        case Code::Refresh: return event::Refresh{whereabouts(content, 2), raceTime(at(content, 1))};
        case Code::Jump: return jump(content);
        case Code::Attack: return event::Attack{id(at(content, 0))};
        case Code::Finish: return finish(content);
        case Code::BlockHit: return event::BlockHit{whole(at(content, 0), 1), amount(at(content, 1))};
        case Code::UseItem: return useItem(content);
        case Code::TrapHit: return event::TrapHit{id(at(content, 0)), logEntry(at(content, 1))};
        case Code::HitItem: return event::HitItem{logEntry(content)};
        case Code::CPURefresh: return cpuRefresh(content);
        case Code::Timing: return timing(content);
        case Code::MatchActorChange: return actorChange(content);
        case Code::MatchFail: return event::MatchFail{id(at(content, 0))};
        case Code::RateRef: return event::RateRef{id(at(content, 0)), rating(at(content, 1))};
        case Code::Hit:
        case Code::HitFin:
        case Code::GetItem: break;
    }
    throw Malformed{};
}

}  // namespace

std::optional<RaceEvent> decodeEvent(int code, const json& content) {
    return checked([&] { return raceEvent(static_cast<Code>(code), content); });
}

std::optional<RacerRecord> decodeRecord(const json& json) {
    return checked([&] { return record(json); });
}

std::optional<Places> decodePlaces(const json& json) {
    return checked([&] {
        Places places;
        for (std::size_t place = 0; place < places.size(); ++place) {
            if (at(json, place) == "none") continue;
            const PlayerId holder = id(json[place]);
            require(std::ranges::count(places, holder) == 0);
            places[place] = holder;
        }
        return places;
    });
}

std::optional<int> decodeRating(const json& json) {
    return checked([&] { return rating(json); });
}

std::optional<int> decodeStage(const json& json) {
    const auto stage = std::ranges::find_if(kStagesWithCourse, [&](int number) { return json == number; });
    return stage == kStagesWithCourse.end() ? std::nullopt : std::optional(*stage);
}

std::optional<PlayerId> decodeId(std::string_view text) {
    return toInteger(text, 1, kMaxCount);
}

}  // namespace dashlings::race::wire
