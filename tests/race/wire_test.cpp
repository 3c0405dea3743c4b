/*
 * Checks the translation between race events and their numbered JSON messages in both directions.
 * Accepted messages must come back unchanged after decoding and encoding, and the packed bytes of
 * each listed event are pinned. Malformed messages must give no event at all, whereas a roster
 * merely loses the records that fail.
 */
#include "race/net/wire.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/racing/trial_race.h"

namespace dashlings::race {
namespace {

using nlohmann::json;

// The content is kept as JSON text and parsed in the loops, so a failing case can be printed as it
// stands.
struct Message {
    int code;
    const char* content;
};

TEST(Wire, EveryMessageKeepsItsForm) {
    // Some codes appear twice because part of their content is optional: a jump's second value and
    // an item's target may be null, and a timing message carries latencies only with phase 3.
    const Message messages[]{
        {1, "[7, 812.5, [1000.5, 1800], [400, -20]]"},
        {2, "[7, 90, [1000, 1800], [320, -600]]"},
        {2, "[7, null, [1000, 1800], [320, -600]]"},
        {3, "[7]"},
        {6, "[7, 52.417, 3]"},
        {7, "[12, 1.5]"},
        {9, "[7, 5, 8, [1000, 1800]]"},
        {9, "[7, 6, null, [1000, 1800]]"},
        {10, R"([7, [4000, "Ann", "たまご", "p"]])"},
        {11, R"([4000, "Ann", "Bea", 2])"},
        {12, "[[3, [1, 2], [3, 4]], [4, [5, 6], [7, 8]]]"},
        {21, "[7, 2]"},
        {21, R"([7, 3, {"8": 16.5}])"},
        {22, R"([7, {"3": {"id": 3, "name": "Kit", "type": "pantsu2", "type2": "p", "equ": [8, 7, 1], "lv": 50,
                 "rate": -5, "maxSpeed": 777, "addSpeed": 6, "jumpForce": 635, "attack": 10, "cpuFlag": true,
                 "dsm": 20}}])"},
        {23, "[7]"},
        {24, "[7, 1234]"},
    };
    for (const Message& message : messages) {
        const auto event = wire::decodeEvent(message.code, json::parse(message.content));
        ASSERT_TRUE(event) << message.content;
        const auto [code, content] = wire::encode(*event);
        EXPECT_EQ(static_cast<int>(code), message.code);
        // This compares values, and json holds 1 and 1.0 to be equal. A change of number type
        // passes here and is caught by the byte test below.
        EXPECT_EQ(content, json::parse(message.content));
    }
}

// What each event's code and content come to on the wire, byte by byte, numbers' widths included.
TEST(Wire, EveryEventEncodesToTheSameBytes) {
    using Phase = event::Timing::Phase;
    // The computer racer also carries dsm, a member written only for its kind, so the pinned
    // roster covers both forms of a record.
    const RacerRecord kit = [] {
        RacerRecord record = test::racerOf(3, Character::Pantsu2, true);
        record.dsm = 20;
        return record;
    }();
    const RacerRecord ann = test::racerOf(7, Character::Egg1);
    const Whereabouts racer{7, {1000.5f, 1800}, {400, -20.25f}};
    // The expected strings fix what goes over the wire. A renamed key, another order or another
    // number type changes them, and with them what other devices receive.
    const std::pair<RaceEvent, const char*> pinned[]{
        {event::Refresh{racer, 812ms}, "92019407ca444b000092ca447a2000ca44e1000092ca43c80000cac1a20000"},
        {event::Jump{racer, 90}, "920294075a92ca447a2000ca44e1000092ca43c80000cac1a20000"},
        {event::Jump{racer, std::nullopt}, "92029407c092ca447a2000ca44e1000092ca43c80000cac1a20000"},
        {event::Attack{7}, "92039107"},
        {event::Finish{7, 52.417, 3}, "92069307cb404a35604189374c03"},
        {event::BlockHit{12, 1.5f}, "9207920cca3fc00000"},
        {event::UseItem{7, Item::Ink, 8, {1000, 1800}}, "92099407050892ca447a0000ca44e10000"},
        {event::UseItem{7, Item::Trap, std::nullopt, {-5.5f, 1800}}, "9209940706c092cac0b00000ca44e10000"},
        {event::TrapHit{7, {4000ms, "Ann", "たまご", ItemIcon::PantsuTrap}},
         "920a920794ca457a0000a3416e6ea9e3819fe381bee38194a170"},
        {event::HitItem{{4000ms, "Ann", "Bea", ItemIcon::Flash}}, "920b94ca457a0000a3416e6ea342656102"},
        {event::CPURefresh{{{3, {1, 2}, {3, 4}}, {4, {5.5f, 6}, {-7, 8}}}},
         "920c92930392ca3f800000ca4000000092ca40400000ca40800000930492ca40b00000ca40c0000092cac0e00000ca41"
         "000000"},
        {event::Timing{7, Phase::Answer, {}}, "9215920702"},
        {event::Timing{7, Phase::Go, {{8, 16ms}, {9, 0ms}}}, "921593070382a138ca41800000a139ca00000000"},
        {event::MatchActorChange{7, {{3, kit}, {7, ann}}},
         "9216920782a1338da86164645370656564ca40c00000a661747461636bca41200000a7637075466c6167c3a364736d14"
         "a365717593010101a2696403a96a756d70466f726365ca440c6000a26c7601a86d61785370656564ca43e10000a46e61"
         "6d65a25233a472617465cd03e8a474797065a770616e74737532a57479706532a170a1378da86164645370656564ca41"
         "000000a661747461636bca3f800000a365717593010101a2696407a96a756d70466f726365ca44160000a26c7601aa6d"
         "617463684e756d435000aa6d617463684e756d504c00a86d61785370656564ca43c94000a46e616d65a25237a4726174"
         "65cd03e8a474797065a465676731a57479706532a165"},
        {event::MatchFail{7}, "92179107"},
        {event::RateRef{7, -1234}, "92189207d1fb2e"},
    };
    for (const auto& [event, expected] : pinned) {
        const auto [code, content] = wire::encode(event);
        std::string hex;
        // Code and content are packed together as an array of two. In MessagePack an integer and a
        // float of equal value have different bytes, so the number types count here.
        for (const std::uint8_t byte : json::to_msgpack({static_cast<int>(code), content})) {
            hex += fmt::format("{:02x}", byte);
        }
        EXPECT_EQ(hex, expected);
        const auto decoded = wire::decodeEvent(static_cast<int>(code), content);
        ASSERT_TRUE(decoded) << expected;
        // The decoded event is checked by encoding it again and comparing the content.
        EXPECT_EQ(wire::encode(*decoded).second, content) << expected;
    }
}

TEST(Wire, AMalformedMessageIsNoEvent) {
    // Among these are numbers out of range, such as an obstacle 0 where counting starts at 1, a
    // place 4 and a negative time or damage. Others have the wrong type or shape: a fractional id,
    // an id as text, a vector of one. Item 5 lacks the target it needs, phase 3 lacks its
    // latencies, and codes 4 and 99 are unknown.
    const Message messages[]{
        {1, "null"},
        {1, "[7, 0, [1e30, 0], [0, 0]]"},
        {1, "[7, 0, [0, 0], [0]]"},
        {3, "[7.5]"},
        {3, R"(["7"])"},
        {4, "[]"},
        {6, "[7, -1, 1]"},
        {6, "[7, 50, 4]"},
        {7, "[0, 1]"},
        {7, "[1, -1]"},
        {9, "[7, 7, null, [0, 0]]"},
        {9, "[7, 5, null, [0, 0]]"},
        {11, R"([0, "Ann", "Bea", "../../secret"])"},
        {11, R"([0, "A\nn", "Bea", 2])"},
        {11, R"([0, "A name that goes on and on", "Bea", 2])"},
        {21, "[7, 3]"},
        {24, "[7, 1e12]"},
        {99, "[7]"},
    };
    for (const Message& message : messages) {
        EXPECT_FALSE(wire::decodeEvent(message.code, json::parse(message.content))) << message.content;
    }
    // These contents are built directly because JSON text cannot express NaN, and the parser would
    // itself throw on bytes that are not valid UTF-8.
    EXPECT_FALSE(wire::decodeEvent(7, {1, std::nan("")}));
    EXPECT_FALSE(wire::decodeEvent(11, {0, "\xC0\xAF", "Bea", 2}));
    // One player cannot hold two places.
    EXPECT_FALSE(wire::decodePlaces({7, 7, "none", "none"}));
    EXPECT_FALSE(wire::decodeStage(4));
}

// A member written only for computer racers, or only for people, is not believed of the others: the record reads as
// it is written again.
TEST(Wire, ARecordTakesOnlyTheMembersWrittenForItsKind) {
    const RacerRecord person = test::racerOf(2, Character::Egg1);
    const RacerRecord computer = test::racerOf(3, Character::Pantsu2, true);
    // The person is sent the computer racer's member, and the computer racer the two that belong
    // to people.
    const std::tuple<RacerRecord, const char*, json> strays[]{
        {person, "dsm", 20}, {computer, "matchNumPL", 5}, {computer, "matchNumCP", 5}};
    for (const auto& [record, key, value] : strays) {
        json sent = wire::encode(record);
        sent[key] = value;
        const auto read = wire::decodeRecord(sent);
        // The stray member does not make the record fail; it is ignored, so what is read equals
        // the record before the member was added.
        ASSERT_TRUE(read) << key;
        EXPECT_EQ(*read, record) << key;
        EXPECT_EQ(wire::decodeRecord(wire::encode(*read)), read) << key;
    }
}

TEST(Wire, ARosterLosesOnlyTheRecordsThatFail) {
    // Each fault spoils one member of an otherwise good record: a path as type, a zero among the
    // equipment, an infinite speed, an empty name, an id that differs from its roster key "2", and
    // a null level.
    const std::pair<const char*, json> faults[]{{"type", "../egg1"}, {"equ", {1, 0, 1}}, {"maxSpeed", INFINITY},
                                                {"name", ""},        {"id", 9},          {"lv", nullptr}};
    for (const auto& [key, value] : faults) {
        json bad = wire::encode(test::racerOf(2, Character::Egg1));
        bad[key] = value;
        // Pairs that begin with a string make this an object keyed by player id, not an array.
        const json roster{{"1", wire::encode(test::racerOf(1, Character::Egg1))}, {"2", bad}};
        // The event itself must still decode: value() throws if one bad record made the whole
        // message fail.
        const auto change = std::get<event::MatchActorChange>(wire::decodeEvent(22, {1, roster}).value());
        EXPECT_EQ(change.roster, (Roster{{1, test::racerOf(1, Character::Egg1)}})) << key;
    }
}

}  // namespace
}  // namespace dashlings::race
