// The server over real sockets, in this process and as a program.

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <span>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "realtime/enet_host.h"
#include "realtime/enet_transport.h"
#include "realtime/protocol.h"
#include "realtime/realtime_settings.h"
#include "server/server.h"
#include "support/empty_messages.h"
#include "support/room_call.h"
#include "support/room_guest.h"
#include "support/server_process.h"

namespace dashlings::server {
namespace {

using namespace std::chrono_literals;

using realtime::ClientState;
using test::HttpConnection;
using test::RoomGuest;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kRegisterAnn[] = "findCase@save&table@players&key@id=&values@name=Ann";

// Each loopback address is a client of its own.
constexpr int kPlayer = 1;
constexpr int kIdler = 2;
constexpr int kHostile = 3;

/// Far longer than any of these should take, on a machine as busy as it may be: only there so that a fault fails
/// instead of hanging. A fault that these tests look for keeps a player waiting for ever, not for a few seconds.
constexpr auto kSafetyNet = 30s;

/// Until `done`, or the safety net.
void awaitTrue(const std::function<bool()>& done) {
    for (const auto deadline = std::chrono::steady_clock::now() + kSafetyNet; !done();) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(1ms);
    }
}

std::string loadById(int id) {
    return fmt::format("type@first&findCase@load&table@players&key@`id`={}&limit@1&offset@0&order@id ASC", id);
}

std::string ownRank(int id) {
    return fmt::format(
        "findCase@ranking&table@players&getCondition@id={}&rankCondition@del=0&getFields@id*name*rate"
        "&key@rate&limit@1&offset@0&order@rate DESC",
        id);
}

/// The lowest ratings ranked among names that match any of 32 patterns: nothing helps to find those.
std::string costlyRanking() {
    std::string condition;
    for (int term = 0; term < 32; ++term)
        condition += fmt::format("{}name LIKE '%{}qqqqqqqq%'", term ? " OR " : "", term);
    std::string body;
    const std::string text = "findCase@ranking&table@players&getCondition@id>0&rankCondition@" + condition +
                             "&getFields@id*name*rate&key@rate&limit@20&order@rate ASC";
    for (const unsigned char c : text) body += c == ' ' ? "+" : fmt::format("%{:02X}", c);
    return body;
}

void addPlayers(const std::filesystem::path& file, int count) {
    Database(file).change({R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
                              INSERT INTO players (name, rate) SELECT 'p' || i, 500 + i * 7919 % 5000 FROM n)",
                           {std::int64_t{count}}});
}

/// Asks what a player asks, and checks that each is answered as it should be, in good time.
void expectThePlayerServed(std::uint16_t port) {
    HttpConnection player(port, kPlayer);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NEAR(std::stoll(player.post("getTime").text), std::time(nullptr), 30);
    EXPECT_THAT(player.post(loadById(50)).text, HasSubstr("\"id\":\"50\""));
    EXPECT_THAT(player.post(ownRank(50), kRankingPath).text, HasSubstr("\"rank\""));
    EXPECT_EQ(player.post("findCase@save&table@players&key@`id`=50&values@point=7").text, "OK");
    EXPECT_LT(std::chrono::steady_clock::now() - start, kSafetyNet);
}

/// The first requests of a player whom the server has never heard from: a save, then the player's own rank.
void expectANewcomerServed(std::uint16_t port, int host) {
    HttpConnection newcomer(port, host);
    EXPECT_EQ(newcomer.post("findCase@save&table@players&key@`id`=50&values@point=7").text, "OK") << host;
    EXPECT_THAT(newcomer.post(ownRank(50), kRankingPath).text, HasSubstr("\"rank\"")) << host;
}

std::string save(int id, int point) {
    return fmt::format("findCase@save&table@players&key@`id`={}&values@point={}", id, point);
}

/// A socket of the test's, connected from 127.0.0.`host`.
class RawCaller {
public:
    /// A `receiveBuffer` of a few kilobytes makes a slow reader: the kernel takes in no more for it.
    RawCaller(std::uint16_t port, int host, int receiveBuffer = 0) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        const sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + host - 1)}};
        const sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote), 0);
    }
    ~RawCaller() { close(socket_); }
    RawCaller(const RawCaller&) = delete;
    RawCaller& operator=(const RawCaller&) = delete;

    /// False once the server has hung up.
    bool send(std::string_view bytes) { return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    /// Closed or reset by the server.
    bool hungUp() {
        char byte = 0;
        const ssize_t received = recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return received == 0 || (received < 0 && errno != EAGAIN);
    }

private:
    int socket_;
};

std::string posted(std::string_view body, std::string_view path = kDataPath) {
    return fmt::format("POST {} HTTP/1.1\r\nHost: localhost\r\nContent-Length: {}\r\n\r\n{}", path, body.size(), body);
}

std::string allRecordTimes(int rows) {
    return fmt::format("type@all&findCase@load&table@recordtime&key@`id`>0&limit@{}&offset@0&order@id ASC", rows);
}

class Sockets : public testing::Test {
protected:
    /// Pumps the guests until `done`, for far longer than it should ever take.
    void await(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 25s;
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            for (RoomGuest& guest : guests) {
                if (guest.client) guest.client->update();
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    RoomGuest& dial(const std::string& name, realtime::RealtimeSettings settings = {}) {
        settings.port = server->port();
        return guests.emplace_back(realtime::newEnetTransport(), name, settings);
    }

    /// The service's address, for callers of the test's own.
    ENetAddress serviceAddress() const {
        ENetAddress address{.port = server->port()};
        enet_address_set_host_ip(&address, "127.0.0.1");
        return address;
    }

    /// Services `host` until the call of `peer` is answered, one way or the other.
    static void awaitAnswer(ENetHost& host, const ENetPeer& peer) {
        ENetEvent event;
        for (const auto deadline = std::chrono::steady_clock::now() + 2 * kSafetyNet;
             peer.state != ENET_PEER_STATE_CONNECTED && peer.state != ENET_PEER_STATE_DISCONNECTED;) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            enet_host_service(&host, &event, 10);
        }
    }

    /// Says hello for `peer`, as a game does, and services `host` until the service has welcomed it.
    static void introduce(ENetHost& host, ENetPeer& peer) {
        realtime::sendReliably(
            peer, realtime::encodeRequest(realtime::Hello{realtime::kApplicationId, realtime::kApplicationVersion}));
        ENetEvent event;
        for (bool welcomed = false; !welcomed;) {
            ASSERT_GT(enet_host_service(&host, &event, 25'000), 0);
            welcomed = event.type == ENET_EVENT_TYPE_RECEIVE;
            if (welcomed) realtime::takePacket(event.packet);
        }
    }

    /// A call of the test's own from `host`, once the service has answered it.
    ENetPeer& callFrom(ENetHost& host) const {
        ENetPeer* peer = test::callService(host, serviceAddress());
        EXPECT_NE(peer, nullptr) << "the knock went unanswered";
        awaitAnswer(host, *peer);
        return *peer;
    }

    /// Ann and Bea in one room, with nothing heard yet.
    std::pair<RoomGuest&, RoomGuest&> meet() {
        RoomGuest& ann = dial("Ann");
        RoomGuest& bea = dial("Bea", {.host = "localhost"});
        await([&] { return ann.client->isInLobby() && bea.client->isInLobby(); });
        ann.client->createRoom("track");
        await([&] { return ann.client->isJoinedToRoom(); });
        bea.client->joinRoom("track");
        await([&] { return bea.client->isJoinedToRoom() && ann.client->actors().size() == 2; });
        ann.heard.clear();
        bea.heard.clear();
        return {ann, bea};
    }

    test::ScratchDatabase database;
    std::optional<Server> server{ServerOptions{database.file()}};
    std::deque<RoomGuest> guests;
};

TEST_F(Sockets, IdleSlowAndOversizedCallersHoldNobodyUp) {
    std::deque<HttpConnection> loiterers;
    for (int i = 0; i < 100; ++i) {
        loiterers.emplace_back(server->port()).write(i % 2 ? "" : "POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\nget");
    }
    HttpConnection caller(server->port());
    EXPECT_EQ(caller.post(std::string(1'000'000, 'x')).status, 400);
    EXPECT_NEAR(std::stoll(caller.post("getTime").text), std::time(nullptr), 30);

    // Refused whole, not cut down to what would have fitted.
    addPlayers(database.file(), 1);
    const std::string save = "findCase@save&table@players&key@`id`=1&values@point=7&padding@";
    const Reply tooLong = caller.post(save + std::string(kMaxBodyBytes + 1 - save.size(), 'a'));
    EXPECT_EQ(tooLong.status, 400);
    EXPECT_EQ(tooLong.text, "MISS: the request is too long");
    EXPECT_THAT(caller.post(loadById(1)).text, HasSubstr("\"point\":\"0\""));
}

TEST_F(Sockets, APortThatIsTakenIsAnError) {
    EXPECT_THROW(Server({.database = ":memory:", .port = server->port()}), std::runtime_error);
}

TEST_F(Sockets, EventsArriveInOrderEvenFromAClientThatIsThenDestroyed) {
    const auto [ann, bea] = meet();
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        const std::string content(i == 10 ? 5000 : 1, 'x');  // One needs several datagrams.
        bea.client->raiseEvent(i, content);
        expected.push_back("event " + std::to_string(i) + " \"" + content + '"');
    }
    bea.client.reset();
    expected.push_back("leave Bea");
    await([&] { return ann.client->actors().size() == 1; });
    EXPECT_EQ(ann.heard, expected);

    ann.client->disconnect();
    await([&] { return !ann.client->isConnectedToMaster(); });
    EXPECT_EQ(ann.client->state(), ClientState::Disconnected);
}

TEST_F(Sockets, ABurstBeyondWhatIsCalmWaitsItsTurnAndArrivesWhole) {
    const auto [ann, bea] = meet();
    // More at once than a calm sender sends, and less than would have it cut off: the rest wait, and are served in
    // turns with everyone else's.
    std::vector<std::string> expected;
    for (int i = 0; i < 600; ++i) {
        bea.client->raiseEvent(1, i);
        expected.push_back("event 1 " + std::to_string(i));
    }
    await([&] { return ann.heard.size() >= expected.size() || !bea.client->isJoinedToRoom(); });
    EXPECT_EQ(ann.heard, expected);
}

TEST_F(Sockets, ClientsLearnOfARefusalAndOfTheServerStopping) {
    RoomGuest& stranger = dial("Stranger", {.applicationId = "another game"});
    RoomGuest& ann = dial("Ann");
    await([&] { return stranger.client->state() == ClientState::Error && ann.client->isInLobby(); });
    EXPECT_THAT(stranger.heard, Contains("error 1101"));
    server.reset();
    await([&] { return ann.client->state() == ClientState::Error; });
    EXPECT_THAT(ann.heard, Contains("error 1002"));
}

TEST_F(Sockets, AHugeMessageDropsItsSender) {
    const auto [ann, bea] = meet();
    bea.client->raiseEvent(1, std::string(8'000'000, 'x'));
    await([&] { return !ann.heard.empty() && !bea.heard.empty(); });
    EXPECT_THAT(ann.heard, ElementsAre("leave Bea"));
    EXPECT_THAT(bea.heard, Contains("error 1002"));
}

TEST_F(Sockets, CallsThatAreNeverFinishedLockNobodyOut) {
    const ENetAddress address = serviceAddress();
    const realtime::EnetHost flooder = realtime::newEnetHost(nullptr, 1);
    const std::optional<std::uint32_t> token = test::tokenFor(*flooder, address);
    ASSERT_TRUE(token);
    for (int call = 0; call < 4000; ++call) {
        ENetPeer* peer = enet_host_connect(flooder.get(), &address, realtime::kChannelCount, *token);
        enet_host_flush(flooder.get());
        enet_peer_reset(peer);
        if (call % 50 == 0) std::this_thread::sleep_for(1ms);  // Or the kernel drops most of them.
    }
    RoomGuest& ann = dial("Ann");
    await([&] { return ann.client->state() != ClientState::ConnectingToMaster; });
    EXPECT_TRUE(ann.client->isInLobby());
}

/// Datagrams from `host`, as anyone may send them: nothing checks where a datagram says it comes from.
class UdpSender {
public:
    UdpSender(int host, std::uint16_t port) : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + host - 1)}};
        bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        to_ = {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    }
    ~UdpSender() { close(socket_); }
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    void send(std::span<const std::uint8_t> bytes) {
        sendto(socket_, bytes.data(), bytes.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
    }

private:
    int socket_;
    sockaddr_in to_{};
};

/// Longer than a test waits for anything, so that a fault is seen while the load still goes on.
constexpr auto kLoadLimit = 30s;

TEST_F(Sockets, AFloodFromAPlayersAddressLeavesItsRaceAsItWas) {
    const auto [ann, bea] = meet();
    // Both players are at 127.0.0.1. A flood of datagrams from there would once have spent their allowance many times
    // over, and their events waited for resends that seldom got through for as long as the flood went on. This one goes
    // on until every event is heard, or the test has given up.
    std::atomic<bool> floodEnded = false;
    std::jthread flood([&](const std::stop_token& stop) {
        UdpSender forger(kPlayer, server->port());
        const std::uint8_t junk[] = {0x42};
        const auto end = std::chrono::steady_clock::now() + kLoadLimit;
        for (int i = 0; !stop.stop_requested() && i < 100'000'000 && std::chrono::steady_clock::now() < end; ++i) {
            forger.send(junk);
        }
        floodEnded = true;
    });
    std::vector<std::string> raised;
    for (int i = 0; i < 20; ++i) {
        ann.client->raiseEvent(1, i);
        raised.push_back("event 1 " + std::to_string(i));
        const auto next = std::chrono::steady_clock::now() + 50ms;
        await([&] { return std::chrono::steady_clock::now() >= next; });
    }
    await([&] { return bea.heard.size() >= raised.size() || !ann.client->isJoinedToRoom(); });
    EXPECT_FALSE(floodEnded) << "the events were heard only once the flood had ended";
    flood.request_stop();
    EXPECT_EQ(bea.heard, raised);
}

TEST_F(Sockets, CallsForgedFromManyAddressesLeaveRoomForAFreshOne) {
    const ENetAddress address = serviceAddress();
    std::vector<realtime::EnetHost> callers;
    std::vector<std::uint32_t> tokens;
    for (int host = 10; host < 60; ++host) {
        const ENetAddress local{.host = htonl(INADDR_LOOPBACK + host - 1)};
        callers.push_back(realtime::newEnetHost(&local, 1));
        const std::optional<std::uint32_t> token = test::tokenFor(*callers.back(), address);
        ASSERT_TRUE(token);
        tokens.push_back(*token);
    }
    // More calls than the service has places, from 50 machines, within a fraction of a second, none of them ever
    // finished. Had they taken every place, they would hold them for seconds, and turn Ann's first call away.
    for (int call = 0; call < 2000; ++call) {
        ENetHost& caller = *callers[call % callers.size()];
        ENetPeer* peer = enet_host_connect(&caller, &address, realtime::kChannelCount, tokens[call % tokens.size()]);
        enet_host_flush(&caller);
        enet_peer_reset(peer);
        if (call % 20 == 0) std::this_thread::sleep_for(1ms);  // Or the kernel drops some of them.
    }
    const realtime::EnetHost ann = realtime::newEnetHost(nullptr, 1);
    ENetPeer& call = callFrom(*ann);
    EXPECT_EQ(call.state, ENET_PEER_STATE_CONNECTED);
    // ENet counts each resend. Its first waits half a second for an answer that takes a millisecond here.
    EXPECT_EQ(call.packetsLost, 0u) << "Ann's first call was turned away";
}

/// A raw call of the test's own that has joined a room, and what it hears of the room's events.
struct Member {
    realtime::EnetHost host = realtime::newEnetHost(nullptr, 1);
    ENetPeer* peer = nullptr;
    std::vector<int> heard;  ///< The code of each event, in order.
    bool isJoined = false;

    void service() {
        ENetEvent event;
        while (enet_host_service(host.get(), &event, 0) > 0) {
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const std::optional<realtime::Notice> notice = realtime::decodeNotice(realtime::takePacket(event.packet));
            if (const auto* relayed = notice ? std::get_if<realtime::RelayedEvent>(&*notice) : nullptr) {
                heard.push_back(relayed->code);
            }
            isJoined = isJoined || (notice && std::holds_alternative<realtime::RoomJoined>(*notice));
        }
    }
    void send(const realtime::Request& request) { realtime::sendReliably(*peer, realtime::encodeRequest(request)); }
};

ENetProtocolCommandHeader commandHeader(int number, int flags, int channel, enet_uint16 sequence) {
    return {static_cast<enet_uint8>(number | flags), static_cast<enet_uint8>(channel), ENET_HOST_TO_NET_16(sequence)};
}

/// What a forger who knows a member's address, port, peer number and session, but not its connection's id, might
/// send in its name.
std::vector<std::vector<std::uint8_t>> forgeriesAgainst(const ENetPeer& peer, std::uint32_t guess) {
    const realtime::Bytes leave = realtime::encodeRequest(realtime::LeaveRoom{});
    const realtime::Bytes event = realtime::encodeRequest(realtime::Event{99, realtime::Value(1)});
    const auto unsequenced = [&](const realtime::Bytes& message, enet_uint16 group) {
        const ENetProtocolSendUnsequenced send{
            commandHeader(ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED, ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED, 0, 0),
            ENET_HOST_TO_NET_16(group), ENET_HOST_TO_NET_16(static_cast<enet_uint16>(message.size()))};
        return test::datagramOf(peer, send, guess, message);
    };
    const auto nextReliable = static_cast<enet_uint16>(peer.channels[0].outgoingReliableSequenceNumber + 1);
    const ENetProtocolSendReliable reliableLeave{
        commandHeader(ENET_PROTOCOL_COMMAND_SEND_RELIABLE, ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE, 0, nextReliable),
        ENET_HOST_TO_NET_16(static_cast<enet_uint16>(leave.size()))};
    const ENetProtocolDisconnect disconnect{
        commandHeader(ENET_PROTOCOL_COMMAND_DISCONNECT, ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED, 0xff, 0), 0};
    const ENetProtocolDisconnect acknowledgedDisconnect{
        commandHeader(ENET_PROTOCOL_COMMAND_DISCONNECT, ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE, 0xff,
                      static_cast<enet_uint16>(peer.outgoingReliableSequenceNumber + 1)),
        0};
    std::vector<std::vector<std::uint8_t>> forged{
        test::datagramOf(peer, std::array<std::uint8_t, 4>{0x42, 0x42, 0x42, 0x42},
                         guess),  // Junk after a true header.
        test::datagramOf(peer, disconnect, guess),
        test::datagramOf(peer, acknowledgedDisconnect, guess),
        unsequenced(leave, 7),
        test::datagramOf(peer, reliableLeave, guess, leave),
        unsequenced(event, 8),
    };
    // Acknowledgements of what the service is about to send, which it would then never send again.
    for (int ahead = 1; ahead <= 20; ++ahead) {
        const auto number = static_cast<enet_uint16>(peer.channels[0].incomingReliableSequenceNumber + ahead);
        const ENetProtocolAcknowledge acknowledge{commandHeader(ENET_PROTOCOL_COMMAND_ACKNOWLEDGE, 0, 0, 0),
                                                  ENET_HOST_TO_NET_16(number), 0};
        forged.push_back(test::datagramOf(peer, acknowledge, guess));
    }
    return forged;
}

TEST_F(Sockets, DatagramsForgedInAMembersNameChangeNothing) {
    RoomGuest& ann = dial("Ann");
    await([&] { return ann.client->isInLobby(); });
    // Bea, whose connection is the test's own, is a member, then the master of a room of her own.
    for (const bool isMaster : {false, true}) {
        SCOPED_TRACE(isMaster ? "the master" : "a member");
        const std::string room = isMaster ? "Bea's" : "Ann's";
        if (!isMaster) {
            ann.client->createRoom(room);
            await([&] { return ann.client->isJoinedToRoom(); });
        }
        Member bea;
        bea.peer = &callFrom(*bea.host);
        ASSERT_EQ(bea.peer->state, ENET_PEER_STATE_CONNECTED);
        enet_peer_timeout(bea.peer, 0, 60'000, 60'000);
        bea.send(realtime::Hello{realtime::kApplicationId, realtime::kApplicationVersion});
        if (isMaster) {
            bea.send(realtime::CreateRoom{{room}, {.name = "Bea"}});
            await([&] {
                bea.service();
                return bea.isJoined;
            });
            ann.client->joinRoom(room);
        } else {
            bea.send(realtime::JoinRoom{room, {.name = "Bea"}});
        }
        await([&] {
            bea.service();
            return ann.client->actors().size() == 2;
        });
        ann.heard.clear();

        // From Bea's own address and port. Each forgery is well made but for its checksum, keyed by a wrong guess at
        // the connection's id.
        const ENetAddress address = serviceAddress();
        const auto forge = [&](std::uint32_t connectId) {
            for (int round = 0; round < 10; ++round) {
                for (std::vector<std::uint8_t>& bytes : forgeriesAgainst(*bea.peer, connectId)) {
                    const ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
                    enet_socket_send(bea.host->socket, &address, &buffer, 1);
                }
                bea.service();
            }
        };
        forge(bea.peer->connectID ^ 0x00010000);
        std::vector<std::string> raised;
        std::vector<int> expected;
        for (int i = 0; i < 10; ++i) {
            bea.send(realtime::Event{1, realtime::Value(i)});
            raised.push_back("event 1 " + std::to_string(i));
            ann.client->raiseEvent(i, 0);
            expected.push_back(i);
        }
        await([&] {
            bea.service();
            return (ann.heard.size() >= raised.size() && bea.heard.size() >= expected.size()) ||
                   bea.peer->state != ENET_PEER_STATE_CONNECTED;
        });
        EXPECT_EQ(ann.heard, raised);
        EXPECT_EQ(bea.heard, expected);
        EXPECT_EQ(bea.peer->state, ENET_PEER_STATE_CONNECTED);

        // The same with the true id, to show that they were well made: Bea is out of the room.
        forge(bea.peer->connectID);
        await([&] {
            bea.service();
            return ann.client->actors().size() == 1;
        });
        ann.client->leaveRoom();
        await([&] { return ann.client->isInLobby(); });
    }
}

TEST_F(Sockets, AGameHearsNothingForgedInItsServicesName) {
    // A stand-in for the service, and a game's call to it; the forger sends from the service's own socket.
    ENetAddress local{.port = 0};
    enet_address_set_host_ip(&local, "127.0.0.1");
    const realtime::EnetHost service = realtime::newEnetHost(&local, 1);
    ASSERT_TRUE(service);
    enet_socket_get_address(service->socket, &local);
    const realtime::EnetHost game = realtime::newEnetHost(nullptr, 1);
    ENetPeer& call = *enet_host_connect(game.get(), &local, realtime::kChannelCount, 0);
    ENetEvent event;
    for (const auto deadline = std::chrono::steady_clock::now() + kSafetyNet;
         call.state != ENET_PEER_STATE_CONNECTED || service->peers[0].state != ENET_PEER_STATE_CONNECTED;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        enet_host_service(game.get(), &event, 1);
        enet_host_service(service.get(), &event, 1);
    }
    ENetPeer& answer = service->peers[0];
    ENetAddress gameAddress = answer.address;
    // Sends a disconnect in the service's name, then a message of the service's own, which comes after it.
    const auto forgeDisconnect = [&](std::uint32_t connectId) {
        const ENetProtocolDisconnect disconnect{
            commandHeader(ENET_PROTOCOL_COMMAND_DISCONNECT, ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED, 0xff, 0), 0};
        std::vector<std::uint8_t> bytes = test::datagramOf(answer, disconnect, connectId);
        const ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
        enet_socket_send(service->socket, &gameAddress, &buffer, 1);
        const std::uint8_t word[] = {1};
        realtime::sendReliably(answer, word);
        for (const auto deadline = std::chrono::steady_clock::now() + kSafetyNet;;) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            enet_host_service(service.get(), &event, 1);
            if (enet_host_service(game.get(), &event, 1) <= 0) continue;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type != ENET_EVENT_TYPE_NONE) break;
        }
    };
    forgeDisconnect(answer.connectID + 1);
    EXPECT_EQ(call.state, ENET_PEER_STATE_CONNECTED);
    forgeDisconnect(answer.connectID);
    EXPECT_EQ(call.state, ENET_PEER_STATE_DISCONNECTED) << "the forgery was not well made";
}

TEST_F(Sockets, CallsThatBringBackNoTokenTakeNoPlace) {
    const ENetAddress address = serviceAddress();
    // As a forger would make them, each from an address of its own: the call of a game, but for the token that only
    // the answer to a knock from that address holds. Had they taken places, as many as there are would be held for
    // seconds, and Ann's first call turned away.
    for (int call = 0; call < 2000; ++call) {
        const std::vector<std::uint8_t> bytes = test::callDatagram(realtime::randomWord(), realtime::randomWord());
        UdpSender forger(256 + call, address.port);  // 127.0.1.0 on.
        forger.send(bytes);
        if (call % 20 == 0) std::this_thread::sleep_for(1ms);  // Or the kernel drops some of them.
    }
    const realtime::EnetHost ann = realtime::newEnetHost(nullptr, 1);
    ENetPeer& call = callFrom(*ann);
    EXPECT_EQ(call.state, ENET_PEER_STATE_CONNECTED);
    EXPECT_EQ(call.packetsLost, 0u) << "Ann's first call was turned away";

    // A game of the older protocol knocks at nothing, and its call is never answered.
    ENetHost* older = enet_host_create(nullptr, 1, realtime::kChannelCount, 0, 0);
    ENetPeer& oldCall = *enet_host_connect(older, &address, realtime::kChannelCount, 0);
    enet_peer_timeout(&oldCall, 0, 2000, 2000);
    awaitAnswer(*older, oldCall);
    EXPECT_EQ(oldCall.state, ENET_PEER_STATE_DISCONNECTED);
    enet_host_destroy(older);
}

TEST_F(Sockets, AMessageAnnouncedLargerThanARequestDropsItsSender) {
    const ENetAddress address = serviceAddress();
    const realtime::EnetHost host = realtime::newEnetHost(nullptr, 1);
    ENetPeer& peer = callFrom(*host);
    ASSERT_EQ(peer.state, ENET_PEER_STATE_CONNECTED);
    // Introduced, so that only the message can be the cause.
    enet_peer_timeout(&peer, 0, 60'000, 60'000);
    introduce(*host, peer);
    ENetEvent event;
    // Only the first piece of it, which ENet would make room for in full and hold for as long as the rest is awaited.
    const auto number = static_cast<enet_uint16>(peer.channels[0].outgoingReliableSequenceNumber + 1);
    std::vector<std::uint8_t> bytes =
        test::pieceOf(peer, number, 3 * realtime::kMaxRequestBytes, 0, std::vector<std::uint8_t>(1000, 'x'));
    const ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
    enet_socket_send(host->socket, &address, &buffer, 1);
    for (const auto deadline = std::chrono::steady_clock::now() + 25s;
         enet_host_service(host.get(), &event, 10) <= 0 || event.type != ENET_EVENT_TYPE_DISCONNECT;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the service kept the peer";
    }
}

TEST_F(Sockets, APeerThatFloodsIsHeardNoFurtherThanItsAllowance) {
    const ENetAddress address = serviceAddress();
    const realtime::EnetHost host = realtime::newEnetHost(nullptr, 1);
    ENetPeer& peer = callFrom(*host);
    ASSERT_EQ(peer.state, ENET_PEER_STATE_CONNECTED);
    ENetEvent event;
    // Small datagrams in the peer's own name, from its own socket, that ENet would read and throw away. Each takes what
    // the allowance has built up since the last, so that nothing larger gets in.
    std::vector<std::uint8_t> junk = test::headerOf(peer);
    junk.push_back(ENET_PROTOCOL_COMMAND_COUNT);
    test::sign(junk, peer.connectID);
    std::jthread flood([&](const std::stop_token& stop) {
        const ENetBuffer buffer{.data = junk.data(), .dataLength = junk.size()};
        const auto end = std::chrono::steady_clock::now() + kLoadLimit;
        for (int i = 0; !stop.stop_requested() && i < 10'000'000 && std::chrono::steady_clock::now() < end; ++i) {
            enet_socket_send(host->socket, &address, &buffer, 1);
        }
    });
    // The service hears only so much of a machine, so the ping goes unanswered and is sent again. Heard in full, it
    // would be answered in a millisecond.
    enet_peer_ping(&peer);
    for (const auto deadline = std::chrono::steady_clock::now() + kSafetyNet; peer.packetsLost == 0;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the flood was heard in full";
        enet_host_service(host.get(), &event, 10);
    }
}

TEST_F(Sockets, DatagramsThatProveNothingCostTheirPeerNothing) {
    const ENetAddress address = serviceAddress();
    const realtime::EnetHost host = realtime::newEnetHost(nullptr, 1);
    ENetPeer& peer = callFrom(*host);
    ASSERT_EQ(peer.state, ENET_PEER_STATE_CONNECTED);
    // Many times the peer's allowance, in its name and from its own socket, but without its connection's id. Each
    // would cost less than the ping that follows, so that none could leave enough for it.
    std::vector<std::uint8_t> junk = test::headerOf(peer);
    junk.push_back(ENET_PROTOCOL_COMMAND_COUNT);
    test::sign(junk, peer.connectID + 1);
    for (int i = 0; i < 3000; ++i) {
        const ENetBuffer buffer{.data = junk.data(), .dataLength = junk.size()};
        enet_socket_send(host->socket, &address, &buffer, 1);
        if (i % 100 == 0) std::this_thread::sleep_for(1ms);  // Or the kernel drops some of them.
    }
    // Had they spent the allowance, the ping would be dropped, and sent again only long after.
    peer.roundTripTime = 5000;
    peer.roundTripTimeVariance = 0;
    enet_peer_ping(&peer);
    ENetEvent event;
    for (const auto deadline = std::chrono::steady_clock::now() + 2 * kSafetyNet;
         !enet_list_empty(&peer.sentReliableCommands) || !enet_list_empty(&peer.outgoingCommands);) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        enet_host_service(host.get(), &event, 10);
    }
    EXPECT_EQ(peer.packetsLost, 0u) << "the ping went unheard";
}

TEST_F(Sockets, APeerThatPilesUpMessagesENetMustHoldIsDropped) {
    const ENetAddress address = serviceAddress();
    const realtime::EnetHost host = realtime::newEnetHost(nullptr, 1);
    ENetPeer& peer = callFrom(*host);
    ASSERT_EQ(peer.state, ENET_PEER_STATE_CONNECTED);
    // Only the service's word ends the call within the test, never this side's own giving up on silence; and the peer
    // says who it is, or the service would in time hang up on it as a stranger, piling or not.
    enet_peer_timeout(&peer, 0, 60'000, 60'000);
    introduce(*host, peer);
    ENetEvent event;
    const auto isDropped = [&] {
        return enet_host_service(host.get(), &event, 0) > 0 && event.type == ENET_EVENT_TYPE_DISCONNECT;
    };
    // Empty messages after a gap in the numbers: ENet keeps every one of them, and counts none in its bytes. Each is
    // acknowledged, and the acknowledgements are read as they come: left to pile up, they would fill this socket's
    // buffer, and the kernel would throw away the service's word that the call is over.
    const enet_uint16 first = peer.channels[0].outgoingReliableSequenceNumber + 2;
    bool dropped = false;
    for (int datagram = 0; datagram < 100 && !dropped; ++datagram) {
        std::vector<std::uint8_t> bytes = test::emptyMessages(peer, first + datagram * 200, 200);
        const ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
        enet_socket_send(host->socket, &address, &buffer, 1);
        for (const auto pause = std::chrono::steady_clock::now() + 2ms;
             !dropped && std::chrono::steady_clock::now() < pause;)
            dropped = isDropped();
    }
    for (const auto deadline = std::chrono::steady_clock::now() + 25s; !dropped;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the service kept the peer";
        dropped = isDropped();
        std::this_thread::sleep_for(1ms);
    }
}

/// Has `peer` announce messages of `count` times the largest size a peer may send, after its Hello, and send only a
/// first small piece of each: ENet makes room for all of each, and holds them all.
void holdLargestMessages(ENetHost& host, ENetPeer& peer, const ENetAddress& service, int count) {
    enet_peer_timeout(&peer, 0, 60'000, 60'000);
    realtime::sendReliably(
        peer, realtime::encodeRequest(realtime::Hello{realtime::kApplicationId, realtime::kApplicationVersion}));
    enet_host_flush(&host);
    for (int message = 1; message <= count; ++message) {
        const auto number = static_cast<enet_uint16>(peer.channels[0].outgoingReliableSequenceNumber + message);
        std::vector<std::uint8_t> bytes =
            test::pieceOf(peer, number, 2 * realtime::kMaxRequestBytes, 0, std::vector<std::uint8_t>(100, 'x'));
        const ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
        enet_socket_send(host.socket, &service, &buffer, 1);
    }
}

TEST_F(Sockets, WhatAMachinesPeersHoldIsBoundedTogether) {
    const ENetAddress address = serviceAddress();
    // Each of them within its own limits, and together past their machine's by a little.
    constexpr int kHoarders = 12;
    const ENetAddress hoarding{.host = htonl(INADDR_LOOPBACK + 19)};
    const realtime::EnetHost hoarder = realtime::newEnetHost(&hoarding, kHoarders);
    std::vector<ENetPeer*> hoarders;
    for (int i = 0; i < kHoarders; ++i) {
        hoarders.push_back(&callFrom(*hoarder));
        ASSERT_EQ(hoarders.back()->state, ENET_PEER_STATE_CONNECTED);
    }
    const ENetAddress elsewhere{.host = htonl(INADDR_LOOPBACK + 20)};
    const realtime::EnetHost neighbour = realtime::newEnetHost(&elsewhere, 1);
    ENetPeer& bystander = callFrom(*neighbour);
    ASSERT_EQ(bystander.state, ENET_PEER_STATE_CONNECTED);
    holdLargestMessages(*neighbour, bystander, address, 3);
    for (ENetPeer* peer : hoarders) holdLargestMessages(*hoarder, *peer, address, 3);

    int dropped = 0;
    ENetEvent event;
    const auto serviceBoth = [&] {
        for (ENetHost* host : {hoarder.get(), neighbour.get()}) {
            while (enet_host_service(host, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
                dropped += event.type == ENET_EVENT_TYPE_DISCONNECT && host == hoarder.get();
            }
        }
    };
    for (const auto deadline = std::chrono::steady_clock::now() + 25s; dropped == 0;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the machine held it all";
        serviceBoth();
    }
    // Those past the machine's share go, the peer holding most first; the rest stay, as does another machine's.
    for (const auto settle = std::chrono::steady_clock::now() + 500ms; std::chrono::steady_clock::now() < settle;) {
        serviceBoth();
    }
    EXPECT_LE(dropped, 3);
    EXPECT_EQ(bystander.state, ENET_PEER_STATE_CONNECTED);
}

TEST_F(Sockets, ASilentPeerIsDroppedAndAnIdleOneIsNot) {
    const auto [ann, bea] = meet();
    const auto frozen = std::move(bea.client);
    await([&] { return !ann.heard.empty(); });
    EXPECT_THAT(ann.heard, ElementsAre("leave Bea"));
}

TEST_F(Sockets, RacesGoOnWhileTheDatabaseIsLocked) {
    const auto [ann, bea] = meet();
    std::future<Reply> save;
    Database(database.file()).transaction([&] {
        save = std::async(std::launch::async, [&] { return HttpConnection(server->port()).post(kRegisterAnn); });
        EXPECT_EQ(save.wait_for(50ms), std::future_status::timeout);
        ann.client->raiseEvent(1, 1);
        await([&] { return !bea.heard.empty(); });
    });
    EXPECT_EQ(save.get().text, "OK");
}

TEST_F(Sockets, CostlyRequestsFromOneAddressHoldUpNobodyElse) {
    addPlayers(database.file(), 40'000);
    std::atomic<bool> done = false;
    std::atomic<int> answered = 0;
    std::vector<std::future<std::vector<int>>> hostile;
    for (int i = 0; i < 16; ++i) {
        hostile.push_back(std::async(std::launch::async, [&] {
            std::vector<int> statuses;
            for (HttpConnection connection(server->port(), kHostile); !done;) {
                statuses.push_back(connection.post(costlyRanking(), kRankingPath).status);
                ++answered;
            }
            return statuses;
        }));
    }
    // Once the server has seen what they cost, and while they go on.
    awaitTrue([&] { return answered >= 16; });
    for (int round = 0; round < 3; ++round) expectThePlayerServed(server->port());
    done = true;
    for (auto& statuses : hostile) {
        // Each is answered, perhaps with a refusal: too long, or too many at once.
        for (const int status : statuses.get()) EXPECT_THAT(status, testing::AnyOf(200, 400, 429));
    }
}

TEST_F(Sockets, ACostlyRequestFromEachOfManyAddressesHoldsUpNoPlayer) {
    addPlayers(database.file(), 40'000);
    // A player who has been playing: what its requests cost is known.
    HttpConnection player(server->port(), kPlayer);
    for (int i = 0; i < 5; ++i) player.post(ownRank(40 + i), kRankingPath);
    std::atomic<bool> done = false;
    std::atomic<int> known = 0;
    std::vector<std::jthread> hostile;
    for (int host = 100; host < 164; ++host) {
        hostile.emplace_back([&, host] {
            HttpConnection connection(server->port(), host);
            connection.post(costlyRanking(), kRankingPath);
            ++known;
            while (!done) connection.post(costlyRanking(), kRankingPath);
        });
    }
    // Once the server has seen what each of them costs, and while they go on.
    awaitTrue([&] { return known == 64; });
    // Sixty-four requests that take a thread for the whole budget are ahead of each of these.
    for (int i = 0; i < 20; ++i) EXPECT_THAT(player.post(ownRank(50 + i), kRankingPath).text, HasSubstr("\"rank\""));
    done = true;
}

TEST_F(Sockets, AnAddressWithTooManyRequestsInFlightIsTurnedAwayAndThenServed) {
    // A budget long enough that the waiting saves outlast the operator's lock, however slow the machine.
    server.reset();
    server.emplace(ServerOptions{.database = database.file(), .limits = {.budget = 10s, .requestsPerAddress = 8}});
    addPlayers(database.file(), 100);
    std::vector<std::future<Reply>> saves;
    Database(database.file()).transaction([&] {
        for (int i = 0; i < 12; ++i) {
            saves.push_back(std::async(std::launch::async, [&, i] {
                return HttpConnection(server->port(), kHostile)
                    .post(fmt::format("findCase@save&table@players&key@`id`={}&values@point=1", i + 1));
            }));
        }
        const auto refused = [&] {
            return std::ranges::count_if(saves,
                                         [](auto& save) { return save.wait_for(0s) == std::future_status::ready; });
        };
        for (const auto deadline = std::chrono::steady_clock::now() + kSafetyNet; refused() < 4;) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            std::this_thread::sleep_for(1ms);
        }
        HttpConnection player(server->port(), kPlayer);
        EXPECT_THAT(player.post(loadById(50)).text, HasSubstr("\"id\":\"50\""));
    });
    std::map<std::string, int> replies;
    for (auto& save : saves) ++replies[save.get().text];
    EXPECT_EQ(replies,
              (std::map<std::string, int>{{"MISS: too many requests at once from one address", 4}, {"OK", 8}}));
}

TEST_F(Sockets, ThousandsOfIdleConnectionsFromOneAddressLockNobodyOut) {
    constexpr int kIdle = 6000;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_max < kIdle + 1000) GTEST_SKIP() << "too few files allowed";
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    std::vector<int> idle;
    for (int i = 0; i < kIdle; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + kIdler - 1)}};
        const sockaddr_in remote{
            .sin_family = AF_INET, .sin_port = htons(server->port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        connect(socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
        idle.push_back(socket);
    }
    addPlayers(database.file(), 100);
    expectThePlayerServed(server->port());
    std::this_thread::sleep_for(200ms);
    int kept = 0;
    for (const int socket : idle) {
        char byte = 0;
        kept += recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
        close(socket);
    }
    EXPECT_LE(kept, static_cast<int>(Limits().connectionsPerAddress));
}

TEST_F(Sockets, TheLogStaysSmallWhileSavesPourIn) {
    addPlayers(database.file(), 1000);
    std::vector<std::jthread> savers;
    for (int saver = 0; saver < 4; ++saver) {
        savers.emplace_back([&, saver] {
            HttpConnection connection(server->port(), 10 + saver);
            for (int i = 0; i < 1000; ++i) {
                const Reply reply =
                    connection.post(fmt::format("findCase@save&table@players&key@`id`={}&values@rate={};point={}",
                                                1 + (i * 7 + saver) % 1000, i, i));
                ASSERT_EQ(reply.text, "OK");
            }
        });
    }
    savers.clear();
    // Some 80 MB have gone through it. Saves that outrun the disk wait for it once the log has passed 16 MB, and what
    // they write while the rest is copied comes on top.
    EXPECT_LT(std::filesystem::file_size(database.file().string() + "-wal"), 32'000'000u);
}

TEST_F(Sockets, AnOperatorsLockHeldPastTheBudgetIsARequestTooLong) {
    addPlayers(database.file(), 10);
    Database(database.file()).transaction([&] {
        const Reply reply =
            HttpConnection(server->port()).post("findCase@save&table@players&key@`id`=1&values@point=1");
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.text, "MISS: the request would take too long");
    });
}

TEST_F(Sockets, LoadsThatMayWriteLeaveTheNetworkThreadsFree) {
    // A budget that outlasts the test, so that the searches below wait for the writer for as long as the operator holds
    // it, however slow the machine.
    server.emplace(ServerOptions{.database = database.file(), .limits = {.budget = 10 * kSafetyNet}});
    addPlayers(database.file(), 100);
    const std::string opponents =
        "type@all&findCase@load&table@players&key@id=5 AND cpu=1 AND rate>90000 AND rate<94000&limit@30";
    std::vector<std::future<Reply>> searches;
    std::future<void> served;  // Out here, so that a player who waits is let go with the operator's lock.
    Database(database.file()).transaction([&] {
        // Each of these looks for computer racers, may rate some afresh, and waits for the writer the operator holds.
        for (int host = 20; host < 32; ++host) {
            searches.push_back(std::async(std::launch::async,
                                          [&, host] { return HttpConnection(server->port(), host).post(opponents); }));
        }
        std::this_thread::sleep_for(100ms);
        // On a network thread, the searches would hold every one of them until the operator lets go.
        served = std::async(std::launch::async, [&] {
            HttpConnection player(server->port(), kPlayer);
            EXPECT_NEAR(std::stoll(player.post("getTime").text), std::time(nullptr), 30);
            EXPECT_THAT(player.post(loadById(50)).text, HasSubstr("\"id\":\"50\""));
        });
        EXPECT_EQ(served.wait_for(kSafetyNet), std::future_status::ready) << "the player waited for the operator";
        for (auto& search : searches) {
            EXPECT_EQ(search.wait_for(0s), std::future_status::timeout) << "a search that did not wait proves nothing";
        }
    });
    for (auto& search : searches) EXPECT_EQ(search.get().status, 200);
}

TEST_F(Sockets, AnOperatorsChangeIsSeenByTheLoadsThatFollow) {
    addPlayers(database.file(), 10);
    HttpConnection player(server->port(), kPlayer);
    EXPECT_THAT(player.post(loadById(3)).text, HasSubstr("\"point\":\"0\""));
    Database(database.file()).change({"UPDATE players SET point = 77 WHERE id = 3"});
    const auto deadline = std::chrono::steady_clock::now() + kSafetyNet;
    while (player.post(loadById(3)).text.find("\"point\":\"77\"") == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(10ms);
    }
    // What the server writes itself is seen at once.
    EXPECT_EQ(player.post("findCase@save&table@players&key@`id`=3&values@point=78").text, "OK");
    EXPECT_THAT(player.post(loadById(3)).text, HasSubstr("\"point\":\"78\""));
}

TEST_F(Sockets, AnOutsideReadersSnapshotDelaysTheLogsFreshStartAndNothingElse) {
    addPlayers(database.file(), 1000);
    const std::string log = database.file().string() + "-wal";
    Database outside(database.file(), Access::Read);
    outside.beginRead();
    outside.query({"SELECT count(*) FROM players"});
    HttpConnection saver(server->port(), kPlayer);
    // A checkpointer that waited for the reader with writes held off would take seconds for each save here.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2500; ++i) {
        const std::string save = fmt::format("findCase@save&table@players&key@`id`={}&values@rate={}", 1 + i % 1000, i);
        ASSERT_EQ(saver.post(save).text, "OK");
        if (i % 250 == 0) expectThePlayerServed(server->port());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4 * kSafetyNet);
    const auto grown = std::filesystem::file_size(log);
    EXPECT_GT(grown, 32'000'000u) << "the snapshot should have kept every frame";

    outside.endRead();
    const auto deadline = std::chrono::steady_clock::now() + kSafetyNet;
    while (std::filesystem::file_size(log) >= grown) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        ASSERT_EQ(saver.post("findCase@save&table@players&key@`id`=1&values@point=1").text, "OK");
        std::this_thread::sleep_for(10ms);
    }
}

TEST_F(Sockets, ARequestThatTricklesInIsCutOffAtItsDeadline) {
    server.emplace(ServerOptions{.database = database.file(), .limits = {.requestTime = 1s}});
    addPlayers(database.file(), 100);
    RawCaller trickler(server->port(), kIdler);
    ASSERT_TRUE(trickler.send("POST / HTTP/1.1\r\n"));
    const auto start = std::chrono::steady_clock::now();
    // Every byte would once have renewed its time.
    while (trickler.send("X") && !trickler.hungUp()) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, kSafetyNet);
        std::this_thread::sleep_for(100ms);
    }
    expectThePlayerServed(server->port());
}

TEST_F(Sockets, ACrowdOfAddressesAtTheirLimitsLeavesRoomForANewcomer) {
    server.emplace(
        ServerOptions{.database = database.file(), .limits = {.connectionsPerAddress = 16, .connections = 64}});
    addPlayers(database.file(), 100);
    // More than the server would take in, even counting the spare places it keeps for those it is about to close.
    std::deque<RawCaller> crowd;
    for (int host = 20; host < 60; ++host) {
        for (int i = 0; i < 16; ++i) crowd.emplace_back(server->port(), host).send("POST / HTTP/1.1\r\n");
    }
    expectThePlayerServed(server->port());
}

TEST_F(Sockets, RepliesThatWaitUnreadCountAgainstTheirAddress) {
    test::addRecordTimes(database.file(), 5000);
    addPlayers(database.file(), 100);
    std::deque<RawCaller> readers;
    for (int i = 0; i < 8; ++i) readers.emplace_back(server->port(), kHostile, 4096).send(posted(allRecordTimes(5000)));
    // Each of those replies is over a megabyte, and a few of them are as much as an address may leave unread.
    HttpConnection hostile(server->port(), kHostile);
    const auto start = std::chrono::steady_clock::now();
    while (hostile.post(allRecordTimes(5000)).status != 429) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, kSafetyNet);
        std::this_thread::sleep_for(10ms);
    }
    expectThePlayerServed(server->port());
}

TEST_F(Sockets, ARequestHoldsItsPlaceUntilItsReplyHasGone) {
    server.emplace(ServerOptions{.database = database.file(), .limits = {.requestsPerAddress = 4}});
    test::addRecordTimes(database.file(), 3000);
    std::deque<RawCaller> readers;
    for (int i = 0; i < 4; ++i) readers.emplace_back(server->port(), kHostile, 4096).send(posted(allRecordTimes(3000)));
    std::this_thread::sleep_for(300ms);
    const Reply refused = HttpConnection(server->port(), kHostile).post("type@all&findCase@count&table@players");
    EXPECT_EQ(refused.text, "MISS: too many requests at once from one address");
    readers.clear();
    const auto start = std::chrono::steady_clock::now();
    while (HttpConnection(server->port(), kHostile).post("type@all&findCase@count&table@players").status != 200) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, kSafetyNet);
        std::this_thread::sleep_for(10ms);
    }
}

TEST_F(Sockets, ANewcomerIsServedBesideASaveFlood) {
    addPlayers(database.file(), 1000);
    std::atomic<bool> done = false;
    std::atomic<int> known = 0;
    std::vector<std::jthread> flood;
    for (int host = 100; host < 148; ++host) {
        for (int i = 0; i < 2; ++i) {
            flood.emplace_back([&, host, i] {
                HttpConnection connection(server->port(), host);
                for (int point = 0; !done; ++point) {
                    connection.post(save(100 + 2 * host + i, point));
                    if (point == 4) ++known;
                }
            });
        }
    }
    // Once the server knows what each of them costs, and while they go on.
    awaitTrue([&] { return known == 96; });
    for (int host = 200; host < 205; ++host) expectANewcomerServed(server->port(), host);
    done = true;
}

TEST_F(Sockets, ASaveWaitsASecondForAThreadPastItsBudget) {
    // A budget far shorter than the operator's lock, which is far shorter than a second.
    server.emplace(ServerOptions{.database = database.file(), .limits = {.budget = 20ms}});
    addPlayers(database.file(), 100);
    std::vector<std::future<Reply>> saves;
    Database(database.file()).transaction([&] {
        // Four of them take the four threads an address may have, and wait for the operator; the fifth waits for a
        // thread, past its budget.
        for (int i = 0; i < 5; ++i) {
            saves.push_back(std::async(
                std::launch::async, [&, i] { return HttpConnection(server->port(), kHostile).post(save(i + 1, 1)); }));
        }
        std::this_thread::sleep_for(150ms);
    });
    for (auto& reply : saves) EXPECT_EQ(reply.get().text, "OK");
}

TEST_F(Sockets, RepliesThatWaitUnreadAreBoundedForAllAddressesAndANewcomerIsServedBesideThem) {
    // Long enough for the largest page on a busy machine: one cut short leaves nothing unread.
    server.emplace(ServerOptions{.database = database.file(), .limits = {.budget = 1s}});
    test::addRecordTimes(database.file(), 5000);
    addPlayers(database.file(), 100);
    // Each of these addresses asks for the largest page there is, over and over, on connections that read none of it:
    // each within its own allowance, and together far more than the server holds for everyone.
    std::deque<RawCaller> crowd;
    for (int host = 300; host < 332; ++host) {
        for (int i = 0; i < 4; ++i) {
            crowd.emplace_back(server->port(), host, 4096)
                .send(posted(allRecordTimes(5000)) + posted(allRecordTimes(5000)));
        }
    }
    // An address that has left nothing unread is refused a page too, once the crowd holds all there is room for.
    HttpConnection reader(server->port(), kIdler);
    const auto start = std::chrono::steady_clock::now();
    while (reader.post(allRecordTimes(5000)).status != 429) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, kSafetyNet);
        std::this_thread::sleep_for(10ms);
    }
    // But not what a player asks.
    for (int host = 400; host < 405; ++host) expectANewcomerServed(server->port(), host);
    expectThePlayerServed(server->port());
    crowd.clear();
    while (reader.post(allRecordTimes(5000)).status != 200) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, 2 * kSafetyNet);
        std::this_thread::sleep_for(10ms);
    }
}

TEST_F(Sockets, AnAddressRegistersAFewPlayersAMinuteAndACrowdOfThemLocksNoPlayerOut) {
    addPlayers(database.file(), 100);
    const auto registration = [](std::string_view name) {
        return fmt::format("findCase@save&table@players&key@id=&values@name={}", name);
    };
    HttpConnection family(server->port(), kHostile);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(family.post(registration(fmt::format("kid{}", i))).text, "OK") << i;
    const Reply refused = family.post(registration("kid6"));
    EXPECT_EQ(refused.status, 429);
    EXPECT_THAT(refused.text, testing::StartsWith("MISS")) << "the game takes anything else for a success";
    EXPECT_EQ(family.post("type@first&findCase@load&table@players&key@name='kid6'").text, "NoData");
    EXPECT_EQ(family.post(save(1, 5)).text, "OK") << "only registrations are limited";

    // 500 addresses, each registering as fast as it may.
    std::atomic<bool> done = false;
    std::atomic<int> registered = 0;
    std::vector<std::jthread> crowd;
    for (int thread = 0; thread < 10; ++thread) {
        crowd.emplace_back([&, thread] {
            std::deque<HttpConnection> connections;
            for (int host = 1000 + 50 * thread; host < 1050 + 50 * thread; ++host)
                connections.emplace_back(server->port(), host);
            for (int round = 0; !done; ++round) {
                for (HttpConnection& connection : connections) {
                    registered += connection.post(registration(fmt::format("r{}x{}", thread, round))).text == "OK";
                }
            }
        });
    }
    std::this_thread::sleep_for(500ms);
    for (int round = 0; round < 3; ++round) {
        expectThePlayerServed(server->port());
        const std::string page = "type@all&findCase@load&table@players&key@del=0&limit@10&offset@20&order@rate DESC";
        EXPECT_THAT(HttpConnection(server->port(), kPlayer).post(page).text, HasSubstr("\"rate\""));
        expectANewcomerServed(server->port(), 600 + round);
    }
    done = true;
    crowd.clear();
    // Each of them had six at once, and got one more every ten seconds.
    EXPECT_LE(registered, 500 * 7);
}

TEST(Program, EachLimitOptionChangesWhatTheServerSays) {
    const test::ScratchDatabase database;
    GameServer(database.file(), [] { return 0; });
    addPlayers(database.file(), 40'000);
    test::addRecordTimes(database.file(), 3000);

    // A costly ranking takes tens of milliseconds here, however fast the machine.
    for (const auto& [budget, status] : {std::pair{"5", 400}, std::pair{"20000", 200}}) {
        test::ServerProcess server(DASHLINGS_SERVER, database.file(), {"--budget", budget});
        EXPECT_EQ(HttpConnection(server.port(), kHostile).post(costlyRanking(), kRankingPath).status, status)
            << "--budget " << budget;
    }

    {
        test::ServerProcess server(DASHLINGS_SERVER, database.file(), {"--connections-per-address", "3"});
        std::deque<RawCaller> callers;
        for (int i = 0; i < 6; ++i) callers.emplace_back(server.port(), kIdler).send("POST / HTTP/1.1\r\n");
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(std::ranges::count_if(callers, [](RawCaller& caller) { return !caller.hungUp(); }), 3);
        expectThePlayerServed(server.port());
    }

    test::ServerProcess server(DASHLINGS_SERVER, database.file(), {"--requests-per-address", "2"});
    std::deque<RawCaller> readers;
    for (int i = 0; i < 2; ++i) readers.emplace_back(server.port(), kHostile, 4096).send(posted(allRecordTimes(3000)));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(HttpConnection(server.port(), kHostile).post("type@all&findCase@count&table@players").status, 429);
    EXPECT_EQ(HttpConnection(server.port(), kIdler).post("type@all&findCase@count&table@players").status, 200);
}

TEST(Program, KeepsAnAcknowledgedSaveThroughAKillAndStopsCleanly) {
    const test::ScratchDatabase database;
    test::ServerProcess first(DASHLINGS_SERVER, database.file());
    ASSERT_EQ(HttpConnection(first.port()).post(kRegisterAnn).text, "OK");
    first.stop(SIGKILL);

    test::ServerProcess second(DASHLINGS_SERVER, database.file());
    HttpConnection caller(second.port());
    EXPECT_THAT(caller.post("type@first&findCase@load&table@players&key@name='Ann'").text, HasSubstr("\"Ann\""));
    EXPECT_EQ(caller.post("findCase@count&table@masters").text, "4") << "seeded only once";
    EXPECT_TRUE(second.stop(SIGTERM));
}

TEST(Program, ListensWhereItIsToldAndStopsAtATakenPort) {
    const test::ScratchDatabase database;
    test::ServerProcess first(DASHLINGS_SERVER, database.file(), {"--listen", "127.0.0.1"});
    EXPECT_EQ(HttpConnection(first.port()).post(kRegisterAnn).text, "OK");

    // Another server told to take the same port says so and ends, rather than look for another one.
    const test::ScratchDatabase other;
    test::ChildProcess second({DASHLINGS_SERVER, "--port", std::to_string(first.port()), "--database", other.file()});
    bool ended = false;
    for (int wait = 0; wait < 200 && !ended; ++wait) {
        int status = 0;
        ended =
            waitpid(second.pid(), &status, WNOHANG) == second.pid() && WIFEXITED(status) && WEXITSTATUS(status) != 0;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(first.stop(SIGTERM));
}

}  // namespace
}  // namespace dashlings::server
