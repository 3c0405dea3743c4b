// The server over real sockets, in this process and as a program.

#include <deque>
#include <future>
#include <thread>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "realtime/enet_host.h"
#include "realtime/enet_transport.h"
#include "server/server.h"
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
    ENetAddress address{.port = server->port()};
    enet_address_set_host_ip(&address, "127.0.0.1");
    const realtime::EnetHost flooder = realtime::newEnetHost(nullptr, 1);
    for (int call = 0; call < 4000; ++call) {
        ENetPeer* peer = enet_host_connect(flooder.get(), &address, realtime::kChannelCount, 0);
        enet_host_flush(flooder.get());
        enet_peer_reset(peer);
        if (call % 50 == 0) std::this_thread::sleep_for(1ms);  // Or the kernel drops most of them.
    }
    RoomGuest& ann = dial("Ann");
    await([&] { return ann.client->state() != ClientState::ConnectingToMaster; });
    EXPECT_TRUE(ann.client->isInLobby());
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

}  // namespace
}  // namespace dashlings::server
