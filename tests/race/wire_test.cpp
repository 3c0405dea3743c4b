#include "race/net/wire.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/racing/trial_race.h"

namespace dashlings::race {
namespace {

using nlohmann::json;

struct Message {
    int code;
    const char* content;
};

TEST(Wire, EveryMessageKeepsItsForm) {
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
        EXPECT_EQ(content, json::parse(message.content));
    }
}

TEST(Wire, AMalformedMessageIsNoEvent) {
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
    EXPECT_FALSE(wire::decodeEvent(7, {1, std::nan("")}));
    EXPECT_FALSE(wire::decodeEvent(11, {0, "\xC0\xAF", "Bea", 2}));
    EXPECT_FALSE(wire::decodePlaces({7, 7, "none", "none"}));
    EXPECT_FALSE(wire::decodeStage(4));
}

TEST(Wire, ARosterLosesOnlyTheRecordsThatFail) {
    const std::pair<const char*, json> faults[]{{"type", "../egg1"}, {"equ", {1, 0, 1}}, {"maxSpeed", INFINITY},
                                                {"name", ""},        {"id", 9},          {"lv", nullptr}};
    for (const auto& [key, value] : faults) {
        json bad = wire::encode(test::racerOf(2, Character::Egg1));
        bad[key] = value;
        const json roster{{"1", wire::encode(test::racerOf(1, Character::Egg1))}, {"2", bad}};
        const auto change = std::get<event::MatchActorChange>(wire::decodeEvent(22, {1, roster}).value());
        EXPECT_EQ(change.roster, (Roster{{1, test::racerOf(1, Character::Egg1)}})) << key;
    }
}

}  // namespace
}  // namespace dashlings::race
