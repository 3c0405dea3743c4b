/*
 * Checks the game's side of the server protocol, from encoding a request to reading the reply, and
 * then runs both against the test server. The first tests need no device: they turn conditions
 * into SQL text and reply texts into rows. The others send real calls through GameServer, let
 * frames pass until the reply arrives, and compare both the reply and the exact body that was
 * posted. That body is a contract with the server's scripts, so its separators, its field order
 * and its defaults are spelled out in full.
 */
#include <gmock/gmock.h>

#include "support/test_world.h"

namespace dashlings::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using Status = RowsReply::Status;

TEST(RequestTest, EverythingButLettersAndDigitsIsEncoded) {
    // Even the dash, the dot and the underscore are encoded, which common URL encoders leave
    // alone. A space becomes a plus sign, a line feed becomes CR LF, and the Japanese letter
    // becomes its three UTF-8 bytes.
    EXPECT_EQ(escape("aZ09 &@*`-._+\nあ"), "aZ09+%26%40%2A%60%2D%2E%5F%2B%0D%0A%E3%81%82");
}

TEST(RequestTest, ConditionsBecomeSql) {
    const auto two = [](const char* a, const char* b) { return Condition().equals(a, 1).equals(b, 2); };
    // Values in like are escaped, so that quotes, backslashes, % and _ stand for themselves, while
    // freeFields goes in as it is written. Parentheses depend on what is joined: a pair added to a
    // single comparison is wrapped, a pair added to another pair with cAND is not.
    const std::pair<Condition, std::string> cases[] = {
        {{}, ""},
        {Condition().equals("connect", 2).greater("modified", 99), "`connect`=2 AND `modified`>99"},
        {Condition().compare("a", Comparison::NotEqual, -1).freeFields("b<2"), "`a`!=-1 AND b<2"},
        {Condition().oneOf("id", std::array{3, 1, 2}), "`id`=3 OR `id`=1 OR `id`=2"},
        {Condition().like("name", R"(a'b\c%d_e)"), R"(`name` LIKE 'a\'b\\c\%d\_e')"},
        {Condition().cOR(two("a", "b")), "(`a`=1 OR `b`=2)"},
        {Condition().equals("x", 0).cAND(two("a", "b")), "`x`=0 AND (`a`=1 AND `b`=2)"},
        {two("x", "y").cAND(two("a", "b")), "`x`=1 AND `y`=2 AND `a`=1 AND `b`=2"},
        {two("x", "y").cOR(two("a", "b")), "`x`=1 AND `y`=2 AND (`a`=1 OR `b`=2)"},
        {Condition().cAND(Condition().equals("x", 0).cAND(two("a", "b"))), "(`x`=0 OR (`a`=1 AND `b`=2))"}};
    for (const auto& [condition, text] : cases) EXPECT_EQ(condition.text(), text);
}

TEST(ReplyTest, RowsAreToldFromNoDataAndFromNonsense) {
    struct Case {
        std::string text;
        LoadType type;
        Status status;
    };
    // LoadType::First expects a bare object and LoadType::All an array of objects. An empty array
    // means the same as NoData, but an empty text is a failure. The last case must be refused
    // without the deep nesting using up the stack.
    const Case cases[] = {{R"({"id": "1", "a": null})", LoadType::First, Status::Rows},
                          {R"([{"id": 1}])", LoadType::All, Status::Rows},
                          {"NoData", LoadType::First, Status::NoData},
                          {"NoData\n", LoadType::All, Status::NoData},
                          {"[]", LoadType::All, Status::NoData},
                          {"", LoadType::All, Status::Failed},
                          {"MISS", LoadType::First, Status::Failed},
                          {R"({"id": "1"})", LoadType::All, Status::Failed},
                          {R"([{"id": "1"}, 2])", LoadType::All, Status::Failed},
                          {R"({"id": 1e999})", LoadType::First, Status::Failed},
                          {"{\"name\": \"\xFF\"}", LoadType::First, Status::Failed},
                          {std::string(50'000, '[') + std::string(50'000, ']'), LoadType::All, Status::Failed}};
    for (const auto& [text, type, status] : cases) {
        EXPECT_EQ(readRows({false, text}, type).status, status) << text.substr(0, 30);
    }
}

TEST(ReplyTest, APlayerRowNeedsEveryNumberItHasToRead) {
    const auto read = [](const std::string& fields) { return readRows({false, '{' + fields + '}'}, LoadType::First); };
    // Numbers may come quoted or bare, and an empty text passes for a missing value. A negative
    // rating is allowed.
    const auto row = read(R"("id": "7", "rate": -30, "matchcp": "", "dayscore": "5", "monthscore": "9.0",
                             "modified": "100")")
                         .player();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rate, -30);
    // The row was modified at 100. That is before the day's limit of 101, so the day's score
    // counts as 0, but it reaches the month's limit of 100, so the 9 stands.
    EXPECT_EQ(row->dayScoreWithin({101, 100}), 0);
    EXPECT_EQ(row->monthScoreWithin({101, 100}), 9);

    // One flaw is enough to lose the row: no rating, no id, a value that is not finite, one too
    // large for a 32-bit int, negative gold, or a time that is not a number. The list form drops
    // such a row as well.
    for (const char* bad : {R"("id": "7")", R"("rate": "5")", R"("id": "7", "rate": "inf")",
                            R"("id": "7", "rate": "5", "allscore": "99999999999")",
                            R"("id": "7", "rate": "5", "point": "-1")", R"("id": "7", "rate": "5", "modified": "x")"}) {
        EXPECT_FALSE(read(bad).player()) << bad;
        EXPECT_THAT(read(bad).players(), IsEmpty()) << bad;
    }
}

class GameServerTest : public ::testing::Test {
protected:
    template <class Reply>
    Callback<Reply> into(std::optional<std::decay_t<Reply>>& reply) {
        // Without the reset, the reply to an earlier call could pass for the reply to this one.
        // The callback keeps a reference, so the optional has to live until the reply has come.
        reply.reset();
        return owner.bind([&reply](Reply received) { reply = received; });
    }

    RowsReply load(Table table, LoadType type, const LoadOptions& options) {
        db.loadDB(table, type, options, into<const RowsReply&>(rows));
        // Callers may rely on the reply never arriving inside the call itself.
        EXPECT_FALSE(rows) << "The reply came before the call returned";
        device.runFrames();
        // Throws if no reply came within the frames run, which ends the test instead of checking a
        // stale value.
        return rows.value();
    }

    SaveReply save(Table table, const Keys& keys, const Values& values, AutoTime autoTime = AutoTime::Stamp) {
        db.saveDB(table, keys, values, into<SaveReply>(saved), autoTime);
        device.runFrames();
        return saved.value();
    }

    std::string lastRequest() { return device.requests().back(); }

    TestWorld world;
    GameDevice& device = world.addDevice();
    Owner owner{device.engine};
    GameServer db{device.engine, world.settings.gameServerAddress};
    std::optional<RowsReply> rows;
    std::optional<SaveReply> saved;
};

TEST_F(GameServerTest, TheClockRequestIsOneWordWithThreeHeaders) {
    db.getDBtime();
    // No frame has run yet, so this also shows that the request is posted at once. The length of 7
    // is that of "getTime".
    const HttpRequest& request = device.platform.http().posted.at(0);
    EXPECT_EQ(request.url, "http://127.0.0.1:7450/plavik/dbio.php");
    EXPECT_EQ(request.body, "getTime");
    EXPECT_THAT(request.headers, ElementsAre(Pair("Content-Type", "application/x-www-form-urlencoded"),
                                             Pair("Accept-Language", "en-US"), Pair("Content-Length", "7")));
}

TEST_F(GameServerTest, ANameIsRegisteredOnceAndFoundExactly) {
    // A backslash, a plus sign and an asterisk must survive the encoding, the SQL text and the way
    // back.
    for (const std::string name : {"あん", "a\\b", "a+b*"}) {
        EXPECT_EQ(save(Table::Players, newRow(), {{"name", name}}), SaveReply::Saved) << name;
        EXPECT_EQ(lastRequest(), "findCase@save&table@players&key@`id`=&values@name=" + name + "&autoTime@true");
        EXPECT_EQ(save(Table::Players, newRow(), {{"name", name}}), SaveReply::Miss) << name;
        const auto player = load(Table::Players, LoadType::First, {Condition().like("name", name)}).player();
        EXPECT_EQ(player.value_or(PlayerRow{}).name, name);
    }
    // As wildcards the first two would match names registered above, "_ん" for one finding "あん".
    // The third would match every row if its quote ended the text.
    for (const char* wild : {"%", "_ん", "' OR '1'='1"}) {
        EXPECT_EQ(load(Table::Players, LoadType::First, {Condition().like("name", wild)}).status, Status::NoData)
            << wild;
    }
}

TEST_F(GameServerTest, ATextWithASeparatorFailsWithoutBeingSent) {
    // These four characters separate the parts of a request body, so a text that contains one
    // cannot be sent. The caller still gets its reply, as a failure.
    for (const std::string name : {"a&b", "a@b", "a;b", "a=b"}) {
        EXPECT_EQ(save(Table::Players, newRow(), {{"name", name}}), SaveReply::Failed) << name;
    }
    EXPECT_TRUE(load(Table::Players, LoadType::First, {Condition().like("name", "a&b")}).failed());
    // The check also reaches texts inside a nested condition.
    EXPECT_TRUE(load(Table::Players, LoadType::First, {Condition().cOR(Condition().like("info", "@"))}).failed());
    EXPECT_THAT(device.requests(), IsEmpty());
}

TEST_F(GameServerTest, TheServerUnderstandsEveryKindOfLoadAndSave) {
    EXPECT_EQ(load(Table::Masters, LoadType::First, {}).rows.at(0).number("data1"), 1.2);
    // Empty options show the defaults: one row, from the start, in order of id.
    EXPECT_EQ(lastRequest(), "type@first&findCase@load&table@masters&key@&limit@1&offset@0&order@id ASC");

    const auto racers =
        load(Table::Players, LoadType::All, {Condition().oneOf("id", std::array{1, 2, 3}), 30, 1, "id DESC"});
    EXPECT_EQ(lastRequest(),
              "type@all&findCase@load&table@players&key@`id`=1 OR `id`=2 OR `id`=3&limit@30&offset@1&order@id DESC");
    ASSERT_EQ(racers.players().size(), 2u);
    EXPECT_EQ(racers.players()[0].id, 2);
    EXPECT_NE(racers.players()[0].data, "");

    const Condition news = Condition().equals("data1", 0).equals("data2", 0);
    // Has the shape of the last case in ConditionsBecomeSql, so it reads (`id`=2 OR (`data1`=0 AND
    // `data2`=0)) and loads rows that match either side.
    const Condition mine = Condition().cAND(Condition().equals("id", 2).cAND(news));
    EXPECT_EQ(load(Table::Masters, LoadType::All, {mine, 9, 0, "data1 DESC,modified DESC"}).rows.size(), 3u);

    // Blanks the presence first, so that the row can match the query below only through
    // writePresence.
    EXPECT_EQ(save(Table::Flags, byId(45), {{"connect", ""}}, AutoTime::Keep), SaveReply::Saved);
    EXPECT_EQ(lastRequest(), "findCase@save&table@flags&key@`id`=45&values@connect=&autoTime@false");
    db.writePresence(45, Presence::OnlineMatch);
    const Condition racing = Condition().equals("connect", 2).greater("modified", world.clock.deviceTime() - 180);
    EXPECT_EQ(load(Table::Flags, LoadType::All, {racing, 40}).rows.size(), 1u);

    // Several values are joined with semicolons, and 1e5 is written out as 100000 without an
    // exponent.
    EXPECT_EQ(save(Table::RecordTime, byId(45), {{"11", 61234.5}, {"12", 1e5}}), SaveReply::Saved);
    EXPECT_EQ(lastRequest(), "findCase@save&table@recordtime&key@`id`=45&values@11=61234.5;12=100000&autoTime@true");

    db.getDBcount(Table::Flags);
    EXPECT_EQ(lastRequest(), "type@all&findCase@count&table@flags");
}

TEST_F(GameServerTest, ARankingGivesTheRowsPlace) {
    // Gives ids 1 to 3 the ratings 99998, 99997 and 99996, so the row with id 3 should come third.
    world.sql("UPDATE players SET rate = 99999 - id WHERE id <= 3");
    db.loadDBranking(Table::Players, {"id=3", "del=0", {"id", "name", "rate"}, "rate", 1, 0, "rate DESC"},
                     into<const RowsReply&>(rows));
    device.runFrames();
    EXPECT_EQ(rows.value().rows.at(0).integer("rank"), 3);

    // An empty condition is sent as id>0, and the field names are joined with an asterisk.
    // Rankings go to a script of their own.
    db.loadDBranking(Table::Players, {.getCondition = "", .getFields = {"id", "name"}});
    EXPECT_EQ(device.platform.http().posted.back().url, "http://127.0.0.1:7450/plavik/getTovrask.php");
    EXPECT_EQ(lastRequest(),
              "findCase@ranking&table@players&getCondition@id>0&rankCondition@id>0&getFields@id*name&key@score&"
              "limit@1&offset@0&order@id ASC");
}

TEST_F(GameServerTest, AddingToARowLoadsItFirstAndNeverGoesBelowZero) {
    const std::string saveItems = "findCase@save&table@items&key@`mid`=4 AND `no`=2&values@";
    struct Case {
        std::string row;
        int delta;
        std::vector<std::string> saves;
    };
    // A new row also gets an entry in the logs. For an existing one, 5 + 3 gives 8, and 5 - 5
    // gives 0 and adds the 5 to use, 1 + 5 = 6. With 5 - 6 the result would be below zero, so
    // nothing is saved.
    const Case cases[] = {
        {"NoData",
         3,
         {saveItems + "qty=3", "findCase@save&table@logs&key@`id`=&values@mid=4;case=0;num=2;data=3&autoTime@false"}},
        {"NoData", -1, {}},
        {R"({"qty": "5", "use": "1"})", 3, {saveItems + "qty=8"}},
        {R"({"qty": "5", "use": "1"})", -5, {saveItems + "qty=0;use=6"}},
        {R"({"qty": "5", "use": "1"})", -6, {}}};
    for (const Case& each : cases) {
        device.platform.http().posted.clear();
        device.platform.http().server = [&](const HttpRequest&) { return NetworkEvent{false, each.row}; };
        db.addDBdata(Table::Items, {{"mid", 4}, {"no", 2}}, {{"qty", each.delta}}, into<SaveReply>(saved));
        // One frame brings the reply to the load, the next the reply to the save that follows from
        // it.
        device.runFrames(2);
        const auto requests = device.requests();
        // The first request is the load, which is made in all cases, so it is left out of the
        // comparison.
        EXPECT_EQ(std::vector(requests.begin() + 1, requests.end()), each.saves);
        // The callback stays silent when nothing is saved, so a caller must not wait for it.
        EXPECT_EQ(saved.has_value(), !each.saves.empty());
    }

    device.platform.http().server = nullptr;
    // Without a server function and without a callback, the call ends in an alert to the player.
    db.addDBdata(Table::Items, byId(1), {{"qty", 1}});
    device.runFrames();
    EXPECT_EQ(device.platform.ui().alerts.at(0).title, "エラー");
}

}  // namespace
}  // namespace dashlings::test
