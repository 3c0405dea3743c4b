/*
 * Sends requests to a game server, by path and body, and checks the reply, the rows left behind
 * and the ranks given. Most tests share a fixture with a database in memory, whose helpers build
 * on one another: save() and load() compose a request, post() encodes and sends it, and rowsOf()
 * turns the reply into JSON. The fixture's clock is a number that a test moves by hand, so stamped
 * times are exact. Refusals are checked by comparing the tables before and after. The tests at the
 * end work without the fixture: a save against a locked file, the classing of requests and the
 * rationing of registrations.
 */
#include "server/game/game_server.h"

#include <future>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "server/game/registrations.h"
#include "support/scratch_directory.h"

namespace dashlings::server {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// A count of zero or less gives an empty text.
std::string repeated(const std::string& text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

// Each test gets a fixture, and so a database, of its own; no rows pass from one test to another.
class GameServerTest : public testing::Test {
protected:
    /// Encodes every byte, which reads the same as encoding only those that need it.
    Reply post(std::string_view text, std::string_view path = kDataPath) {
        std::string body;
        // "a b" becomes %61+%62, and a plus sign becomes %2B, so it stays a plus. The unsigned
        // char matters for UTF-8: a byte such as E3 would otherwise be negative and be written
        // with a minus.
        for (const unsigned char c : text) body += c == ' ' ? "+" : fmt::format("%{:02X}", c);
        return server.handle(path, body);
    }

    // An empty id on the players table registers a new player. The last argument is sent as
    // autoTime@true or autoTime@false and decides whether the row is stamped.
    Reply save(std::string_view table, std::string_view id, std::string_view values, bool autoTime = true) {
        return post(
            fmt::format("findCase@save&table@{}&key@`id`={}&values@{}&autoTime@{}", table, id, values, autoTime));
    }

    // The server says NoData where there are no rows, which becomes an empty array here. A
    // type@first request gives a single object, and anything that is not JSON throws.
    static json rowsOf(const Reply& reply) {
        EXPECT_EQ(reply.status, 200) << reply.text;
        return reply.text == "NoData" ? json::array() : json::parse(reply.text);
    }

    // An empty key sets no condition. The rest replaces the default limit as a whole, so a caller
    // that passes an order has to name its own limit too.
    json load(std::string_view table, std::string_view key, std::string_view rest = "limit@100") {
        return rowsOf(post(fmt::format("type@all&findCase@load&table@{}&key@{}&{}", table, key, rest)));
    }

    // The values must be JSON strings: a bare number or a missing field throws. The tests thereby
    // also hold the server to sending its numbers as text.
    static std::vector<std::string> each(const char* field, const json& rows) {
        std::vector<std::string> values;
        for (const json& row : rows) values.push_back(row.at(field));
        return values;
    }

    /// The new player's id.
    std::string registered(std::string_view name) {
        EXPECT_EQ(save("players", "", fmt::format("name={}", name)).text, "OK");
        // The name goes into the LIKE pattern as it is, so this works only for names without
        // characters that need escaping.
        return each("id", load("players", fmt::format("`name` LIKE '{}'", name))).at(0);
    }

    // The search for computer racers, 2000 to either side with both ends left out: for 1000 it
    // looks at ratings from -999 to 2999. The search can itself change ratings, so it is not a
    // mere read.
    json candidates(int rating) {
        return load("players", fmt::format("`cpu`=1 AND `rate`>{} AND `rate`<{}", rating - 2000, rating + 2000),
                    "limit@30&offset@0&order@modified ASC");
    }

    // A picture of the four tables, read past the request handling, to be compared before and
    // after. The rows are not sorted, which is enough for tables that nothing has touched.
    std::vector<Database::Row> everything() {
        std::vector<Database::Row> all;
        for (const std::string table : {"players", "flags", "recordtime", "masters"}) {
            for (auto& row : server.database().query({"SELECT * FROM " + table})) all.push_back(row);
        }
        return all;
    }

    // Declared before the server, whose clock reads it, so that it has its value when the server
    // starts and is still there when the server goes.
    std::int64_t now = 1'800'000'000;
    GameServer server{":memory:", [this] { return now; }};
};

TEST_F(GameServerTest, RegistersAPlayer) {
    // The server starts with players of its own, the computer racers, so the count is compared
    // with what it was.
    const int before = std::stoi(post("type@all&findCase@count&table@players").text);
    EXPECT_EQ(save("players", "", "name=てすと").text, "OK");
    json row = rowsOf(post("type@first&findCase@load&table@players&key@`name` LIKE 'てすと'&limit@1&order@id ASC"));
    const std::string id = row["id"];
    // The id depends on how many racers there are, so it is taken out before the comparison with
    // the defaults.
    row.erase("id");
    EXPECT_EQ(row, json::parse(R"({"name": "てすと", "rate": "1000", "point": "0", "buypoint": "0", "allscore": "0",
        "monthscore": "0", "dayscore": "0", "matchpl": "0", "matchcp": "0", "cpu": "0", "data": "", "del": "0",
        "modified": "1800000000"})"));
    EXPECT_EQ(post("type@all&findCase@count&table@players").text, std::to_string(before + 1));

    // Saved with autoTime off, so a new row keeps a modified of 0.
    save("flags", id, "connect=", false);
    EXPECT_EQ(load("flags", "")[0], json({{"id", id}, {"connect", ""}, {"modified", "0"}}));
    save("recordtime", id, "created=1799999999");
    // A second save to the same row. The created of the first must still be there, as a save
    // touches only the columns it names.
    save("recordtime", id, "11=48210.5");
    const json times = load("recordtime", "`id`=" + id).at(0);
    EXPECT_EQ(times["created"], "1799999999");
    EXPECT_EQ(times["11"], "48210.5");
}

TEST_F(GameServerTest, StampsASaveUnlessToldNotTo) {
    EXPECT_EQ(server.handle(kDataPath, "getTime").text, "1800000000");
    const std::string ann = registered("Ann");
    save("players", ann, "rate=1059");
    now += 60;
    // Sent a minute later but with autoTime off: the points change and the stamp stays at
    // 1800000000.
    save("players", ann, "point=500;buypoint=500", false);
    EXPECT_THAT(each("modified", load("players", "`point`=500")), ElementsAre("1800000000"));
    // Sending a player's own name again is not a duplicate, and this save, stamped as usual, moves
    // modified to 1800000060.
    save("players", ann, "name=Ann;allscore=7");
    EXPECT_THAT(each("modified", load("players", "`rate`=1059")), ElementsAre("1800000060"));

    // A device that has not registered yet reports its presence too.
    for (const std::string& id : {std::string("-1"), ann}) EXPECT_EQ(save("flags", id, "connect=2").text, "OK");
    // The time asked for lies three minutes before the clock's present 1800000060, so both rows
    // count as fresh.
    EXPECT_THAT(each("id", load("flags", "`connect`=2 AND `modified`>1799999880")), ElementsAre("-1", ann));
}

// A save to an id without a player must not create one, whereas the first save to flags or
// recordtime creates its row.
TEST_F(GameServerTest, OnlyRegistrationMakesAPlayer) {
    const auto before = everything();
    // An id not given out yet, one far beyond, and the -1 that the flags table accepts.
    for (const char* id : {"999", "100000000", "-1"}) {
        const Reply reply = save("players", id, "rate=5;point=100");
        EXPECT_EQ(reply.status, 400) << id;
        EXPECT_THAT(reply.text, StartsWith("MISS")) << id;
    }
    EXPECT_EQ(everything(), before);

    // The ids go on from the last one given out, and a player's other rows come with their first saves.
    const std::string ann = registered("Ann");
    EXPECT_EQ(std::stoi(ann), std::stoi(each("id", load("players", "", "limit@1&order@id DESC")).at(0)));
    EXPECT_EQ(save("flags", ann, "connect=1").text, "OK");
    EXPECT_EQ(save("recordtime", ann, "created=1799999999").text, "OK");
    // One row although several were saved for in other tables: registering alone makes no
    // recordtime row.
    EXPECT_THAT(each("id", load("recordtime", "")), ElementsAre(ann));
}

TEST_F(GameServerTest, NamesAreUniqueAndComparedExactly) {
    // Each name, and the way the game writes it in a condition.
    const std::pair<std::string, std::string> names[] = {
        {"Ann", "Ann"},
        {"ann", "ann"},
        {"A_n", R"(A\_n)"},
        {"A%", R"(A\%)"},
        {"007", "007"},
        {"7", "7"},
        {R"(a\)", R"(a\\)"},
        {"a+b c", "a+b c"},
        {"\"`(", "\"`("},
        {"' OR 1", R"(\' OR 1)"},
        // Eight characters of four bytes each: the longest name the game lets through.
        {"😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀"},
    };
    // All of them are registered before the first is looked up, so that a comparison that is too
    // loose, such as 7 with 007 or Ann with ann, finds a second row.
    for (const auto& [name, escaped] : names) ASSERT_EQ(save("players", "", "name=" + name).text, "OK") << name;
    for (const auto& [name, escaped] : names) {
        EXPECT_THAT(each("name", load("players", "`name` LIKE '" + escaped + "'")), ElementsAre(name));
    }
    // Without its backslash the underscore stands for any one character, so Ann matches too, while
    // ann does not: case counts. The keyword in small letters and the column without backquotes
    // are accepted.
    EXPECT_THAT(each("name", load("players", "name like 'A_n'")), ElementsAre("Ann", "A_n"));

    const auto before = everything();
    // The empty id tries to register the taken name, and id 1 tries to rename an existing player
    // to it.
    for (const char* id : {"", "1"}) {
        const Reply reply = save("players", id, "name=Ann;rate=5");
        // A taken name is an ordinary answer with status 200, unlike a malformed request, which
        // gets 400. The rate sent along must not be saved either.
        EXPECT_EQ(reply.status, 200);
        EXPECT_THAT(reply.text, StartsWith("MISS"));
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(GameServerTest, ConditionsMeanWhatTheyDoInSql) {
    // Rows 1 to 5, with connect 1 for the odd ids and 0 for the even ones.
    for (int id = 1; id <= 5; ++id) save("flags", std::to_string(id), fmt::format("connect={}", id % 2));
    // AND binds more tightly than OR: the second condition gives 2 and 5, while brackets round the
    // OR leave only 5. Missing blanks round a bracket, fractions and a quoted number are accepted.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"`id`=1 OR `id`=4 OR `id`=9", {"1", "4"}}, {"id=2 OR id>3 AND connect=1", {"2", "5"}},
        {"(id=2 OR id>3) AND connect=1", {"5"}},    {" ( (id >= 2)and(id <= 4) ) AND id!=3 ", {"2", "4"}},
        {"id>-1 AND id<2.5 AND id<>'1'", {"2"}},    {"id>5", {}},
    };
    for (const auto& [key, ids] : cases) EXPECT_EQ(each("id", load("flags", key)), ids) << key;
    // By connect and then id, both descending, the rows are 5, 3, 1, 4, 2. Skipping one and taking
    // three gives 3, 1, 4.
    EXPECT_THAT(each("id", load("flags", "", "limit@3&offset@1&order@connect DESC,`id` DESC")),
                ElementsAre("3", "1", "4"));
}

TEST_F(GameServerTest, EqualValuesShareARankAmongThoseRanked) {
    // Asks for one player's rank of the day. The first condition chooses who is listed, the second
    // who is counted above them: stamped since now - 1, not deleted and with a score.
    const auto rank = [&](int id) {
        return each("rank",
                    rowsOf(post(fmt::format("findCase@ranking&table@players&getCondition@id={0} AND modified>{1}"
                                            "&rankCondition@modified>{1} AND del=0 AND dayscore>0"
                                            "&getFields@id*name*dayscore&key@dayscore&limit@1&offset@0"
                                            "&order@dayscore DESC",
                                            id, now - 1),
                                kRankingPath)));
    };
    // Written past the requests, because a save may not choose an id or set modified.
    const auto addPlayer = [&](int id, int score) {
        server.database().change({"INSERT INTO players (id, dayscore, modified) VALUES (?, ?, ?)", {id, score, now}});
    };
    addPlayer(100, 5000);
    // A day goes by after player 100 was stamped, so the 5000 falls out of both conditions.
    now += 86400;
    int id = 101;
    // Players 101 to 105 in turn. Player 105 has the best score, 999, but is marked deleted below
    // and must not push the others down.
    for (int score : {900, 800, 800, 700, 999}) addPlayer(id++, score);
    server.database().runScript("UPDATE players SET del = 1 WHERE id = 105");

    EXPECT_THAT(rank(100), IsEmpty()) << "has not raced today";
    EXPECT_THAT(rank(101), ElementsAre("1"));
    EXPECT_THAT(rank(102), ElementsAre("2"));
    EXPECT_THAT(rank(103), ElementsAre("2"));
    // One plus the number of better scores: 900, 800 and 800 lie above 700, so the rank after a
    // shared 2 is 4.
    EXPECT_THAT(rank(104), ElementsAre("4"));
}

// Compares whole replies as text, since parsing them would hide differences in field order,
// escapes and the writing of numbers.
TEST_F(GameServerTest, RepliesKeepEveryByteTheGameHasAlwaysHad) {
    // Odd values an operator may leave: quotes, control characters, bytes that are not UTF-8, NULLs, a text where a
    // number belongs, fractions and ties.
    server.database().runScript(R"(
        INSERT INTO players (id, name, rate, allscore, monthscore, dayscore, modified, del) VALUES
            (100, 'てすと', 1500, 10, 3, 5, 1800000000, 0), (101, 'a"b\c', 1500, 20, 3, 5, 1800000001, 0),
            (102, char(1) || 'x' || char(127) || char(9), 900, 0, 0, 0, 1800000002, 0),
            (103, CAST(X'FF41C3' AS TEXT), 900, 7, 7, 7, 1800000003, 0), (104, NULL, 1200, 1, 1, 1, 1800000004, 0),
            (105, 'del', 5000, 99, 99, 99, 1800000005, 1), (106, 'z', 1500, 20, 3, 6, 1800000006, 0);
        INSERT INTO flags (id, connect, modified) VALUES (1, NULL, 5), (2, 2, 6), (3, 2, 6), (4, 1, 7), (5, 'x', 8);
        INSERT INTO recordtime (id, created, "1", "11", "2", modified) VALUES
            (100, 5, 48210.5, 12, 0.1, 9), (101, 6, 1e20, -3, 2.5e-7, 9);
    )");
    // Fields come sorted by name as text, so 10 precedes 2, and each value is a string, with NULL
    // as an empty one. Bytes that are not UTF-8 turn into replacement characters, 0x01 is escaped
    // and 0x7F is not. Fractions keep a fixed form: 1e20 is sent as 1.0e+20. Among equal values,
    // the load of flags ordered by connect DESC lists the higher id first, and the ranking ordered
    // by rate DESC the lower.
    const std::pair<std::string, std::string> cases[] = {
        {"type@first&findCase@load&table@players&key@`id`=100&limit@1&offset@0&order@id ASC",
         R"({"allscore":"10","buypoint":"0","cpu":"0","data":"","dayscore":"5","del":"0","id":"100","matchcp":"0",)"
         R"("matchpl":"0","modified":"1800000000","monthscore":"3","name":"てすと","point":"0","rate":"1500"})"},
        {"type@all&findCase@load&table@players&key@`id`=101 OR `id`=102 OR `id`=103 OR `id`=104&limit@30&order@id ASC",
         R"([{"allscore":"20","buypoint":"0","cpu":"0","data":"","dayscore":"5","del":"0","id":"101","matchcp":"0",)"
         R"("matchpl":"0","modified":"1800000001","monthscore":"3","name":"a\"b\\c","point":"0","rate":"1500"},)"
         R"({"allscore":"0","buypoint":"0","cpu":"0","data":"","dayscore":"0","del":"0","id":"102","matchcp":"0",)"
         R"("matchpl":"0","modified":"1800000002","monthscore":"0","name":"\u0001x)"
         "\x7f"
         R"(\t","point":"0","rate":"900"},)"
         R"({"allscore":"7","buypoint":"0","cpu":"0","data":"","dayscore":"7","del":"0","id":"103","matchcp":"0",)"
         R"("matchpl":"0","modified":"1800000003","monthscore":"7","name":"�A�","point":"0","rate":"900"},)"
         R"({"allscore":"1","buypoint":"0","cpu":"0","data":"","dayscore":"1","del":"0","id":"104","matchcp":"0",)"
         R"("matchpl":"0","modified":"1800000004","monthscore":"1","name":"","point":"0","rate":"1200"}])"},
        {"type@all&findCase@load&table@recordtime&key@&limit@10",
         R"([{"1":"48210.5","10":"0","11":"12","12":"0","13":"0","14":"0","15":"0","2":"0.1","3":"0","4":"0","5":"0",)"
         R"("6":"0","7":"0","8":"0","9":"0","created":"5","id":"100","modified":"9"},)"
         R"({"1":"1.0e+20","10":"0","11":"-3","12":"0","13":"0","14":"0","15":"0","2":"2.5e-07","3":"0","4":"0",)"
         R"("5":"0","6":"0","7":"0","8":"0","9":"0","created":"6","id":"101","modified":"9"}])"},
        {"type@all&findCase@load&table@flags&key@&limit@10&order@connect DESC",
         R"([{"connect":"x","id":"5","modified":"8"},{"connect":"2","id":"3","modified":"6"},)"
         R"({"connect":"2","id":"2","modified":"6"},{"connect":"1","id":"4","modified":"7"},)"
         R"({"connect":"","id":"1","modified":"5"}])"},
        {"type@first&findCase@load&table@flags&key@id=6", "NoData"},
        {"findCase@ranking&table@players&getCondition@id>=100&rankCondition@cpu=0 AND del=0&getFields@id*rate*id"
         "&key@rate&limit@20&offset@0&order@rate DESC",
         R"([{"id":"105","rank":"1","rate":"5000"},{"id":"100","rank":"1","rate":"1500"},)"
         R"({"id":"101","rank":"1","rate":"1500"},{"id":"106","rank":"1","rate":"1500"},)"
         R"({"id":"104","rank":"4","rate":"1200"},{"id":"102","rank":"5","rate":"900"},)"
         R"({"id":"103","rank":"5","rate":"900"}])"},
        {"findCase@ranking&table@flags&getCondition@&rankCondition@&getFields@id*connect&key@connect&limit@20"
         "&order@id ASC",
         R"([{"connect":"","id":"1","rank":"1"},{"connect":"2","id":"2","rank":"2"},)"
         R"({"connect":"2","id":"3","rank":"2"},{"connect":"1","id":"4","rank":"4"},)"
         R"({"connect":"x","id":"5","rank":"1"}])"},
        {"findCase@ranking&table@players&getCondition@id=999&getFields@id&key@rate", "NoData"},
    };
    // In the ranking by rate, the deleted player 105 is listed but not counted, so it and the
    // three with 1500 all have rank 1, and 1200 has rank 4. In the one by connect, a text ranks
    // above numbers, and NULL has rank 1 because no value compares as greater than it.
    for (const auto& [request, reply] : cases) {
        EXPECT_EQ(post(request, request.starts_with("findCase@ranking") ? kRankingPath : kDataPath).text, reply)
            << request;
    }
}

TEST_F(GameServerTest, PagesOfEqualValuesListEveryoneOnceAndALimitIsBounded) {
    // Six thousand players with the same rate, more than one reply may hold.
    server.database().runScript(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)
                                   INSERT INTO players (name, rate) SELECT i, 9000 FROM n)");
    std::set<std::string> seen;
    for (int offset = 0; offset < 50; offset += 10) {
        // Ordering by rate alone leaves ties open, and pages cut from a changing order would
        // repeat some players and skip others. The order must therefore be the same for each page.
        const json page = load("players", "`del`=0", fmt::format("limit@10&offset@{}&order@rate DESC", offset));
        for (const std::string& id : each("id", page)) seen.insert(id);
    }
    // Five pages of ten. A player listed twice would make the set smaller.
    EXPECT_EQ(seen.size(), 50u);
    // A limit beyond the bound is not refused but cut to 5000.
    EXPECT_EQ(load("players", "", "limit@999999").size(), 5000u);
}

TEST_F(GameServerTest, EveryRankOfAPageCountsThoseAboveIt) {
    // Small remainders make many ties: rates run from 500 to 549 and day scores from 0 to 2. One
    // player in 17 is marked deleted.
    server.database().runScript(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
        INSERT INTO players (name, rate, allscore, dayscore, modified, del)
        SELECT 'p' || i, 500 + i * 7 % 50, i * 13 % 37, i % 3, 1000 + i % 10, i % 17 = 0 FROM n)");
    // The listed and the ranked rows differ, values tie, and the conditions are ones no index serves.
    const std::tuple<const char*, const char*, const char*, const char*, int> cases[] = {
        {"id>0", "del=0", "rate", "rate DESC", 40},
        {"del=1", "name LIKE '%1%' OR rate<510", "allscore", "allscore ASC,id DESC", 5},
        {"id=77 OR id=1500 OR id=2999", "modified>1004 AND del=0 AND dayscore>0", "dayscore", "id ASC", 0},
        {"rate<503", "(rate>520 AND allscore<10) OR del=1", "name", "name DESC", 0},
    };
    for (const auto& [listed, ranked, key, order, offset] : cases) {
        const json page = rowsOf(post(fmt::format("findCase@ranking&table@players&getCondition@{}&rankCondition@{}"
                                                  "&getFields@id*{}&key@{}&limit@20&offset@{}&order@{}",
                                                  listed, ranked, key, key, offset, order),
                                      kRankingPath));
        // Without this, a page with no rows would pass, as the loop below would check nothing.
        ASSERT_FALSE(page.empty()) << listed;
        for (const json& row : page) {
            // The plain definition of a rank, asked of the database for one row at a time: one
            // plus the ranked rows whose value is greater. The server's answer for the whole page
            // must agree, also where the page starts at row 40 or the listed player is not among
            // the ranked.
            const std::string above = server.database()
                                          .query({fmt::format("SELECT count(*) + 1 FROM players WHERE {0} > "
                                                              "(SELECT {0} FROM players WHERE id = ?) AND ({1})",
                                                              key, ranked),
                                                  {std::stoll(row["id"].get<std::string>())}})
                                          .at(0)
                                          .at(0);
            EXPECT_EQ(row["rank"], above) << listed << " / " << ranked << ": " << row;
        }
    }
}

TEST_F(GameServerTest, ARequestPastItsBudgetIsRefusedAndChangesNothing) {
    // Enough rows that the ranking takes a time worth dividing by four.
    server.database().runScript(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
        INSERT INTO players (name, rate) SELECT 'p' || i, i % 5000 FROM n)");
    std::string condition;
    // None of the added names contains a q, so no term matches them and all 32 have to be tried on
    // each.
    for (int term = 0; term < 32; ++term) condition += fmt::format("{}name LIKE '%{}q%'", term ? " OR " : "", term);
    const std::string costly = "findCase@ranking&table@players&getCondition@id>0&rankCondition@" + condition +
                               "&getFields@id*rate&key@rate&limit@20&order@rate ASC";
    std::string body;
    // Encoded here and not by post(), so that the encoding is not part of the time measured and a
    // deadline can be passed.
    for (const unsigned char c : costly) body += c == ' ' ? "+" : fmt::format("%{:02X}", c);

    // A budget of a quarter of what it takes when it has all the time it needs, on this machine as it is now. The
    // quickest of a few runs, so that a run slowed by the machine's load does not make the budget generous.
    const auto unhurried = [] { return std::chrono::steady_clock::now() + 1min; };
    auto taken = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run) {
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_EQ(server.handle(kRankingPath, body, unhurried()).status, 200);
        taken = std::min(taken, std::chrono::steady_clock::now() - asked);
    }
    // If the three runs took 400 ms at best, this one gets 100 ms and has to be stopped on the
    // way.
    const Reply refused = server.handle(kRankingPath, body, std::chrono::steady_clock::now() + taken / 4);
    EXPECT_EQ(refused.status, 400);
    EXPECT_THAT(refused.text, StartsWith("MISS: the request would take too long"));

    const auto before = everything();
    // A deadline that has passed before the request arrives: the save must be refused before it
    // writes anything.
    const auto spent = std::chrono::steady_clock::now() - 1ms;
    for (const char* request : {"findCase@save&table@players&key@`id`=1&values@rate=5",
                                "findCase@save&table@flags&key@`id`=1&values@connect=1"}) {
        EXPECT_EQ(server.handle(kDataPath, request, spent).status, 400) << request;
    }
    EXPECT_EQ(everything(), before);
    // The same save goes in when it has time, so it was the budget and nothing else that refused
    // it above.
    EXPECT_EQ(server.handle(kDataPath, "findCase@save&table@players&key@`id`=1&values@rate=5", unhurried()).text, "OK");
}

TEST_F(GameServerTest, RefusesMalformedAndForbiddenRequestsAndChangesNothing) {
    // These texts hide the fixture's load() and save() within this test. Each is the start of a
    // valid request, to which one fault is added.
    const std::string load = "type@all&findCase@load&table@players&";
    const std::string save = "findCase@save&table@players&key@`id`=1&values@";
    const std::string ranking = "findCase@ranking&table@players&";
    // Each entry breaks one rule: an unknown action, table or column, a condition that is more
    // than comparisons of a column with a literal, too much nesting or length, or a value its
    // column does not take. Where a good field stands beside a forbidden one, as in rate=5;cpu=0,
    // the good one must not be saved either.
    const std::string requests[] = {
        "",
        "findCase@drop&table@players",
        "findCase@count&table@sqlite_master",
        "type@some&findCase@load&table@players",
        load + "table@flags",
        load + "key@id=1; DROP TABLE players",
        load + "key@id=1 UNION SELECT 1",
        load + "key@id=(SELECT 1)",
        load + "key@id=1 -- x",
        load + "key@1=1",
        load + "key@rowid=1",
        load + "key@id=rate",
        load + "key@id=1 AND",
        load + "key@id=1OR id=2",
        load + "key@(id=1",
        load + "key@`id=1",
        load + "key@name LIKE 'a\\'",
        load + "key@id=99999999999999999999",
        load + "key@" + repeated("(", 50) + "id=1" + repeated(")", 50),
        load + "key@id=1" + repeated(" OR id=1", 50),
        load + "key@" + repeated(" ", kMaxBodyBytes),
        load + "order@random()",
        load + "order@id ASC DESC",
        load + "order@id" + repeated(",id", 50),
        load + "limit@-1",
        load + "offset@x",
        save,
        save + "rate=5;cpu=0",
        save + "rate=5;data=x",
        save + "rate=5;del=1",
        save + "id=7",
        save + "modified=7",
        save + "rate=rate+1",
        save + "rate=",
        save + "rate=1.5",
        save + "rate=5&autoTime@maybe",
        save + "name=",
        save + "name=\xFF",
        save + "name=a\nb",
        save + "name=a\x7F",
        save + "name=" + repeated("x", 33),
        "findCase@save&table@players&key@`cpu`=1&values@rate=5",
        "findCase@save&table@players&key@`id`=1 OR `id`=2&values@rate=5",
        "findCase@save&table@players&key@`id`=999999999&values@rate=5",
        "findCase@save&table@masters&key@`id`=1&values@data8=http://example.org",
        "findCase@save&table@masters&key@`id`=&values@info=news",
        ranking + "getFields@id&key@score",
        ranking + "getFields@id*count(1)&key@rate",
        ranking + "getFields@id&key@rate&rankCondition@1) OR (1",
    };
    const auto before = everything();
    for (const std::string& request : requests) {
        // Rankings have a path of their own. Sent to the data path they could be refused for that
        // reason alone.
        const Reply reply = post(request, request.starts_with(ranking) ? kRankingPath : kDataPath);
        EXPECT_EQ(reply.status, 400) << request;
        EXPECT_THAT(reply.text, StartsWith("MISS: ")) << request;
    }
    // Percent signs with too few or wrong digits after them. They go to the server as they are,
    // since post() would encode the percent sign itself.
    for (const char* body : {"getTime%", "getTime%4", "%GGetTime"})
        EXPECT_EQ(server.handle(kDataPath, body).status, 400);
    EXPECT_EQ(server.handle("/etc/passwd", "getTime").status, 404);
    EXPECT_EQ(everything(), before);
}

TEST_F(GameServerTest, ADatabaseFailureIsNeverASuccess) {
    // In this mode SQLite refuses to write, which makes a valid save fail inside the database.
    server.database().runScript("PRAGMA query_only = ON");
    const Reply reply = save("players", "1", "rate=5");
    // A failure of the database gives 500, so it can be told from a request that was itself wrong,
    // which gives 400.
    EXPECT_EQ(reply.status, 500);
    EXPECT_THAT(reply.text, StartsWith("MISS"));
    server.database().runScript("PRAGMA query_only = OFF");
    // The same save succeeds once writing is possible again, so the refusal came from the database
    // and left the server usable.
    EXPECT_EQ(save("players", "1", "rate=5").text, "OK");
}

TEST_F(GameServerTest, TheTitleScreenGetsItsMasterRowAndThenTheNewsLastEditedFirst) {
    // Finds the platform's own row by its id, and the news by their two zeros. The order by data1
    // puts the row with 1.2 before the news, and modified sorts the news among themselves.
    const auto masters = [&](int platform) {
        return load("masters", fmt::format("(`id`={} OR (`data1`=0 AND `data2`=0))", platform),
                    "limit@9&order@data1 DESC,modified DESC");
    };
    for (int platform : {1, 2}) {
        const json rows = masters(platform);
        EXPECT_THAT(each("info", rows), ElementsAre("masterData", "news", "news"));
        EXPECT_THAT(each("data1", rows), ElementsAre("1.2", "0", "0"));
        EXPECT_THAT(each("data2", rows), ElementsAre("1000", "0", "0"));
    }
    // The script changes only data6 and sets no time itself, yet the edited news must move to the
    // front of the other.
    server.database().runScript("UPDATE masters SET data6 = 'Edited' WHERE data4 = 'ja'");
    EXPECT_THAT(each("data4", masters(1)), ElementsAre("", "ja", "other"));
}

TEST_F(GameServerTest, ComputerRacersAreOnesTheGameCanUse) {
    for (const json& row : load("players", "cpu=1")) {
        // The pattern has to match the whole text: a character, a level from 1 to 50, an outfit of
        // three numbers, and two fixed numbers.
        EXPECT_THAT(row["data"].get<std::string>(),
                    testing::MatchesRegex("(egg|pantsu)[1-3] ([1-9]|[1-4][0-9]|50) [1-8]_[1-7]_1 1 0"));
        const std::string name = row["name"];
        // Counts characters and not bytes, by leaving out the bytes that continue a UTF-8
        // sequence: a kana of three bytes counts once. Eight is the longest name allowed.
        EXPECT_LE(std::ranges::count_if(name, [](char c) { return (c & 0xC0) != 0x80; }), 8) << name;
    }
    const auto before = everything();
    // Enough racers lie within reach of 1000 from the start, so the search has no reason to move
    // any of them.
    EXPECT_GE(candidates(1000).size(), 20u);
    EXPECT_EQ(everything(), before) << "a healthy field is left alone";
}

TEST_F(GameServerTest, ComputerRacersAreAMixedCrowdAtEveryRating) {
    std::vector<std::string> characters;
    std::set<std::string> looks;
    // Ordered by rating, so that neighbours in the list are the ones a player meets together.
    for (const json& row : load("players", "cpu=1", "limit@100&order@rate ASC")) {
        std::istringstream data(row["data"].get<std::string>());
        std::string character, level, outfit;
        data >> character >> level >> outfit;
        characters.push_back(character);
        // insert() reports false when the same character in the same outfit has been seen already.
        EXPECT_TRUE(looks.insert(character + " " + outfit).second) << "two look alike: " << row["name"];
        EXPECT_FALSE((character == "egg1" || character == "pantsu1") && outfit == "1_1_1") << "a starter's look";
    }
    // Any six neighbours must be six different characters. The sum is compared, and not the size
    // less six, which would wrap round for a list shorter than that.
    for (std::size_t i = 0; i + 6 <= characters.size(); ++i) {
        EXPECT_EQ(std::set(characters.begin() + i, characters.begin() + i + 6).size(), 6u) << "around rank " << i;
    }
}

TEST_F(GameServerTest, EveryRatingFindsOpponentsHoweverTheyHaveDrifted) {
    const std::string ann = registered("Ann");
    // Puts Ann just outside a beginner's reach as well, so that a change meant for computer racers
    // would show on her.
    save("players", ann, "rate=3000");
    // Two are within a beginner's reach, and the rest just out of it.
    server.database().runScript("UPDATE players SET rate = iif(id <= 2, 2999, 3000) WHERE cpu = 1");
    // At 1000 the search ends below 3000, so only the two racers at 2999 are in reach and a third
    // has to be brought in. Each later rating starts from what the search before it left, and 1000
    // comes twice to see that the way back works.
    for (int rating : {1000, -5000, 25000, 1000, 7000}) EXPECT_GE(candidates(rating).size(), 3u) << rating;
    EXPECT_THAT(each("rate", load("players", "id=" + ann)), ElementsAre("3000")) << "people keep their rating";
}

TEST_F(GameServerTest, TheRecommendedPageCanBeClosed) {
    // The path alone brings the page; the body is empty.
    const Reply page = server.handle("/main/recapp/Android/12/", "");
    EXPECT_THAT(page.contentType, StartsWith("text/html"));
    EXPECT_THAT(page.text, HasSubstr("href=\"velmoc:close\""));
}

TEST(Saves, ASaveWhoseBudgetRunsOutWhileTheDatabaseIsLockedStillGoesIn) {
    // A file and not a database in memory, because a second connection has to lock it.
    const test::ScratchDirectory directory;
    const std::filesystem::path file = directory.path() / "game.db";
    GameServer server{file, [] { return std::int64_t{1'800'000'000}; }};
    ASSERT_EQ(server.handle(kDataPath, "findCase@save&table@players&key@`id`=&values@name=Ann").text, "OK");
    const std::string save = "findCase@save&table@players&key@`id`=1&values@point=7";

    // Declared outside the transaction: a future from std::async waits for its thread when
    // destroyed, and inside it would wait for a save that is itself waiting for the lock.
    std::future<Reply> reply;
    // A second connection holds the lock until the function passed in returns.
    Database(file).transaction([&] {
        const Deadline deadline = std::chrono::steady_clock::now() + 300ms;
        // On a thread of its own, since the call cannot return while this one holds the lock.
        reply = std::async(std::launch::async, [&] { return server.handle(kDataPath, save, deadline); });
        // The lock goes only once the save's budget has.
        std::this_thread::sleep_until(deadline + 50ms);
    });
    // A save that was under way is finished late rather than refused, unlike one whose budget was
    // spent before it arrived, which gets 400.
    EXPECT_EQ(reply.get().text, "OK");
    EXPECT_EQ(server.database().query({"SELECT point FROM players WHERE id = 1"}).front().front(), "7");
}

// Quick requests are those for the time, for a page or for one row by its id, and also a malformed
// one, since its refusal needs no database.
TEST(Request, OnlyWhatNeitherWritesNorWaitsIsAnsweredWhereItArrives) {
    struct Case {
        std::string_view path;
        std::string_view body;
        bool quick;
    };
    // The condition has to be a single equality on the id. A range, an OR or further terms make
    // the same load not quick, even where id=5 is part of it.
    const Case cases[] = {
        {kDataPath, "getTime", true},
        {"/main/recapp/Android/12/", "", true},
        {kDataPath, "findCase@nothing%", true},
        {kDataPath, "type@first&findCase@load&table@players&key@`id`=5&limit@1", true},
        {kDataPath, "type@first&findCase@load&table@flags&key@id=5", true},
        {kDataPath, "type@all&findCase@load&table@players&key@`id`>5", false},
        {kDataPath, "type@all&findCase@load&table@players&key@id=5 OR id=6", false},
        // A room master's search for computer racers may rate some of them afresh.
        {kDataPath, "type@all&findCase@load&table@players&key@id=5 AND cpu=1 AND rate>100 AND rate<4100", false},
        {kDataPath, "findCase@save&table@players&key@`id`=5&values@point=1", false},
        {kDataPath, "type@all&findCase@count&table@players", false},
        {kRankingPath, "findCase@ranking&table@players&getCondition@id=5&getFields@id&key@rate", false},
    };
    // Making a Request from a malformed body must not throw, or the third case would end the test.
    for (const Case& c : cases) EXPECT_EQ(Request(c.path, c.body).isQuick(), c.quick) << c.body;
}

TEST(Request, OnlyASaveOfANewPlayerIsARegistration) {
    // A key that is empty and one that is left out both mean a new player. The table and the
    // action count too: an empty id on flags, or in a load, registers nobody.
    const std::pair<std::string_view, bool> cases[] = {
        {"findCase@save&table@players&key@id=&values@name=Ann", true},
        {"findCase@save&table@players&key@`id`=&values@name=Ann", true},
        {"findCase@save&table@players&values@name=Ann", true},
        {"findCase@save&table@players&key@`id`=5&values@name=Ann", false},
        {"findCase@save&table@flags&key@id=&values@connect=", false},
        {"type@first&findCase@load&table@players&key@id=", false},
    };
    for (const auto& [body, registers] : cases) EXPECT_EQ(Request(kDataPath, body).isRegistration(), registers) << body;
}

TEST(Registrations, EachAddressHasAFewAtOnceAndGetsThemBackOverAMinute) {
    // Six a minute: up to six at once, and one back every ten seconds.
    Registrations registrations(6);
    // The time is passed in with each call, so the test can jump an hour ahead without waiting.
    const auto start = Registrations::Clock::now();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(registrations.admit(1, start)) << i;
    EXPECT_FALSE(registrations.admit(1, start));
    EXPECT_FALSE(registrations.admit(1, start + 9s)) << "one comes back every ten seconds";
    EXPECT_TRUE(registrations.admit(1, start + 10s));
    // The one that came back after ten seconds has just been used.
    EXPECT_FALSE(registrations.admit(1, start + 10s));
    EXPECT_TRUE(registrations.admit(2, start)) << "another address has its own";
    // However long it has not registered, it has no more than a minute's worth at once.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(registrations.admit(1, start + 1h)) << i;
    EXPECT_FALSE(registrations.admit(1, start + 1h));

    // Thousands of addresses, more than are kept before a sweep: none that is still short of its allowance is
    // forgotten.
    for (Registrations::Address address = 100; address < 10'100; ++address) {
        // Each of the 10,000 addresses uses up its six, so all of them are short when a sweep
        // comes.
        for (int i = 0; i < 6; ++i) registrations.admit(address, start + 1h);
    }
    int admitted = 0;
    for (Registrations::Address address = 100; address < 10'100; ++address)
        admitted += registrations.admit(address, start + 1h + 1s);
    // After one second none has earned another. An address that had been forgotten would start
    // with a full allowance and be admitted, which would show here as a count above zero.
    EXPECT_EQ(admitted, 0);
}

}  // namespace
}  // namespace dashlings::server
