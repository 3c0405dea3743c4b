// `dashlings-server` over loopback, with 100,000 players in its database and 250 rooms racing. Speeds are given as
// ratios to a bare libmicrohttpd server with a fixed reply, measured in the same run.

#include "server/server.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <random>
#include <thread>

#include <fmt/core.h>
#include <microhttpd.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/resource.h>

#include "figures.h"
#include "http_load.h"
#include "realtime/enet_host.h"
#include "realtime/protocol.h"
#include "realtime/realtime_settings.h"
#include "relay_racers.h"
#include "support/server_process.h"

namespace dashlings {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::HttpConnection;

constexpr int kPlayers = 100'000;
constexpr int kRankingSamples = 800;
constexpr auto kLoadTime = 3s;
constexpr int kLoadConnections = 64;
constexpr int kSaves = 20'000;
constexpr int kSavingConnections = 4;
constexpr int kCostlyInFlight = 16;
constexpr int kIdleConnections = 6000;
constexpr int kClockSamples = 2000;
constexpr std::size_t kBareReplyBytes = 200;

// Each kind of caller has loopback addresses of its own: a player is 127.0.0.1, each of the crowd's players another.
constexpr int kPlayerHost = 1;
constexpr int kIdlerHost = 2;
constexpr int kCostlyHost = 3;
constexpr int kOwnRankHost = 5;
constexpr int kFirstSaverHost = 6;
constexpr int kFirstCrowdHost = 10;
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

void measureLatency(std::string_view what, std::uint16_t port, std::string (*request)(std::mt19937&)) {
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

std::string posted(const std::string& request) {
    return httpPost(request.starts_with("findCase@ranking") ? kRankingPath : kDataPath, request);
}

RequestMaker asking(std::string (*make)(std::mt19937&)) {
    return [make](std::mt19937& random) { return posted(make(random)); };
}

std::string askTime(std::mt19937&) {
    return "getTime";
}

/// As the game sends it: every byte but letters, digits and spaces percent-encoded.
std::string encoded(std::string_view text) {
    std::string body;
    for (const unsigned char c : text)
        body += c == ' ' ? "+" : std::isalnum(c) ? std::string(1, c) : fmt::format("%{:02X}", c);
    return body;
}

/// What a hostile client asks: the lowest ratings, ranked among names that match any of 32 patterns, which nothing
/// helps to find. Nearly 4 KB, as much as a request may hold.
std::string costlyRanking(std::mt19937&) {
    std::string condition;
    for (int term = 0; term < 32; ++term) {
        condition += fmt::format("{}name LIKE '%{}{}%'", term ? " OR " : "", term, std::string(90, 'q'));
    }
    return httpPost(kRankingPath, encoded("findCase@ranking&table@players&getCondition@id>0&rankCondition@" +
                                          condition + "&getFields@id*name*rate&key@rate&limit@20&order@rate ASC"));
}

std::vector<int> manyHosts(int first, int count) {
    std::vector<int> hosts;
    for (int i = 0; i < count; ++i) hosts.push_back(first + i);
    return hosts;
}

/// libmicrohttpd as the game server sets it up, with nothing behind it.
class BareServer {
public:
    BareServer() : reply_(MHD_create_response_from_buffer(kBareReplyBytes, text_.data(), MHD_RESPMEM_PERSISTENT)) {
        daemon_ = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD, 0, nullptr, nullptr, answer, reply_,
                                   MHD_OPTION_THREAD_POOL_SIZE, 4u, MHD_OPTION_END);
        if (!daemon_) throw std::runtime_error("the bare server did not start");
    }
    ~BareServer() {
        MHD_stop_daemon(daemon_);
        MHD_destroy_response(reply_);
    }

    std::uint16_t port() const { return MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port; }

private:
    static MHD_Result answer(void* reply, MHD_Connection* connection, const char*, const char*, const char*,
                             const char*, std::size_t* pieceSize, void** context) {
        if (!*context) {
            *context = connection;
            return MHD_YES;
        }
        if (*pieceSize > 0) {
            *pieceSize = 0;
            return MHD_YES;
        }
        return MHD_queue_response(connection, 200, static_cast<MHD_Response*>(reply));
    }

    std::string text_ = std::string(kBareReplyBytes, 'x');
    MHD_Response* reply_;
    MHD_Daemon* daemon_ = nullptr;
};

std::string ratio(double value) {
    return fmt::format("{:.2f}", value);
}

std::string milliseconds(Milliseconds time) {
    return fmt::format("{:.2f} ms", time.count());
}

void expectAllAnswered(std::string_view what, const LoadResult& result) {
    if (result.statuses.size() != 1 || !result.statuses.contains(200)) {
        throw std::runtime_error(fmt::format("{}: some were refused", what));
    }
}

void measureLoads(std::uint16_t port) {
    const std::vector<int> crowd = manyHosts(kFirstCrowdHost, kLoadConnections);
    const BareServer bareServer;
    const LoadResult bare = loadFor(bareServer.port(), crowd, asking(loadById), kLoadTime);
    const LoadResult alone = loadFor(port, crowd, asking(loadById), kLoadTime);
    expectAllAnswered("loads by id", alone);
    fmt::print("{:<44} {:.0f} a second, bare server {:.0f}\n", "loads by id, 64 connections", alone.perSecond(),
               bare.perSecond());
    const double share = alone.perSecond() / bare.perSecond();
    printFigure("loads by id, as a share of the bare server", ratio(share), "at least 0.5", share >= 0.5);

    LoadResult ranks;
    std::jthread ranker([&] { ranks = loadFor(port, {kOwnRankHost}, asking(ownRank), kLoadTime + 1s, 0, 1); });
    std::this_thread::sleep_for(500ms);
    const LoadResult beside = loadFor(port, crowd, asking(loadById), kLoadTime);
    ranker.join();
    expectAllAnswered("own ranks", ranks);
    const double kept = beside.perSecond() / alone.perSecond();
    fmt::print("{:<44} {} answered, median {}\n", "own rank without pause", ranks.times.size(),
               milliseconds(percentile(ranks.times, 50)));
    printFigure("loads by id beside it, share of the rate", ratio(kept), "at least 0.8", kept >= 0.8);
    const Milliseconds p99 = percentile(beside.times, 99);
    printFigure("loads by id beside it, p99", milliseconds(p99), "under 2 ms", p99 < 2ms);
}

void measureSaves(std::uint16_t port, const std::filesystem::path& database) {
    std::atomic<std::uintmax_t> largestLog = 0;
    const std::jthread watcher([&](const std::stop_token& stop) {
        for (std::error_code error; !stop.stop_requested(); std::this_thread::sleep_for(2ms)) {
            const std::uintmax_t size = std::filesystem::file_size(database.string() + "-wal", error);
            if (!error) largestLog = std::max<std::uintmax_t>(largestLog, size);
        }
    });
    const LoadResult saves =
        loadFor(port, manyHosts(kFirstSaverHost, kSavingConnections), asking(saveResult), 10min, kSaves, 1);
    expectAllAnswered("saves", saves);
    const Milliseconds p99 = percentile(saves.times, 99);
    fmt::print("{:<44} {:.0f} a second, median {}\n", "saves of a race result", saves.perSecond(),
               milliseconds(percentile(saves.times, 50)));
    printFigure("saves, p99 of 20,000", milliseconds(p99), "under 5 ms", p99 < 5ms);
    const double megabytes = largestLog / 1e6;
    printFigure("largest write-ahead log meanwhile", fmt::format("{:.1f} MB", megabytes), "a few: at most 8",
                megabytes <= 8);
}

void measureCostlyRankings(std::uint16_t port) {
    const Milliseconds budget = server::Limits().budget;
    LoadResult costly;
    std::jthread hostile([&] {
        costly = loadFor(port, std::vector(kCostlyInFlight, kCostlyHost), costlyRanking, kLoadTime + 1s, 0, 1);
    });
    std::this_thread::sleep_for(500ms);
    const LoadResult times = loadFor(port, {kPlayerHost}, asking(askTime), kLoadTime, 0, 1);
    hostile.join();
    expectAllAnswered("clock requests", times);
    fmt::print("{:<44} {} answered, {} refused as too long, {} as too many\n", "16 costly rankings from one address",
               costly.statuses[200], costly.statuses[400], costly.statuses[429]);
    const Milliseconds p99 = percentile(times.times, 99);
    printFigure("getTime beside them, p99", milliseconds(p99), "under 20 ms", p99 < 20ms);
    const Milliseconds slowest = percentile(costly.times, 100);
    printFigure("slowest costly answer", milliseconds(slowest),
                fmt::format("under {:.0f} ms", (budget + 100ms).count()), slowest < budget + 100ms);
}

void measureIdleCrowd(std::uint16_t port) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    std::vector<int> idle;
    for (int i = 0; i < kIdleConnections; ++i) idle.push_back(dialFrom(kIdlerHost, port, false));
    std::this_thread::sleep_for(500ms);
    const LoadResult times = loadFor(port, {kPlayerHost}, asking(askTime), 10min, kClockSamples, 1);
    expectAllAnswered("clock requests", times);
    int kept = 0;
    for (const int socket : idle) {
        char byte = 0;
        kept += recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
        close(socket);
    }
    fmt::print("{:<44} {} of {} kept open\n", "idle connections from 127.0.0.2", kept, kIdleConnections);
    const Milliseconds p99 = percentile(times.times, 99);
    printFigure("getTime beside them, p99", milliseconds(p99), "under 20 ms", p99 < 20ms);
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
            while (tally_.joined <= racer) receive();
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
        while (tally_.delays.size() < raised * (kRoomSize - 1)) {
            if (Clock::now() > start + 2 * kRaceTime) throw std::runtime_error("events were lost");
            receive();
        }
        return std::exchange(tally_.delays, {});
    }

private:
    static constexpr int kRacers = kRooms * kRoomSize;

    static Milliseconds now() { return Clock::now().time_since_epoch(); }

    static void raise(ENetPeer& peer) {
        const realtime::Value content({now().count(), 31250, {9182.37, 1790.11}, {415.3, -220.7}});
        realtime::sendReliably(peer, realtime::encodeRequest(realtime::Event{1, content}));
    }

    void receive() { tally_.receive(*host_, "a racer was dropped"); }

    realtime::EnetHost host_ = realtime::newEnetHost(nullptr, kRacers);
    RelayTally tally_;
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
    measureLoads(server.port());
    measureSaves(server.port(), database.file());
    measureLatency("ranking page", server.port(), rankingPage);
    measureLatency("own rank", server.port(), ownRank);
    measureCostlyRankings(server.port());
    measureIdleCrowd(server.port());
    measureRelay(server.port());
    const double peak = peakMegabytes(server.pid());
    printFigure("peak memory of the server", fmt::format("{:.0f} MB", peak), "under 100", peak < 100);
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
