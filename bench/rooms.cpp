// The room service under a flood, and a race over a network that loses, repeats and reorders its datagrams.

#include <atomic>
#include <map>
#include <thread>

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <poll.h>

#include "figures.h"
#include "realtime/enet_host.h"
#include "realtime/enet_transport.h"
#include "realtime/protocol.h"
#include "realtime/realtime_settings.h"
#include "relay_racers.h"
#include "server/rooms/room_listener.h"
#include "support/empty_messages.h"
#include "support/lossy_relay.h"
#include "support/racing/pilot.h"
#include "support/racing/race_screen.h"
#include "support/server_process.h"
#include "support/test_world.h"

namespace dashlings {
namespace {

using namespace std::chrono_literals;

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFloodingAddresses = 6;
constexpr int kConnectionsPerFlooder = 16;
/// Between two messages on each of a flooder's connections: 16,000 a second from each machine.
constexpr auto kFloodPause = 1ms;
constexpr auto kMeasureTime = 6s;
/// A racer of the calm room raises something every this often: positions, jumps and attacks.
constexpr auto kCalmInterval = 50ms;

Milliseconds now() {
    return Clock::now().time_since_epoch();
}

ENetAddress addressOf(const char* host, std::uint16_t port) {
    ENetAddress address{.port = port};
    enet_address_set_host_ip(&address, host);
    return address;
}

realtime::EnetHost hostOn(const char* host, std::size_t peers) {
    const ENetAddress address = addressOf(host, 0);
    realtime::EnetHost enet = realtime::newEnetHost(&address, peers);
    if (!enet) throw std::runtime_error(fmt::format("no socket on {}", host));
    return enet;
}

/// The four members of one room, on 127.0.0.1, raising events at a racer's pace and timing their arrival.
class CalmRoom {
public:
    explicit CalmRoom(std::uint16_t port) {
        const ENetAddress service = addressOf("127.0.0.1", port);
        for (int member = 0; member < 4; ++member) {
            ENetPeer& peer = *enet_host_connect(host_.get(), &service, realtime::kChannelCount, 0);
            while (peer.state != ENET_PEER_STATE_CONNECTED) receive();
            realtime::sendReliably(peer, realtime::encodeRequest(
                                             realtime::Hello{realtime::kApplicationId, realtime::kApplicationVersion}));
            const realtime::Request entry =
                member ? realtime::Request(realtime::JoinRoom{"calm"}) : realtime::CreateRoom{{"calm"}};
            realtime::sendReliably(peer, realtime::encodeRequest(entry));
            while (tally_.joined <= member) receive();
            peers_.push_back(&peer);
        }
    }

    /// From each event's raising to each of its arrivals.
    std::vector<Milliseconds> race(Clock::duration time) {
        const auto gap = kCalmInterval / 4;
        const auto start = Clock::now();
        std::size_t raised = 0;
        while (Clock::now() < start + time) {
            while (start + raised * gap <= Clock::now()) {
                const realtime::Value content({now().count(), {9182.37, 1790.11}, {415.3, -220.7}});
                realtime::sendReliably(*peers_[raised++ % 4], realtime::encodeRequest(realtime::Event{1, content}));
            }
            receive();
        }
        while (tally_.delays.size() < raised * 3) {
            if (Clock::now() > start + 3 * time) throw std::runtime_error("the calm room lost events");
            receive();
        }
        return std::exchange(tally_.delays, {});
    }

private:
    void receive() { tally_.receive(*host_, "a calm racer was dropped"); }

    realtime::EnetHost host_ = hostOn("127.0.0.1", 4);
    std::vector<ENetPeer*> peers_;
    RelayTally tally_;
};

/// One machine that opens all the connections it may, fills rooms of its own, and keeps sending on each, calling again
/// whenever it is cut off.
void flood(const char* host, std::uint16_t port, const std::stop_token& stop, std::atomic<long>& sent) {
    const ENetAddress service = addressOf("127.0.0.1", port);
    realtime::EnetHost enet = hostOn(host, kConnectionsPerFlooder);
    std::vector<ENetPeer*> peers(kConnectionsPerFlooder, nullptr);
    const realtime::Bytes event = realtime::encodeRequest(realtime::Event{1, realtime::Value({1, 2, {3.5, 4.5}})});
    while (!stop.stop_requested()) {
        for (std::size_t slot = 0; slot < peers.size(); ++slot) {
            ENetPeer*& peer = peers[slot];
            if (!peer) {
                peer = enet_host_connect(enet.get(), &service, realtime::kChannelCount, slot);
            } else if (peer->state == ENET_PEER_STATE_CONNECTED && peer->data == nullptr) {
                peer->data = peer;  // Introduced.
                realtime::sendReliably(*peer, realtime::encodeRequest(realtime::Hello{realtime::kApplicationId,
                                                                                      realtime::kApplicationVersion}));
                const std::string room = fmt::format("{}-{}", host, slot / 4);
                realtime::sendReliably(*peer,
                                       realtime::encodeRequest(slot % 4 ? realtime::Request(realtime::JoinRoom{room})
                                                                        : realtime::CreateRoom{{room}}));
            } else if (peer->state == ENET_PEER_STATE_CONNECTED) {
                realtime::sendReliably(*peer, event);
                ++sent;
            }
        }
        const auto due = Clock::now() + kFloodPause;
        for (ENetEvent received; enet_host_service(enet.get(), &received, 0) > 0 || Clock::now() < due;) {
            if (received.type == ENET_EVENT_TYPE_NONE) {
                std::this_thread::sleep_for(100us);
                continue;
            }
            if (received.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(received.packet);
            if (received.type == ENET_EVENT_TYPE_DISCONNECT) {
                received.peer->data = nullptr;
                std::ranges::replace(peers, received.peer, nullptr);
            }
        }
    }
}

void measureFlood() {
    const test::ScratchDatabase database;
    const test::ServerProcess server(DASHLINGS_SERVER, database.file());
    CalmRoom calm(server.port());
    const Milliseconds idle = percentile(calm.race(kMeasureTime), 99);

    std::atomic<long> sent = 0;
    std::vector<std::jthread> flooders;
    static const char* const kAddresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4",
                                             "127.0.0.5", "127.0.0.6", "127.0.0.7"};
    for (const char* host : std::span(kAddresses, kFloodingAddresses)) {
        flooders.emplace_back(
            [host, &server, &sent](const std::stop_token& stop) { flood(host, server.port(), stop, sent); });
    }
    std::this_thread::sleep_for(1s);
    const long before = sent;
    const auto began = Clock::now();
    const Milliseconds flooded = percentile(calm.race(kMeasureTime), 99);
    const double rate = (sent - before) / std::chrono::duration<double>(Clock::now() - began).count();
    flooders.clear();

    fmt::print("relay p99 of a calm room: {:.2f} ms idle, {:.2f} ms while {} addresses flood ({:.0f} messages/s)\n",
               idle.count(), flooded.count(), kFloodingAddresses, rate);
    const double ratio = flooded / idle;
    printFigure("calm room's relay p99, flooded / idle", fmt::format("{:.1f}x", ratio), "under 5x", ratio < 5);
}

/// Gaps between a message's sendings through the lossy relay: the client looks after its resends as the game does.
void measureResendGaps() {
    ENetAddress any = addressOf("127.0.0.1", 0);
    server::RoomListener service(any);
    test::LossyRelay relay(service.port());
    relay.set({.delay = 150ms, .jitter = 50ms, .loss = 0.2, .duplicates = 0.05, .reordering = 0.1});
    realtime::EnetHost host = hostOn("127.0.0.1", 1);
    const ENetAddress target = addressOf("127.0.0.1", relay.port());
    ENetPeer& peer = *enet_host_connect(host.get(), &target, realtime::kChannelCount, 0);
    ENetEvent event;
    for (const auto end = Clock::now() + 20s; peer.state != ENET_PEER_STATE_CONNECTED;) {
        if (Clock::now() > end) throw std::runtime_error("no connection through the relay");
        enet_host_service(host.get(), &event, 5);
    }
    realtime::sendReliably(
        peer, realtime::encodeRequest(realtime::Hello{realtime::kApplicationId, realtime::kApplicationVersion}));
    std::map<enet_uint16, enet_uint32> lastSent;
    std::vector<Milliseconds> gaps;
    const realtime::Bytes message = realtime::encodeRequest(realtime::Event{1, realtime::Value(1)});
    auto nextMessage = Clock::now();
    for (const auto end = Clock::now() + 30s; Clock::now() < end;) {
        if (Clock::now() >= nextMessage) {
            realtime::sendReliably(peer, message);
            nextMessage += 50ms;
        }
        while (enet_host_service(host.get(), &event, 1) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) throw std::runtime_error("the link was lost");
        }
        realtime::keepResendsFrequent(peer);
        ENetList& sent = peer.sentReliableCommands;
        for (ENetListIterator node = enet_list_begin(&sent); node != enet_list_end(&sent);
             node = enet_list_next(node)) {
            const auto& command = *reinterpret_cast<const ENetOutgoingCommand*>(node);
            const auto [entry, isNew] = lastSent.try_emplace(command.reliableSequenceNumber, command.sentTime);
            if (!isNew && entry->second != command.sentTime) {
                gaps.emplace_back(static_cast<double>(command.sentTime - entry->second));
                entry->second = command.sentTime;
            }
        }
    }
    const Milliseconds p99 = percentile(gaps, 99);
    fmt::print("{} resends over 30 s at 150 ± 50 ms and 20 % loss, longest gap {:.0f} ms\n", gaps.size(),
               percentile(gaps, 100).count());
    printFigure("resend gap, p99", fmt::format("{:.0f} ms", p99.count()), "under 1100 ms", p99 < 1100ms);
}

/// 64 connections from 4 addresses, each within its allowance, that send empty messages after a gap in their
/// numbers: ENet would keep every one of them.
void measureHeldMessages() {
    const test::ScratchDatabase database;
    const test::ServerProcess server(DASHLINGS_SERVER, database.file());
    const ENetAddress service = addressOf("127.0.0.1", server.port());
    const double before = megabytes(server.pid(), "VmRSS:");
    std::vector<realtime::EnetHost> hosts;
    std::vector<ENetPeer*> peers;
    for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) {
        hosts.push_back(hostOn(address, 16));
        for (int i = 0; i < 16; ++i) peers.push_back(enet_host_connect(hosts.back().get(), &service, 1, 0));
    }
    ENetEvent event;
    for (const auto end = Clock::now() + 2s; Clock::now() < end;) {
        for (realtime::EnetHost& host : hosts) enet_host_service(host.get(), &event, 1);
    }
    int dropped = 0;
    std::vector<enet_uint16> next(peers.size(), 2);
    double largest = before;
    for (const auto end = Clock::now() + 10s; Clock::now() < end;) {
        for (std::size_t i = 0; i < peers.size(); ++i) {
            ENetPeer& peer = *peers[i];
            if (peer.state != ENET_PEER_STATE_CONNECTED) continue;
            std::vector<std::uint8_t> bytes = test::emptyMessages(peer, next[i], 100);
            next[i] += 100;
            const ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
            enet_socket_send(hosts[i / 16]->socket, &service, &buffer, 1);
        }
        // About 1,500 datagrams a second from each address: under its allowance.
        std::this_thread::sleep_for(10ms);
        for (realtime::EnetHost& host : hosts) {
            while (enet_host_service(host.get(), &event, 0) > 0) dropped += event.type == ENET_EVENT_TYPE_DISCONNECT;
        }
        largest = std::max(largest, megabytes(server.pid(), "VmRSS:"));
    }
    fmt::print("{:<44} {:.0f} MB before, {} of 64 dropped\n", "service beside 64 that pile up messages", before,
               dropped);
    printFigure("the service meanwhile, largest", fmt::format("{:.0f} MB", largest), "under 100", largest < 100);
}

/// Both devices show the result, and agree on it.
struct RaceReport {
    bool finished = false;
    bool agreed = false;
    Millis time{};
};

RaceReport raceOverLossyRelay() {
    ENetAddress any = addressOf("127.0.0.1", 0);
    server::RoomListener service(any);
    test::LossyRelay relay(service.port());
    relay.set({.delay = 150ms, .jitter = 50ms, .loss = 0.2, .duplicates = 0.05, .reordering = 0.1});

    test::TestWorld world([port = relay.port()](Master& gm) {
        gm.extend<race::GameScreen>(ScreenId::Game, realtime::RealtimeSettings{.port = port});
    });
    std::vector<test::GameDevice*> devices;
    std::vector<test::Pilot> pilots;
    const auto realTimeFrame = [&] {
        const auto due = Clock::now() + kFrameTime;
        for (std::size_t i = 0; i < devices.size(); ++i) pilots[i].tap(*devices[i], test::raceOn(devices[i]->gm()));
        world.runFrames();
        std::this_thread::sleep_until(due);
    };
    const auto realTimeUntil = [&](const std::function<bool()>& done, Millis limit) {
        for (const auto end = Clock::now() + limit; Clock::now() < end;) {
            if (done()) return true;
            realTimeFrame();
        }
        return false;
    };

    const auto began = Clock::now();
    for (const char* name : {"Ann", "Bea"}) {
        test::GameDevice& device = world.addPlayer(name);
        device.platform.roomTransports = [] { return realtime::newEnetTransport(); };
        devices.push_back(&device);
        pilots.emplace_back(test::Pilot::Skill::Everything, devices.size());
        world.open(device, ScreenId::Game, {"match", "egg1"});
        realTimeUntil([] { return false; }, 1500ms);
    }
    const auto running = [&](test::GameDevice* device) {
        const race::RaceWorld* race = test::raceOn(device->gm());
        return race && race->isRunning();
    };
    RaceReport report;
    if (!realTimeUntil([&] { return std::ranges::all_of(devices, running); }, 40s)) return report;
    // Half a minute of racing, then both are near the end.
    realTimeUntil([] { return false; }, 30s);
    for (test::GameDevice* device : devices) {
        if (race::RaceWorld* race = test::raceOn(device->gm())) {
            race::Racer& racer = race->field().local();
            racer.moveTo({race::kGoalLine - 200, race->course().goalGroundY - 2 * racer.size().height});
        }
    }
    const auto onResult = [](test::GameDevice* device) { return device->shows(test::kGoHome); };
    report.finished = realTimeUntil([&] { return std::ranges::all_of(devices, onResult); }, 60s);
    const auto listOf = [](test::GameDevice& device) {
        std::vector<std::string> rows;
        for (const test::Drawn& drawn : device.look()) {
            if (drawn.kind == test::Drawn::Kind::Text && drawn.name.find(". ") == 1) rows.push_back(drawn.name);
        }
        return rows;
    };
    report.agreed = report.finished && listOf(*devices[0]) == listOf(*devices[1]) &&
                    listOf(*devices[0]).size() == race::kRoomSize && !devices[0]->shows(" hang up");
    report.time = std::chrono::duration_cast<Millis>(Clock::now() - began);
    return report;
}

void measureLossyRace() {
    const RaceReport report = raceOverLossyRelay();
    fmt::print("two players over 150 ± 50 ms, 20 % loss, 5 % duplicates, 10 % reordering, {:.0f} s in all\n",
               report.time / 1s);
    printFigure("result on both devices, alike", report.agreed ? "yes" : (report.finished ? "differs" : "no"), "yes",
                report.agreed);
}

}  // namespace
}  // namespace dashlings

/// `bench-rooms flood`, `resends`, `held` or `race` runs only that.
int main(int argc, char** argv) try {
    const std::string_view only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "flood") dashlings::measureFlood();
    if (only.empty() || only == "resends") dashlings::measureResendGaps();
    if (only.empty() || only == "held") dashlings::measureHeldMessages();
    if (only.empty() || only == "race") dashlings::measureLossyRace();
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
