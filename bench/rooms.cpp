// The room service under a flood, and a race over a network that loses, repeats and reorders its datagrams.

#include <atomic>
#include <ctime>
#include <functional>
#include <map>
#include <thread>

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
#include "support/room_call.h"
#include "support/room_guest.h"
#include "support/server_process.h"
#include "support/test_world.h"

namespace dashlings {
namespace {

using namespace std::chrono_literals;

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using test::LossyRelay;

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
            ENetPeer& peer = *test::callService(*host_, service);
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
                peer = test::callService(*enet, service);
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
    ENetPeer* called = test::callService(*host, target);
    if (!called) throw std::runtime_error("no token through the relay");
    ENetPeer& peer = *called;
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

/// Calls one after another through the lossy relay, each until it reaches the lobby or gives up.
void measureLossyCalls() {
    constexpr int kCalls = 100;
    ENetAddress any = addressOf("127.0.0.1", 0);
    server::RoomListener service(any);
    test::LossyRelay relay(service.port());
    relay.set({.delay = 150ms, .jitter = 50ms, .loss = 0.2, .duplicates = 0.05, .reordering = 0.1});
    std::vector<Milliseconds> times;
    int failed = 0;
    for (int call = 0; call < kCalls; ++call) {
        test::RoomGuest guest(realtime::newEnetTransport(), "Ann", realtime::RealtimeSettings{.port = relay.port()});
        const auto began = Clock::now();
        while (guest.client->state() != realtime::ClientState::Error && !guest.client->isInLobby()) {
            guest.client->update();
            std::this_thread::sleep_for(2ms);
        }
        if (guest.client->isInLobby()) {
            times.push_back(Clock::now() - began);
        } else {
            ++failed;
        }
    }
    fmt::print("{} calls through 150 ± 50 ms and 20 % loss each way: median {:.0f} ms, longest {:.0f} ms\n", kCalls,
               percentile(times, 50).count(), percentile(times, 100).count());
    printFigure("calls that never reach the lobby", fmt::format("{} of {}", failed, kCalls), "none", failed == 0);
}

/// 256 connections from 16 addresses, sixteen to an address as the service allows, introduced, each feeding the
/// service `next(peer, round)`, a datagram, every 20 ms for 8 s. The service's memory, largest and once they are gone.
void measureHoarders(std::string_view what,
                     const std::function<std::vector<std::uint8_t>(const ENetPeer&, int)>& next) {
    const test::ScratchDatabase database;
    const test::ServerProcess server(DASHLINGS_SERVER, database.file());
    const ENetAddress service = addressOf("127.0.0.1", server.port());
    const double before = megabytes(server.pid(), "VmRSS:");
    std::vector<realtime::EnetHost> hosts;
    std::vector<ENetPeer*> peers;
    ENetEvent event;
    for (int address = 0; address < 16; ++address) {
        hosts.push_back(hostOn(fmt::format("127.0.2.{}", address + 1).c_str(), 16));
        for (int i = 0; i < 16; ++i) {
            ENetPeer* peer = test::callService(*hosts.back(), service);
            if (!peer) throw std::runtime_error("a hoarder's knock went unanswered");
            for (const auto end = Clock::now() + 5s; peer->state != ENET_PEER_STATE_CONNECTED && Clock::now() < end;)
                enet_host_service(hosts.back().get(), &event, 1);
            enet_peer_timeout(peer, 0, 60'000, 60'000);
            realtime::sendReliably(*peer, realtime::encodeRequest(realtime::Hello{realtime::kApplicationId,
                                                                                  realtime::kApplicationVersion}));
            enet_host_flush(hosts.back().get());
            peers.push_back(peer);
        }
    }
    int dropped = 0;
    double largest = before;
    for (int round = 0; round < 400; ++round) {
        for (std::size_t i = 0; i < peers.size(); ++i) {
            if (peers[i]->state != ENET_PEER_STATE_CONNECTED) continue;
            std::vector<std::uint8_t> bytes = next(*peers[i], round);
            const ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
            enet_socket_send(hosts[i / 16]->socket, &service, &buffer, 1);
        }
        std::this_thread::sleep_for(20ms);
        for (realtime::EnetHost& host : hosts) {
            while (enet_host_service(host.get(), &event, 0) > 0) dropped += event.type == ENET_EVENT_TYPE_DISCONNECT;
        }
        largest = std::max(largest, megabytes(server.pid(), "VmRSS:"));
    }
    for (ENetPeer* peer : peers) enet_peer_disconnect_now(peer, 0);
    hosts.clear();
    std::this_thread::sleep_for(2s);
    const double after = megabytes(server.pid(), "VmRSS:");
    fmt::print("{:<44} {:.0f} MB idle before, {} of 256 dropped\n", what, before, dropped);
    printFigure("the service meanwhile, largest", fmt::format("{:.0f} MB ({:.1f}x idle)", largest, largest / before),
                "under 100", largest < 100);
    printFigure("the service 2 s after they go", fmt::format("{:.0f} MB ({:.1f}x idle)", after, after / before),
                "near idle", after < 2 * before);
}

/// Connections that have ENet hold what they send: empty messages after a gap in their numbers, or a message of the
/// largest size a peer may send, in small pieces that never end.
void measureHeldMessages() {
    measureHoarders("service beside 256 that pile up messages", [](const ENetPeer& peer, int round) {
        const auto first = static_cast<enet_uint16>(peer.channels[0].outgoingReliableSequenceNumber + 2 + round * 100);
        return test::emptyMessages(peer, first, 100);
    });
    measureHoarders("service beside 256 that feed one large message", [](const ENetPeer& peer, int round) {
        const auto number = static_cast<enet_uint16>(peer.channels[0].outgoingReliableSequenceNumber + 2);
        return test::pieceOf(peer, number, 2 * realtime::kMaxRequestBytes, round, std::vector<std::uint8_t>(8, 'x'));
    });
}

/// Fresh callers, each from an address of its own, one every half a second: for each, how long from its knock until it
/// is connected, and how many took longer than a second or never got in.
std::pair<Milliseconds, int> freshCalls(std::uint16_t port, int first, int count) {
    const ENetAddress service = addressOf("127.0.0.1", port);
    std::vector<Milliseconds> times;
    int late = 0;
    ENetEvent event;
    for (int call = 0; call < count; ++call) {
        realtime::EnetHost host = hostOn(fmt::format("127.0.3.{}", first + call).c_str(), 1);
        const auto began = Clock::now();
        ENetPeer* peer = test::callService(*host, service);
        while (peer && peer->state != ENET_PEER_STATE_CONNECTED && Clock::now() < began + 5s)
            enet_host_service(host.get(), &event, 1);
        const Milliseconds took = Clock::now() - began;
        times.push_back(took);
        late += !peer || peer->state != ENET_PEER_STATE_CONNECTED || took > 1s;
        if (peer) enet_peer_disconnect_now(peer, 0);
        std::this_thread::sleep_for(500ms);
    }
    return {percentile(times, 100), late};
}

/// Calls forged from 4,000 addresses, 4,000 a second, with tokens they could not have had.
void measureForgedCalls() {
    const test::ScratchDatabase database;
    const test::ServerProcess server(DASHLINGS_SERVER, database.file());
    constexpr int kCalls = 10;
    const auto [bare, bareLate] = freshCalls(server.port(), 1, kCalls);
    std::atomic<long> sent = 0;
    std::jthread forger([&](const std::stop_token& stop) {
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(server.port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const auto start = Clock::now();
        for (int call = 0; !stop.stop_requested() && Clock::now() < start + 30s; ++call) {
            std::this_thread::sleep_until(start + call * 250us);  // 4,000 a second.
            const int source = call % 4000;
            const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            const sockaddr_in local{.sin_family = AF_INET,
                                    .sin_addr = {htonl((127u << 24) | (16u + source / 250) << 8 | (source % 250 + 1))}};
            bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
            const std::vector<std::uint8_t> bytes = test::callDatagram(realtime::randomWord(), realtime::randomWord());
            sendto(socket, bytes.data(), bytes.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to), sizeof to);
            close(socket);
            ++sent;
        }
    });
    std::this_thread::sleep_for(2s);
    const long before = sent;
    const auto began = Clock::now();
    const auto [forged, forgedLate] = freshCalls(server.port(), 101, kCalls);
    const double rate = (sent - before) / std::chrono::duration<double>(Clock::now() - began).count();
    forger.request_stop();
    fmt::print("fresh calls, slowest of {}: {:.1f} ms alone, {:.1f} ms beside {:.0f} forged a second ({:.1f}x)\n",
               kCalls, bare.count(), forged.count(), rate, forged / bare);
    printFigure("fresh calls in after 1 s or never, forged",
                fmt::format("{} of {} (alone {})", forgedLate, kCalls, bareLate), "none", forgedLate == 0);
}

/// What a racing process says of its race: "running" once it runs, then "alert" with the alert's words or "row" with
/// a row of the result and its time, and "end".
void say(std::string_view what, std::string_view words = {}) {
    fmt::print("race: {} {}\n", what, words);
    std::fflush(stdout);
}

/// The rows of the result as the player reads them, each with its time.
std::vector<std::string> resultRows(test::GameDevice& device) {
    std::vector<std::string> names;
    std::vector<std::string> times;
    for (const test::Drawn& drawn : device.look()) {
        if (drawn.kind != test::Drawn::Kind::Text) continue;
        const std::string& text = drawn.name;
        if (text.find(". ") == 1) {
            names.push_back(text);
        } else if (text == " hang up" || text == "―" || (text.ends_with('s') && text.find('.') != text.npos)) {
            times.push_back(text);
        }
    }
    for (std::size_t row = 0; row < names.size(); ++row) {
        names[row] += row < times.size() ? " " + times[row] : " ?";
    }
    return names;
}

/// One player's game in a process of its own, on a clock of its own, whose server and rooms are both behind `port`.
/// The player's row is on the server already.
int raceAsOnePlayer(std::uint16_t port, const std::string& name, int id, std::uint64_t seed) {
    test::TestWorld world(
        [port](Master& gm) { gm.extend<race::GameScreen>(ScreenId::Game, realtime::RealtimeSettings{.port = port}); },
        seed);
    world.settings.gameServerAddress = fmt::format("http://127.0.0.1:{}", port);
    world.clock.setDeviceTime(std::time(nullptr));
    test::GameDevice& device = world.addDevice();
    device.platform.http().server = [&](const HttpRequest& request) {
        try {
            const std::string path = request.url.substr(world.settings.gameServerAddress.size());
            const server::Reply reply = test::HttpConnection(port).post(request.body, path);
            return NetworkEvent{reply.status != 200, reply.text};
        } catch (const std::exception&) {
            return NetworkEvent{true};
        }
    };
    device.platform.roomTransports = [] { return realtime::newEnetTransport(); };
    SaveData saves(device.platform.files());
    saves.prepare();
    saves.player.name = name;
    saves.player.id = id;
    for (const Section section : kLoadedSections) saves.save(section);

    test::Pilot pilot(test::Pilot::Skill::Everything, seed);
    const auto& alerts = device.platform.ui().alerts;
    const auto realTimeUntil = [&](const std::function<bool()>& done, Millis limit) {
        for (const auto end = Clock::now() + limit; Clock::now() < end;) {
            if (done()) return true;
            const auto due = Clock::now() + kFrameTime;
            if (device.game) pilot.tap(device, test::raceOn(device.gm()));
            world.runFrames();
            std::this_thread::sleep_until(due);
        }
        return false;
    };
    const auto running = [&] {
        const race::RaceWorld* race = test::raceOn(device.gm());
        return race && race->isRunning();
    };
    // In real time from the first frame: the room service is met on its time, not the test's.
    realTimeUntil([&] { return device.game && !device.gm().isChanging(); }, 10s);
    device.gm().setView(ScreenId::Game, {"match", "egg1"});
    if (realTimeUntil([&] { return running() || !alerts.empty(); }, 60s) && alerts.empty()) {
        say("running");
        // A while of racing, then near the end.
        realTimeUntil([&] { return !alerts.empty(); }, 15s);
        if (race::RaceWorld* race = test::raceOn(device.gm()); race && alerts.empty()) {
            race::Racer& racer = race->field().local();
            racer.moveTo({race::kGoalLine - 200, race->course().goalGroundY - 2 * racer.size().height});
        }
        realTimeUntil([&] { return device.shows(test::kGoHome) || !alerts.empty(); }, 60s);
    }
    if (!alerts.empty()) {
        say("alert", alerts.front().message);
    } else {
        for (const std::string& row : resultRows(device)) say("row", row);
        // A player looks at the podium a while before going home: the other device may not be there yet.
        realTimeUntil([] { return false; }, 10s);
    }
    say("end");
    return 0;
}

/// What one racing process said.
struct Told {
    bool running = false;
    std::string alert;
    std::vector<std::string> rows;
};

/// Until the process has ended, or only until its race runs.
void listen(test::ChildProcess& racer, Told& told, bool untilRunning = false) {
    for (std::string line; !(untilRunning && told.running) && !(line = racer.readLine()).empty();) {
        if (line == "race: end ") break;
        if (line == "race: running ") told.running = true;
        if (line.starts_with("race: alert ")) told.alert = line.substr(12);
        if (line.starts_with("race: row ")) told.rows.push_back(line.substr(10));
    }
    if (!untilRunning || !told.running) racer.wait();
}

/// Two players, each a process of its own behind a relay of its own, race to the end; when `cut` names one of them,
/// its relay lets nothing through from a while into the race.
std::array<Told, 2> raceApart(std::array<test::LossyRelay, 2>& relays,
                              const std::array<std::pair<std::string, int>, 2>& players, std::optional<int> cut,
                              std::uint64_t seed) {
    std::vector<std::unique_ptr<test::ChildProcess>> racers;
    for (int i = 0; i < 2; ++i) {
        const auto& [name, id] = players[i];
        racers.push_back(std::make_unique<test::ChildProcess>(
            std::vector<std::string>{"/proc/self/exe", "racer", std::to_string(relays[i].port()), name,
                                     std::to_string(id), std::to_string(seed * 2 + i)}));
        // By then the first has made its room, even over the lossy link, and the second finds it.
        std::this_thread::sleep_for(4s);
    }
    std::array<Told, 2> told;
    if (cut) {
        for (int i = 0; i < 2; ++i) listen(*racers[i], told[i], true);
        // Well before either has reached the goal.
        std::this_thread::sleep_for(5s);
        relays[*cut].set({.cut = true});
    }
    for (int i = 0; i < 2; ++i) {
        if (racers[i]->pid() != 0) listen(*racers[i], told[i]);
    }
    return told;
}

void measureDeadLinks(std::array<test::LossyRelay, 2>& relays, const std::vector<std::pair<std::string, int>>& players,
                      int firstPlayer);

/// `races` lossy races, then the dead links.
void measureRacesApart(int races) {
    /// Each may also miss the other and race computer racers alone; those tries do not count.
    const int mostTries = races + races / 2;
    const LossyRelay::Conditions lossy{
        .delay = 150ms, .jitter = 50ms, .loss = 0.2, .duplicates = 0.05, .reordering = 0.1};
    const test::ScratchDatabase database;
    const test::ServerProcess server(DASHLINGS_SERVER, database.file());
    std::vector<std::pair<std::string, int>> players;
    {
        server::Database rows(database.file());
        for (int i = 0; i < 2 * (mostTries + 2); ++i) {
            players.emplace_back(fmt::format("{}{}", i % 2 ? "Bea" : "Ann", i / 2), 0);
            rows.change({"INSERT INTO players (name, rate, point, modified) VALUES (?, 1000, 0, 1800000000)",
                         {players.back().first}});
            players.back().second = std::stoi(rows.query({"SELECT max(id) FROM players"}).front().front());
        }
    }
    std::array<test::LossyRelay, 2> relays{test::LossyRelay(server.port()), test::LossyRelay(server.port())};

    const auto began = Clock::now();
    const auto met = [&](const std::array<Told, 2>& told, int first) {
        for (int i = 0; i < 2; ++i) {
            const std::string other = fmt::format(". {} ", players[first + 1 - i].first);
            const auto names = [&](const std::string& row) { return row.find(other) != row.npos; };
            if (std::ranges::any_of(told[i].rows, names)) return true;
        }
        return false;
    };
    int together = 0;
    int agreed = 0;
    int tries = 0;
    for (; together < races && tries < mostTries; ++tries) {
        for (test::LossyRelay& relay : relays) relay.set(lossy);
        const auto told = raceApart(relays, {players[2 * tries], players[2 * tries + 1]}, std::nullopt, tries);
        if (!met(told, 2 * tries)) {
            fmt::print("  try {}: they did not meet\n", tries + 1);
            continue;
        }
        ++together;
        const bool alike =
            told[0].rows.size() == race::kRoomSize && told[0].rows == told[1].rows &&
            std::ranges::none_of(told[0].rows, [](const std::string& row) { return row.ends_with(" hang up"); });
        agreed += alike;
        fmt::print("  try {}: {}\n", tries + 1, alike ? "one result" : "differs");
        if (!alike) {
            for (const Told& each : told) fmt::print("    {}{}\n", each.alert, fmt::join(each.rows, " | "));
        }
        std::fflush(stdout);
    }
    if (races > 0) {
        fmt::print(
            "{} races of two processes over 150 ± 50 ms, 20 % loss, 5 % duplicates, 10 % reordering, in {} tries and "
            "{:.0f} s\n",
            together, tries, std::chrono::duration<double>(Clock::now() - began).count());
        printFigure("races with one result on both devices", fmt::format("{} of {}", agreed, together),
                    fmt::format("{} of {}", races, races), agreed == races);
    }

    measureDeadLinks(relays, players, 2 * mostTries);
}

/// A link that dies for good: the one cut off leaves, and the other lists it as gone.
void measureDeadLinks(std::array<test::LossyRelay, 2>& relays, const std::vector<std::pair<std::string, int>>& players,
                      int firstPlayer) {
    int alikeCuts = 0;
    for (int cut = 0; cut < 2; ++cut) {
        for (test::LossyRelay& relay : relays) relay.set({});
        const int first = firstPlayer + 2 * cut;
        const auto told = raceApart(relays, {players[first], players[first + 1]}, cut, first);
        const Told& gone = told[cut];
        const Told& stays = told[1 - cut];
        // The other either lists it last as gone, or, when it made the room, has lost the room's master.
        const std::string goneRow = fmt::format("4. {}  hang up", players[first + cut].first);
        const bool isListedGone = !stays.rows.empty() && stays.rows.back() == goneRow;
        const bool alike = gone.alert == "timeout error" && gone.rows.empty() &&
                           (isListedGone || stays.alert == "room master not found");
        alikeCuts += alike;
        fmt::print("  {} cut off mid-race: it says \"{}\", the other says \"{}\" and lists {}\n",
                   cut ? "the second caller" : "the first caller", gone.alert, stays.alert,
                   fmt::join(stays.rows, " | "));
    }
    printFigure("dead links that both devices settle alike", fmt::format("{} of 2", alikeCuts), "2 of 2",
                alikeCuts == 2);
}

}  // namespace
}  // namespace dashlings

/// `bench-rooms flood`, `resends`, `held`, `forged`, `calls` or `race` runs only that; `links` only the dead links of
/// `race`. `bench-rooms racer PORT NAME ID SEED` is one player's game, which the races start.
int main(int argc, char** argv) try {
    const std::string_view only = argc > 1 ? argv[1] : "";
    if (only == "racer" && argc == 6) {
        return dashlings::raceAsOnePlayer(static_cast<std::uint16_t>(std::stoi(argv[2])), argv[3], std::stoi(argv[4]),
                                          std::stoull(argv[5]));
    }
    if (only.empty() || only == "flood") dashlings::measureFlood();
    if (only.empty() || only == "resends") dashlings::measureResendGaps();
    if (only.empty() || only == "held") dashlings::measureHeldMessages();
    if (only.empty() || only == "forged") dashlings::measureForgedCalls();
    if (only.empty() || only == "calls") dashlings::measureLossyCalls();
    if (only.empty() || only == "race") dashlings::measureRacesApart(20);
    if (only == "links") dashlings::measureRacesApart(0);
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
