// `dashlings-server` over loopback, with 100,000 players in its database and 250 rooms racing.

#include "server/server.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <poll.h>

#include "figures.h"
#include "realtime/enet_host.h"
#include "realtime/protocol.h"
#include "realtime/realtime_settings.h"
#include "support/server_process.h"

namespace dashlings {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using test::HttpConnection;

constexpr int kPlayers = 100'000;
constexpr int kCallers = 4;
constexpr auto kThroughputTime = 3s;
constexpr int kRankingSamples = 800;
constexpr int kRooms = 250;
constexpr int kRoomSize = 4;
/// A position every 800 ms, and four jumps or attacks a second.
constexpr auto kEventInterval = 190ms;
constexpr auto kRaceTime = 8s;

/// Every player has raced today, which is the most work for a ranking.
void addPlayers(const std::filesystem::path& file) {
    server::GameServer(file, [] { return 0; })
        .database()
        .change({R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
                    INSERT INTO players (name, rate, allscore, monthscore, dayscore, modified)
                    SELECT 'p' || i, 500 + i * 7919 % 5000, 1 + i * 104729 % 20000, 1 + i * 31 % 2000, 1 + i % 199,
                           unixepoch() FROM n)",
                 {std::int64_t{kPlayers}}});
}

void ask(HttpConnection& connection, const std::string& request) {
    const bool isRanking = request.starts_with("findCase@ranking");
    const server::Reply reply = connection.post(request, isRanking ? kRankingPath : kDataPath);
    if (reply.status != 200 || reply.text == "NoData") throw std::runtime_error(request + ": " + reply.text);
}

using RequestMaker = std::string (*)(std::mt19937& random);

std::string loadById(std::mt19937& random) {
    return fmt::format("type@first&findCase@load&table@players&key@`id`={}&limit@1&offset@0&order@id ASC",
                       1 + random() % kPlayers);
}

/// The heaviest save the game makes: it moves the player in all four rankings.
std::string saveResult(std::mt19937& random) {
    return fmt::format(
        "findCase@save&table@players&key@`id`={}&values@rate={};allscore={};monthscore={};dayscore={};point=80;"
        "matchpl=12&autoTime@true",
        1 + random() % kPlayers, 500 + random() % 5000, 1 + random() % 20000, 1 + random() % 2000, 1 + random() % 199);
}

/// The field and the condition of one of the four tabs.
std::pair<std::string, std::string> anyTab(std::mt19937& random) {
    const std::string field = std::array{"rate", "allscore", "monthscore", "dayscore"}[random() % 4];
    return {field, field == "rate" ? "del=0" : fmt::format("modified>1000 AND del=0 AND {}>0", field)};
}

std::string rankingPage(std::mt19937& random) {
    const auto [field, condition] = anyTab(random);
    return fmt::format("type@all&findCase@load&table@players&key@{}&limit@10&offset@{}&order@{} DESC", condition,
                       random() % 100 * 10, field);
}

std::string ownRank(std::mt19937& random) {
    const auto [field, condition] = anyTab(random);
    return fmt::format(
        "findCase@ranking&table@players&getCondition@id={}&rankCondition@{}&getFields@id*name*{}&key@{}&order@{} DESC",
        1 + random() % kPlayers, condition, field, field, field);
}

void printSpread(std::string_view what, const std::vector<Milliseconds>& times) {
    fmt::print("{:<36} median {:.2f} ms, p99 {:.2f} ms, of {}\n", what, percentile(times, 50).count(),
               percentile(times, 99).count(), times.size());
}

void measureThroughput(std::string_view what, std::uint16_t port, RequestMaker request) {
    std::atomic<int> answered = 0;
    const auto end = Clock::now() + kThroughputTime;
    std::vector<std::jthread> callers;
    for (int seed = 0; seed < kCallers; ++seed) {
        callers.emplace_back([&, seed] {
            std::mt19937 random(seed);
            for (HttpConnection connection(port); Clock::now() < end; ++answered) ask(connection, request(random));
        });
    }
    callers.clear();
    fmt::print("{:<36} {} a second\n", what, answered / kThroughputTime.count());
}

void measureLatency(std::string_view what, std::uint16_t port, RequestMaker request) {
    std::mt19937 random;
    HttpConnection connection(port);
    std::vector<Milliseconds> times;
    for (int i = 0; i < kRankingSamples; ++i) {
        const auto start = Clock::now();
        ask(connection, request(random));
        times.push_back(Clock::now() - start);
    }
    printSpread(what, times);
}

/// Every racer of every room. They share one socket: polling a thousand would take longer than the relay does.
class Crowd {
public:
    explicit Crowd(std::uint16_t port) {
        using namespace realtime;
        ENetAddress address{.port = port};
        enet_address_set_host_ip(&address, "127.0.0.1");
        enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, 4 * 1024 * 1024);
        for (int racer = 0; racer < kRacers; ++racer) {
            ENetPeer& peer = *enet_host_connect(host_.get(), &address, kChannelCount, 0);
            while (peer.state != ENET_PEER_STATE_CONNECTED) receive();
            const std::string room = std::to_string(racer / kRoomSize);
            sendReliably(peer, encodeRequest(Hello{kApplicationId, kApplicationVersion}));
            sendReliably(peer, encodeRequest(racer % kRoomSize ? Request(JoinRoom{room}) : CreateRoom{{room}}));
            while (joined_ <= racer) receive();
        }
    }

    /// The time from each event's raising to each of its arrivals.
    std::vector<Milliseconds> race() {
        const auto gap = Clock::duration(kEventInterval) / kRacers;
        const auto start = Clock::now();
        std::size_t raised = 0;
        while (Clock::now() < start + kRaceTime) {
            while (start + raised * gap <= Clock::now()) raise(host_->peers[raised++ % kRacers]);
            receive();
        }
        while (delays_.size() < raised * (kRoomSize - 1)) {
            if (Clock::now() > start + 2 * kRaceTime) throw std::runtime_error("events were lost");
            receive();
        }
        return std::exchange(delays_, {});
    }

private:
    static constexpr int kRacers = kRooms * kRoomSize;

    static Milliseconds now() { return Clock::now().time_since_epoch(); }

    static void raise(ENetPeer& peer) {
        const realtime::Value content({now().count(), 31250, {9182.37, 1790.11}, {415.3, -220.7}});
        realtime::sendReliably(peer, realtime::encodeRequest(realtime::Event{1, content}));
    }

    /// Naps first: a thread that spins would take the core from a server woken beside it.
    void receive() {
        enet_host_flush(host_.get());
        pollfd socket{host_->socket, POLLIN};
        const timespec nap{.tv_nsec = 100'000};
        ppoll(&socket, 1, &nap, nullptr);
        for (ENetEvent event; enet_host_service(host_.get(), &event, 0) > 0;) {
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) throw std::runtime_error("a racer was dropped");
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const realtime::Notice notice = realtime::decodeNotice(realtime::takePacket(event.packet)).value();
            joined_ += std::holds_alternative<realtime::RoomJoined>(notice);
            if (const auto* relayed = std::get_if<realtime::Event>(&notice)) {
                delays_.push_back(now() - Milliseconds(relayed->content.json()[0].get<double>()));
            }
        }
    }

    realtime::EnetHost host_ = realtime::newEnetHost(nullptr, kRacers);
    int joined_ = 0;
    std::vector<Milliseconds> delays_;
};

void measureRelay(std::uint16_t port) {
    Crowd crowd(port);
    printSpread("relay, 250 rooms of four", crowd.race());
    const std::jthread ranker([port](const std::stop_token& stop) {
        std::mt19937 random;
        for (HttpConnection connection(port); !stop.stop_requested();) ask(connection, ownRank(random));
    });
    printSpread("the same, with the database busy", crowd.race());
}

/// What the game pays for having a server of its own.
void measureEmbedded() {
    const test::ScratchDatabase database;
    const auto start = Clock::now();
    const server::Server server({.database = database.file()});
    fmt::print("{:<36} {:.1f} ms\n", "first start inside the game", Milliseconds(Clock::now() - start).count());
    const std::clock_t before = std::clock();
    std::this_thread::sleep_for(2s);
    fmt::print("{:<36} {:.3f} % of a core\n", "idle", 100.0 * (std::clock() - before) / (2 * CLOCKS_PER_SEC));
}

}  // namespace
}  // namespace dashlings

int main() try {
    using namespace dashlings;
    measureEmbedded();
    const test::ScratchDatabase database;
    addPlayers(database.file());
    const test::ServerProcess server(DASHLINGS_SERVER, database.file());
    measureThroughput("loads by id", server.port(), loadById);
    measureThroughput("saves of a race result", server.port(), saveResult);
    measureLatency("ranking page", server.port(), rankingPage);
    measureLatency("own rank", server.port(), ownRank);
    measureRelay(server.port());
    fmt::print("{:<36} {:.0f} MB\n", "peak memory", peakMegabytes(server.pid()));
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
