#pragma once

// How each race event travels: its code, and its fields in order, each with the kind that says how it is written and
// what a peer may send for it. Both directions are driven from these declarations, in wire_encode.cpp and
// wire_decode.cpp, and nothing else knows an event's layout.

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "courses/course.h"
#include "frame/bounds.h"
#include "frame/util/text.h"
#include "race/net/wire.h"
#include "race/rules/standings.h"

namespace dashlings::race::wire::fields {

using nlohmann::json;

/// How far outside the course a racer may claim to be.
inline constexpr float kMargin = 2000;
/// World units per second; also bounds statistics and damage before their own checks.
inline constexpr float kFastest = 20000;
inline constexpr Millis kLongestRace = 24h;

/// Thrown by the readers, and caught where a message is decoded.
struct Malformed {};

inline void require(bool condition) {
    if (!condition) throw Malformed{};
}

inline const json& at(const json& list, std::size_t index) {
    require(list.is_array() && index < list.size());
    return list[index];
}

inline double number(const json& value, double least, double most) {
    require(value.is_number());
    const double real = value.get<double>();
    require(real >= least && real <= most);
    return real;
}

inline int whole(const json& value, int least = 0, int most = kMaxCount) {
    const double real = number(value, least, most);
    require(real == std::floor(real));
    return static_cast<int>(real);
}

inline Vec2 point(const json& value, const Rect& within) {
    return {static_cast<float>(number(at(value, 0), within.left, within.right)),
            static_cast<float>(number(at(value, 1), within.top, within.bottom))};
}

inline json list(const auto&... elements) {
    return json::array({json(elements)...});
}

// The kinds of field. Each writes a value with `put` and reads one with `take`, which throws on what it refuses.

struct Id {
    static json put(PlayerId id) { return id; }
    static PlayerId take(const json& value) { return whole(value, 1); }
};

template <int kLeast, int kMost = kMaxCount>
struct Whole {
    static json put(int value) { return value; }
    static int take(const json& value) { return whole(value, kLeast, kMost); }
};

using Rating = Whole<-kMaxRating, kMaxRating>;

/// A real number, up to `kFastest`.
struct Amount {
    static json put(float value) { return value; }
    static float take(const json& value) { return static_cast<float>(number(value, 0, kFastest)); }
};

struct RaceTime {
    static json put(Millis time) { return time.count(); }
    static Millis take(const json& value) { return Millis(number(value, 0, kLongestRace.count())); }
};

struct Seconds {
    static json put(double seconds) { return seconds; }
    static double take(const json& value) { return number(value, 0, kLongestRace / 1s); }
};

struct Position {
    static json put(Vec2 value) { return list(value.x, value.y); }
    static Vec2 take(const json& value) {
        return point(value, {-kMargin, -kMargin, kCourseWidth + kMargin, kCourseHeight + kMargin});
    }
};

struct Velocity {
    static json put(Vec2 value) { return list(value.x, value.y); }
    static Vec2 take(const json& value) { return point(value, {-kFastest, -kFastest, kFastest, kFastest}); }
};

/// Null when there is none.
template <class Kind>
struct Maybe {
    static json put(const auto& value) { return value ? Kind::put(*value) : json(); }
    static auto take(const json& value) { return value.is_null() ? std::nullopt : std::optional(Kind::take(value)); }
};

template <class Enum, int kLeast, int kMost>
struct Numbered {
    static json put(Enum value) { return static_cast<int>(value); }
    static Enum take(const json& value) { return static_cast<Enum>(whole(value, kLeast, kMost)); }
};

using ItemKind = Numbered<Item, 1, kItemKinds>;
using Phase = Numbered<event::Timing::Phase, 0, static_cast<int>(event::Timing::Phase::Go)>;

/// The text of the event log: a name that can be shown.
struct Name {
    static json put(const std::string& name) { return name; }
    static std::string take(const json& value) {
        require(value.is_string() && isValidName(value.get_ref<const std::string&>()));
        return value.get<std::string>();
    }
};

/// A trap's icon travels as its owner's kind letter.
struct Icon {
    static json put(ItemIcon icon) {
        if (icon == ItemIcon::EggTrap) return letterOf(CharaKind::Egg);
        if (icon == ItemIcon::PantsuTrap) return letterOf(CharaKind::Pantsu);
        return static_cast<int>(icon);
    }
    static ItemIcon take(const json& key) {
        if (key == letterOf(CharaKind::Egg)) return ItemIcon::EggTrap;
        if (key == letterOf(CharaKind::Pantsu)) return ItemIcon::PantsuTrap;
        return static_cast<ItemIcon>(whole(key, 1, static_cast<int>(ItemIcon::Ink)));
    }
};

/// A table keyed by player id as text. Entries whose key is no id are left out.
struct Latencies {
    static json put(const std::map<PlayerId, Millis>& table) {
        json object = json::object();
        for (const auto& [id, latency] : table) object[std::to_string(id)] = RaceTime::put(latency);
        return object;
    }
    static std::map<PlayerId, Millis> take(const json& value) {
        require(value.is_object());
        std::map<PlayerId, Millis> table;
        for (const auto& [key, latency] : value.items()) {
            if (const auto member = decodeId(key)) table[*member] = RaceTime::take(latency);
        }
        return table;
    }
};

/// Keeps the records that read, and loses the others.
struct RosterKind {
    static json put(const Roster& roster) {
        json object = json::object();
        for (const auto& [id, record] : roster) object[std::to_string(id)] = encode(record);
        return object;
    }
    static Roster take(const json& value) {
        require(value.is_object());
        Roster roster;
        for (const auto& [key, entry] : value.items()) {
            const auto read = decodeRecord(entry);
            if (read && read->id == decodeId(key)) roster[read->id] = *read;
        }
        return roster;
    }
};

// A field is a kind and the path of members that holds its value. A field with a condition is read only when that
// holds for what came before it; when it does not, it is written as it is (`Absent::AsIs`) or not at all.

enum class Absent { AsIs, Omitted };

template <class Kind, auto... kPath>
struct Field {};

template <auto kCondition, Absent kAbsent, class Kind, auto... kPath>
struct FieldWhen {};

/// What a field's declaration comes to: its kind, where its value lives, and whether it is there.
template <class F>
struct FieldParts;
template <class K, auto... P>
struct FieldParts<Field<K, P...>> {
    using Kind = K;
    static constexpr Absent kAbsent = Absent::AsIs;
    static auto& of(auto& event) { return (event.*....*P); }
    static bool isPresent(const auto&) { return true; }
};
template <auto C, Absent A, class K, auto... P>
struct FieldParts<FieldWhen<C, A, K, P...>> {
    using Kind = K;
    static constexpr Absent kAbsent = A;
    static auto& of(auto& event) { return (event.*....*P); }
    static bool isPresent(const auto& event) { return C(event); }
};

/// An event whose content is the list of its fields.
template <Code kCode, class... Fields>
struct Listed {
    static constexpr Code kCodeOf = kCode;

    template <class Event>
    static json put(const Event& event) {
        json content = json::array();
        (putField<Fields>(event, content), ...);
        return content;
    }

    template <class Event>
    static Event take(const json& content) {
        Event event;
        std::size_t index = 0;
        ((takeField<Fields>(content, index++, event)), ...);
        return event;
    }

private:
    template <class F, class Event>
    static void putField(const Event& event, json& content) {
        using Parts = FieldParts<F>;
        if (Parts::isPresent(event) || Parts::kAbsent == Absent::AsIs)
            content.push_back(Parts::Kind::put(Parts::of(event)));
    }

    template <class F, class Event>
    static void takeField(const json& content, std::size_t index, Event& event) {
        using Parts = FieldParts<F>;
        if (Parts::isPresent(event)) Parts::of(event) = Parts::Kind::take(at(content, index));
    }
};

/// An event whose content is its one field itself.
template <Code kCode, class Field>
struct Bare {
    static constexpr Code kCodeOf = kCode;

    template <class Event>
    static json put(const Event& event) {
        return FieldParts<Field>::Kind::put(FieldParts<Field>::of(event));
    }

    template <class Event>
    static Event take(const json& content) {
        Event event;
        FieldParts<Field>::of(event) = FieldParts<Field>::Kind::take(content);
        return event;
    }
};

struct Entry {
    static json put(const LogEntry& entry) { return Fields::put(entry); }
    static LogEntry take(const json& value) { return Fields::template take<LogEntry>(value); }

    using Fields = Listed<Code{}, Field<RaceTime, &LogEntry::raceTime>, Field<Name, &LogEntry::attacker>,
                          Field<Name, &LogEntry::victim>, Field<Icon, &LogEntry::icon>>;
};

/// Where a racer is: its id, then its position and velocity.
using Where = Listed<Code{}, Field<Id, &Whereabouts::id>, Field<Position, &Whereabouts::position>,
                     Field<Velocity, &Whereabouts::velocity>>;

/// The computer racers of a CPURefresh, fewer than a room holds.
struct Racers {
    static json put(const std::vector<Whereabouts>& racers) {
        json content = json::array();
        for (const Whereabouts& racer : racers) content.push_back(Where::put(racer));
        return content;
    }
    static std::vector<Whereabouts> take(const json& content) {
        require(content.is_array() && content.size() < kRoomSize);
        std::vector<Whereabouts> racers;
        for (const json& entry : content) racers.push_back(Where::template take<Whereabouts>(entry));
        return racers;
    }
};

/// The racer an item is used on. Written as null when there is none; whenever it is read, there must be one.
struct Target {
    static json put(const std::optional<PlayerId>& target) { return Maybe<Id>::put(target); }
    static std::optional<PlayerId> take(const json& value) { return Id::take(value); }
};

constexpr bool isInk(const event::UseItem& use) {
    return use.item == Item::Ink;
}
constexpr bool isGo(const event::Timing& timing) {
    return timing.phase == event::Timing::Phase::Go;
}

// A racer's record travels as an object: each member is a key, a kind and the path of members that holds its value.
// A member with a condition is written only when that holds, and is taken only when it holds for the record as read,
// so that what is read is written again the same; any member that is `Optional` may be missing, and then reads as it
// was. One that is `WriteOnly` is for the peer's eyes alone, and never read back.

/// A string literal as a template argument.
template <std::size_t kSize>
struct Key {
    constexpr Key(const char (&text)[kSize]) { std::copy_n(text, kSize, chars); }
    char chars[kSize];
};

template <Key kKey, class Kind, auto... kPath>
struct Member {};

template <auto kCondition, Key kKey, class Kind, auto... kPath>
struct MemberWhen {};

template <class Kind>
struct Optional : Kind {
    static constexpr bool kMayBeMissing = true;
};

template <class Kind>
struct WriteOnly : Kind {
    static constexpr bool kIsWriteOnly = true;
};

template <class M>
struct MemberParts;
template <Key K, class Kind_, auto... P>
struct MemberParts<Member<K, Kind_, P...>> {
    using Kind = Kind_;
    static constexpr const char* kKey = K.chars;
    static auto& of(auto& record) { return (record.*....*P); }
    static bool isWritten(const auto&) { return true; }
};
template <auto C, Key K, class Kind_, auto... P>
struct MemberParts<MemberWhen<C, K, Kind_, P...>> {
    using Kind = Kind_;
    static constexpr const char* kKey = K.chars;
    static auto& of(auto& record) { return (record.*....*P); }
    static bool isWritten(const auto& record) { return C(record); }
};

template <class... Members>
struct Keyed {
    template <class Record>
    static json put(const Record& record) {
        json object = json::object();
        (putMember<Members>(record, object), ...);
        return object;
    }

    template <class Record>
    static Record take(const json& value) {
        require(value.is_object());
        Record record;
        (takeMember<Members>(value, record), ...);
        (forgetUnwritten<Members>(record), ...);
        return record;
    }

private:
    template <class M, class Record>
    static void putMember(const Record& record, json& object) {
        using Parts = MemberParts<M>;
        if (Parts::isWritten(record)) object[Parts::kKey] = Parts::Kind::put(Parts::of(record));
    }

    template <class M, class Record>
    static void takeMember(const json& object, Record& record) {
        using Parts = MemberParts<M>;
        if constexpr (requires { Parts::Kind::kIsWriteOnly; }) {
            return;
        } else {
            if (!object.contains(Parts::kKey)) {
                require(requires { Parts::Kind::kMayBeMissing; });
                return;
            }
            Parts::of(record) = Parts::Kind::take(object[Parts::kKey]);
        }
    }

    /// A member that this record would not have written, as a daily cap sent for a person, reads as if it were not
    /// there. Its condition may be about the member itself, so it is judged once all are read.
    template <class M, class Record>
    static void forgetUnwritten(Record& record) {
        using Parts = MemberParts<M>;
        static const Record kUnread;
        if (!Parts::isWritten(record)) Parts::of(record) = Parts::of(kUnread);
    }
};

struct Text {
    static json put(const std::string& text) { return text; }
    static std::string take(const json& value) {
        require(value.is_string());
        return value.get<std::string>();
    }
};

/// True when it says so, and false for anything else.
struct Flag {
    static json put(bool flag) { return flag; }
    static bool take(const json& value) { return value == true; }
};

struct CharacterKind {
    static json put(Character character) { return nameOf(character); }
    static Character take(const json& value) {
        const auto character = characterNamed(Text::take(value));
        require(character.has_value());
        return *character;
    }
};

/// The kind's letter, which a peer may show; the character says it already.
struct KindLetter {
    static json put(const Appearance& look) { return letterOf(look.kind()); }
};

/// Clothes, shoes and the other item, in that order.
struct Outfit {
    static json put(const Equipment& equ) { return list(equ.clothes, equ.shoes, equ.other); }
    static Equipment take(const json& value) { return {whole(at(value, 0)), whole(at(value, 1)), whole(at(value, 2))}; }
};

constexpr bool isComputer(const RacerRecord& record) {
    return record.cpuFlag;
}
constexpr bool isPerson(const RacerRecord& record) {
    return !record.cpuFlag;
}

/// Read back only if it is a valid record as a whole.
using Record =
    Keyed<Member<"id", Id, &RacerRecord::id>, Member<"name", Text, &RacerRecord::name>,
          Member<"type", CharacterKind, &RacerRecord::look, &Appearance::type>,
          Member<"type2", WriteOnly<KindLetter>, &RacerRecord::look>,
          Member<"equ", Outfit, &RacerRecord::look, &Appearance::equ>, Member<"lv", Whole<0>, &RacerRecord::lv>,
          Member<"rate", Rating, &RacerRecord::rate>, Member<"maxSpeed", Amount, &RacerRecord::stats, &Stats::maxSpeed>,
          Member<"addSpeed", Amount, &RacerRecord::stats, &Stats::addSpeed>,
          Member<"jumpForce", Amount, &RacerRecord::stats, &Stats::jumpForce>,
          Member<"attack", Amount, &RacerRecord::stats, &Stats::attack>,
          MemberWhen<&isComputer, "cpuFlag", Optional<Flag>, &RacerRecord::cpuFlag>,
          MemberWhen<&isComputer, "dsm", Optional<Whole<0>>, &RacerRecord::dsm>,
          MemberWhen<&isPerson, "matchNumPL", Optional<Whole<0>>, &RacerRecord::matchNumPL>,
          MemberWhen<&isPerson, "matchNumCP", Optional<Whole<0>>, &RacerRecord::matchNumCP>>;

// The events.

template <class Event>
struct Layout;

template <>
struct Layout<event::Refresh> : Listed<Code::Refresh, Field<Id, &event::Refresh::racer, &Whereabouts::id>,
                                       Field<RaceTime, &event::Refresh::raceTime>,
                                       Field<Position, &event::Refresh::racer, &Whereabouts::position>,
                                       Field<Velocity, &event::Refresh::racer, &Whereabouts::velocity>> {};

template <>
struct Layout<event::Jump>
    : Listed<Code::Jump, Field<Id, &event::Jump::racer, &Whereabouts::id>, Field<Maybe<Whole<0>>, &event::Jump::frame>,
             Field<Position, &event::Jump::racer, &Whereabouts::position>,
             Field<Velocity, &event::Jump::racer, &Whereabouts::velocity>> {};

template <>
struct Layout<event::Attack> : Listed<Code::Attack, Field<Id, &event::Attack::id>> {};

template <>
struct Layout<event::Finish>
    : Listed<Code::Finish, Field<Id, &event::Finish::id>, Field<Seconds, &event::Finish::finTime>,
             Field<Whole<1, kFinishPoses>, &event::Finish::kime>> {};

template <>
struct Layout<event::BlockHit>
    : Listed<Code::BlockHit, Field<Whole<1>, &event::BlockHit::obstacle>, Field<Amount, &event::BlockHit::damage>> {};

/// Only the ink is used on a racer; the other items leave a place, which is not read.
template <>
struct Layout<event::UseItem>
    : Listed<Code::UseItem, Field<Id, &event::UseItem::id>, Field<ItemKind, &event::UseItem::item>,
             FieldWhen<&isInk, Absent::AsIs, Target, &event::UseItem::target>,
             Field<Position, &event::UseItem::position>> {};

template <>
struct Layout<event::TrapHit>
    : Listed<Code::TrapHit, Field<Id, &event::TrapHit::victim>, Field<Entry, &event::TrapHit::entry>> {};

template <>
struct Layout<event::HitItem> : Bare<Code::HitItem, Field<Entry, &event::HitItem::entry>> {};

template <>
struct Layout<event::CPURefresh> : Bare<Code::CPURefresh, Field<Racers, &event::CPURefresh::racers>> {};

/// Only the go carries the latencies.
template <>
struct Layout<event::Timing> : Listed<Code::Timing, Field<Id, &event::Timing::id>, Field<Phase, &event::Timing::phase>,
                                      FieldWhen<&isGo, Absent::Omitted, Latencies, &event::Timing::latencies>> {};

template <>
struct Layout<event::MatchActorChange> : Listed<Code::MatchActorChange, Field<Id, &event::MatchActorChange::roomMaster>,
                                                Field<RosterKind, &event::MatchActorChange::roster>> {};

template <>
struct Layout<event::MatchFail> : Listed<Code::MatchFail, Field<Id, &event::MatchFail::refused>> {};

template <>
struct Layout<event::RateRef>
    : Listed<Code::RateRef, Field<Id, &event::RateRef::id>, Field<Rating, &event::RateRef::rate>> {};

}  // namespace dashlings::race::wire::fields
