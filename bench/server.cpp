// `dashlings-server` over loopback, with 100,000 players in its database and 250 rooms racing. Speeds are given as
// ratios to a bare libmicrohttpd server with a fixed reply, measured in the same run.

#include "server/server.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <microhttpd.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/resource.h>

#include "figures.h"
#include "http_load.h"
#include "race/racer_record.h"
#include "realtime/enet_host.h"
#include "realtime/protocol.h"
#include "realtime/realtime_settings.h"
#include "relay_racers.h"
#include "support/room_call.h"
#include "support/server_process.h"

namespace dashlings {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::HttpConnection;

constexpr int kPlayers = 100'000;
constexpr int kCrowdedPlayers = 300'000;
constexpr int kRecordRows = 5000;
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
constexpr int kFirstCostlyHost = 1000;
constexpr int kCostlyHosts = 256;
constexpr int kFirstSlowReaderHost = 2000;
constexpr int kSlowReaderHosts = 16;
constexpr int kSlowReadersEach = 32;
constexpr int kFirstTricklerHost = 3000;
constexpr int kTricklerHosts = 64;
constexpr int kTricklersEach = 128;
constexpr auto kOutsideReadTime = 60s;
constexpr int kOutsideSavers = 12;
constexpr auto kOutsideSaveInterval = 5ms;
constexpr int kFirstFloodHost = 5000;
constexpr int kFloodHosts = 48;
constexpr int kFloodConnectionsEach = 2;
constexpr int kFirstPipelinerHost = 5100;
constexpr int kPipelinerHosts = 64;
constexpr int kPipelinersEach = 8;
constexpr int kPipelined = 4;
constexpr int kFirstRegistrarHost = 6000;
constexpr int kRegistrarHosts = 500;
constexpr int kFirstNewcomerHost = 7000;
constexpr int kNewcomers = 20;
constexpr auto kNewcomerGap = 100ms;
constexpr int kFirstReaderHost = 8000;
constexpr int kReaderHosts = 128;
constexpr int kReadersEach = 4;
constexpr auto kReadersOpening = 20s;
constexpr int kFirstRacerHost = 4000;
constexpr int kRacersPerAddress = 16;
constexpr int kRooms = 250;
using race::kRoomSize;
/// A position every 800 ms, and four jumps or attacks a second.
constexpr auto kEventInterval = 190ms;
constexpr auto kRaceTime = 8s;

/// Every player has raced today, which is the most work for a ranking.
void addPlayers(const std::filesystem::path& file, int count = kPlayers) {
    server::GameServer(file, [] { return 0; })
        .database()
        .change({R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
                    INSERT INTO players (name, rate, allscore, monthscore, dayscore, modified)
                    SELECT 'p' || i, 500 + i * 7919 % 5000, 1 + i * 104729 % 20000, 1 + i * 31 % 2000, 1 + i % 199,
                           unixepoch() FROM n)",
                 {std::int64_t{count}}});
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

/// What SQLite alone does with the same statement and settings, on a copy of the same database, in one thread that
/// checkpoints as SQLite does by itself.
/// Returns saves a second.
double measureBareWriter(const std::filesystem::path& copy) {
    SQLite::Database database(copy.string(), SQLite::OPEN_READWRITE);
    database.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA case_sensitive_like = ON;");
    SQLite::Statement save(database,
                           R"(UPDATE players SET ("rate", "allscore", "monthscore", "dayscore", "point", "matchpl",
                              "modified") = (?, ?, ?, ?, 80, 12, ?) WHERE id = ?)");
    std::mt19937 random;
    std::uintmax_t largestLog = 0;
    std::vector<Milliseconds> times;
    const auto start = Clock::now();
    for (int i = 0; i < kSaves; ++i) {
        const auto begun = Clock::now();
        save.bind(1, std::int64_t(500 + random() % 5000));
        save.bind(2, std::int64_t(1 + random() % 20000));
        save.bind(3, std::int64_t(1 + random() % 2000));
        save.bind(4, std::int64_t(1 + random() % 199));
        save.bind(5, std::int64_t(std::time(nullptr)));
        save.bind(6, std::int64_t(1 + random() % kPlayers));
        save.exec();
        save.reset();
        times.push_back(Clock::now() - begun);
        if (i % 100 == 0) {
            std::error_code error;
            largestLog = std::max(largestLog, std::filesystem::file_size(copy.string() + "-wal", error));
        }
    }
    const double perSecond = kSaves / std::chrono::duration<double>(Clock::now() - start).count();
    fmt::print("{:<44} {:.0f} a second, median {}, p99 {}, largest log {:.1f} MB\n", "the same saves, bare SQLite",
               perSecond, milliseconds(percentile(times, 50)), milliseconds(percentile(times, 99)), largestLog / 1e6);
    return perSecond;
}

/// `bare` is what SQLite alone does, in saves a second.
void measureSaves(std::uint16_t port, const std::filesystem::path& database, double bare) {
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
    // Each is on the disk before its OK, where bare SQLite's are only in the kernel's hands.
    const double share = saves.perSecond() / bare;
    printFigure("saves, share of bare SQLite's rate", ratio(share), "at least 0.5", share >= 0.5);
    // Saves this fast outrun the disk's checkpoints, and wait for them only once the log has passed 16 MB; what they
    // write while the rest is copied comes on top.
    const double megabytes = largestLog / 1e6;
    printFigure("largest write-ahead log meanwhile", fmt::format("{:.1f} MB", megabytes), "at most 32",
                megabytes <= 32);
}

/// How many saves share a commit and a sync, from the same callers as above, on a server in this process.
void measureSaveGroups(const std::filesystem::path& copy) {
    const server::Server server({.database = copy});
    const server::Connections::Groups before = server.game().writeGroups();
    const LoadResult saves =
        loadFor(server.port(), manyHosts(kFirstSaverHost, kSavingConnections), asking(saveResult), 10min, kSaves, 1);
    expectAllAnswered("saves in this process", saves);
    const server::Connections::Groups after = server.game().writeGroups();
    const double writes = double(after.writes - before.writes);
    const auto shared = [&](std::uint64_t count) { return writes / double(std::max<std::uint64_t>(count, 1)); };
    fmt::print("{:<44} {:.0f} a second, {:.2f} saves a commit, {:.2f} a sync of the log\n",
               "the same, the server in this process", saves.perSecond(), shared(after.commits - before.commits),
               shared(after.syncs - before.syncs));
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

/// 64 addresses, each at its limit of 128 connections, each sending a byte of its request now and then. That is more
/// connections than the server takes in all.
void measureTricklers(std::uint16_t port) {
    std::vector<int> sockets;
    for (int host = kFirstTricklerHost; host < kFirstTricklerHost + kTricklerHosts; ++host) {
        for (int i = 0; i < kTricklersEach; ++i) {
            const int socket = dialFrom(host, port);
            send(socket, "POST / HTTP/1.1\r\n", 17, MSG_NOSIGNAL);
            sockets.push_back(socket);
        }
    }
    std::atomic<bool> done = false;
    std::jthread trickle([&] {
        for (int round = 0; round < 20 && !done; ++round) {
            for (const int socket : sockets) send(socket, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(250ms);
        }
    });
    const LoadResult times = loadFor(port, {kPlayerHost}, asking(askTime), kLoadTime, 0, 1);
    done = true;
    trickle.join();
    for (const int socket : sockets) close(socket);
    expectAllAnswered("clock requests", times);
    const Milliseconds p99 = percentile(times.times, 99);
    printFigure("getTime beside 64 x 128 tricklers, p99", milliseconds(p99), "under 20 ms", p99 < 20ms);
}

/// 16 addresses, each with 32 connections that ask for the largest page there is and read none of it.
void measureSlowReaders(std::uint16_t port, pid_t server) {
    const std::string request = posted(
        fmt::format("type@all&findCase@load&table@recordtime&key@`id`>0&limit@{}&offset@0&order@id ASC", kRecordRows));
    std::vector<int> sockets;
    for (int host = kFirstSlowReaderHost; host < kFirstSlowReaderHost + kSlowReaderHosts; ++host) {
        for (int i = 0; i < kSlowReadersEach; ++i) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const int small = 4096;
            setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            const sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = loopback(host)};
            const sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = loopback(1)};
            bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
            if (connect(socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
                throw std::runtime_error("a slow reader could not connect");
            }
            send(socket, request.data(), request.size(), MSG_NOSIGNAL);
            sockets.push_back(socket);
        }
    }
    std::this_thread::sleep_for(3s);
    const double during = megabytes(server, "VmRSS:");
    for (const int socket : sockets) close(socket);
    std::this_thread::sleep_for(2s);
    const double after = megabytes(server, "VmRSS:");
    printFigure("server beside 16 x 32 slow readers of 2 MB", fmt::format("{:.0f} MB", during), "under 150",
                during < 150);
    printFigure("the same, once they have gone", fmt::format("{:.0f} MB", after), "under 80", after < 80);
}

/// An operator's sqlite3 keeps a read transaction open for a minute while 12 players each save every 5 ms.
void measureOutsideReader(std::uint16_t port, const std::filesystem::path& database) {
    const std::string log = database.string() + "-wal";
    const auto logSize = [&] {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(log, error);
        return error ? 0 : size;
    };
    std::FILE* shell = popen(fmt::format("sqlite3 '{}' > /dev/null", database.string()).c_str(), "w");
    if (!shell) throw std::runtime_error("no sqlite3");
    std::fputs("BEGIN;\nSELECT count(*) FROM players;\n", shell);
    std::fflush(shell);
    std::this_thread::sleep_for(200ms);

    std::vector<std::vector<Milliseconds>> times(kOutsideSavers);
    std::atomic<std::uintmax_t> largestLog = 0;
    const auto start = Clock::now();
    {
        std::vector<std::jthread> savers;
        for (int saver = 0; saver < kOutsideSavers; ++saver) {
            savers.emplace_back([&, saver] {
                std::mt19937 random(saver);
                HttpConnection connection(port, kFirstSaverHost + saver);
                while (Clock::now() < start + kOutsideReadTime) {
                    const auto begun = Clock::now();
                    ask(connection, saveResult(random));
                    times[saver].push_back(Clock::now() - begun);
                    if (saver == 0) largestLog = std::max<std::uintmax_t>(largestLog, logSize());
                    std::this_thread::sleep_until(begun + kOutsideSaveInterval);
                }
            });
        }
    }
    pclose(shell);
    const auto ended = Clock::now();
    std::mt19937 random;
    HttpConnection saver(port, kPlayerHost);
    while (logSize() > largestLog / 2 && Clock::now() < ended + 10s) {
        ask(saver, saveResult(random));
        std::this_thread::sleep_for(kOutsideSaveInterval);
    }
    const double after = logSize() / 1e6;
    std::vector<Milliseconds> all;
    for (const auto& each : times) all.insert(all.end(), each.begin(), each.end());
    const Milliseconds p99 = percentile(all, 99);
    fmt::print("{:<44} {:.0f} a second\n", "saves beside a 60 s outside read",
               all.size() / std::chrono::duration<double>(ended - start).count());
    printFigure("the same, p99", milliseconds(p99), "under 10 ms", p99 < 10ms);
    fmt::print("{:<44} {:.1f} MB, then {:.1f} MB {:.1f} s after it ended\n", "write-ahead log meanwhile",
               largestLog / 1e6, after, std::chrono::duration<double>(Clock::now() - ended).count());
}

/// 256 addresses, each with one costly ranking at a time, among 300,000 players.
void measureCostlyCrowd() {
    const test::ScratchDatabase database;
    addPlayers(database.file(), kCrowdedPlayers);
    const test::ServerProcess server(DASHLINGS_SERVER, database.file());
    // A player who has been playing: the server knows what its requests cost.
    loadFor(server.port(), {kOwnRankHost}, asking(ownRank), 10min, 20, 1);
    LoadResult costly;
    std::jthread hostile([&] {
        // Each of them waits its turn behind all the others.
        costly =
            loadFor(server.port(), manyHosts(kFirstCostlyHost, kCostlyHosts), costlyRanking, kLoadTime + 2s, 0, 8, 30s);
    });
    std::this_thread::sleep_for(1s);
    LoadResult ranks = loadFor(server.port(), {kOwnRankHost}, asking(ownRank), kLoadTime, 0, 1, 30s);
    hostile.join();
    const double failed = 1.0 - static_cast<double>(ranks.statuses[200]) / ranks.times.size();
    fmt::print("{:<44} {} answered, {} refused as too long\n", "costly rankings from 256 addresses",
               costly.statuses[200], costly.statuses[400]);
    printFigure("own ranks beside them that failed", fmt::format("{:.1f} %", 100 * failed), "under 10 %", failed < 0.1);
    const Milliseconds median = percentile(ranks.times, 50);
    printFigure("own rank beside them, median", milliseconds(median), "under 100 ms", median < 100ms);
}

/// What the first requests of players new to the server met, one after another.
struct Newcomers {
    std::vector<Milliseconds> firstTimes;
    int failed = 0;  ///< Of their first saves and own ranks.
};

/// Each newcomer, from an address of its own, saves and then asks its own rank.
Newcomers meetNewcomers(std::uint16_t port, int firstHost) {
    Newcomers met;
    std::mt19937 random;
    for (int host = firstHost; host < firstHost + kNewcomers; ++host) {
        const auto start = Clock::now();
        HttpConnection newcomer(port, host);
        const server::Reply saved = newcomer.post(saveResult(random));
        met.firstTimes.push_back(Clock::now() - start);
        const server::Reply ranked = newcomer.post(ownRank(random), kRankingPath);
        met.failed += saved.text != "OK";
        met.failed += ranked.text.find("\"rank\"") == std::string::npos;
        std::this_thread::sleep_for(kNewcomerGap);
    }
    return met;
}

/// A fresh connection's first request to the bare server: what no server can do better.
Milliseconds bareFirstRequest() {
    const BareServer bare;
    std::vector<Milliseconds> times;
    for (int i = 0; i < kNewcomers; ++i) {
        const auto start = Clock::now();
        HttpConnection(bare.port(), kFirstNewcomerHost).post("getTime");
        times.push_back(Clock::now() - start);
    }
    return percentile(times, 50);
}

void printNewcomers(std::string_view beside, const Newcomers& met) {
    const Milliseconds slowest = percentile(met.firstTimes, 100);
    fmt::print("{:<44} median {}, {} of {} saves and own ranks failed\n", fmt::format("newcomers beside {}", beside),
               milliseconds(percentile(met.firstTimes, 50)), met.failed, 2 * kNewcomers);
    printFigure(fmt::format("  slowest first request"), milliseconds(slowest), "under 100 ms",
                slowest < 100ms && met.failed == 0);
}

std::string registration(std::mt19937& random) {
    return fmt::format("findCase@save&table@players&key@id=&values@name=n{:07x}", random() % 0x10000000);
}

/// A player new to the server, beside 48 addresses that save as fast as they may, beside addresses that pipeline
/// the largest page and never read it, and beside 500 addresses that register players as fast as they may.
void measureNewcomers(std::uint16_t port, pid_t server) {
    fmt::print("{:<44} {}\n", "bare server, a connection's first request", milliseconds(bareFirstRequest()));

    std::vector<int> savers;
    for (int host = kFirstFloodHost; host < kFirstFloodHost + kFloodHosts; ++host) {
        for (int i = 0; i < kFloodConnectionsEach; ++i) savers.push_back(host);
    }
    LoadResult flood;
    std::jthread flooding([&] { flood = loadFor(port, savers, asking(saveResult), kLoadTime + 1s); });
    std::this_thread::sleep_for(500ms);
    printNewcomers("48 addresses saving", meetNewcomers(port, kFirstNewcomerHost));
    flooding.join();
    fmt::print("{:<44} {:.0f} a second from 96 connections\n", "their saves", flood.perSecond());
    printFigure("  of them refused as too long", std::to_string(flood.statuses[400]), "none", flood.statuses[400] == 0);

    const std::string page = posted(
        fmt::format("type@all&findCase@load&table@recordtime&key@`id`>0&limit@{}&offset@0&order@id ASC", kRecordRows));
    std::string pipelined;
    for (int i = 0; i < kPipelined; ++i) pipelined += page;
    std::vector<int> sockets;
    for (int host = kFirstPipelinerHost; host < kFirstPipelinerHost + kPipelinerHosts; ++host) {
        for (int i = 0; i < kPipelinersEach; ++i) {
            const int socket = dialFrom(host, port);
            send(socket, pipelined.data(), pipelined.size(), MSG_NOSIGNAL);
            sockets.push_back(socket);
        }
    }
    std::this_thread::sleep_for(1s);
    printNewcomers("64 x 8 pipeliners", meetNewcomers(port, kFirstNewcomerHost + kNewcomers));
    const double resident = megabytes(server, "VmRSS:");
    for (const int socket : sockets) close(socket);
    printFigure("  server meanwhile", fmt::format("{:.0f} MB", resident), "under 150", resident < 150);

    LoadResult registrations;
    std::jthread registering([&] {
        registrations =
            loadFor(port, manyHosts(kFirstRegistrarHost, kRegistrarHosts), asking(registration), kLoadTime + 2s, 0, 8);
    });
    std::this_thread::sleep_for(500ms);
    printNewcomers("500 addresses registering", meetNewcomers(port, kFirstNewcomerHost + 2 * kNewcomers));
    std::mt19937 random;
    HttpConnection player(port, kPlayerHost);
    int failed = 0;
    for (int i = 0; i < kNewcomers; ++i) {
        failed += player.post(ownRank(random), kRankingPath).text.find("\"rank\"") == std::string::npos;
        failed += player.post(rankingPage(random)).text.find("\"rate\"") == std::string::npos;
        failed += player.post(saveResult(random)).text != "OK";
    }
    registering.join();
    // Six at once, and one more each ten seconds.
    const double perAddress = static_cast<double>(registrations.statuses[200]) / kRegistrarHosts;
    fmt::print("{:<44} {:.1f} players an address in {} s, {} refused\n", "their registrations", perAddress,
               std::chrono::duration_cast<std::chrono::seconds>(kLoadTime + 2s).count(), registrations.statuses[429]);
    printFigure("  a player's own ranks, pages and saves failed", fmt::format("{} of {}", failed, 3 * kNewcomers),
                "none", failed == 0);
}

/// 128 addresses, each with four connections that ask for the largest page and read none of it, opened over 20 s.
void measureManySlowReaders(const std::filesystem::path& database) {
    const test::ServerProcess server(DASHLINGS_SERVER, database);
    HttpConnection(server.port()).post("getTime");
    const double idle = megabytes(server.pid(), "VmRSS:");
    const std::string request = posted(
        fmt::format("type@all&findCase@load&table@recordtime&key@`id`>0&limit@{}&offset@0&order@id ASC", kRecordRows));
    constexpr int kReaders = kReaderHosts * kReadersEach;
    std::vector<int> sockets;
    double most = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kReaders; ++i) {
        std::this_thread::sleep_until(start + kReadersOpening * i / kReaders);
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int small = 4096;
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        const sockaddr_in local{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = loopback(kFirstReaderHost + i % kReaderHosts)};
        const sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(server.port()), .sin_addr = loopback(1)};
        bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        if (connect(socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
            throw std::runtime_error("a slow reader could not connect");
        }
        send(socket, request.data(), request.size(), MSG_NOSIGNAL);
        sockets.push_back(socket);
        most = std::max(most, megabytes(server.pid(), "VmRSS:"));
    }
    std::this_thread::sleep_for(2s);
    most = std::max(most, megabytes(server.pid(), "VmRSS:"));
    for (const int socket : sockets) close(socket);
    fmt::print("{:<44} {:.0f} MB\n", "server before them", idle);
    printFigure("server beside 128 x 4 slow readers of 2 MB", fmt::format("{:.0f} MB", most), "under 150", most < 150);
}

/// Every racer of every room, sixteen to an address, as the room service takes them. Each address's racers share one
/// socket: polling a thousand would take longer than the relay does.
class Crowd {
public:
    explicit Crowd(std::uint16_t port) {
        using namespace realtime;
        ENetAddress address{.port = port};
        enet_address_set_host_ip(&address, "127.0.0.1");
        for (int first = 0; first < kRacers; first += kRacersPerAddress) {
            const ENetAddress local{.host = loopback(kFirstRacerHost + first / kRacersPerAddress).s_addr};
            EnetHost& host = hosts_.emplace_back(newEnetHost(&local, kRacersPerAddress));
            if (!host) throw std::runtime_error("no socket for the racers");
            enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 1024 * 1024);
            raw_.push_back(host.get());
        }
        for (int racer = 0; racer < kRacers; ++racer) {
            ENetPeer& peer = *test::callService(*hostOf(racer), address);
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
            while (start + raised * gap <= Clock::now()) {
                const int racer = static_cast<int>(raised++ % kRacers);
                raise(hostOf(racer)->peers[racer % kRacersPerAddress]);
            }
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

    ENetHost* hostOf(int racer) const { return raw_[racer / kRacersPerAddress]; }
    void receive() { tally_.receive(raw_, "a racer was dropped"); }

    std::vector<realtime::EnetHost> hosts_;
    std::vector<ENetHost*> raw_;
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
    test::addRecordTimes(database.file(), kRecordRows);
    const test::ScratchDatabase bare;
    std::filesystem::copy_file(database.file(), bare.file());
    const test::ServerProcess server(DASHLINGS_SERVER, database.file());
    measureLoads(server.port());
    const test::ScratchDatabase grouped;
    std::filesystem::copy_file(database.file(), grouped.file());
    const double bareSaves = measureBareWriter(bare.file());
    measureSaves(server.port(), database.file(), bareSaves);
    measureSaveGroups(grouped.file());
    measureLatency("ranking page", server.port(), rankingPage);
    measureLatency("own rank", server.port(), ownRank);
    measureCostlyRankings(server.port());
    measureIdleCrowd(server.port());
    measureTricklers(server.port());
    measureRelay(server.port());
    const double peak = peakMegabytes(server.pid());
    printFigure("peak memory of the server", fmt::format("{:.0f} MB", peak), "under 100", peak < 100);
    measureSlowReaders(server.port(), server.pid());
    measureNewcomers(server.port(), server.pid());
    measureManySlowReaders(database.file());
    measureOutsideReader(server.port(), database.file());
    measureCostlyCrowd();
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
