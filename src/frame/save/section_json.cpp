/*
 * Turns sections into compact JSON text and reads them back, keeping what still reads when a text
 * is damaged. Writing goes from encodeSection through the toJson overloads. Reading goes from
 * decodeSection or mendSection into readSection, which salvages the text, wraps it in a Field and
 * hands that to the read overload for the section's type. The Fields of one reading share a single
 * FileHealth that can only get worse, so a bad value lowers the grade while reading goes on. Both
 * directions use the same keys, so renaming one cuts off the files already saved.
 */
#include "frame/save/section_json.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <variant>

#include <nlohmann/json.hpp>

#include "frame/bounds.h"
#include "frame/save/salvage.h"
#include "frame/stages.h"
#include "frame/util/text.h"

namespace dashlings {
namespace {

using nlohmann::json;

// Indexed by EquipmentKind, so the order must follow the enum: Egg is 0 and gives "egg", Other is
// 4 and gives "other". The names are also keys in saved files.
constexpr std::array kEquipmentKindNames{"egg", "pantsu", "eshoes", "pshoes", "other"};
constexpr const char* kCollected = "fin";
/// The records page lists every milestone below the next, so a wild one would hang it.
constexpr int kMaxMilestone = 1'000'000;

/// The keys of the sections, other than the data section's own, for writing and reading alike.
namespace key {
constexpr char kBgmFlg[] = "bgm_flg";
constexpr char kSeFlg[] = "se_flg";
constexpr char kId[] = "id";
constexpr char kCharaNum[] = "charaNum";
constexpr char kSitem[] = "sitem";
constexpr char kCharaInfo[] = "charaInfo";
constexpr char kItemInfo[] = "itemInfo";
constexpr char kNextRate[] = "nextRate";
constexpr char kNextBattle[] = "nextBattle";
constexpr char kVsTime[] = "vsTime";
constexpr char kBattleNum[] = "battleNum";
constexpr char kFirstNum[] = "firstNum";
constexpr char kBuy[] = "buy";
constexpr const char* kName = saveKey::kName;
}  // namespace key

/// One field of the data section, read and written by its key.
struct DataField {
    const char* key;
    std::variant<int DataSection::*, EpochSeconds DataSection::*> member;
    std::int64_t least;
    std::int64_t most;
    FileHealth ifAbsent;  ///< What a file without it is: earlier versions lacked some fields.
    bool isOnServer;      ///< The player's own row on the game server holds it too.
};

// Writing, reading and fieldsOnServer all walk this table, so a field of DataSection without a row
// here is neither saved nor loaded. A file without `money` is Damaged, one without `limit` is
// Outdated, and one without `ticket` stays Sound.
constexpr DataField kDataFields[]{
    {saveKey::kMoney, &DataSection::money, 0, kMaxCount, FileHealth::Damaged, true},
    {saveKey::kRate, &DataSection::rate, -kMaxRating, kMaxRating, FileHealth::Damaged, true},
    {saveKey::kAllScore, &DataSection::allscore, 0, kMaxCount, FileHealth::Sound, true},
    {saveKey::kMonthScore, &DataSection::monthscore, 0, kMaxCount, FileHealth::Sound, true},
    {saveKey::kDayScore, &DataSection::dayscore, 0, kMaxCount, FileHealth::Sound, true},
    {saveKey::kMatchNumPL, &DataSection::matchNumPL, 0, kMaxCount, FileHealth::Outdated, true},
    {saveKey::kMatchNumCP, &DataSection::matchNumCP, 0, kMaxCount, FileHealth::Outdated, true},
    {"sctime", &DataSection::sctime, 0, kMaxTime, FileHealth::Sound, false},
    {"limit", &DataSection::limit, 0, kMaxEntryPoints, FileHealth::Outdated, false},
    {"limRepTime", &DataSection::limRepTime, 0, kMaxTime, FileHealth::Outdated, false},
    {"ticket", &DataSection::ticket, 0, kMaxCount, FileHealth::Sound, false},
};

const char* keyOf(EquipmentKind kind) {
    return kEquipmentKindNames.at(static_cast<std::size_t>(kind));
}

// Writing

/// {"1": true, "11": true}
json toJson(const std::set<int>& numbers) {
    // Starts as an object because a fresh json is null: an empty set must give {}, which isMap
    // accepts, while null would count as damage, or as a section that is not there.
    json object = json::object();
    for (const int number : numbers) object[std::to_string(number)] = true;
    return object;
}

json toJson(const DataSection& data) {
    json object;
    for (const DataField& field : kDataFields) {
        std::visit([&](auto member) { object[field.key] = data.*member; }, field.member);
    }
    return object;
}

json toJson(const PlayerSection& player) {
    // The start item is written as its enum number, so Flash is 2 in the file; a new Item in the
    // middle would change what saved files mean.
    json object{{key::kId, player.id}, {key::kCharaNum, player.charaNum}, {key::kSitem, player.sitem}};
    if (player.name) object[key::kName] = *player.name;
    for (const auto& [level, equ] : player.charaInfo) {
        // The first push turns the null value into an array. Row 0 is slot 1, and a first-run slot
        // 1 gives [1,1,1,1]: level, clothes, shoes, other.
        object[key::kCharaInfo].push_back({level, equ.clothes, equ.shoes, equ.other});
    }
    for (const auto& [kind, owned] : player.itemInfo) object[key::kItemInfo][keyOf(kind)] = toJson(owned);
    return object;
}

// With three races counted, NotMet gives [3,false], Ready gives [3,true] and Collected gives
// [3,"fin"].
json toJson(const DailyCount& daily) {
    if (daily.state == RewardState::Collected) return {daily.count, kCollected};
    return {daily.count, daily.state == RewardState::Ready};
}

json toJson(const RecordSection& record) {
    return {{key::kNextRate, {record.nextRate.target, record.nextRate.reached}},
            {key::kNextBattle, {record.nextBattle.target, record.nextBattle.reached}},
            {key::kVsTime, record.vsTime},
            {key::kBattleNum, toJson(record.battleNum)},
            {key::kFirstNum, toJson(record.firstNum)},
            {key::kBuy, record.buy}};
}

json toJson(const std::map<int, Millis>& times) {
    json object = json::object();
    for (const auto& [stage, time] : times) object[std::to_string(stage)] = std::llround(time.count());
    return object;
}

json toJson(const CpuSection& cpu) {
    json points = json::array();
    for (const auto& [x, action] : cpu.data)
        points.push_back({x, action == CpuSection::Action::Jump ? "jump" : "attack"});
    return {{"stage", cpu.stage},
            {"type", cpu.type},
            {"equ", {cpu.equ.clothes, cpu.equ.shoes, cpu.equ.other}},
            {"lv", cpu.lv},
            {"data", points}};
}

json toJson(const Sections& sections, Section section) {
    switch (section) {
        case Section::Option: return {{key::kBgmFlg, sections.option.bgm_flg}, {key::kSeFlg, sections.option.se_flg}};
        case Section::Data: return toJson(sections.data);
        case Section::News: return sections.news;
        case Section::Stage: return toJson(sections.stage);
        case Section::Player: return toJson(sections.player);
        case Section::Record: return toJson(sections.record);
        case Section::Time: return toJson(sections.time);
        case Section::Cpu: break;
    }
    return sections.cpu ? toJson(*sections.cpu) : json();
}

// Reading

/// One place in a file, which may hold nothing. A read that fails leaves its target alone and lowers the file's health.
class Field {
public:
    // Keeps a pointer into the parsed text and a reference to the shared grade, so both must
    // outlive the Field and those made from it. A null `value` is a place that is not there.
    Field(const json* value, FileHealth& health) : value_(value), health_(health) {}

    /// `ifAbsent` is what it says of the file when there is no such member.
    Field member(const std::string& name, FileHealth ifAbsent = FileHealth::Damaged) const {
        return child(value_ && value_->contains(name) ? &value_->at(name) : nullptr, ifAbsent);
    }

    Field element(std::size_t index) const {
        const bool there = value_ && value_->is_array() && index < value_->size();
        return child(there ? &value_->at(index) : nullptr, FileHealth::Damaged);
    }

    /// An empty map may have been written as an empty list.
    bool isMap() const { return value_ && (value_->is_object() || (value_->is_array() && value_->empty())); }

    std::vector<std::string> keys() const {
        std::vector<std::string> keys;
        if (!expect(isMap())) return keys;
        for (const auto& entry : value_->items()) keys.push_back(entry.key());
        return keys;
    }

    bool is(std::string_view text) const { return value_ && value_->is_string() && scalar() == text; }

    bool read(bool& target) const {
        if (!expect(value_ && value_->is_boolean())) return false;
        target = value_->get<bool>();
        return true;
    }

    template <std::integral Number>
    bool read(Number& target, std::int64_t least, std::int64_t most) const {
        const auto number = toInteger(scalar(), least, most);
        if (expect(number.has_value())) target = static_cast<Number>(*number);
        return number.has_value();
    }

    /// Whole milliseconds; earlier versions kept fractions.
    void read(Millis& target) const {
        // -1 stands for no number and fails the range test below, as a NaN would.
        const double time = toNumber(scalar()).value_or(-1);
        if (expect(time >= 0 && time <= kMaxCount)) target = Millis(std::round(time));
    }

    bool read(std::optional<std::string>& target) const {
        const bool reads = value_ && value_->is_string() && !scalar().empty();
        if (expect(reads)) target = scalar();
        return reads;
    }

    /// Absence has been judged already, by whoever looked for the field.
    bool expect(bool holds) const {
        // max works because FileHealth runs from best to worst: the grade can fall from Sound to
        // Damaged, and a good value read later does not lift it again.
        if (!holds && value_) health_ = std::max(health_, FileHealth::Damaged);
        return holds;
    }

private:
    Field child(const json* found, FileHealth ifAbsent) const {
        // Only the first missing step is graded. Without `itemInfo` a player file is Outdated; the
        // kinds then looked up in it have a null parent, so their default of Damaged does not
        // apply.
        if (!found && value_) health_ = std::max(health_, ifAbsent);
        return {found, health_};
    }

    /// Older versions stored numbers as text, so both are read from their text.
    std::string scalar() const {
        // A saved 50 and a saved "50" both give the text 50; a boolean, null, list or object gives
        // no text.
        if (value_ && value_->is_string()) return value_->get<std::string>();
        return value_ && value_->is_number() ? value_->dump() : "";
    }

    const json* value_;
    FileHealth& health_;
};

bool hasCourse(int stage) {
    return std::ranges::count(kStagesWithCourse, stage) > 0;
}

/// Adds the keys that are true.
void readNumberSet(const Field& map, std::set<int>& numbers, const std::function<bool(int)>& exists) {
    for (const std::string& key : map.keys()) {
        const int number = toInteger(key, 1, kMaxCount).value_or(0);
        bool isSet = false;
        // The order matters: a key that is false is passed over before its number is judged. For
        // eggs, numbered 1 to 8, {"2":true,"9":true,"12":false} adds 2, and only the 9 makes the
        // file Damaged.
        if (map.member(key).read(isSet) && isSet && map.expect(number > 0 && exists(number))) numbers.insert(number);
    }
}

void read(const Field& file, OptionSection& option) {
    file.member(key::kBgmFlg).read(option.bgm_flg);
    file.member(key::kSeFlg).read(option.se_flg);
}

/// Notes a field that the server holds too when it did not read.
class LossNotes {
public:
    explicit LossNotes(std::set<std::string>* lost) : lost_(lost) {}
    void operator()(const char* key, bool reads) const {
        if (!reads && lost_) lost_->insert(key);
    }

private:
    std::set<std::string>* lost_;
};

void read(const Field& file, DataSection& data, const LossNotes& note) {
    for (const DataField& field : kDataFields) {
        const bool reads = std::visit(
            [&](auto member) {
                return file.member(field.key, field.ifAbsent).read(data.*member, field.least, field.most);
            },
            field.member);
        // The note does not depend on the grade: a file without `allscore` stays Sound, yet the
        // key goes into `lost`, so that the server row can fill it.
        if (field.isOnServer) note(field.key, reads);
    }
}

void read(const Field& file, std::map<std::string, EpochSeconds>& news) {
    for (const std::string& id : file.keys()) {
        if (EpochSeconds modified = 0; file.member(id).read(modified, 0, kMaxTime)) news[id] = modified;
    }
}

void read(const Field& file, std::set<int>& stages) {
    readNumberSet(file, stages, hasCourse);
}

void read(const Field& row, CharaInfo& chara) {
    // Level 0 is a character not yet bought, while equipment starts at 1. Each place reads on its
    // own, so a bad level does not cost the shoes.
    row.element(0).read(chara.level, 0, kMaxLevel);
    row.element(1).read(chara.equ.clothes, 1, kClothesCount);
    row.element(2).read(chara.equ.shoes, 1, kShoesCount);
    row.element(3).read(chara.equ.other, 1, kOtherCount);
}

void read(const Field& file, PlayerSection& player, const LossNotes& note) {
    file.member(key::kId).read(player.id, kUnregistered, kMaxCount);
    note(key::kName, file.member(key::kName, FileHealth::Sound).read(player.name));
    file.member(key::kCharaNum).read(player.charaNum, 1, kCharaSlots);
    for (int slot = 1; slot <= kCharaSlots; ++slot)
        read(file.member(key::kCharaInfo).element(slot - 1), player.chara(slot));

    // Goes through an int so that the range is checked before the cast. Trap must stay the last
    // Item, or those after it would be refused.
    int item = static_cast<int>(player.sitem);
    file.member(key::kSitem, FileHealth::Outdated).read(item, 0, static_cast<int>(Item::Trap));
    player.sitem = static_cast<Item>(item);

    // Walks the kinds held, not those in the file, so itemInfo must have every kind beforehand,
    // and unknown kinds in the file are ignored.
    for (auto& [kind, owned] : player.itemInfo) {
        readNumberSet(file.member(key::kItemInfo, FileHealth::Outdated).member(keyOf(kind)), owned,
                      [count = itemCountOf(kind)](int number) { return number <= count; });
    }
}

/// A milestone never lies below the first.
void read(const Field& pair, Milestone& milestone, int first) {
    // `reached` is read only after its target: with a first target of 1500, [1400,true] leaves the
    // milestone as it was, since the flag belongs to the refused target.
    if (pair.element(0).read(milestone.target, first, kMaxMilestone)) pair.element(1).read(milestone.reached);
}

void read(const Field& pair, DailyCount& daily) {
    pair.element(0).read(daily.count, 0, kMaxCount);
    // Tested before the boolean, because read would grade "fin" as damage.
    if (pair.element(1).is(kCollected)) {
        daily.state = RewardState::Collected;
    } else if (bool ready = false; pair.element(1).read(ready)) {
        daily.state = ready ? RewardState::Ready : RewardState::NotMet;
    }
}

void read(const Field& file, RecordSection& record) {
    const RecordSection firstRun;
    read(file.member(key::kNextRate), record.nextRate, firstRun.nextRate.target);
    read(file.member(key::kNextBattle), record.nextBattle, firstRun.nextBattle.target);
    file.member(key::kVsTime).read(record.vsTime, 0, kMaxTime);
    read(file.member(key::kBattleNum), record.battleNum);
    read(file.member(key::kFirstNum), record.firstNum);
    file.member(key::kBuy, FileHealth::Outdated).read(record.buy, 0, kMaxCount);
}

void read(const Field& file, std::map<int, Millis>& times) {
    // Only stages that already have an entry are looked up; one that the file lacks keeps its
    // time, and the file stays Sound.
    for (auto& [stage, time] : times) file.member(std::to_string(stage), FileHealth::Sound).read(time);
}

}  // namespace

std::string_view nameOf(Section section) {
    // Ordered as Section, whose value is the index: Section::Player is 4 and gives "player".
    constexpr std::array kNames{"option", "data", "news", "stage", "player", "record", "time", "cpu"};
    return kNames.at(static_cast<std::size_t>(section));
}

std::set<std::string> fieldsOnServer(Section section) {
    std::set<std::string> keys;
    if (section == Section::Player) keys.insert(key::kName);
    if (section != Section::Data) return keys;
    for (const DataField& field : kDataFields) {
        if (field.isOnServer) keys.insert(field.key);
    }
    return keys;
}

std::optional<std::string> encodeSection(const Sections& sections, Section section) {
    const json value = toJson(sections, section);
    if (value.is_null()) return std::nullopt;
    // One line, without indentation. `replace` puts U+FFFD for invalid UTF-8, where the default
    // handler would throw and the section would get no text.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

FileHealth readSection(std::string_view text, Section section, Sections& sections, std::set<std::string>* lost,
                       bool afresh) {
    const Salvage salvage = salvageJson(text);
    // `file` refers to this variable and lowers it while reading, so its value is final only after
    // the switch.
    FileHealth health = salvage.whole ? FileHealth::Sound : FileHealth::Damaged;
    const Field file(&salvage.value, health);
    const LossNotes note(lost);
    const auto replace = [&](auto Sections::*member) {
        if (afresh) sections.*member = Sections().*member;
        // Chooses the overload that takes notes where there is one, which is for data and player;
        // the other sections have no field on the server.
        if constexpr (requires { read(file, sections.*member, note); }) {
            read(file, sections.*member, note);
        } else {
            read(file, sections.*member);
        }
    };
    switch (section) {
        case Section::Option: replace(&Sections::option); break;
        case Section::Data: replace(&Sections::data); break;
        case Section::News: replace(&Sections::news); break;
        case Section::Stage: replace(&Sections::stage); break;
        case Section::Player: replace(&Sections::player); break;
        case Section::Record: replace(&Sections::record); break;
        case Section::Time: replace(&Sections::time); break;
        case Section::Cpu: break;
    }
    // Judged last, so with `afresh` a Ruined text has already reset the section. A whole {} keeps
    // the health it got, while a damaged text that salvages to {} is Ruined.
    const bool readsAtAll = file.isMap() && (salvage.whole || !salvage.value.empty());
    return readsAtAll ? health : FileHealth::Ruined;
}

}  // namespace

FileHealth decodeSection(std::string_view text, Section section, Sections& sections, std::set<std::string>* lost) {
    return readSection(text, section, sections, lost, true);
}

// With eggs {1,2} held and a text that gives {"3":true}, this leaves {1,2,3}, while decodeSection
// leaves {1,3}: the first-run egg and the one in the text.
FileHealth mendSection(std::string_view text, Section section, Sections& sections, std::set<std::string>* lost) {
    return readSection(text, section, sections, lost, false);
}

}  // namespace dashlings
