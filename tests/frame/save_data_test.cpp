/*
 * Checks that the save files survive cuts, bad bytes, missing files and failed writes. The
 * fixture's first prepare() fills an in-memory folder with first-run files; tests then save
 * progress, spoil the text and call prepare() again, which reads each section, mends it from its
 * ".last" copy or from first-run values, and sets damaged text aside as ".damaged". Tests of the
 * parsing alone go through encodeSection and decodeSection without touching the folder.
 */
#include "frame/save/save_data.h"

#include <functional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "frame/db/reply.h"
#include "support/headless_services.h"

namespace dashlings::test {
namespace {

using nlohmann::json;

class SaveDataTest : public ::testing::Test {
protected:
    // The folder is empty here, so this is a first run, and having no best times then does not
    // count as losing them.
    SaveDataTest() {
        setLogLevel(LogLevel::Off);
        EXPECT_FALSE(saves.prepare().lostBestTimes);
    }

    // Throws when the file is missing or is not valid JSON, which fails the test that asked.
    json stored(const std::string& name) { return json::parse(documents.at(name)); }

    /// The section as the game would write it again after reading the text.
    static json kept(Section section, const std::string& text) {
        // Starts with first-run values, so whatever the text does not yield shows up as its
        // default in the result.
        Sections salvaged;
        decodeSection(text, section, salvaged);
        return json::parse(*encodeSection(salvaged, section));
    }

    /// Each field read from the damaged text holds what was saved, what a first run holds or a text marked as
    /// repaired; never something in between such as the first digits of a number, nor a neighbour's value.
    static void expectEachFieldInPlace(Section section, const Sections& saved, const std::string& damaged) {
        // Flattening turns each value into a path such as "/charaInfo/5/0" with its value, so a
        // row that slid into its neighbour's place is caught as a wrong value at that path.
        const json savedFields = json::parse(*encodeSection(saved, section)).flatten();
        const json firstRun = json::parse(*encodeSection(Sections(), section)).flatten();
        const json fields = kept(section, damaged).flatten();
        for (const auto& [place, value] : fields.items()) {
            const bool repaired = value.is_string() && value.get<std::string>().find("\uFFFD") != std::string::npos;
            // A path missing from either side compares as null, so a made-up field fails unless it
            // is empty: flatten() turns an empty object into null too.
            EXPECT_TRUE(value == savedFields.value(place, json()) || value == firstRun.value(place, json()) || repaired)
                << nameOf(section) << place << " = " << value << " from " << damaged;
        }
    }

    // Moves every loaded section off its first-run values and saves it. Stages, news and items are
    // added without clearing what is there, so a test that calls this repeatedly carries entries
    // over from earlier rounds.
    void makeProgress() {
        saves.option = {false, true};
        // From the third on, the values all differ, so two swapped fields would show.
        // 8'000'000'000 does not fit in 32 bits and the rate is negative, which tests both width
        // and sign.
        saves.data = {500, -20, 3, 4, 5, 6, 7, 8'000'000'000, 9, 10, 11};
        saves.news["7"] = 1234;
        saves.stage.insert(11);
        saves.player.id = 45;
        saves.player.name = "あん";
        saves.player.charaNum = 6;
        // Character 6 is row 5 of charaInfo, stored as [50, 8, 7, 1]. The first three are the
        // highest values accepted: the bad-field cases below use 51, 9 and 8 in the same places.
        saves.player.chara(6) = {50, {8, 7, 1}};
        saves.player.sitem = Item::Trap;
        saves.player.itemInfo[EquipmentKind::PShoes].insert(7);
        // The three reward states are stored differently: false while pending, true for Ready and
        // "fin" for Collected.
        saves.record = {{2000, true}, {100, false}, 99, {5, RewardState::Collected}, {10, RewardState::Ready}, 85};
        saves.time[13] = 61234ms;
        for (const Section section : kLoadedSections) saves.save(section);
    }

    // Members are built in this order: documents refers into files, and saves works on files, so
    // both must come after it.
    HeadlessFiles files;
    HeadlessFiles::Folder& documents = files.documents;
    SaveData saves{files};
};

TEST_F(SaveDataTest, AFirstRunWritesEverySectionAndTheMarker) {
    // Seven sections with a copy each, plus the marker.
    EXPECT_EQ(documents.size(), 15u);
    EXPECT_EQ(documents["savedata.txt"], "OK");
    for (const Section section : kLoadedSections) {
        const std::string file = std::string(nameOf(section)) + ".txt";
        EXPECT_EQ(documents[file + ".last"], documents[file]) << "a copy of each is kept beside it";
    }
    // The _json literals compare by value, so spacing and the order of keys in the files do not
    // matter.
    EXPECT_EQ(stored("option.txt"), R"({"bgm_flg": true, "se_flg": true})"_json);
    EXPECT_EQ(stored("data.txt"), R"({"money": 0, "rate": 1000, "allscore": 0, "monthscore": 0, "dayscore": 0,
        "matchNumPL": 0, "matchNumCP": 0, "sctime": 0, "limit": 20, "limRepTime": 0, "ticket": 0})"_json);
    EXPECT_EQ(stored("news.txt"), json::object());
    EXPECT_EQ(stored("stage.txt"), R"({"1": true, "2": true})"_json);
    // There is no "name" key: a player without a name is stored without one.
    EXPECT_EQ(stored("player.txt"), R"({"id": -1, "charaNum": 1, "sitem": 0,
        "charaInfo": [[1,1,1,1], [0,1,1,1], [0,1,1,1], [1,1,1,1], [0,1,1,1], [0,1,1,1]],
        "itemInfo": {"egg": {"1": true}, "pantsu": {"1": true}, "eshoes": {"1": true}, "pshoes": {"1": true},
                     "other": {}}})"_json);
    EXPECT_EQ(stored("record.txt"), R"({"nextRate": [1500, false], "nextBattle": [50, false], "vsTime": 0,
        "battleNum": [0, false], "firstNum": [0, false], "buy": 0})"_json);
    EXPECT_EQ(stored("time.txt"), R"({"1":0, "2":0, "3":0, "6":0, "7":0, "8":0, "11":0, "12":0, "13":0})"_json);
}

TEST_F(SaveDataTest, EverythingSavedReadsBackEvenWithoutTheMarker) {
    makeProgress();
    EXPECT_EQ(stored("record.txt")["battleNum"], R"([5, "fin"])"_json);
    const auto written = documents;
    // A missing marker alone must not be taken for a first run, which would write defaults over
    // real progress. prepare() puts the marker back, so the folder ends up equal to the one
    // recorded before.
    documents.erase("savedata.txt");
    SaveData(files).prepare();
    EXPECT_EQ(documents, written);
    documents["savedata.txt"] = "";  // A first run that ended after the marker was made and before it was written.

    // A fresh object, so that every value compared below has come from the files and not from
    // memory.
    SaveData again(files);
    again.prepare();
    EXPECT_EQ(again.option, saves.option);
    EXPECT_EQ(again.data, saves.data);
    EXPECT_EQ(again.news, saves.news);
    EXPECT_EQ(again.stage, saves.stage);
    EXPECT_EQ(again.player, saves.player);
    EXPECT_EQ(again.record, saves.record);
    EXPECT_EQ(again.time, saves.time);
    EXPECT_EQ(documents, written);
}

TEST_F(SaveDataTest, NumbersStoredAsTextReadWithoutTheFileBeingRewritten) {
    // dayscore, sctime and ticket are left out and read as 0. Neither these gaps nor the quoted
    // numbers are damage, so the file itself stays as it is.
    documents["data.txt"] = R"({"money": "500", "rate": "1200", "allscore": "30", "monthscore": "20",
        "matchNumPL": "3", "matchNumCP": "4", "limit": 7, "limRepTime": 9})";
    // An empty array reads as an empty map.
    documents["news.txt"] = "[]";
    const auto written = documents;
    saves.prepare();
    EXPECT_EQ(saves.data, (DataSection{500, 1200, 30, 20, 0, 3, 4, 0, 7, 9, 0}));
    for (const auto& [name, text] : written) {
        // The copies are exempt: prepare() makes them follow the files, whose text was changed
        // above.
        if (!name.ends_with(".last")) {
            EXPECT_EQ(documents[name], text) << name;
        }
    }
    EXPECT_EQ(documents["data.txt.last"], documents["data.txt"]) << "but its copy is brought up to date";
}

TEST_F(SaveDataTest, FilesOfOlderVersionsGainTheNewFields) {
    documents["data.txt"] = R"({"money": 5, "rate": 1100})";
    documents["player.txt"] = R"({"id": "45", "name": "Ann", "charaNum": 4,
        "charaInfo": [[1,1,1,1], [0,1,1,1], [0,1,1,1], [9,1,1,1], [0,1,1,1], [0,1,1,1]]})";
    documents["record.txt"] = R"({"nextRate": [2000, false], "nextBattle": [50, false], "vsTime": 0,
        "battleNum": [0, false], "firstNum": [0, false]})";
    documents.erase("stage.txt");
    documents.erase("time.txt");

    // Other save files exist, so this is no first run, and a missing time.txt is reported as lost
    // best times.
    EXPECT_TRUE(saves.prepare().lostBestTimes);
    documents["time.txt"] = R"({"1": 54564.77219500003, "2": 0, "3": 0, "6": 0, "7": 0, "8": 0, "11": 0, "12": 0,
        "13": 0})";
    saves.prepare();
    // The fraction is rounded, not cut off: 54564.77 becomes 54565.
    EXPECT_EQ(saves.time.at(1), 54565ms) << "Best times are whole milliseconds";
    saves.save(Section::Time);
    EXPECT_EQ(stored("time.txt")["1"].dump(), "54565");
    EXPECT_EQ(stored("data.txt")["limit"], 20);
    EXPECT_EQ(stored("data.txt")["money"], 5);
    EXPECT_EQ(stored("player.txt")["id"], 45);
    // itemInfo was missing altogether, so the first-run items fill it.
    EXPECT_EQ(stored("player.txt")["itemInfo"]["egg"]["1"], true);
    EXPECT_EQ(stored("record.txt")["buy"], 0);
    EXPECT_EQ(stored("stage.txt").size(), 2u);
    EXPECT_EQ(stored("time.txt").size(), 9u);
    // Missing fields and missing files are filled in without a damaged copy being set aside.
    for (const auto& [name, text] : documents) {
        EXPECT_FALSE(name.ends_with(".damaged")) << "An old file was taken for a damaged one: " << name;
    }
}

TEST_F(SaveDataTest, AStageOrAnItemSavedAsFalseIsNotHeld) {
    // Stage 11 is present but false, so it is left out of the set; being listed is not enough to
    // be held.
    documents["stage.txt"] = R"({"1": true, "2": true, "11": false, "12": true})";
    documents["player.txt"] = R"({"id": 45, "charaNum": 1, "sitem": 0,
        "itemInfo": {"egg": {"1": true, "3": false, "4": true}, "pantsu": {"1": true, "2": false}}})";
    saves.prepare();
    EXPECT_EQ(saves.stage, (std::set<int>{1, 2, 12}));
    EXPECT_EQ(saves.player.itemInfo.at(EquipmentKind::Egg), (std::set<int>{1, 4}));
    EXPECT_EQ(saves.player.itemInfo.at(EquipmentKind::Pantsu), (std::set<int>{1}));
    EXPECT_FALSE(documents.contains("stage.txt.damaged")) << "false is a sound value";
}

TEST_F(SaveDataTest, ABadFieldCostsOnlyItselfAndTheFileIsCopiedFirst) {
    // One bad value and what must stand in its place after prepare(). The place is a JSON pointer,
    // and an empty one means the whole document.
    struct Case {
        std::string file;
        std::string place;
        json bad;
        json mended;    ///< Without a copy of the last good write.
        json fromCopy;  ///< With one. A set or a map gains what still reads.
    };
    // Stage 6 reads from the damaged text itself and the others come from the copy. The 4 in that
    // text is no stage and is dropped.
    const json stages = {{"1", true}, {"2", true}, {"6", true}, {"11", true}};
    // Bad values are refused, not clamped: a limit of 21 becomes the copy's 9, and 20 only where
    // there is no copy. A bad number in nextRate costs the whole pair, while a bad state in
    // firstNum leaves its number alone.
    const Case cases[] = {
        {"option.txt", "/bgm_flg", "no", true, false},
        {"data.txt", "/money", 1e30, 0, 500},
        {"data.txt", "/rate", "high", 1000, -20},
        {"data.txt", "/limit", 21, 20, 9},
        {"data.txt", "/ticket", 1.5, 0, 11},
        {"player.txt", "/id", nullptr, -1, 45},
        {"player.txt", "/charaNum", 7, 1, 6},
        {"player.txt", "/charaInfo/5/0", 51, 0, 50},
        {"player.txt", "/charaInfo/5/1", 9, 1, 8},
        {"player.txt", "/charaInfo/5/2", 8, 1, 7},
        {"player.txt", "/charaInfo/3", "gone", {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"player.txt", "/sitem", -1, 0, 6},
        {"player.txt",
         "/itemInfo/egg",
         {{"9", true}, {"2", true}},
         {{"1", true}, {"2", true}},
         {{"1", true}, {"2", true}}},
        {"record.txt", "/nextRate", {1e12, true}, {1500, false}, {2000, true}},
        {"record.txt", "/firstNum/1", "done", false, true},
        {"stage.txt", "", {{"4", true}, {"6", true}}, {{"1", true}, {"2", true}, {"6", true}}, stages},
        {"news.txt", "", {{"7", "soon"}, {"8", 5}}, {{"8", 5}}, {{"7", 1234}, {"8", 5}}},
        {"time.txt", "/13", -1, 0, 61234}};
    for (const auto& [file, place, bad, mended, fromCopy] : cases) {
        for (const bool withCopy : {false, true}) {
            makeProgress();
            // Without the copy, first-run values are all that is left to mend from.
            if (!withCopy) documents.erase(file + ".last");
            json content = stored(file);
            content[json::json_pointer(place)] = bad;
            const std::string damaged = documents[file] = content.dump();

            EXPECT_FALSE(saves.prepare().lostBestTimes);
            // The expected value goes into the same place of the same content, so comparing whole
            // files also proves that no neighbour changed.
            content[json::json_pointer(place)] = withCopy ? fromCopy : mended;
            EXPECT_EQ(stored(file), content) << file << place << withCopy;
            EXPECT_EQ(documents[file + ".damaged"], damaged) << file << place;
            // Cleared for the next round: with this name taken, the next damaged text would be
            // stored under a numbered one.
            documents.erase(file + ".damaged");
        }
    }
}

TEST_F(SaveDataTest, AFileOfWhichNothingReadsStartsOverAndNoCopyReplacesAnother) {
    const auto firstRun = documents;
    // The 4 ends at the cut, where more digits may have followed, so even that id is not taken.
    // The 100,000 open brackets test nesting so deep that a parser recursing on each one could run
    // out of stack.
    const std::string ruins[] = {R"({"id": 4)", "", "7", "[1, 2]", "\xFF\xFE", std::string(100'000, '[')};
    for (const std::string& ruin : ruins) {
        for (const auto& [name, text] : firstRun) {
            // The ".last" files are ruined as well, so nothing good is left to mend from. The
            // marker is spared.
            if (name != "savedata.txt") documents[name] = ruin;
        }
        saves.prepare();
        // A superset, because the damaged texts now lie beside the mended files.
        EXPECT_THAT(documents, ::testing::IsSupersetOf(firstRun));
    }
    EXPECT_EQ(documents["player.txt.damaged"], ruins[0]);
    // The second copy holds ruins[2], because ruins[1] is empty and an empty file is not worth a
    // copy.
    EXPECT_EQ(documents["player.txt.damaged2"], ruins[2]);
}

TEST_F(SaveDataTest, ACutOrABadByteCostsOnlyTheFieldsItTouches) {
    makeProgress();
    // A snapshot of the sections alone, since the later calls to prepare() change saves.
    const Sections progress = saves;
    // However a file is cut or hit, each field it yields holds what was saved or what a first run holds.
    for (const Section section : kLoadedSections) {
        const std::string file = *encodeSection(progress, section);
        // Tries a cut before each byte and a hit on each byte. 0xFF never occurs in valid UTF-8,
        // so the hit cannot pass for sound text.
        for (std::size_t at = 0; at < file.size(); ++at) {
            std::string hit = file;
            hit[at] = '\xFF';
            expectEachFieldInPlace(section, progress, file.substr(0, at));
            expectEachFieldInPlace(section, progress, hit);
        }
    }

    // What lies before the damage is kept, and so is what lies after it.
    const std::string data = documents["data.txt"];
    const std::size_t afterMoney = data.find(',', data.find("\"money\""));
    // The comma proves that the number is complete. Without it, 500 could be the start of 5000, so
    // the field falls back to 0.
    EXPECT_EQ(kept(Section::Data, data.substr(0, afterMoney + 1))["money"], 500);
    EXPECT_EQ(kept(Section::Data, data.substr(0, afterMoney))["money"], 0);
    std::string overComma = data;
    overComma[afterMoney] = '\xFF';
    EXPECT_EQ(kept(Section::Data, overComma)["money"], 500) << "one bad byte before a key was the comma";
    EXPECT_EQ(kept(Section::Data, overComma)["monthscore"], 4);

    // A bad byte at the head of a character or inside it.
    const std::string whole = documents["player.txt"];
    // "あ" takes three bytes in UTF-8. Once the first or second is spoiled, the other two no longer
    // form a character, so three U+FFFD appear and "ん" survives. The repaired name is kept even
    // though the copy still holds the whole one.
    for (const std::size_t into : {0, 1}) {
        std::string player = whole;
        player[player.find("あ") + into] = '\xFF';
        documents["player.txt"] = player;
        saves.prepare();
        EXPECT_EQ(saves.player.id, 45);
        EXPECT_EQ(saves.player.name, "\uFFFD\uFFFD\uFFFDん") << "Each byte that is no UTF-8 stands as U+FFFD";
        EXPECT_EQ(saves.player.sitem, Item::Trap);
        EXPECT_EQ(saves.player.chara(6), progress.player.chara(6));
        EXPECT_EQ(documents["player.txt.damaged"], player);
        EXPECT_EQ(stored("player.txt")["id"], 45);
        // Puts the sound file back and frees the ".damaged" name, so that the second round starts
        // like the first.
        documents["player.txt"] = whole;
        documents.erase("player.txt.damaged");
    }

    documents["record.txt"] = "\xFF" + documents["record.txt"].substr(1);
    saves.prepare();
    EXPECT_EQ(saves.record.buy, 85) << "A bad opening brace costs only the first member";
}

TEST_F(SaveDataTest, DamageThatMayHaveEatenABracketCostsTheValueAroundItAndNoMore) {
    // Bad bytes over the end of one row and the start of the next: what follows must not move up a place.
    const Sections firstRun;
    std::string player = *encodeSection(firstRun, Section::Player);
    // The second "],[" lies between the second and third rows. The fourth row is the next one that
    // starts with 1, so if the rows moved up, that 1 would appear in the third.
    player.replace(player.find("],[", player.find("],[") + 1), 3, "\xFF\xFF\xFF");
    const json rows = kept(Section::Player, player);
    EXPECT_EQ(rows["charaInfo"], json::parse(*encodeSection(firstRun, Section::Player))["charaInfo"]);
    EXPECT_EQ(rows["charaNum"], 1) << "what follows the damage is read";

    // Bad bytes over the brace that closes one map and the one that opens another: neither takes the other's members.
    player = *encodeSection(firstRun, Section::Player);
    player[player.find('}', player.find("\"other\""))] = '\xFF';
    player[player.find('{', player.find("\"pshoes\""))] = '\xFF';
    const json items = kept(Section::Player, player)["itemInfo"];
    EXPECT_EQ(items["other"], json::object());
    EXPECT_EQ(items["egg"], json::parse(R"({"1": true})"));

    // What follows the damage is found in a file laid out with spaces too.
    const json spaced = kept(Section::Data,
                             "{\"money\": 5\xFF"
                             "0, \"rate\": 1200, \"ticket\": 3}");
    // The number reads 5, a bad byte, 0, so neither 5 nor 50 can be relied on. The literal is
    // split because a hex escape would otherwise take the 0 as one more digit.
    EXPECT_EQ(spaced["money"], 0);
    EXPECT_EQ(spaced["rate"], 1200);
    EXPECT_EQ(spaced["ticket"], 3);

    // Two and three bad bytes anywhere in any file, as a first run writes it and as one after some progress does.
    makeProgress();
    // The cast gives both entries the type Sections, which the braced list needs. The list holds
    // copies.
    for (const Sections& saved : {firstRun, static_cast<const Sections&>(saves)}) {
        for (const Section section : kLoadedSections) {
            const std::string file = *encodeSection(saved, section);
            for (const std::size_t length : {2, 3}) {
                // 0xFF breaks the UTF-8, while 0x01 is valid UTF-8 but a control character that
                // JSON forbids unescaped, so both kinds of rejection are covered.
                for (const char bad : {'\xFF', '\x01'}) {
                    for (std::size_t at = 0; at + length <= file.size(); ++at) {
                        std::string hit = file;
                        hit.replace(at, length, length, bad);
                        expectEachFieldInPlace(section, saved, hit);
                    }
                }
            }
        }
    }

    // A file the game wrote still reads whole.
    for (const Section section : kLoadedSections) {
        Sections read;
        // Guards against a reader so wary that it reports damage in sound text.
        EXPECT_EQ(decodeSection(*encodeSection(saves, section), section, read), FileHealth::Sound);
        EXPECT_EQ(*encodeSection(read, section), *encodeSection(saves, section));
    }
}

TEST_F(SaveDataTest, WhatACutOrHitFileLostComesFromItsLastGoodCopy) {
    makeProgress();
    // These additions go beyond makeProgress(), so falling back to first-run values cannot pass
    // for the copy.
    saves.player.itemInfo[EquipmentKind::Other].insert(1);  // a bought headband
    saves.data.ticket = 3;
    saves.stage.insert(3);
    saves.record.battleNum = {5, RewardState::Collected};
    saves.time[1] = 54321ms;
    for (const Section section : kLoadedSections) saves.save(section);
    // Both snapshots are needed: progress to compare values, written to restore the folder and
    // compare texts.
    const Sections progress = saves;
    const auto written = documents;

    const auto cutInHalf = [](const std::string& text) { return text.substr(0, text.size() / 2); };
    const auto hitInTheMiddle = [](const std::string& text) {
        return std::string(text).replace(text.size() / 2, 3, "\xFF\xFF\xFF");
    };
    const auto emptied = [](const std::string&) { return std::string(); };
    for (const Section section : kLoadedSections) {
        const std::string file = std::string(nameOf(section)) + ".txt";
        using Damage = std::function<std::string(const std::string&)>;
        // Each lambda has its own type; std::function lets them share one list.
        for (const Damage& damage : {Damage(cutInHalf), Damage(hitInTheMiddle), Damage(emptied)}) {
            // Starts each round from the intact folder, since prepare() mends files and leaves
            // damaged copies behind.
            documents = written;
            documents[file] = damage(written.at(file));
            EXPECT_FALSE(saves.prepare().lostBestTimes) << file;
            EXPECT_EQ(*encodeSection(saves, section), *encodeSection(progress, section)) << file;
            EXPECT_EQ(documents[file], written.at(file)) << file << " is mended";
        }
    }

    // When the copy could not follow the last write, what that write changed is all that damage can take; and the
    // next start that finds the file sound brings the copy up to date, as it does one that an older version never made.
    for (const bool restartBetween : {false, true}) {
        documents = written;
        saves.prepare();
        saves.data.money = 900;
        // One write is enough for data.txt but not for its copy, so the file says 900 while the
        // copy still says 500.
        files.writesLeft = 1;
        saves.save(Section::Data);
        files.writesLeft.reset();
        // This start finds data.txt sound and brings the copy up to 900, so the cut that follows
        // no longer costs the new amount.
        if (restartBetween) saves.prepare();
        documents["data.txt"] = cutInHalf(documents["data.txt"]);
        saves.prepare();
        EXPECT_EQ(saves.data.money, restartBetween ? 900 : progress.data.money);
        EXPECT_EQ(saves.data.ticket, 3);
    }
    documents.erase("stage.txt.last");
    saves.prepare();
    EXPECT_EQ(documents["stage.txt.last"], documents["stage.txt"]);
}

TEST_F(SaveDataTest, AFileThatCannotBeReadOrCopiedIsNeverWrittenOver) {
    makeProgress();
    documents["player.txt"] = "{ruined";
    const auto written = documents;
    // Two reasons not to write over a file are set up together: data.txt and time.txt exist but
    // cannot be read, and the ruined player.txt cannot be set aside because no write succeeds.
    files.unreadable = {"data.txt", "time.txt"};
    files.writesLeft = 0;
    // A time.txt that cannot be read is not a missing one, so no loss is reported.
    EXPECT_FALSE(saves.prepare().lostBestTimes);
    EXPECT_EQ(saves.data.money, 500) << "from the copy of its last good write";

    files.writesLeft.reset();
    // Writing works again, yet those three files must stay untouched: what prepare() found holds
    // until it runs again. The other sections are written with the values they already had.
    for (const Section section : kLoadedSections) saves.save(section);
    EXPECT_EQ(documents, written);

    files.unreadable.clear();
    // With everything readable again, another prepare() lifts the block, and the save that follows
    // reaches the file.
    saves.prepare();
    saves.data.money += 1;
    saves.save(Section::Data);
    EXPECT_EQ(stored("data.txt")["money"], 501);
}

TEST_F(SaveDataTest, EachFieldThatThePlayersRowHoldsComesBackFromItAloneAndIsSaved) {
    const PlayerRow row{.id = 5,
                        .name = "Row",
                        .rate = 1,
                        .point = 2,
                        .buypoint = 9,
                        .allscore = 3,
                        .monthscore = 4,
                        .dayscore = 5,
                        .matchpl = 6,
                        .matchcp = 7};
    const auto fields = [](const Sections& sections) {
        // The two sections share no key, so merging them into one object loses nothing and one
        // comparison covers both.
        json both = json::parse(*encodeSection(sections, Section::Data));
        both.update(json::parse(*encodeSection(sections, Section::Player)));
        return both;
    };
    std::set<std::string> keys = fieldsOnServer(Section::Data);
    keys.merge(fieldsOnServer(Section::Player));
    // Stops here if the count is off; with an empty set the loop would check nothing and pass.
    ASSERT_EQ(keys.size(), 8u);
    for (const std::string& key : keys) {
        saves.prepare();
        const json before = fields(saves);
        saves.restoreFromServerRow(row, {key});
        json after = fields(saves);
        // The row's values are chosen to differ from the first run's, such as rate 1 against 1000,
        // so a field that was not restored is noticed.
        EXPECT_NE(after[key], before.value(key, json())) << key;
        // With the restored field put back, whatever still differs was changed without being asked
        // for. A first run has no name, so that key must be erased rather than left as null.
        after[key] = before.value(key, json());
        if (!before.contains(key)) after.erase(key);
        EXPECT_EQ(after, before) << key << " changed another field";
        // The restored value must also have reached the files, not only memory.
        EXPECT_EQ(stored("data.txt"), json::parse(*encodeSection(saves, Section::Data))) << key;
        EXPECT_EQ(stored("player.txt"), json::parse(*encodeSection(saves, Section::Player))) << key;
    }
}

TEST_F(SaveDataTest, ARecordingIsWrittenOnlyWhenThereIsOne) {
    saves.save(Section::Cpu);
    EXPECT_FALSE(documents.contains("cpu.txt"));
    saves.cpu = {1, "egg2", {2, 3, 1}, 7, {{10.5f, CpuSection::Action::Jump}, {20, CpuSection::Action::Attack}}};
    saves.save(Section::Cpu);
    // 10.5 is exact in binary, so the float matches the literal, and 20 equals 20.0 because JSON
    // numbers compare by value.
    EXPECT_EQ(stored("cpu.txt"), R"({"stage": 1, "type": "egg2", "equ": [2, 3, 1], "lv": 7,
        "data": [[10.5, "jump"], [20, "attack"]]})"_json);
}

}  // namespace
}  // namespace dashlings::test
