#include "server/game_server.h"

#include <set>
#include <sstream>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace dashlings::server {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

std::string repeated(const std::string& text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

class GameServerTest : public testing::Test {
protected:
    /// Encodes every byte, which reads the same as encoding only those that need it.
    Reply post(std::string_view text, std::string_view path = kDataPath) {
        std::string body;
        for (const unsigned char c : text) body += c == ' ' ? "+" : fmt::format("%{:02X}", c);
        return server.handle(path, body);
    }

    Reply save(std::string_view table, std::string_view id, std::string_view values, bool autoTime = true) {
        return post(
            fmt::format("findCase@save&table@{}&key@`id`={}&values@{}&autoTime@{}", table, id, values, autoTime));
    }

    static json rowsOf(const Reply& reply) {
        EXPECT_EQ(reply.status, 200) << reply.text;
        return reply.text == "NoData" ? json::array() : json::parse(reply.text);
    }

    json load(std::string_view table, std::string_view key, std::string_view rest = "limit@100") {
        return rowsOf(post(fmt::format("type@all&findCase@load&table@{}&key@{}&{}", table, key, rest)));
    }

    static std::vector<std::string> each(const char* field, const json& rows) {
        std::vector<std::string> values;
        for (const json& row : rows) values.push_back(row.at(field));
        return values;
    }

    json candidates(int rating) {
        return load("players", fmt::format("`cpu`=1 AND `rate`>{} AND `rate`<{}", rating - 2000, rating + 2000),
                    "limit@30&offset@0&order@modified ASC");
    }

    std::vector<Database::Row> everything() {
        std::vector<Database::Row> all;
        for (const std::string table : {"players", "flags", "recordtime", "masters"}) {
            for (auto& row : server.database().query({"SELECT * FROM " + table})) all.push_back(row);
        }
        return all;
    }

    std::int64_t now = 1'800'000'000;
    GameServer server{":memory:", [this] { return now; }};
};

TEST_F(GameServerTest, RegistersAPlayer) {
    const int before = std::stoi(post("type@all&findCase@count&table@players").text);
    EXPECT_EQ(save("players", "", "name=てすと").text, "OK");
    json row = rowsOf(post("type@first&findCase@load&table@players&key@`name` LIKE 'てすと'&limit@1&order@id ASC"));
    const std::string id = row["id"];
    row.erase("id");
    EXPECT_EQ(row, json::parse(R"({"name": "てすと", "rate": "1000", "point": "0", "buypoint": "0", "allscore": "0",
        "monthscore": "0", "dayscore": "0", "matchpl": "0", "matchcp": "0", "cpu": "0", "data": "", "del": "0",
        "modified": "1800000000"})"));
    EXPECT_EQ(post("type@all&findCase@count&table@players").text, std::to_string(before + 1));

    save("flags", id, "connect=", false);
    EXPECT_EQ(load("flags", "")[0], json({{"id", id}, {"connect", ""}, {"modified", "0"}}));
    save("recordtime", id, "created=1799999999");
    save("recordtime", id, "11=48210.5");
    const json times = load("recordtime", "`id`=" + id).at(0);
    EXPECT_EQ(times["created"], "1799999999");
    EXPECT_EQ(times["11"], "48210.5");
}

TEST_F(GameServerTest, StampsASaveUnlessToldNotTo) {
    EXPECT_EQ(server.handle(kDataPath, "getTime").text, "1800000000");
    save("players", "100", "name=Ann;rate=1059");
    now += 60;
    save("players", "100", "point=500;buypoint=500", false);
    EXPECT_THAT(each("modified", load("players", "`id`=100 AND `point`=500")), ElementsAre("1800000000"));
    save("players", "100", "name=Ann;allscore=7");
    EXPECT_THAT(each("modified", load("players", "`id`=100 AND `rate`=1059")), ElementsAre("1800000060"));

    // A device that has not registered yet reports its presence too.
    for (const char* id : {"-1", "100"}) EXPECT_EQ(save("flags", id, "connect=2").text, "OK");
    EXPECT_THAT(each("id", load("flags", "`connect`=2 AND `modified`>1799999880")), ElementsAre("-1", "100"));
}

TEST_F(GameServerTest, APlayerAfterTheHighestChosenIdStillGetsItsOtherRows) {
    EXPECT_EQ(save("players", "100000000", "rate=5").text, "OK");
    save("players", "", "name=Ann");
    EXPECT_EQ(save("flags", each("id", load("players", "name='Ann'")).at(0), "connect=1").text, "OK");
}

TEST_F(GameServerTest, NamesAreUniqueAndComparedExactly) {
    // Each name, and the way the game writes it in a condition.
    const std::pair<std::string, std::string> names[] = {
        {"Ann", "Ann"}, {"ann", "ann"},      {"A_n", R"(A\_n)"}, {"A%", R"(A\%)"}, {"007", "007"},
        {"7", "7"},     {R"(a\)", R"(a\\)"}, {"a+b c", "a+b c"}, {"\"`(", "\"`("}, {"' OR 1", R"(\' OR 1)"},
    };
    for (const auto& [name, escaped] : names) ASSERT_EQ(save("players", "", "name=" + name).text, "OK") << name;
    for (const auto& [name, escaped] : names) {
        EXPECT_THAT(each("name", load("players", "`name` LIKE '" + escaped + "'")), ElementsAre(name));
    }
    EXPECT_THAT(each("name", load("players", "name like 'A_n'")), ElementsAre("Ann", "A_n"));

    const auto before = everything();
    for (const char* id : {"", "1", "999"}) {
        const Reply reply = save("players", id, "name=Ann;rate=5");
        EXPECT_EQ(reply.status, 200);
        EXPECT_THAT(reply.text, StartsWith("MISS"));
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(GameServerTest, ConditionsMeanWhatTheyDoInSql) {
    for (int id = 1; id <= 5; ++id) save("flags", std::to_string(id), fmt::format("connect={}", id % 2));
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"`id`=1 OR `id`=4 OR `id`=9", {"1", "4"}}, {"id=2 OR id>3 AND connect=1", {"2", "5"}},
        {"(id=2 OR id>3) AND connect=1", {"5"}},    {" ( (id >= 2)and(id <= 4) ) AND id!=3 ", {"2", "4"}},
        {"id>-1 AND id<2.5 AND id<>'1'", {"2"}},    {"id>5", {}},
    };
    for (const auto& [key, ids] : cases) EXPECT_EQ(each("id", load("flags", key)), ids) << key;
    EXPECT_THAT(each("id", load("flags", "", "limit@3&offset@1&order@connect DESC,`id` DESC")),
                ElementsAre("3", "1", "4"));
}

TEST_F(GameServerTest, EqualValuesShareARankAmongThoseRanked) {
    const auto rank = [&](int id) {
        return each("rank",
                    rowsOf(post(fmt::format("findCase@ranking&table@players&getCondition@id={0} AND modified>{1}"
                                            "&rankCondition@modified>{1} AND del=0 AND dayscore>0"
                                            "&getFields@id*name*dayscore&key@dayscore&limit@1&offset@0"
                                            "&order@dayscore DESC",
                                            id, now - 1),
                                kRankingPath)));
    };
    save("players", "100", "dayscore=5000");
    now += 86400;
    int id = 101;
    for (int score : {900, 800, 800, 700, 999})
        save("players", std::to_string(id++), fmt::format("dayscore={}", score));
    server.database().runScript("UPDATE players SET del = 1 WHERE id = 105");

    EXPECT_THAT(rank(100), IsEmpty()) << "has not raced today";
    EXPECT_THAT(rank(101), ElementsAre("1"));
    EXPECT_THAT(rank(102), ElementsAre("2"));
    EXPECT_THAT(rank(103), ElementsAre("2"));
    EXPECT_THAT(rank(104), ElementsAre("4"));
}

TEST_F(GameServerTest, PagesOfEqualValuesListEveryoneOnceAndALimitIsBounded) {
    server.database().runScript(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)
                                   INSERT INTO players (name, rate) SELECT i, 9000 FROM n)");
    std::set<std::string> seen;
    for (int offset = 0; offset < 50; offset += 10) {
        const json page = load("players", "`del`=0", fmt::format("limit@10&offset@{}&order@rate DESC", offset));
        for (const std::string& id : each("id", page)) seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(load("players", "", "limit@999999").size(), 5000u);
}

TEST_F(GameServerTest, RefusesMalformedAndForbiddenRequestsAndChangesNothing) {
    const std::string load = "type@all&findCase@load&table@players&";
    const std::string save = "findCase@save&table@players&key@`id`=1&values@";
    const std::string ranking = "findCase@ranking&table@players&";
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
        const Reply reply = post(request, request.starts_with(ranking) ? kRankingPath : kDataPath);
        EXPECT_EQ(reply.status, 400) << request;
        EXPECT_THAT(reply.text, StartsWith("MISS: ")) << request;
    }
    for (const char* body : {"getTime%", "getTime%4", "%GGetTime"})
        EXPECT_EQ(server.handle(kDataPath, body).status, 400);
    EXPECT_EQ(server.handle("/etc/passwd", "getTime").status, 404);
    EXPECT_EQ(everything(), before);
}

TEST_F(GameServerTest, ADatabaseFailureIsNeverASuccess) {
    server.database().runScript("PRAGMA query_only = ON");
    const Reply reply = save("players", "1", "rate=5");
    EXPECT_EQ(reply.status, 500);
    EXPECT_THAT(reply.text, StartsWith("MISS"));
    server.database().runScript("PRAGMA query_only = OFF");
    EXPECT_EQ(save("players", "1", "rate=5").text, "OK");
}

TEST_F(GameServerTest, TheTitleScreenGetsItsMasterRowAndThenTheNewsLastEditedFirst) {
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
    server.database().runScript("UPDATE masters SET data6 = 'Edited' WHERE data4 = 'ja'");
    EXPECT_THAT(each("data4", masters(1)), ElementsAre("", "ja", "other"));
}

TEST_F(GameServerTest, ComputerRacersAreOnesTheGameCanUse) {
    for (const json& row : load("players", "cpu=1")) {
        EXPECT_THAT(row["data"].get<std::string>(),
                    testing::MatchesRegex("(egg|pantsu)[1-3] ([1-9]|[1-4][0-9]|50) [1-8]_[1-7]_1 1 0"));
        const std::string name = row["name"];
        EXPECT_LE(std::ranges::count_if(name, [](char c) { return (c & 0xC0) != 0x80; }), 8) << name;
    }
    const auto before = everything();
    EXPECT_GE(candidates(1000).size(), 20u);
    EXPECT_EQ(everything(), before) << "a healthy field is left alone";
}

TEST_F(GameServerTest, ComputerRacersAreAMixedCrowdAtEveryRating) {
    std::vector<std::string> characters;
    std::set<std::string> looks;
    for (const json& row : load("players", "cpu=1", "limit@100&order@rate ASC")) {
        std::istringstream data(row["data"].get<std::string>());
        std::string character, level, outfit;
        data >> character >> level >> outfit;
        characters.push_back(character);
        EXPECT_TRUE(looks.insert(character + " " + outfit).second) << "two look alike: " << row["name"];
        EXPECT_FALSE((character == "egg1" || character == "pantsu1") && outfit == "1_1_1") << "a starter's look";
    }
    for (std::size_t i = 0; i + 6 <= characters.size(); ++i) {
        EXPECT_EQ(std::set(characters.begin() + i, characters.begin() + i + 6).size(), 6u) << "around rank " << i;
    }
}

TEST_F(GameServerTest, EveryRatingFindsOpponentsHoweverTheyHaveDrifted) {
    save("players", "100", "name=Ann;rate=3000");
    // Two are within a beginner's reach, and the rest just out of it.
    server.database().runScript("UPDATE players SET rate = iif(id <= 2, 2999, 3000) WHERE cpu = 1");
    for (int rating : {1000, -5000, 25000, 1000, 7000}) EXPECT_GE(candidates(rating).size(), 3u) << rating;
    EXPECT_THAT(each("rate", load("players", "id=100")), ElementsAre("3000")) << "people keep their rating";
}

TEST_F(GameServerTest, TheRecommendedPageCanBeClosed) {
    const Reply page = server.handle("/main/recapp/Android/12/", "");
    EXPECT_THAT(page.contentType, StartsWith("text/html"));
    EXPECT_THAT(page.text, HasSubstr("href=\"velmoc:close\""));
}

}  // namespace
}  // namespace dashlings::server
