/*
 * Holds requests and notices to their wire format, MessagePack lists that begin with a number for
 * the kind, and checks what the decoders refuse. The expected bytes are packed from JSON text by
 * the library, independently of the encoders under test. Further tests cover the limits on size
 * and depth, and random damage, which may be refused or decoded but must not throw.
 */
#include "realtime/protocol.h"

#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace dashlings::realtime {
namespace {

using nlohmann::json;

Bytes packed(const char* text) {
    return json::to_msgpack(json::parse(text));
}

// Wraps the number 1 in that many lists: nested(0) is 1 and nested(2) is [[1]].
json nested(int depth) {
    json value = 1;
    while (depth-- > 0) value = json::array({value});
    return value;
}

TEST(Protocol, MessagesLookAsTheDocumentationSays) {
    const Actor actor{2, "57", {{"player", Value(json{{"lv", 3}})}}};
    const Room room{"57_10001", {true, false, 4}, {{"start", Value(false)}}};
    EXPECT_EQ(encodeRequest(Event{9, Value({57, 1, nullptr, {0.1, -2}})}), packed("[0, 9, [57, 1, null, [0.1, -2]]]"));
    EXPECT_EQ(encodeRequest(Hello{"id", "1.0"}), packed(R"([3, "id", "1.0"])"));
    EXPECT_EQ(encodeRequest(LeaveRoom{}), packed("[6]"));
    EXPECT_EQ(encodeNotice(RelayedEvent{9, Value({57, 1}), 2}), packed("[0, 9, [57, 1], 2]"));
    EXPECT_EQ(encodeNotice(RelayedRoomProperty{"mapNum", Value(3), 1}), packed(R"([1, "mapNum", 3, 1])"));
    EXPECT_EQ(
        encodeNotice(RoomJoined{room, {actor}, 3}),
        packed(R"([5, ["57_10001", [true, false, 4], {"start": false}], [[2, "57", {"player": {"lv": 3}}]], 3])"));
}

TEST(Protocol, RefusesWhatIsNotARequest) {
    for (const char* text : {"7", "[]", "{}", "[7]", "[-1]", R"(["0", 1, 1])", "[0, 1]", "[0, 1, 1, 1]", "[0, 1.5, 1]",
                             "[0, 4294967297, 1]", "[1, 5, 5]", "[2, 1, 0]", R"([5, "room", [0, "me", []]])"}) {
        EXPECT_FALSE(decodeRequest(packed(text))) << text;
    }
    EXPECT_FALSE(decodeRequest({}));
    // The first two bytes alone are the valid request [6], so only the trailing zero is at fault.
    EXPECT_FALSE(decodeRequest(Bytes{0x91, 0x06, 0x00})) << "bytes left over";
    EXPECT_FALSE(decodeRequest(Bytes{0xDD, 0xFF, 0xFF, 0xFF, 0xFF})) << "a list that claims four billion elements";
    EXPECT_FALSE(decodeRequest(encodeRequest(Event{1, Value(std::string(kMaxRequestBytes, 'x'))})));
    EXPECT_FALSE(decodeRequest(encodeRequest(Event{1, Value(nested(kMaxValueDepth + 1))})));
    // 0x91 opens a list of one element, so each byte goes one level deeper.
    EXPECT_FALSE(decodeNotice(Bytes(kMaxNoticeBytes, 0x91))) << "nesting that would exhaust the stack";
}

// Otherwise one creator could make the room list unreadable for everyone.
TEST(Protocol, TheDeepestValueARequestMayCarryFitsInEveryNotice) {
    // Notices wrap the value in further lists, such as the room list of LobbyEntered, so their
    // decoder must accept more levels than kMaxValueDepth.
    const Properties properties{{"deep", Value(nested(kMaxValueDepth))}};
    const Room room{.properties = properties};
    const Actor actor{.properties = properties};
    EXPECT_TRUE(decodeRequest(encodeRequest(CreateRoom{room, actor})));
    EXPECT_TRUE(decodeNotice(encodeNotice(LobbyEntered{{room}})));
    EXPECT_TRUE(decodeNotice(encodeNotice(RoomJoined{room, {actor}, 2})));
}

TEST(Protocol, DamagedMessagesNeverThrow) {
    const Properties properties{{"player", Value({1, "none", 2.5, json{{"a", true}}})}};
    const Bytes sound = encodeRequest(CreateRoom{{"room", {}, properties}, {0, "me", properties}});
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    for (int round = 0; round < 20000; ++round) {
        Bytes damaged = sound;
        for (int hit = 0; hit < 2; ++hit) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        ASSERT_NO_THROW(decodeRequest(damaged));
    }
}

}  // namespace
}  // namespace dashlings::realtime
