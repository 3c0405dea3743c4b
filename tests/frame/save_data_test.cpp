#include "frame/save/save_data.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "support/headless_services.h"

namespace dashlings::test {
namespace {

using nlohmann::json;

class SaveDataTest : public ::testing::Test {
protected:
    SaveDataTest() {
        setLogLevel(LogLevel::Off);
        EXPECT_FALSE(saves.prepare().lostBestTimes);
    }

    json stored(const std::string& name) { return json::parse(documents.at(name)); }

    void makeProgress() {
        saves.option = {false, true};
        saves.data = {500, -20, 3, 4, 5, 6, 7, 8'000'000'000, 9, 10, 11};
        saves.news["7"] = 1234;
        saves.stage.insert(11);
        saves.player.id = 45;
        saves.player.name = "あん";
        saves.player.charaNum = 6;
        saves.player.chara(6) = {50, {8, 7, 1}};
        saves.player.sitem = Item::Trap;
        saves.player.itemInfo[EquipmentKind::PShoes].insert(7);
        saves.record = {{2000, true}, {100, false}, 99, {5, RewardState::Collected}, {10, RewardState::Ready}, 85};
        saves.time[13] = 61234ms;
        for (const Section section : kLoadedSections) saves.save(section);
    }

    HeadlessFiles files;
    HeadlessFiles::Folder& documents = files.documents;
    SaveData saves{files};
};

TEST_F(SaveDataTest, AFirstRunWritesEverySectionAndTheMarker) {
    EXPECT_EQ(documents.size(), 8u);
    EXPECT_EQ(documents["savedata.txt"], "OK");
    EXPECT_EQ(stored("option.txt"), R"({"bgm_flg": true, "se_flg": true})"_json);
    EXPECT_EQ(stored("data.txt"), R"({"money": 0, "rate": 1000, "allscore": 0, "monthscore": 0, "dayscore": 0,
        "matchNumPL": 0, "matchNumCP": 0, "sctime": 0, "limit": 20, "limRepTime": 0, "ticket": 0})"_json);
    EXPECT_EQ(stored("news.txt"), json::object());
    EXPECT_EQ(stored("stage.txt"), R"({"1": true, "2": true})"_json);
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
    documents.erase("savedata.txt");
    SaveData(files).prepare();
    EXPECT_EQ(documents, written);
    documents["savedata.txt"] = "";  // A first run that ended after the marker was made and before it was written.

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
    documents["data.txt"] = R"({"money": "500", "rate": "1200", "allscore": "30", "monthscore": "20",
        "matchNumPL": "3", "matchNumCP": "4", "limit": 7, "limRepTime": 9})";
    documents["news.txt"] = "[]";
    const auto written = documents;
    saves.prepare();
    EXPECT_EQ(saves.data, (DataSection{500, 1200, 30, 20, 0, 3, 4, 0, 7, 9, 0}));
    EXPECT_EQ(documents, written);
}

TEST_F(SaveDataTest, FilesOfOlderVersionsGainTheNewFields) {
    documents["data.txt"] = R"({"money": 5, "rate": 1100})";
    documents["player.txt"] = R"({"id": "45", "name": "Ann", "charaNum": 4,
        "charaInfo": [[1,1,1,1], [0,1,1,1], [0,1,1,1], [9,1,1,1], [0,1,1,1], [0,1,1,1]]})";
    documents["record.txt"] = R"({"nextRate": [2000, false], "nextBattle": [50, false], "vsTime": 0,
        "battleNum": [0, false], "firstNum": [0, false]})";
    documents.erase("stage.txt");
    documents.erase("time.txt");

    EXPECT_TRUE(saves.prepare().lostBestTimes);
    documents["time.txt"] = R"({"1": 54564.77219500003, "2": 0, "3": 0, "6": 0, "7": 0, "8": 0, "11": 0, "12": 0,
        "13": 0})";
    saves.prepare();
    EXPECT_EQ(saves.time.at(1), 54565ms) << "Best times are whole milliseconds";
    saves.save(Section::Time);
    EXPECT_EQ(stored("time.txt")["1"].dump(), "54565");
    EXPECT_EQ(stored("data.txt")["limit"], 20);
    EXPECT_EQ(stored("data.txt")["money"], 5);
    EXPECT_EQ(stored("player.txt")["id"], 45);
    EXPECT_EQ(stored("player.txt")["itemInfo"]["egg"]["1"], true);
    EXPECT_EQ(stored("record.txt")["buy"], 0);
    EXPECT_EQ(stored("stage.txt").size(), 2u);
    EXPECT_EQ(stored("time.txt").size(), 9u);
    EXPECT_EQ(documents.size(), 8u) << "An old file was taken for a damaged one";
}

TEST_F(SaveDataTest, AStageOrAnItemSavedAsFalseIsNotHeld) {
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
    struct Case {
        std::string file;
        std::string place;
        json bad;
        json mended;
    };
    const Case cases[] = {{"option.txt", "/bgm_flg", "no", true},
                          {"data.txt", "/money", 1e30, 0},
                          {"data.txt", "/rate", "high", 1000},
                          {"data.txt", "/limit", 21, 20},
                          {"data.txt", "/ticket", 1.5, 0},
                          {"player.txt", "/id", nullptr, -1},
                          {"player.txt", "/charaNum", 7, 1},
                          {"player.txt", "/charaInfo/5/0", 51, 0},
                          {"player.txt", "/charaInfo/5/1", 9, 1},
                          {"player.txt", "/charaInfo/5/2", 8, 1},
                          {"player.txt", "/charaInfo/3", "gone", {1, 1, 1, 1}},
                          {"player.txt", "/sitem", -1, 0},
                          {"player.txt", "/itemInfo/egg", {{"9", true}, {"2", true}}, {{"1", true}, {"2", true}}},
                          {"record.txt", "/nextRate", {1e12, true}, {1500, false}},
                          {"record.txt", "/firstNum/1", "done", false},
                          {"stage.txt", "", {{"4", true}, {"6", true}}, {{"1", true}, {"2", true}, {"6", true}}},
                          {"news.txt", "", {{"7", "soon"}, {"8", 5}}, {{"8", 5}}},
                          {"time.txt", "/13", -1, 0}};
    for (const auto& [file, place, bad, mended] : cases) {
        makeProgress();
        json content = stored(file);
        content[json::json_pointer(place)] = bad;
        const std::string damaged = documents[file] = content.dump();

        EXPECT_FALSE(saves.prepare().lostBestTimes);
        content[json::json_pointer(place)] = mended;
        EXPECT_EQ(stored(file), content) << file << place;
        EXPECT_EQ(documents[file + ".damaged"], damaged) << file << place;
        documents.erase(file + ".damaged");
    }
}

TEST_F(SaveDataTest, AFileOfWhichNothingReadsStartsOverAndNoCopyReplacesAnother) {
    const auto firstRun = documents;
    const std::string ruins[] = {R"({"id": 4)", "", "7", "[1, 2]", "\xFF\xFE", std::string(100'000, '[')};
    for (const std::string& ruin : ruins) {
        for (const auto& [name, text] : firstRun) {
            if (name != "savedata.txt") documents[name] = ruin;
        }
        saves.prepare();
        EXPECT_THAT(documents, ::testing::IsSupersetOf(firstRun));
    }
    EXPECT_EQ(documents["player.txt.damaged"], ruins[0]);
    EXPECT_EQ(documents["player.txt.damaged2"], ruins[2]);
}

TEST_F(SaveDataTest, ACutOrABadByteCostsOnlyTheFieldsItTouches) {
    makeProgress();
    const Sections progress = saves;
    const auto kept = [&](Section section, const std::string& text) {
        Sections salvaged;
        decodeSection(text, section, salvaged);
        return json::parse(*encodeSection(salvaged, section));
    };
    // However a file is cut or hit, each field it yields holds what was saved or what a first run holds, never
    // something in between such as the first digits of a number.
    for (const Section section : kLoadedSections) {
        const std::string file = *encodeSection(progress, section);
        const json saved = json::parse(file).flatten();
        const json firstRun = json::parse(*encodeSection(Sections(), section)).flatten();
        for (std::size_t at = 0; at < file.size(); ++at) {
            std::string hit = file;
            hit[at] = '\xFF';
            for (const std::string& damaged : {file.substr(0, at), hit}) {
                const json fields = kept(section, damaged).flatten();
                for (const auto& [place, value] : fields.items()) {
                    const bool repaired =
                        value.is_string() && value.get<std::string>().find("\uFFFD") != std::string::npos;
                    EXPECT_TRUE(value == saved.value(place, json()) || value == firstRun.value(place, json()) ||
                                repaired)
                        << nameOf(section) << place << " = " << value << " from " << damaged;
                }
            }
        }
    }

    // What lies before the damage is kept, and so is what lies after it.
    const std::string data = documents["data.txt"];
    const std::size_t afterMoney = data.find(',', data.find("\"money\""));
    EXPECT_EQ(kept(Section::Data, data.substr(0, afterMoney + 1))["money"], 500);
    EXPECT_EQ(kept(Section::Data, data.substr(0, afterMoney))["money"], 0);

    // A bad byte at the head of a character or inside it.
    const std::string whole = documents["player.txt"];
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
        documents["player.txt"] = whole;
        documents.erase("player.txt.damaged");
    }

    documents["record.txt"] = "\xFF" + documents["record.txt"].substr(1);
    saves.prepare();
    EXPECT_EQ(saves.record.buy, 85) << "A bad opening brace costs only the first member";
}

TEST_F(SaveDataTest, AFileThatCannotBeReadOrCopiedIsNeverWrittenOver) {
    makeProgress();
    documents["player.txt"] = "{ruined";
    const auto written = documents;
    files.unreadable = {"data.txt", "time.txt"};
    files.writesLeft = 0;
    EXPECT_FALSE(saves.prepare().lostBestTimes);
    EXPECT_EQ(saves.data.money, 0);

    files.writesLeft.reset();
    for (const Section section : kLoadedSections) saves.save(section);
    EXPECT_EQ(documents, written);

    files.unreadable.clear();
    saves.prepare();
    saves.data.money += 1;
    saves.save(Section::Data);
    EXPECT_EQ(stored("data.txt")["money"], 501);
}

TEST_F(SaveDataTest, ARecordingIsWrittenOnlyWhenThereIsOne) {
    saves.save(Section::Cpu);
    EXPECT_FALSE(documents.contains("cpu.txt"));
    saves.cpu = {1, "egg2", {2, 3, 1}, 7, {{10.5f, CpuSection::Action::Jump}, {20, CpuSection::Action::Attack}}};
    saves.save(Section::Cpu);
    EXPECT_EQ(stored("cpu.txt"), R"({"stage": 1, "type": "egg2", "equ": [2, 3, 1], "lv": 7,
        "data": [[10.5, "jump"], [20, "attack"]]})"_json);
}

}  // namespace
}  // namespace dashlings::test
